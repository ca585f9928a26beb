#include "ui/board/board_geometry.h"

#include <algorithm>

#include "core/board.h"
#include "core/symmetry.h"

namespace velmora {

BoardGeometry ComputeBoardGeometry(int clientWidth, int clientHeight, int statusPanelHeight,
                                   int toolPanelHeight, int boardSize, int previousMargin) {
  BoardGeometry g;
  const int n = boardSize;
  g.DrawingSize = std::min(clientWidth, clientHeight - statusPanelHeight - toolPanelHeight);
  switch (n) {
    case 19: g.Margin = 15; break;
    case 13: g.Margin = 20; break;
    case 9: g.Margin = 25; break;
    default: g.Margin = previousMargin; break;
  }
  // Integer division as the layout has always done it; a board of one line has no cells.
  g.Radius = n > 1 ? (g.DrawingSize - 3 * g.Margin) / (2 * n - 2) : 0;
  g.Cell = 2 * g.Radius;
  g.LastLine = 2 * g.Margin + (n - 1) * g.Cell;
  if (n == 19) {
    g.FitsWindow = true;
    g.FitClientWidth = g.LastLine + 2 * g.Margin;
    g.FitClientHeight = g.LastLine + g.Margin + statusPanelHeight + toolPanelHeight;
  }
  return g;
}

BoardLabelTexts LabelsForView(int symmetry, int n) {
  BoardLabelTexts labels;
  if (n < 2) return labels;
  // Two neighbouring screen points of a screen line show record points that share either their
  // row or their column; that record line names the screen line.
  auto name = [&](BoardPoint a, BoardPoint b) {
    if (a.y == b.y) return RowLabels[static_cast<std::size_t>(a.y - 1)];
    return ColumnLabels[static_cast<std::size_t>(a.x - 1)];
  };
  for (int i = 1; i <= n; ++i) {
    labels.Left.push_back(
        name(InverseViewMap(symmetry, n, 1, i), InverseViewMap(symmetry, n, 2, i)));
    labels.Top.push_back(
        name(InverseViewMap(symmetry, n, i, 1), InverseViewMap(symmetry, n, i, 2)));
  }
  return labels;
}

}  // namespace velmora
