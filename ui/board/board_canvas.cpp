/*
 * Paints the Go board into the image's canvas in layers: an empty board with its grid and labels,
 * then the stones with numbers or last-move marks, then markup, next moves, and either candidates
 * or a variation. DrawBoardPicture runs the whole sequence and keeps a copy of the empty board, so
 * that a redraw with unchanged geometry repaints only what lies on top. Record coordinates go
 * through PointCentre, which applies the view's symmetry, so the painting methods work at screen
 * positions. Stones, fonts and digit measurements are cached by stone radius or cell size, and
 * SetFont drops the caches that depend on the font.
 */
#include "ui/board/board_canvas.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <array>
#include <cmath>

#include "core/symmetry.h"
#include "render/board_picture.h"
#include "ui/board/board_geometry.h"
#include "ui/common/board_image.h"
#include "ui/common/board_labels.h"
#include "ui/common/point_drawing.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

constexpr int MarkRadius = 4;
constexpr int MinNumberPixels = 6;  // smaller numbers cannot be read: the plain mark stays
const QColor NextMoveInk(0x10, 0x50, 0xD0);  // the letters of the next moves
constexpr int FaintAlpha = 110;              // the faint stones of the next moves
constexpr int VariationAlpha = 150;          // the stones of a principal variation
const QColor CandidateFill(0x9C, 0xD8, 0x8C);      // the engine's candidates
const QColor BestCandidateFill(0x5C, 0xB8, 0xF0);  // its best one

bool IsStarLine(int i) { return i == 4 || i == 10 || i == 16; }

// A filled rectangle from (x1, y1) up to but not including (x2, y2).
void Block(QPainter& p, int x1, int y1, int x2, int y2, const QColor& colour) {
  // An empty or reversed span paints nothing, which a very small view can produce.
  if (x2 > x1 && y2 > y1) p.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), colour);
}

// The grid's strokes as runs of whole pixels, sharp at any pixel ratio and unaffected by
// antialiasing: a line at pixel X covers column X from line 1 to line N; the frame covers X - 1
// and X and one pixel more at each end, so that its corners close.
void VerticalStroke(QPainter& p, int x, int first, int last, bool frame) {
  if (frame) {
    // With x = 20, first = 20 and last = 380 this fills columns 19 and 20 and rows 19 to 380.
    Block(p, x - 1, first - 1, x + 1, last + 1, Qt::black);
  } else {
    Block(p, x, first, x + 1, last + 1, Qt::black);
  }
}
void HorizontalStroke(QPainter& p, int y, int first, int last, bool frame) {
  if (frame) {
    Block(p, first - 1, y - 1, last + 1, y + 1, Qt::black);
  } else {
    Block(p, first, y, last + 1, y + 1, Qt::black);
  }
}

}  // namespace

// Searches backwards from the current move, so a point played more than once gives the number of
// its latest move. A stone that no move placed, such as a setup stone, gives 0, as does an empty
// point.
int StoneMoveNumber(const Record& record, const Position& position, int x, int y) {
  const Int16 colour = position.Board[x][y];
  if (colour != Black && colour != White) return 0;
  for (int k = position.CurrentMove; k >= 1; --k) {
    const std::size_t i = static_cast<std::size_t>(k);
    if (record.MoveX[i] == x && record.MoveY[i] == y) return k;
  }
  return 0;
}

std::optional<BoardPoint> LastMovePoint(const Record& record, const Position& position) {
  const int k = position.CurrentMove;
  if (k <= 0) return std::nullopt;
  const int x = record.MoveX[static_cast<std::size_t>(k)];
  const int y = record.MoveY[static_cast<std::size_t>(k)];
  if (y == 0 || !OnBoard(record.BoardSize, x, y)) return std::nullopt;  // a pass
  const Int16 colour = position.Board[x][y];
  // The last move counts only while a stone still stands on its point.
  if (colour != Black && colour != White) return std::nullopt;
  return BoardPoint{x, y};
}

BoardCanvas::BoardCanvas(BoardImage& image, const QColor& boardColour)
    : image_(image), boardColour_(boardColour) {
  SetFont(font_);
}

void BoardCanvas::SetFont(const QFont& font) {
  font_ = font;
  // No real radius or room is negative, so -1 forces both fonts to be rebuilt at their next use.
  // The stored empty board needs no reset here, because its key contains the font.
  numberFontRadius_ = -1;
  labelFontRoom_ = -1;
  labelExtent_ = LabelInkExtent(font_);
}

const QFont& BoardCanvas::LabelFont() {
  const int room = LabelRoom(view_.CellSize);
  if (labelFontRoom_ != room) {
    labelFont_ = LabelFontForRoom(font_, labelExtent_, room);
    labelFontRoom_ = room;
  }
  return labelFont_;
}

QPoint BoardCanvas::PointCentre(int boardSize, int x, int y) const {
  const BoardView& v = view_;
  const BoardPoint s = ViewMap(v.ViewSymmetry, boardSize, x, y);
  return {2 * v.BoardMargin + (s.x - 1) * v.CellSize, 2 * v.BoardMargin + (s.y - 1) * v.CellSize};
}

QRect BoardCanvas::CellAt(QPoint centre) const {
  const int r = view_.StoneRadius;
  return QRect(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
}

void BoardCanvas::DrawEmptyBoard(int boardSize) {
  const int n = boardSize;
  const int m = view_.BoardMargin;
  const int c = view_.CellSize;
  // The pixel of the last line: a margin of 20, cells of 30 and 19 lines give 580, and the board
  // colour then covers pixels 20 to 599.
  const int e = 2 * m + (n - 1) * c;
  QPainter p(&image_.Canvas());
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(image_.CanvasRect(), Qt::white);
  Block(p, m, m, e + m, e + m, boardColour_);
  for (int i = 0; i <= n - 1; ++i) {
    const bool frame = i == 0 || i == n - 1;
    VerticalStroke(p, 2 * m + i * c, 2 * m, e, frame);
    HorizontalStroke(p, 2 * m + i * c, 2 * m, e, frame);
  }
  if (n == 13 || n == 19) {
    const int k = (n - 1) / 6;
    for (int i = 1; i <= k; ++i)
      for (int j = 1; j <= k; ++j)
        SmoothDisc(p, {2 * m + (6 * i - 3) * c, 2 * m + (6 * j - 3) * c}, StarPointRadius,
                   Qt::black, Qt::black);
  }
  DrawLabels(p, n);
}

void BoardCanvas::DrawLabels(QPainter& p, int boardSize) {
  const int n = boardSize;
  const int m = view_.BoardMargin;
  const int c = view_.CellSize;
  const int e = 2 * m + (n - 1) * c;
  // The label strips are cleared first, so no earlier labels show through the new ones.
  Block(p, 0, 0, m, e, Qt::white);
  Block(p, 0, 0, e, m, Qt::white);
  labelRects_ = DrawBoardLabels(p, LabelFont(), LabelsForView(view_.ViewSymmetry, n),
                                LabelStrips{m, view_.StoneRadius, c, n});
}

void BoardCanvas::DrawBoardPicture(const Record& record, const Position& position,
                                   const BoardMarks& marks) {
  const int n = record.BoardSize;
  // The canvas gets its size first, because the key below compares that size and its pixel ratio.
  image_.EnsureCanvasSize(std::max(image_.width(), image_.height()));
  const QImage& canvas = image_.Canvas();
  // Everything the empty board depends on belongs in this key; a value left out would let an
  // outdated board be reused after it changed.
  const EmptyBoardKey key{n,           view_,         boardColour_.rgb(),
                          font_.key(), canvas.size(), canvas.devicePixelRatio()};
  if (emptyBoard_.isNull() || !(key == emptyBoardKey_)) {
    DrawEmptyBoard(n);
    emptyBoard_ = image_.Canvas();  // shared until the stones go on
    emptyBoardKey_ = key;
  } else {
    // QImage shares its pixels until one copy is written to, so painting stones on the canvas
    // leaves the stored board empty.
    image_.Canvas() = emptyBoard_;
  }
  lastMoveMarks_.clear();
  const int r = view_.StoneRadius;
  if (r >= 1) {  // a window too small for the board shows no points
    // Must come before the loop, which draws the two images made here.
    PrepareStones(canvas.devicePixelRatio());
    // A stone with markup shows the mark instead of its number.
    std::array<std::array<bool, GridSpan>, GridSpan> markup{};
    for (const PointMark& mark : marks.Marks)
      if (OnBoard(n, mark.X, mark.Y)) markup[mark.X][mark.Y] = true;
    QPainter p(&image_.Canvas());
    p.setRenderHint(QPainter::Antialiasing);
    const std::optional<BoardPoint> last = LastMovePoint(record, position);
    for (int x = 1; x <= n; ++x) {
      for (int y = 1; y <= n; ++y) {
        const Int16 colour = position.Board[x][y];
        if (colour != Black && colour != White) continue;
        const QPoint centre = PointCentre(n, x, y);
        p.drawImage(QPoint(centre.x() - r, centre.y() - r), stones_[colour == White ? 1 : 0]);
        const bool marked = last && last->x == x && last->y == y;
        const int number =
            moveNumbers_ && !markup[x][y] ? StoneMoveNumber(record, position, x, y) : 0;
        // NumberFont gives null when digits would be too small to read; the last move then falls
        // through to the plain red disc. One-digit numbers use the two-digit font.
        if (number > 0 && NumberFont(number >= 100 ? 3 : 2)) {
          PaintMoveNumber(p, centre, number, colour, marked);
        } else if (marked) {
          SmoothDisc(p, centre, MarkRadius, Qt::red, Qt::red);
        }
        if (marked) lastMoveMarks_.push_back({x, y});
      }
    }
    // The order of painting decides what covers what: markup lies over the stones, next moves over
    // markup, and candidates or the variation on top.
    for (const PointMark& mark : marks.Marks) PaintMark(p, position, n, mark);
    if (marks.Style != NextMoveStyle::Hidden)
      for (const NextMoveMark& next : marks.NextMoves)
        PaintNextMove(p, position, n, next, marks.Style);
    // A variation shown covers the candidates, which come back when it goes.
    if (marks.Variation.empty())
      for (const CandidateMark& candidate : marks.Candidates) PaintCandidate(p, n, candidate);
    for (const VariationStone& stone : marks.Variation) PaintVariationStone(p, position, n, stone);
  }
  image_.Damage(image_.CanvasRect());
}

void BoardCanvas::PrepareStones(qreal ratio) {
  const int r = view_.StoneRadius;
  if (r == stonesRadius_ && ratio == stonesRatio_) return;
  // Rounded up so that a fractional ratio cuts nothing off: a radius of 9 at ratio 1.25 needs 22.5
  // pixels and gets 23. With the ratio set on the image, the disc is still drawn in logical units.
  const int pixels = static_cast<int>(std::ceil(2 * r * ratio));
  for (int i = 0; i < 2; ++i) {
    QImage stone(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    stone.setDevicePixelRatio(ratio);
    stone.fill(Qt::transparent);
    QPainter p(&stone);
    SmoothDisc(p, QPoint(r, r), r, i == 1 ? Qt::white : Qt::black, Qt::black);
    stones_[i] = std::move(stone);
  }
  stonesRadius_ = r;
  stonesRatio_ = ratio;
}

// Erases one point without redrawing the board. The clip matters because PaintEmptyPoint draws its
// two strokes across the whole grid, and without it they would run over the neighbouring stones.
// The inner block ends the painter before the damaged cell is reported.
void BoardCanvas::DrawEmptyPoint(const Record& record, Int16 x, Int16 y) {
  const int n = record.BoardSize;
  if (!OnBoard(n, x, y) || view_.StoneRadius < 1) return;
  const BoardPoint s = ViewMap(view_.ViewSymmetry, n, x, y);
  const QPoint centre = PointCentre(n, x, y);
  const QRect cell = CellAt(centre);
  {
    QPainter p(&image_.Canvas());
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(cell);
    PaintEmptyPoint(p, centre, s.x, s.y, n);
  }
  image_.Damage(cell);
}

void BoardCanvas::PaintEmptyPoint(QPainter& p, QPoint centre, int sp, int sq, int n) const {
  const int m = view_.BoardMargin;
  const int e = 2 * m + (n - 1) * view_.CellSize;
  p.fillRect(CellAt(centre), boardColour_);
  // sp and sq are screen lines, not record coordinates, since a symmetry can turn a record column
  // into a screen row; they decide where the thick frame goes.
  VerticalStroke(p, centre.x(), 2 * m, e, sp == 1 || sp == n);
  HorizontalStroke(p, centre.y(), 2 * m, e, sq == 1 || sq == n);
  // Where screen lines 4, 10 and 16 cross, whatever the number of lines, as an erased point
  // has always been drawn.
  if (IsStarLine(sp) && IsStarLine(sq))
    SmoothDisc(p, centre, StarPointRadius, Qt::black, Qt::black);
}

void BoardCanvas::PaintMark(QPainter& p, const Position& position, int n, const PointMark& mark) {
  if (!OnBoard(n, mark.X, mark.Y)) return;
  const int r = view_.StoneRadius;
  const QPoint centre = PointCentre(n, mark.X, mark.Y);
  const Int16 colour = position.Board[mark.X][mark.Y];
  // White ink on a black stone, black ink on a white stone or an empty point.
  const QColor ink = colour == Black ? Qt::white : Qt::black;
  if (mark.Kind == MarkKind::Label) {
    const QColor background = boardColour_;
    // Only a label on an empty point gets a background patch; on a stone the patch would paint
    // over the stone.
    PaintPointText(p, centre, FromUtf8(mark.Text), ink,
                   colour == Black || colour == White ? nullptr : &background);
    return;
  }
  p.save();
  // The line grows with the stone but never drops below one pixel: a radius of 14 gives 2, a
  // radius of 5 gives 1.
  p.setPen(QPen(ink, std::max(1.0, r / 7.0), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  PaintMarkShape(p, mark.Kind, QPointF(centre), r);
  p.restore();
}

void BoardCanvas::PaintNextMove(QPainter& p, const Position& position, int n,
                                const NextMoveMark& next, NextMoveStyle style) {
  if (!OnBoard(n, next.X, next.Y)) return;  // a pass has no point to show
  const QPoint centre = PointCentre(n, next.X, next.Y);
  const bool empty = position.Board[next.X][next.Y] == Empty;
  if (style == NextMoveStyle::FaintStones) {
    // A faint stone is drawn only on an empty point, whereas a letter also appears on an occupied
    // one, without a patch.
    if (!empty) return;
    QColor fill = next.Color == White ? QColor(Qt::white) : QColor(Qt::black);
    QColor outline(Qt::black);
    fill.setAlpha(FaintAlpha);
    outline.setAlpha(FaintAlpha);
    SmoothDisc(p, centre, view_.StoneRadius, fill, outline);
    return;
  }
  const QColor background = boardColour_;
  PaintPointText(p, centre, QString(QChar::fromLatin1(next.Letter)), NextMoveInk,
                 empty ? &background : nullptr);
}

void BoardCanvas::PaintCandidate(QPainter& p, int n, const CandidateMark& candidate) {
  if (!OnBoard(n, candidate.X, candidate.Y)) return;
  const QPoint centre = PointCentre(n, candidate.X, candidate.Y);
  const int r = view_.StoneRadius;
  const QColor fill = candidate.Best ? BestCandidateFill : CandidateFill;
  SmoothDisc(p, centre, r, fill, fill.darker(130));
  QFont font = font_;
  // Two lines of text must share one stone, so the size and its lower limit are smaller than for
  // move numbers: a radius of 16 gives 10 pixels, and the least is 4.
  font.setPixelSize(std::max(MinNumberPixels - 2, r * 5 / 8));
  p.setFont(font);
  p.setPen(Qt::black);
  const QRect upper(centre.x() - r, centre.y() - r, 2 * r, r);
  const QRect lower(centre.x() - r, centre.y(), 2 * r, r);
  // Without visits the value takes the middle of the disc instead of its upper half.
  if (candidate.Visits.empty()) {
    p.drawText(QRect(centre.x() - r, centre.y() - r, 2 * r, 2 * r), Qt::AlignCenter,
               QString::fromStdString(candidate.Value));
    return;
  }
  p.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, QString::fromStdString(candidate.Value));
  p.drawText(lower, Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(candidate.Visits));
}

void BoardCanvas::PaintVariationStone(QPainter& p, const Position& position, int n,
                                      const VariationStone& stone) {
  // Moves of the variation that fall on a stone of the position are skipped, so that stone stays
  // visible as it is.
  if (!OnBoard(n, stone.X, stone.Y) || position.Board[stone.X][stone.Y] != Empty) return;
  const QPoint centre = PointCentre(n, stone.X, stone.Y);
  QColor fill = stone.Color == White ? QColor(Qt::white) : QColor(Qt::black);
  QColor outline(Qt::black);
  fill.setAlpha(VariationAlpha);
  outline.setAlpha(VariationAlpha);
  SmoothDisc(p, centre, view_.StoneRadius, fill, outline);
  PaintPointText(p, centre, QString::number(stone.Number),
                 stone.Color == White ? QColor(Qt::black) : QColor(Qt::white), nullptr);
}

void BoardCanvas::PaintPointText(QPainter& p, QPoint centre, const QString& text, const QColor& ink,
                                 const QColor* background) {
  if (text.isEmpty()) return;
  const int r = view_.StoneRadius;
  QFont font = font_;
  font.setPixelSize(std::max(MinNumberPixels, r * 6 / 5));
  QRectF box = QFontMetricsF(font).tightBoundingRect(text);
  // Longer texts shrink to fit the stone.
  if (box.width() > 1.5 * r) {
    // A radius of 15 starts at 18 pixels; a text 45 wide has room for 22.5, so the font drops to
    // 9. The lower limit wins over the fit, so a long text on a small stone can still be wider
    // than its room.
    font.setPixelSize(
        std::max(MinNumberPixels, static_cast<int>(font.pixelSize() * 1.5 * r / box.width())));
    box = QFontMetricsF(font).tightBoundingRect(text);
  }
  // The tight box is measured from the baseline origin, so its own offset is subtracted to put the
  // ink, not the line of text, on the centre.
  const QPointF origin(centre.x() - box.width() / 2 - box.x(),
                       centre.y() - box.height() / 2 - box.y());
  if (background) {
    // The grid under the text goes, so that the text can be read.
    const QRectF patch = box.translated(origin).adjusted(-2, -2, 2, 2);
    // Cut to the point's cell so that a wide text does not erase its neighbours.
    p.fillRect(patch & QRectF(CellAt(centre)), *background);
  }
  p.setFont(font);
  p.setPen(ink);
  p.drawText(origin, text);
}
const QFont* BoardCanvas::NumberFont(int digits) {
  const int r = view_.StoneRadius;
  if (numberFontRadius_ != r) {
    // The widest number of that many digits within 1.3 R (1.5 R for three digits), and its
    // digits' height within 0.9 R.
    const QString widest[2] = {QStringLiteral("88"), QStringLiteral("888")};
    const double room[2] = {1.3, 1.5};
    for (int i = 0; i < 2; ++i) {
      QFont font = font_;
      // Measured once at 100 pixels and scaled down. If "88" is 110 wide and 72 high there, a
      // radius of 10 allows min(13 / 110, 9 / 72), about 0.118, and the font becomes 11 pixels.
      font.setPixelSize(100);
      const QRectF ink = QFontMetricsF(font).tightBoundingRect(widest[i]);
      const double scale = std::min(room[i] * r / ink.width(), 0.9 * r / ink.height());
      font.setPixelSize(std::max(1, static_cast<int>(100 * scale)));
      numberFonts_[i] = font;
    }
    numberFontRadius_ = r;
    // The stored measurements belong to the old fonts and must go with them.
    numberInks_.clear();
  }
  const QFont& font = numberFonts_[digits >= 3 ? 1 : 0];
  return font.pixelSize() >= MinNumberPixels ? &font : nullptr;
}

// The number alone is enough as the index, because its digit count settles which font is used. A
// null rectangle means not measured yet. A later call with a larger number may resize the storage,
// so the reference is for immediate use.
const QRectF& BoardCanvas::NumberInk(int number, const QFont& font) {
  const std::size_t i = static_cast<std::size_t>(number);
  if (i >= numberInks_.size()) numberInks_.resize(i + 1);
  if (numberInks_[i].isNull())
    numberInks_[i] = QFontMetricsF(font).tightBoundingRect(QString::number(number));
  return numberInks_[i];
}

void BoardCanvas::PaintMoveNumber(QPainter& p, QPoint centre, int number, Int16 colour,
                                  bool marked) {
  const int r = view_.StoneRadius;
  QColor ink = colour == White ? Qt::black : Qt::white;
  if (marked) {
    // Four fifths of the radius, so a rim of the stone stays visible: a radius of 15 gives a disc
    // of 12. White digits are then used on either colour of stone.
    SmoothDisc(p, centre, std::max(MarkRadius, r * 4 / 5), Qt::red, Qt::red);
    ink = Qt::white;
  }
  const QString text = QString::number(number);
  // Dereferenced without a check: the caller must already have had a font from NumberFont for this
  // digit count, as DrawBoardPicture does.
  const QFont& font = *NumberFont(static_cast<int>(text.size()));
  p.setFont(font);
  p.setPen(ink);
  // Centred on the ink of the digits, which have no descenders.
  const QRectF& box = NumberInk(number, font);
  p.drawText(QPointF(centre.x() - box.width() / 2 - box.x(),
                     centre.y() - box.height() / 2 - box.y()),
             text);
}

}  // namespace velmora
