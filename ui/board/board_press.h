// Where a mouse press on the board picture lands: the nearest line crossing, mapped back from the
// screen to the record's own orientation.
#pragma once

#include <optional>

#include "core/game.h"
#include "core/symmetry.h"

namespace velmora {

// The record point of a press at pixel (px, py) of imgGOBAN, with the geometry of the last full
// drawing. A press beyond the outer lines selects the edge line; a press exactly halfway between
// two lines selects the one to its right or below. Nothing while the picture has no cells (a
// window too small to draw the board).
std::optional<BoardPoint> PressedPoint(const Game& game, int px, int py);

}  // namespace velmora
