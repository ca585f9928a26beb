// The view of the board picture: the orientation it is drawn in and the pixel geometry of its
// last full drawing, which mouse input reads back. The record and the position never depend on
// it: only drawing and the mapping of presses do.
#pragma once

#include "core/board.h"

namespace velmora {

struct BoardView {
  Int16 ViewSymmetry = 0;  // 0..7, numbered as the rotation menu
  Int16 BoardMargin = 0;   // pixel geometry of the last full drawing
  Int16 StoneRadius = 0;
  Int16 CellSize = 0;
  Int16 BaseMargin = 0;    // the margin the board size asks for, before labels or stones widen it
};

}  // namespace velmora
