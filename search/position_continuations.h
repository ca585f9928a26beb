// The continuations of a position search: every hit counted under the key of its continuation
// (the colour that played it in the pattern's colours, "B" or "W", and its point's letters in
// the pattern's orientation, as "Bpc"; "end" when no later move fell in the region), with the
// wins of the pattern's black and white that the records' results tell. The counts, points and
// winners are those of the sequence search's continuation table; a key adds the colour.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "search/continuations.h"
#include "search/pipeline.h"

namespace velmora {

struct PositionContinuationRow {
  std::string Key;
  Int16 Colour = 0;  // Black or White; 0 for "end"
  ContinuationCount Counts;  // Move: the point in the pattern's orientation, or EndContinuation
};

// Which of the pattern's colours won a position hit's game: the record's winner, exchanged for
// a swapped hit.
PatternWinner PositionWinnerOf(const FileOutcome& hit);

// The key of a position hit's continuation.
std::string PositionContinuationKey(const FileOutcome& hit);

class PositionContinuations {
 public:
  // Counts a position hit.
  void Add(const FileOutcome& hit);
  void Clear() {
    counts_ = {};
    hits_ = 0;
  }
  int Hits() const { return hits_; }
  // The keys seen, by count (highest first), then key in byte order.
  std::vector<PositionContinuationRow> Rows() const;

 private:
  // Place 0 is "end"; then Black's points and White's, (x - 1) * 19 + (y - 1) each.
  static constexpr int Points = MaxBoardSize * MaxBoardSize;
  std::array<ContinuationCount, 1 + 2 * Points> counts_{};
  int hits_ = 0;
};

// The lines "KEY COUNT BLACK_WINS WHITE_WINS", each ended by "\n".
std::string ContinuationTableText(const std::vector<PositionContinuationRow>& rows);

}  // namespace velmora
