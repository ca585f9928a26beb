/*
 * Draws a 19-line board into a BoardImage's canvas and turns pixels back into board points.
 * SearchGeometryForSide fixes the cell, margin and radius from the picture's side, and all later
 * drawing and hit testing measures from that one geometry. Each Draw call other than DrawEmpty
 * paints a stroke at once through Paint and appends it to strokes_. A new layout or a Redraw
 * paints the empty board and replays that list in order. DrawEmpty comes first, since it empties
 * the list and turns redrawing on.
 */
#include "ui/search/search_board.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui/common/board_image.h"
#include "ui/common/board_labels.h"
#include "ui/common/point_drawing.h"

namespace velmora {
namespace {

constexpr int LeastCell = 14;
constexpr int LeastMargin = 15;
constexpr int WhiteRim = 16;      // beyond the square, right and below
const QColor MarkRed(200, 0, 0);  // the frame and the crosses of the position pattern

int LastLine(const SearchBoardGeometry& g) { return SearchLinePixel(g, SearchBoardLines); }

bool OnLines(int p, int q) {
  return p >= 1 && p <= SearchBoardLines && q >= 1 && q <= SearchBoardLines;
}

// p counts from the left and q from the top, both from 1, so at the least size (4, 10) lies at
// pixel (72, 156).
QPoint PointCentre(const SearchBoardGeometry& g, int p, int q) {
  return {SearchLinePixel(g, p), SearchLinePixel(g, q)};
}

// The red strokes grow with the cells: two pixels at the least size.
int RedPenWidth(const SearchBoardGeometry& g) { return std::max(2, g.Cell / 7); }

// What drawing a stone or a letter at centre changes: the stone's square with its outline.
QRect PointDamage(const SearchBoardGeometry& g, QPoint centre) {
  // Reaches r + 2 pixels from the centre on each side, a 19 x 19 square for a radius of 7.
  const int r = g.Radius;
  return {centre.x() - r - 2, centre.y() - r - 2, 2 * r + 5, 2 * r + 5};
}

}  // namespace

SearchBoardGeometry SearchGeometryForSide(int side) {
  SearchBoardGeometry g;
  g.Side = std::max(side, SearchImageSize);
  // The square with its margins takes 3M + 18C and leaves the picture's white rim of 16 pixels
  // (on 313 pixels, cells of 14 and margins of 15); the cells are the largest even size that
  // keeps it so.
  const auto margin = [](int cell) {
    return std::max(LeastMargin, cell * LeastMargin / LeastCell);
  };
  // Cells of 16 take margins of 17, so 3 * 17 + 18 * 16 = 339 pixels plus the rim: a side of 354
  // still gets cells of 14, and 355 is the first to get 16. Pixels left over widen the white rim.
  const auto fits = [&](int cell) { return 3 * margin(cell) + 18 * cell <= g.Side - WhiteRim; };
  g.Cell = LeastCell;
  while (fits(g.Cell + 2)) g.Cell += 2;
  g.Radius = g.Cell / 2;
  g.Margin = margin(g.Cell);
  return g;
}

BoardPoint SearchPointAtPixel(const SearchBoardGeometry& g, int x, int y) {
  const int low = 2 * g.Margin - g.Radius;
  const int high = LastLine(g) + g.Radius - 1;
  x = std::clamp(x, low, high);
  y = std::clamp(y, low, high);
  return {(x - low) / g.Cell + 1, (y - low) / g.Cell + 1};
}

// Keeps references to the image and the colour, so both must outlive the board. Nothing is painted
// yet, because drawn_ is still false when SetLayout runs.
SearchBoard::SearchBoard(BoardImage& image, const QColor& boardColour)
    : image_(image), boardColour_(boardColour) {
  SetLayout(SearchImageSize, image.font());
}

void SearchBoard::SetLayout(int side, const QFont& font) {
  const SearchBoardGeometry g = SearchGeometryForSide(side);
  const bool fontChanged = labelFont_.key().isEmpty() || font.key() != font_.key();
  // Compares the side after it was raised to the least, so resizing among smaller sides draws
  // nothing again.
  if (!fontChanged && g.Side == geometry_.Side) return;
  geometry_ = g;
  // Keeps the font as it was asked for, not the one fitted to the cells, so that the next call
  // compares like with like.
  font_ = font;
  labelFont_ = LabelFontForRoom(font_, LabelInkExtent(font_), LabelRoom(g.Cell));
  if (drawn_) Redraw();
}

void SearchBoard::Redraw() {
  if (!drawn_) return;
  PaintEmpty();
  // Goes through Paint and not the Draw methods, which would append to strokes_ while it is being
  // walked. The order matters: a later stone or erased point covers what was painted there before.
  for (const Stroke& stroke : strokes_) Paint(stroke);
}

// Forgets the strokes for good, whereas Redraw calls PaintEmpty directly to keep them.
void SearchBoard::DrawEmpty() {
  drawn_ = true;
  strokes_.clear();
  PaintEmpty();
}

void SearchBoard::PaintEmpty() {
  const SearchBoardGeometry& g = geometry_;
  // The canvas gets its size before the painter opens on it, since a painter stays bound to the
  // device it began on.
  image_.EnsureCanvasSize(g.Side);
  const int first = SearchLinePixel(g, 1);
  const int last = LastLine(g);
  QPainter p(&image_.Canvas());
  p.fillRect(QRect(0, 0, g.Side, g.Side), Qt::white);
  // QRect's two-corner form includes both corners: at the least size the square covers pixels 15
  // to 296, which leaves 16 white pixels of the 313.
  p.fillRect(QRect(QPoint(g.Margin, g.Margin), QPoint(last + g.Margin - 1, last + g.Margin - 1)),
             boardColour_);
  p.setPen(LinePen(Qt::black, 2));
  p.drawLine(first, first, first, last);
  p.drawLine(last, first, last, last);
  p.drawLine(first, first, last, first);
  p.drawLine(first, last, last, last);
  p.setPen(LinePen(Qt::black, 1));
  for (int i = 2; i <= SearchBoardLines - 1; ++i) {
    const int at = SearchLinePixel(g, i);
    p.drawLine(at, first, at, last);
    p.drawLine(first, at, last, at);
  }
  for (int c : {4, 10, 16})
    for (int r : {4, 10, 16}) Disc(p, PointCentre(g, c, r), StarPointRadius, Qt::black, Qt::black);
  // The search board shows the board as the pattern is entered: the labels of the plain view.
  labelRects_ = DrawBoardLabels(p, labelFont_, LabelsForView(0, SearchBoardLines),
                                LabelStrips{g.Margin, g.Radius, g.Cell, SearchBoardLines});
  image_.Damage(QRect(0, 0, g.Side, g.Side));
}

void SearchBoard::DrawPoint(int p, int q, Int16 mode, Int16 colour) {
  // A point off the lines is neither painted nor recorded, so a replay skips it too.
  if (!OnLines(p, q)) return;
  Stroke s;
  s.Kind = StrokeKind::Point;
  s.P = p;
  s.Q = q;
  s.Mode = mode;
  s.Colour = colour;
  Paint(s);
  strokes_.push_back(s);
}

// Expects p1 <= p2 and q1 <= q2, because Paint uses them as the top left and bottom right corners
// of a QRect.
void SearchBoard::DrawFrame(int p1, int q1, int p2, int q2) {
  Stroke s;
  s.Kind = StrokeKind::Frame;
  s.P = p1;
  s.Q = q1;
  s.P2 = p2;
  s.Q2 = q2;
  Paint(s);
  strokes_.push_back(s);
}

void SearchBoard::DrawCross(int p, int q) {
  if (!OnLines(p, q)) return;
  Stroke s;
  s.Kind = StrokeKind::Cross;
  s.P = p;
  s.Q = q;
  Paint(s);
  strokes_.push_back(s);
}

void SearchBoard::DrawMark(int p, int q, QChar letter, Int16 colour) {
  if (!OnLines(p, q)) return;
  Stroke s;
  s.Kind = StrokeKind::Mark;
  s.P = p;
  s.Q = q;
  s.Letter = letter;
  s.Colour = colour;
  Paint(s);
  strokes_.push_back(s);
}

void SearchBoard::Paint(const Stroke& s) {
  const SearchBoardGeometry& g = geometry_;
  const int r = g.Radius;
  const QPoint centre = PointCentre(g, s.P, s.Q);
  QPainter painter(&image_.Canvas());
  switch (s.Kind) {
    case StrokeKind::Point:
      if (s.Mode == StoneMode) {
        Disc(painter, centre, r, s.Colour == White ? Qt::white : Qt::black, Qt::black);
      } else {
        // Every mode other than StoneMode ends here, and the stroke's colour then plays no part.
        EraseIntersection(painter, centre, r, s.P, s.Q, SearchBoardLines, boardColour_);
      }
      image_.Damage(PointDamage(g, centre));
      break;
    case StrokeKind::Mark: {
      Disc(painter, centre, r, boardColour_, boardColour_);
      painter.setRenderHint(QPainter::Antialiasing);
      QFont font = painter.font();
      font.setBold(true);
      font.setPixelSize(2 * r - 1);
      QPainterPath path;
      path.addText(0, 0, font, QString(s.Letter));
      // Centres the letter by the box of its outline, as addText places it by its baseline and
      // glyphs differ in height and width.
      const QRectF box = path.boundingRect();
      path.translate(centre.x() - box.center().x(), centre.y() - box.center().y());
      if (s.Colour == White) {
        const qreal edge = std::max(2.0, g.Cell / 7.0);
        // The pen straddles the outline, so the white fill must follow: it covers the inner half
        // of the edge and leaves about one black pixel outside at the least size.
        painter.strokePath(path, QPen(Qt::black, edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(path, Qt::white);
      } else {
        painter.fillPath(path, Qt::black);
      }
      image_.Damage(PointDamage(g, centre));
      break;
    }
    case StrokeKind::Frame: {
      const int half = g.Cell / 2;
      const int width = RedPenWidth(g);
      // Half a cell beyond the outer lines puts the frame around whole stones: points 4 to 6 lie
      // at 72 to 100, and the corners at 65 and 107.
      const QRect frame(QPoint(SearchLinePixel(g, s.P) - half, SearchLinePixel(g, s.Q) - half),
                        QPoint(SearchLinePixel(g, s.P2) + half, SearchLinePixel(g, s.Q2) + half));
      painter.setPen(LinePen(MarkRed, width));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(frame);
      image_.Damage(frame.adjusted(-width, -width, width, width));
      break;
    }
    case StrokeKind::Cross: {
      // Four pixels from the centre at the least size.
      const int arm = r * 4 / 7;
      const int width = RedPenWidth(g);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(LinePen(MarkRed, width));
      painter.drawLine(centre + QPoint(-arm, -arm), centre + QPoint(arm, arm));
      painter.drawLine(centre + QPoint(-arm, arm), centre + QPoint(arm, -arm));
      // The pen's width is added to the arm so that the stroke ends are repainted as well: 4 + 2
      // gives a 13 x 13 square at the least size.
      const int reach = arm + width;
      image_.Damage(QRect(centre.x() - reach, centre.y() - reach, 2 * reach + 1, 2 * reach + 1));
      break;
    }
  }
}

}  // namespace velmora
