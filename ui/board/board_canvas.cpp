#include "ui/board/board_canvas.h"

#include <QPainter>

#include "core/symmetry.h"
#include "ui/board/board_geometry.h"
#include "ui/common/board_image.h"
#include "ui/common/point_drawing.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

constexpr int MarkRadius = 4;

// A filled rectangle from (x1, y1) up to but not including (x2, y2).
void Block(QPainter& p, int x1, int y1, int x2, int y2, const QColor& colour) {
  if (x2 > x1 && y2 > y1) p.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), colour);
}

}  // namespace

BoardCanvas::BoardCanvas(BoardImage& image, const QColor& boardColour)
    : image_(image), boardColour_(boardColour) {}

QPoint BoardCanvas::PointCentre(int boardSize, int x, int y) const {
  const BoardView& v = view_;
  const BoardPoint s = ViewMap(v.ViewSymmetry, boardSize, x, y);
  return {2 * v.BoardMargin + (s.x - 1) * v.CellSize, 2 * v.BoardMargin + (s.y - 1) * v.CellSize};
}

void BoardCanvas::DrawBoardPicture(const Record& record, const Position& position) {
  const int n = record.BoardSize;
  const int m = view_.BoardMargin;
  const int c = view_.CellSize;
  const int e = 2 * m + (n - 1) * c;
  image_.EnsureCanvasSize(std::max(image_.width(), image_.height()));
  {
    QPainter p(&image_.Canvas());
    p.fillRect(image_.Canvas().rect(), Qt::white);
    Block(p, m, m, e + m, e + m, boardColour_);
    p.setPen(LinePen(Qt::black, 2));
    p.drawLine(2 * m, 2 * m, 2 * m, e);
    p.drawLine(2 * m, e, e, e);
    p.drawLine(e, e, e, 2 * m);
    p.drawLine(e, 2 * m, 2 * m, 2 * m);
    p.setPen(LinePen(Qt::black, 1));
    for (int i = 1; i <= n - 2; ++i) {
      p.drawLine(2 * m + i * c, 2 * m, 2 * m + i * c, e);
      p.drawLine(2 * m, 2 * m + i * c, e, 2 * m + i * c);
    }
    if (n == 13 || n == 19) {
      const int k = (n - 1) / 6;
      for (int i = 1; i <= k; ++i)
        for (int j = 1; j <= k; ++j)
          Disc(p, {2 * m + (6 * i - 3) * c, 2 * m + (6 * j - 3) * c}, StarPointRadius, Qt::black,
               Qt::black);
    }
  }
  image_.Damage(image_.Canvas().rect());
  DrawLabels(n);
  DrawStones(record, position, *this);
}

void BoardCanvas::DrawLabels(int boardSize) {
  const int n = boardSize;
  const int m = view_.BoardMargin;
  const int c = view_.CellSize;
  const int e = 2 * m + (n - 1) * c;
  QPainter p(&image_.Canvas());
  Block(p, 0, 0, m, e, Qt::white);
  Block(p, 0, 0, e, m, Qt::white);
  p.setFont(font_);
  p.setPen(Qt::black);
  const int ascent = p.fontMetrics().ascent();
  const BoardLabelTexts labels = LabelsForView(view_.ViewSymmetry, n);
  for (int i = 1; i <= n; ++i) {
    const int line = 2 * m + (i - 1) * c;
    // Each label's top-left corner stands where the text is placed.
    p.drawText(QPoint(0, line - 5 + ascent), FromUtf8(labels.Left[static_cast<std::size_t>(i - 1)]));
    p.drawText(QPoint(line - 5, ascent), FromUtf8(labels.Top[static_cast<std::size_t>(i - 1)]));
  }
  image_.Damage(QRect(0, 0, image_.Canvas().width(), m + ascent));
  image_.Damage(QRect(0, 0, m + 4 * ascent, e + ascent));
}

void BoardCanvas::DrawPoint(const Record& record, const Position& position, Int16 x, Int16 y,
                            Int16 mode, Int16 mark) {
  const int n = record.BoardSize;
  if (!OnBoard(n, x, y)) return;  // the point (1, 0) of a pass lies on the ring
  const Int16 colour = position.Board[x][y];
  if (mode != EraseMode && colour != Black && colour != White) return;
  const BoardPoint s = ViewMap(view_.ViewSymmetry, n, x, y);
  const QPoint centre = PointCentre(n, x, y);
  const int r = view_.StoneRadius;
  {
    QPainter p(&image_.Canvas());
    if (mode == EraseMode) {
      EraseIntersection(p, centre, r, s.x, s.y, n, boardColour_);
    } else {
      Disc(p, centre, r, colour == White ? Qt::white : Qt::black, Qt::black);
      if (mark == 1) Disc(p, centre, MarkRadius, Qt::red, Qt::red);
    }
  }
  const int reach = std::max({r, MarkRadius, StarPointRadius}) + 2;
  image_.Damage(QRect(centre.x() - reach, centre.y() - reach, 2 * reach + 1, 2 * reach + 1));
}

void BoardCanvas::WriteStatusLine(const std::string& text) {
  if (statusLine_) statusLine_(text);
}

}  // namespace velmora
