// The search board: a fixed 19-line board of 313 x 313 pixels. Lines lie at 30 + 14 (k - 1), so
// each point owns the 14 x 14 pixels centred on its crossing; stones have a radius of 7.
#pragma once

#include <QChar>
#include <QColor>
#include <QString>

#include "core/board.h"
#include "core/symmetry.h"

namespace velmora {

class BoardImage;

inline constexpr int SearchBoardLines = 19;  // whatever the size of the records searched
inline constexpr int SearchMargin = 15;
inline constexpr int SearchCellSize = 14;
inline constexpr int SearchStoneRadius = 7;
inline constexpr int SearchImageSize = 313;

// The pixel of line k (1..19), in either direction.
constexpr int SearchLinePixel(int k) { return 2 * SearchMargin + (k - 1) * SearchCellSize; }

// The point a click at pixel (x, y) enters: clamped to 23..288, so a click beyond the edge lines
// counts for the nearest edge point.
BoardPoint SearchPointAtPixel(int x, int y);

// The empty board: white square, board colour, thick edge lines, grid and nine star points.
void DrawEmptySearchBoard(BoardImage& image, const QColor& boardColour);

inline constexpr Int16 EraseMode = -1;  // DrawSearchPoint mode: the empty point, grid and star
inline constexpr Int16 StoneMode = 1;   // DrawSearchPoint mode: a stone

// Draws at the screen point (p, q): a stone of colour (1 Black, -1 White) in mode 1, or in mode
// -1 the empty point with its two grid segments (ending at the centre on the edge lines, thick
// there) and its star point. Points off the 19 lines are not drawn.
void DrawSearchPoint(BoardImage& image, const QColor& boardColour, int p, int q, Int16 mode,
                     Int16 colour);

// The position pattern's marks, at screen points of the 19 lines: the frame around the points
// (p1..p2, q1..q2) and the small cross of an "any" point.
void DrawSearchFrame(BoardImage& image, int p1, int q1, int p2, int q2);
void DrawSearchCross(BoardImage& image, int p, int q);
// A continuation's letter on the empty screen point (p, q), in the colour of the side to play
// (1 Black, -1 White): the grid under it gives way to the board colour, and a white letter has
// a black edge, so that either reads on any board colour.
void DrawSearchMark(BoardImage& image, const QColor& boardColour, int p, int q, QChar letter,
                    Int16 colour);

}  // namespace velmora
