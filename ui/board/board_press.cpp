#include "ui/board/board_press.h"

#include <algorithm>

namespace velmora {

std::optional<BoardPoint> PressedPoint(const Game& g, int px, int py) {
  const int n = g.BoardSize;
  const int m = g.BoardMargin;
  const int r = g.StoneRadius;
  const int c = g.CellSize;
  if (c <= 0 || n < 1 || n > MaxBoardSize) return std::nullopt;
  const int low = 2 * m - r;
  const int high = 2 * m + (n - 1) * c + r - 1;
  // Clamped, the offset from the first line is never negative, so the division rounds down.
  const auto line = [&](int pixel) { return (std::clamp(pixel, low, high) - 2 * m + r) / c + 1; };
  return InverseViewMap(g.ViewSymmetry, n, line(px), line(py));
}

}  // namespace velmora
