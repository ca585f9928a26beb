// The layout of the board picture: its size follows the window, and the coordinate labels
// (ui/common/board_labels.h) name the record line that each screen line shows in the view.
#pragma once

#include "ui/common/board_labels.h"

namespace velmora {

struct BoardGeometry {
  int DrawingSize = 0;  // S: the smaller of the client width and the height between the panels
  int BaseMargin = 0;   // 15, 20 or 25 for 19, 13 or 9 lines; other sizes keep the last one
  int Margin = 0;       // M: 15, 20 or 25 for 19, 13 or 9 lines, larger where that cuts a stone
  int Radius = 0;       // R: the largest stone radius that fits, (S - 3M) div (2N - 2) at most
  int Cell = 0;         // C = 2R
  int LastLine = 0;     // E = 2M + (N - 1)C, the pixel of line N
  // A 19-line board fits the window to itself: the client size it asks for.
  bool FitsWindow = false;
  int FitClientWidth = 0;
  int FitClientHeight = 0;
};

// The margin for stones of radius r, at least baseMargin (15, 20 or 25 for the board size).
// The label strips are M wide; a label of labelExtent pixels, or of the room of the cell
// (LabelRoom) where that is less, ends a pixel before the edge stones, which begin at 2M - R,
// and a stone larger than the base margin grows the margin with it, three quarters of a pixel
// per pixel of cell, so that the board keeps its rim.
int MarginForRadius(int r, int baseMargin, int labelExtent);

// The geometry for a client area of clientWidth x clientHeight with the tool panel (top) and
// the status panel (bottom) of the given heights, for labels whose ink in the window's font is
// at most labelExtent pixels wide and high (less where the cells leave less room). Where 15, 20 or
// 25 pixels keep every stone on the board and every label clear of the stones, the margin is that;
// otherwise MarginForRadius widens it, and the radius is the largest that still fits S. A board
// size other than 19, 13 or 9 keeps the base margin of the previous layout, previousBaseMargin.
BoardGeometry ComputeBoardGeometry(int clientWidth, int clientHeight, int statusPanelHeight,
                                   int toolPanelHeight, int boardSize, int previousBaseMargin,
                                   int labelExtent);

// Pixel of screen line i (1..N) in either direction.
inline int LinePixel(const BoardGeometry& g, int i) { return 2 * g.Margin + (i - 1) * g.Cell; }

}  // namespace velmora
