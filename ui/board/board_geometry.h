// The layout of the board picture: its size follows the window, and the coordinate labels name
// the record line that each screen line shows in the current view.
#pragma once

#include <string_view>
#include <vector>

namespace velmora {

struct BoardGeometry {
  int DrawingSize = 0;  // S: the smaller of the client width and the height between the panels
  int Margin = 0;       // M: 15, 20 or 25 for 19, 13 or 9 lines
  int Radius = 0;       // R = (S - 3M) div (2N - 2)
  int Cell = 0;         // C = 2R
  int LastLine = 0;     // E = 2M + (N - 1)C, the pixel of line N
  // A 19-line board fits the window to itself: the client size it asks for.
  bool FitsWindow = false;
  int FitClientWidth = 0;
  int FitClientHeight = 0;
};

// The geometry for a client area of clientWidth x clientHeight with the tool panel (top) and
// the status panel (bottom) of the given heights. A board size other than 19, 13 or 9 keeps
// previousMargin.
BoardGeometry ComputeBoardGeometry(int clientWidth, int clientHeight, int statusPanelHeight,
                                   int toolPanelHeight, int boardSize, int previousMargin);

// Pixel of screen line i (1..N) in either direction.
inline int LinePixel(const BoardGeometry& g, int i) { return 2 * g.Margin + (i - 1) * g.Cell; }

struct BoardLabelTexts {
  std::vector<std::string_view> Left;  // entry i-1 names screen row i
  std::vector<std::string_view> Top;   // entry i-1 names screen column i
};

// The labels of the view `symmetry` on n lines: a screen row that shows a record row is named
// by the row label, one that shows a record column by the column label.
BoardLabelTexts LabelsForView(int symmetry, int n);

}  // namespace velmora
