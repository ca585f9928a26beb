// Positions written as ASCII boards for the tests: "X" Black, "O" White, "." empty; the first
// text row is row 1, the first character column 1.
#pragma once

#include <string>
#include <vector>

#include "core/position.h"
#include "core/record.h"

namespace velmora::testing {

// A record and the position reached in it, as the board window holds them.
struct Played {
  Record record;
  Position position;
};

// A board of n lines (n rows given) with ResetPosition done and the rows set; every chain carries
// one label of its own, 1, 2, ... in scan order, as the rules give chains labels.
Played GameFromRows(const std::vector<std::string>& rows);

// Board rows as text in the same notation.
std::vector<std::string> RowsOf(const Played& game);

// Sets moves from letter pairs ("dd", "tt" a pass) into MoveX/MoveY and MoveCount.
void SetMoves(Record& record, const std::vector<std::string>& pairs);

}  // namespace velmora::testing
