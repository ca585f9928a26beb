#include "core/symmetry.h"

namespace velmora {
namespace {

// V_k as data: optionally exchange the coordinates, then mirror the first and/or the second.
struct SymmetryForm {
  bool swap;
  bool mirrorFirst;
  bool mirrorSecond;
  int inverse;  // the index whose map undoes this one
};

constexpr SymmetryForm Symmetries[SymmetryCount] = {
    {false, false, false, 0},  // 0 正立: (x, y)
    {false, false, true, 1},   // 1 上下反転: (x, N+1-y)
    {false, true, false, 2},   // 2 左右反転: (N+1-x, y)
    {false, true, true, 3},    // 3 180度反転: (N+1-x, N+1-y)
    {true, false, false, 4},   // 4 y=1-xにて反転: (y, x)
    {true, false, true, 6},    // 5 左90度回転: (y, N+1-x)
    {true, true, false, 5},    // 6 右90度回転: (N+1-y, x)
    {true, true, true, 7},     // 7 y=xにて反転: (N+1-y, N+1-x)
};

BoardPoint Apply(const SymmetryForm& s, int n, int x, int y) {
  int a = s.swap ? y : x;
  int b = s.swap ? x : y;
  if (s.mirrorFirst) a = n + 1 - a;
  if (s.mirrorSecond) b = n + 1 - b;
  return {a, b};
}

}  // namespace

BoardPoint ViewMap(int k, int n, int x, int y) { return Apply(Symmetries[k & 7], n, x, y); }

BoardPoint InverseViewMap(int k, int n, int p, int q) {
  return Apply(Symmetries[Symmetries[k & 7].inverse], n, p, q);
}

BoardPoint PatternVariant(int k, int x, int y) {
  if (y == 0) return {1, 0};
  return InverseViewMap(k, MaxBoardSize, x, y);
}

BoardPoint FirstVariant(unsigned variants, BoardPoint p) {
  BoardPoint best = p;
  for (int k = 1; k < SymmetryCount; ++k) {
    if ((variants >> k & 1u) == 0) continue;
    const BoardPoint q = PatternVariant(k, p.x, p.y);
    if (q.x < best.x || (q.x == best.x && q.y < best.y)) best = q;
  }
  return best;
}

}  // namespace velmora
