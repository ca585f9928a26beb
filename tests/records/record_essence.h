// What must survive a record's round trip through the writer and the reader: the moves as
// points, the board size and the handicap stones. Shared by the round-trip tests and the
// reader's fuzz target; header-only, so that the fuzz build needs no test library.
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/record.h"

namespace velmora::testing {

struct RecordEssence {
  std::vector<std::pair<int, int>> Moves;
  int Size = 0;
  // The stones that are pairs of letters (the only ones the writer writes), in list order and
  // lower-cased: "DD" and "dd" are one point.
  std::vector<std::string> Stones;
  std::vector<int> Colors;        // of each move
  std::vector<SetupStone> Setup;  // the other stones set up, at their moves
  friend bool operator==(const RecordEssence&, const RecordEssence&) = default;
};

inline bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The essence of a record whose moves DecodeMoves has converted.
inline RecordEssence EssenceOf(const Record& r) {
  RecordEssence e;
  for (int k = 1; k <= r.MoveCount; ++k) {
    e.Moves.emplace_back(r.MoveX[k], r.MoveY[k]);
    e.Colors.push_back(ColorOfMove(r, k));
  }
  e.Size = r.BoardSize;
  e.Setup = r.Setup;
  const std::string& stones = r.HandicapStones;
  for (std::size_t i = 0; i + 1 < stones.size(); i += 2) {
    if (!IsAsciiLetter(stones[i]) || !IsAsciiLetter(stones[i + 1])) continue;
    e.Stones.push_back({static_cast<char>(stones[i] | 0x20), static_cast<char>(stones[i + 1] | 0x20)});
  }
  return e;
}

// The same with the stones as a set: IG1 keeps a standard set only as its count, and reads
// the stones back in the order of the standard set.
inline RecordEssence AsStoneSet(RecordEssence e) {
  std::sort(e.Stones.begin(), e.Stones.end());
  return e;
}

inline void PrintTo(const RecordEssence& e, std::ostream* os) {
  *os << e.Moves.size() << " moves on " << e.Size << ", " << e.Stones.size() << " stones, "
      << e.Setup.size() << " set up; colours ";
  for (int c : e.Colors) *os << (c == 1 ? 'B' : c == -1 ? 'W' : '?');
}

}  // namespace velmora::testing
