#include "ui/board/board_geometry.h"

#include <algorithm>

namespace velmora {

int MarginForRadius(int r, int baseMargin, int labelExtent) {
  labelExtent = std::min(labelExtent, LabelRoom(2 * r));
  int m = std::max(baseMargin, (labelExtent + r + 2) / 2);  // 2M - r - 1 >= labelExtent
  if (r > baseMargin) m = std::max(m, r + (r - baseMargin + 1) / 2);
  return m;
}

BoardGeometry ComputeBoardGeometry(int clientWidth, int clientHeight, int statusPanelHeight,
                                   int toolPanelHeight, int boardSize, int previousBaseMargin,
                                   int labelExtent) {
  BoardGeometry g;
  const int n = boardSize;
  g.DrawingSize = std::min(clientWidth, clientHeight - statusPanelHeight - toolPanelHeight);
  int base = previousBaseMargin;
  switch (n) {
    case 19: base = 15; break;
    case 13: base = 20; break;
    case 9: base = 25; break;
    default: break;
  }
  g.BaseMargin = base;
  // The margin never falls below its base, so the base's radius is the largest there can be;
  // the first radius downwards whose margin fits S is the board's. Where the base margin
  // suffices that is the first one tried. A board of one line has no cells.
  g.Margin = MarginForRadius(0, base, labelExtent);
  g.Radius = 0;
  if (n > 1) {
    for (int r = std::max(0, (g.DrawingSize - 3 * base) / (2 * n - 2)); r > 0; --r) {
      const int m = MarginForRadius(r, base, labelExtent);
      if (3 * m + (2 * n - 2) * r <= g.DrawingSize) {
        g.Margin = m;
        g.Radius = r;
        break;
      }
    }
  }
  g.Cell = 2 * g.Radius;
  g.LastLine = 2 * g.Margin + (n - 1) * g.Cell;
  if (n == 19) {
    g.FitsWindow = true;
    g.FitClientWidth = g.LastLine + 2 * g.Margin;
    g.FitClientHeight = g.LastLine + g.Margin + statusPanelHeight + toolPanelHeight;
  }
  return g;
}

}  // namespace velmora
