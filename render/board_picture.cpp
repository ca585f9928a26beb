/*
 * Turns a replayed position or a figure of a printed game into a plain list of stones and marks,
 * and paints that list with a QPainter in fixed units. A BoardPicture holds record coordinates;
 * the view's rotation is applied when a point is turned into units, and PlacementIn supplies the
 * scale and offset that fit the units to the target. Painting goes from ground, grid and labels to
 * the stones and last to the marks, so later layers cover earlier ones. The image, PNG and SVG
 * functions run the same painting routine on different devices, so a change to the drawing shows
 * in all of them.
 */
#include "render/board_picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSvgGenerator>
#include <algorithm>
#include <array>

#include "core/symmetry.h"
#include "render/board_labels.h"
#include "render/text_codec.h"

namespace velmora {
namespace {

// The picture is drawn in units: lines 2M + (i - 1)C from the top left, stones of radius R that
// touch their neighbours, the label strips M wide, the board's square from M to E + M.
constexpr int Margin = 30;
constexpr int Cell = 40;
constexpr int Radius = Cell / 2;
constexpr int LabelPixels = 18;
// Line widths are in units as well and scale with the board: 19 lines at 800 pixels give a scale
// of 800 / 810, so a grid line is about 1.19 pixels wide.
constexpr double GridWidth = 1.2;
constexpr double FrameWidth = 2.4;
constexpr double StarRadius = 4;
constexpr double OutlineWidth = 1.4;
constexpr double MarkRadius = 5;  // the last-move mark of a stone without a number

// The centre of the last line, E: 60 + 18 * 40 = 780 on 19 lines, which makes UnitsAcross 810.
int LastLine(int lines) { return 2 * Margin + (lines - 1) * Cell; }
int UnitsAcross(int lines) { return LastLine(lines) + Margin; }

QFont PictureFont(const QString& family, int pixels) {
  QFont font(family);
  // QFont accepts only pixel sizes above zero, and a size scaled down by a caller can truncate to
  // 0.
  font.setPixelSize(std::max(1, pixels));
  font.setStyleStrategy(QFont::PreferAntialias);
  // Unhinted glyphs keep their proportions at any scale, so ink measured in units still fits after
  // the painter has scaled it.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

QPointF UnitCentre(const BoardPicture& picture, const PictureStyle& style, int x, int y) {
  // Stones and marks pass from record to screen coordinates here. Screen point (4, 4) lies at 60 +
  // 3 * 40 = 180 both ways.
  const BoardPoint s = ViewMap(style.ViewSymmetry, picture.Lines, x, y);
  return QPointF(2 * Margin + (s.x - 1) * Cell, 2 * Margin + (s.y - 1) * Cell);
}

// The scale and offset that put the units into the square of target.
struct Placement {
  double Scale = 1;
  QPointF Origin;
};
Placement PlacementIn(const QRectF& target, int lines) {
  const double side = std::min(target.width(), target.height());
  Placement placed;
  // For a target of 800 x 600 and 19 lines the side is 600, the scale 600 / 810 = 0.74 and the
  // origin 100 right of the target's left edge.
  placed.Scale = side / UnitsAcross(lines);
  placed.Origin =
      QPointF(target.x() + (target.width() - side) / 2, target.y() + (target.height() - side) / 2);
  return placed;
}

// Text centred on its ink at centre, no wider than 1.5 R; over a patch of background when one
// is given (a label on an empty point hides the grid under it).
void PaintPointText(QPainter& p, const QString& family, QPointF centre, const QString& text,
                    const QColor& ink, const QColor* background) {
  if (text.isEmpty()) return;
  QFont font = PictureFont(family, Radius * 6 / 5);
  QRectF box = QFontMetricsF(font).tightBoundingRect(text);
  // The limit is 30 units. Text measuring 60 at the first size of 24 is set at 24 * 30 / 60 = 12
  // and measured again, because the origin below needs the final box.
  if (box.width() > 1.5 * Radius) {
    font = PictureFont(family, static_cast<int>(font.pixelSize() * 1.5 * Radius / box.width()));
    box = QFontMetricsF(font).tightBoundingRect(text);
  }
  // The box is relative to the start of the baseline, so its own offset is subtracted to bring the
  // ink itself to the centre.
  const QPointF origin(centre.x() - box.width() / 2 - box.x(),
                       centre.y() - box.height() / 2 - box.y());
  if (background) {
    // The patch reaches 2 units beyond the ink but is cut to the point's own cell, so it does not
    // wipe out the grid around neighbouring points.
    const QRectF cell(centre - QPointF(Radius, Radius), QSizeF(2 * Radius, 2 * Radius));
    p.fillRect(box.translated(origin).adjusted(-2, -2, 2, 2) & cell, *background);
  }
  p.setFont(font);
  p.setPen(ink);
  p.drawText(origin, text);
}

// The font of numbers of that many digits: the widest such number within 1.3 R (1.5 R for three
// digits and more), its height within 0.9 R.
QFont NumberFont(const QString& family, int digits) {
  // Eights stand in for the real digits, so numbers of equal length share one size. A single digit
  // is sized as two, so 7 is drawn no larger than 77.
  const QString widest = QString(std::max(2, digits), QLatin1Char('8'));
  const double room = digits >= 3 ? 1.5 : 1.3;
  const QFont large = PictureFont(family, 100);
  const QRectF ink = QFontMetricsF(large).tightBoundingRect(widest);
  // Measured at 100 pixels, then scaled: if 88 had ink 110 wide and 75 high, the scales would be
  // 26 / 110 and 18 / 75, and the smaller would give 23 pixels.
  const double scale = std::min(room * Radius / ink.width(), 0.9 * Radius / ink.height());
  return PictureFont(family, static_cast<int>(100 * scale));
}

void PaintNumber(QPainter& p, const QString& family, QPointF centre, int number,
                 const QColor& ink) {
  const QString text = QString::number(number);
  const QFont font = NumberFont(family, static_cast<int>(text.size()));
  const QRectF box = QFontMetricsF(font).tightBoundingRect(text);
  p.setFont(font);
  p.setPen(ink);
  p.drawText(
      QPointF(centre.x() - box.width() / 2 - box.x(), centre.y() - box.height() / 2 - box.y()),
      text);
}

void PaintMark(QPainter& p, const QString& family, const PointMark& mark, QPointF c, Int16 colour,
               const QColor& ground) {
  const QColor ink = colour == Black ? Qt::white : Qt::black;
  if (mark.Kind == MarkKind::Label) {
    // The ground is passed for empty points only; on a stone the patch would cut a rectangle out
    // of it.
    PaintPointText(p, family, c, FromUtf8(mark.Text), ink, colour == Empty ? &ground : nullptr);
    return;
  }
  p.save();
  p.setPen(QPen(ink, Radius / 7.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  // The brush left over from the stones would otherwise fill the closed shapes.
  p.setBrush(Qt::NoBrush);
  const double r = Radius;
  PaintMarkShape(p, mark.Kind, c, r);
  p.restore();
}

}  // namespace

// Sizes are shares of r, and both pen and brush are the caller's: a brush left set fills the
// triangle, square and circle.
void PaintMarkShape(QPainter& p, MarkKind kind, QPointF c, double r) {
  switch (kind) {
    case MarkKind::Triangle: {
      // 0.866 and 0.5 are the cosine and sine of 30 degrees, which makes the triangle equilateral.
      const double a = 0.6 * r;  // the distance from the centre to each corner
      p.drawPolygon(QPolygonF(
          {c + QPointF(0, -a), c + QPointF(0.866 * a, 0.5 * a), c + QPointF(-0.866 * a, 0.5 * a)}));
      break;
    }
    case MarkKind::Square: {
      const double a = 0.42 * r;
      p.drawRect(QRectF(c - QPointF(a, a), c + QPointF(a, a)));
      break;
    }
    case MarkKind::Circle:
      p.drawEllipse(c, 0.5 * r, 0.5 * r);
      break;
    case MarkKind::Cross: {
      const double a = 0.38 * r;
      p.drawLine(c + QPointF(-a, -a), c + QPointF(a, a));
      p.drawLine(c + QPointF(-a, a), c + QPointF(a, -a));
      break;
    }
    case MarkKind::Label:
      break;
  }
}

BoardPicture PictureOfPosition(const Record& record, const Position& position,
                               const std::vector<PointMark>& marks, int numbersFrom) {
  BoardPicture picture;
  const int n = record.BoardSize;
  picture.Lines = n;
  // The number of the move that put each stone on its point: the last move played there.
  std::array<std::array<int, GridSpan>, GridSpan> numbers{};
  // Later moves overwrite earlier ones, so a point played again after a capture carries the newer
  // number. Both limits are needed to stay within the moves of the record.
  for (int k = 1; k <= position.CurrentMove && k <= record.MoveCount; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    if (OnBoard(n, record.MoveX[i], record.MoveY[i])) numbers[record.MoveX[i]][record.MoveY[i]] = k;
  }
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) {
      const Int16 colour = position.Board[x][y];
      if (colour != Black && colour != White) continue;
      const int k = numbers[x][y];
      // A stone on a point where no move was played has k = 0 and stays unnumbered. With
      // numbersFrom 50, move 49 gets 0 and move 50 keeps 50.
      const int number = numbersFrom >= 1 && k >= numbersFrom ? k : 0;
      picture.Stones.push_back({static_cast<Int16>(x), static_cast<Int16>(y), colour, number});
    }
  for (const PointMark& mark : marks)
    if (OnBoard(n, mark.X, mark.Y)) picture.Marks.push_back(mark);
  const int k = position.CurrentMove;
  if (k >= 1 && k <= record.MoveCount) {
    const std::size_t i = static_cast<std::size_t>(k);
    const int x = record.MoveX[i];
    const int y = record.MoveY[i];
    // The last move is marked only while a stone stands on its point, since PaintBoardPicture
    // draws the mark as part of a stone.
    if (y != 0 && OnBoard(n, x, y) && position.Board[x][y] != Empty) picture.LastMove = {x, y};
  }
  return picture;
}

BoardPicture PictureOfFigure(const Figure& figure, int lines) {
  BoardPicture picture;
  picture.Lines = lines;
  for (int x = 1; x <= lines; ++x)
    for (int y = 1; y <= lines; ++y)
      if (figure.Start[x][y] == Black || figure.Start[x][y] == White)
        picture.Stones.push_back(
            {static_cast<Int16>(x), static_cast<Int16>(y), figure.Start[x][y], 0});
  // These come after the starting stones, so on a shared point the figure's own stone is painted
  // on top.
  for (const FigureStone& stone : figure.Stones)
    picture.Stones.push_back({stone.X, stone.Y, stone.Color, stone.Number});
  return picture;
}

QPointF PicturePointCentre(const QRectF& target, const BoardPicture& picture,
                           const PictureStyle& style, int x, int y) {
  // Must use the same placement as PaintBoardPicture: PaintCropped in the hit sheet works out its
  // clipping from these centres.
  const Placement placed = PlacementIn(target, picture.Lines);
  return placed.Origin + UnitCentre(picture, style, x, y) * placed.Scale;
}

void PaintBoardPicture(QPainter& p, const QRectF& target, const BoardPicture& picture,
                       const PictureStyle& style) {
  const int n = picture.Lines;
  // Any other size paints nothing at all, not even the ground.
  if (n < MinBoardSize || n > MaxBoardSize) return;
  const Placement placed = PlacementIn(target, n);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Translation comes before scaling because Origin is in target coordinates and would otherwise
  // be scaled too.
  p.translate(placed.Origin);
  p.scale(placed.Scale, placed.Scale);
  const int e = LastLine(n);
  const QColor ground = style.BoardGround ? style.BoardColour : QColor(Qt::white);
  p.fillRect(QRectF(0, 0, UnitsAcross(n), UnitsAcross(n)), Qt::white);
  // Runs from 30 to 810 on 19 lines; the strips left of it and above it stay white for the labels.
  p.fillRect(QRectF(Margin, Margin, e, e), ground);

  // The grid: the frame thicker than the lines within.
  for (int i = 0; i < n; ++i) {
    const bool frame = i == 0 || i == n - 1;
    const double at = 2 * Margin + i * Cell;
    p.setPen(QPen(Qt::black, frame ? FrameWidth : GridWidth, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(at, 2 * Margin), QPointF(at, e));
    p.drawLine(QPointF(2 * Margin, at), QPointF(e, at));
  }
  // The star points where the board window shows them: on 13 and 19 lines.
  if (n == 13 || n == 19) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const int k = (n - 1) / 6;
    for (int i = 1; i <= k; ++i)
      for (int j = 1; j <= k; ++j)
        p.drawEllipse(QPointF(2 * Margin + (6 * i - 3) * Cell, 2 * Margin + (6 * j - 3) * Cell),
                      StarRadius, StarRadius);
  }
  if (style.Labels) {
    const QFont base = PictureFont(style.FontFamily, LabelPixels);
    const QFont font = LabelFontForRoom(base, LabelInkExtent(base), LabelRoom(Cell));
    // DrawBoardLabels places its lines at 2M + (i - 1)C too, so it must get the grid's own
    // constants for labels and lines to meet.
    DrawBoardLabels(p, font, LabelsForView(style.ViewSymmetry, n),
                    LabelStrips{Margin, Radius, Cell, n});
  }

  // The stones, then what goes over them.
  std::array<std::array<Int16, GridSpan>, GridSpan> colours{};
  std::array<std::array<bool, GridSpan>, GridSpan> marked{};
  for (const PointMark& mark : picture.Marks)
    if (OnBoard(n, mark.X, mark.Y)) marked[mark.X][mark.Y] = true;
  for (const PictureStone& stone : picture.Stones) {
    if (!OnBoard(n, stone.X, stone.Y)) continue;
    colours[stone.X][stone.Y] = stone.Color;
    const QPointF c = UnitCentre(picture, style, stone.X, stone.Y);
    p.setPen(QPen(Qt::black, OutlineWidth));
    p.setBrush(stone.Color == White ? Qt::white : Qt::black);
    // The pen straddles the path, so half its width is taken off: 19.3 + 0.7 puts the outer edge
    // at exactly 20, half a cell.
    p.drawEllipse(c, Radius - OutlineWidth / 2, Radius - OutlineWidth / 2);
    const bool last =
        picture.LastMove && picture.LastMove->x == stone.X && picture.LastMove->y == stone.Y;
    const QColor ink = stone.Color == White ? Qt::black : Qt::white;
    // A marked stone shows no number. If it is also the last move, it falls through to the small
    // red dot, with the mark painted over it.
    if (stone.Number > 0 && !marked[stone.X][stone.Y]) {
      if (last) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::red);
        p.drawEllipse(c, Radius * 0.8, Radius * 0.8);
      }
      PaintNumber(p, style.FontFamily, c, stone.Number, last ? QColor(Qt::white) : ink);
    } else if (last) {
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::red);
      p.drawEllipse(c, MarkRadius, MarkRadius);
    }
  }
  // A second pass, so that no stone covers a mark.
  for (const PointMark& mark : picture.Marks)
    if (OnBoard(n, mark.X, mark.Y))
      PaintMark(p, style.FontFamily, mark, UnitCentre(picture, style, mark.X, mark.Y),
                colours[mark.X][mark.Y], ground);
  p.restore();
}

QImage PictureImage(const BoardPicture& picture, const PictureStyle& style, int pixels) {
  QImage image(pixels, pixels, QImage::Format_RGB32);
  // A new QImage has undefined pixels, and PaintBoardPicture may paint nothing.
  image.fill(Qt::white);
  QPainter p(&image);
  PaintBoardPicture(p, QRectF(0, 0, pixels, pixels), picture, style);
  return image;
}

QByteArray PicturePng(const BoardPicture& picture, const PictureStyle& style, int pixels) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The format is named because a buffer has no file extension to take it from.
  PictureImage(picture, style, pixels).save(&buffer, "PNG");
  return bytes;
}

QByteArray PictureSvg(const BoardPicture& picture, const PictureStyle& style, int pixels) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(pixels, pixels));
  svg.setViewBox(QRect(0, 0, pixels, pixels));
  // The document's size is stated in millimetres worked out from this resolution: 800 pixels
  // become 800 * 25.4 / 96 = 211.7 mm.
  svg.setResolution(96);
  svg.setTitle(QStringLiteral("Go board"));
  svg.setDescription(QStringLiteral("A position of a game of Go"));
  {
    // The painter lives in its own block because the generator writes the document when painting
    // ends, which must happen before bytes is returned.
    QPainter p(&svg);
    p.fillRect(QRectF(0, 0, pixels, pixels), Qt::white);
    PaintBoardPicture(p, QRectF(0, 0, pixels, pixels), picture, style);
  }
  return bytes;
}

std::optional<PictureFormat> PictureFormatOfName(const QString& fileName) {
  // Only the part after the last dot counts: "a.svg.PNG" is a PNG.
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QLatin1String("svg")) return PictureFormat::Svg;
  if (suffix == QLatin1String("png")) return PictureFormat::Png;
  return std::nullopt;
}

}  // namespace velmora
