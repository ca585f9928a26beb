// Where a mouse press on the board picture lands: the nearest line crossing, mapped back from the
// screen to the record's own orientation.
#pragma once

#include <optional>

#include "core/symmetry.h"
#include "ui/board/board_view.h"

namespace velmora {

// The record point of a press at pixel (px, py) of the board picture, with the geometry of the
// view's last full drawing of a board of boardSize lines. A press beyond the outer lines selects
// the edge line; a press exactly halfway between two lines selects the one to its right or below.
// Nothing while the picture has no cells (a window too small to draw the board).
std::optional<BoardPoint> PressedPoint(const BoardView& view, int boardSize, int px, int py);

}  // namespace velmora
