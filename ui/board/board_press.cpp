#include "ui/board/board_press.h"

#include <algorithm>

namespace velmora {

std::optional<BoardPoint> PressedPoint(const BoardView& view, int boardSize, int px, int py) {
  const int n = boardSize;
  const int m = view.BoardMargin;
  const int r = view.StoneRadius;
  const int c = view.CellSize;
  if (c <= 0 || n < 1 || n > MaxBoardSize) return std::nullopt;
  const int low = 2 * m - r;
  const int high = 2 * m + (n - 1) * c + r - 1;
  // Clamped, the offset from the first line is never negative, so the division rounds down.
  const auto line = [&](int pixel) { return (std::clamp(pixel, low, high) - 2 * m + r) / c + 1; };
  return InverseViewMap(view.ViewSymmetry, n, line(px), line(py));
}

}  // namespace velmora
