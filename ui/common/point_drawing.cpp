/*
 * Paints stones, marks and grid pieces with the caller's painter. Disc and EraseIntersection leave
 * their pen and brush set on it, while SmoothDisc restores what it found.
 */
#include "ui/common/point_drawing.h"

#include <QPainter>

namespace velmora {
namespace {

bool IsStarLine(int i) { return i == 4 || i == 10 || i == 16; }

}  // namespace

QPen LinePen(const QColor& colour, int width) {
  return QPen(colour, width, Qt::SolidLine, Qt::SquareCap);
}

void Disc(QPainter& painter, QPoint centre, int radius, const QColor& fill,
          const QColor& outline) {
  if (radius < 1) return;
  painter.setPen(LinePen(outline, 1));
  painter.setBrush(fill);
  // The one-pixel outline adds a pixel to the rectangle's size: radius 10 gives a side of 19 and
  // ink 20 pixels across.
  painter.drawEllipse(
      QRect(centre.x() - radius, centre.y() - radius, 2 * radius - 1, 2 * radius - 1));
}

void SmoothDisc(QPainter& painter, QPoint centre, int radius, const QColor& fill,
                const QColor& outline) {
  if (radius < 1) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(outline, 1));
  painter.setBrush(fill);
  // The outline's pen straddles the path: a path half a pixel inside ends the ink at radius.
  painter.drawEllipse(QPointF(centre), radius - 0.5, radius - 0.5);
  painter.restore();
}

void EraseIntersection(QPainter& painter, QPoint centre, int radius, int p, int q, int lines,
                       const QColor& boardColour) {
  const int x = centre.x();
  const int y = centre.y();
  // The disc comes first, or it would cover the lines and the star dot.
  Disc(painter, centre, radius, boardColour, boardColour);
  // A segment stops at the centre on an edge: p = 1, q = 1 leaves only the strokes to the right
  // and down.
  const int top = q == 1 ? y : y - radius;
  const int bottom = q == lines ? y : y + radius;
  const int left = p == 1 ? x : x - radius;
  const int right = p == lines ? x : x + radius;
  painter.setPen(LinePen(Qt::black, p == 1 || p == lines ? 2 : 1));
  painter.drawLine(x, top, x, bottom);
  painter.setPen(LinePen(Qt::black, q == 1 || q == lines ? 2 : 1));
  painter.drawLine(left, y, right, y);
  if (IsStarLine(p) && IsStarLine(q)) Disc(painter, centre, StarPointRadius, Qt::black, Qt::black);
}

}  // namespace velmora
