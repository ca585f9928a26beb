// The eight symmetries of the square board, numbered as the rotation menu. One table serves the
// board drawing (view map V_k: record point to screen point), mouse input (its inverse T_k) and
// the pattern search (variant k of a pattern point is T_k on 19 lines).
#pragma once

#include "core/board.h"

namespace velmora {

inline constexpr int SymmetryCount = 8;

// V_k(x, y) on a board of n lines.
BoardPoint ViewMap(int k, int n, int x, int y);
// T_k(p, q) on a board of n lines; T_k undoes V_k. V_k and T_k differ only for the two quarter
// turns 5 and 6, which are each other's inverse.
BoardPoint InverseViewMap(int k, int n, int p, int q);
// Variant k of a pattern point: T_k on 19 lines, whatever the records searched; a pass or the
// wildcard (1, 0) stays (1, 0).
BoardPoint PatternVariant(int k, int x, int y);
// Of p and its variants k for every bit k of variants (a set of symmetries that map a pattern
// onto itself), the point that comes first in (column, row) order: the one point under which
// answers that the pattern's symmetry makes the same are counted together.
BoardPoint FirstVariant(unsigned variants, BoardPoint p);

}  // namespace velmora
