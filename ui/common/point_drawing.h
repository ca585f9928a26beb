// The strokes of a single board point, shared by the board picture and the search board: the
// pen of the grid, the disc of stones, marks and star points, and the erased point.
#pragma once

#include <QColor>
#include <QPen>
#include <QPoint>

class QPainter;

namespace velmora {

inline constexpr int StarPointRadius = 3;

// Square ends: a line covers both its end points, and the frame's corners close.
QPen LinePen(const QColor& colour, int width);

// A filled circle in the bounding box (X - r, Y - r) to (X + r, Y + r), the right and bottom
// edges excluded: 2r pixels across, so that stones on neighbouring points touch without
// overlapping and erasing one never cuts the outline of the other. Nothing below radius 1.
void Disc(QPainter& painter, QPoint centre, int radius, const QColor& fill,
          const QColor& outline);

// The same disc antialiased, for pictures drawn at the screen's pixel ratio: its edge blends
// into what lies beneath, and it stays within the same 2r x 2r box.
void SmoothDisc(QPainter& painter, QPoint centre, int radius, const QColor& fill,
                const QColor& outline);

// The empty point (p, q) of a board of `lines` lines, drawn over a stone of the given radius
// centred at centre: a disc in the board colour, the two grid segments through the point
// (ending at the centre on an edge line, thick along it) and the star dot where screen lines
// 4, 10 and 16 cross, whatever the number of lines.
void EraseIntersection(QPainter& painter, QPoint centre, int radius, int p, int q, int lines,
                       const QColor& boardColour);

}  // namespace velmora
