// The continuations of a position search: every hit counted under the key of its continuation
// (the colour that played it in the pattern's colours, "B" or "W", and its point's letters in
// the pattern's orientation, as "Bpc"; "end" when no later move fell in the region), with the
// wins of the pattern's black and white that the records' results tell.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "records/opening_reader.h"
#include "search/pipeline.h"

namespace velmora {

struct ContinuationRow {
  std::string Key;
  Int16 Colour = 0;  // Black or White; 0 for "end"
  Int16 X = 0;       // the point, in the pattern's orientation
  Int16 Y = 0;
  int Count = 0;
  int BlackWins = 0;  // of the pattern's black
  int WhiteWins = 0;
};

// The result in the pattern's colours: exchanged for a swapped hit.
GameResult ResultInPatternColours(GameResult result, bool swapped);

// The key of a position hit's continuation.
std::string PositionContinuationKey(const FileOutcome& hit);

class PositionContinuations {
 public:
  // Counts a position hit.
  void Add(const FileOutcome& hit);
  void Clear() { counts_ = {}; }
  // The keys seen, by count (highest first), then key in byte order.
  std::vector<ContinuationRow> Rows() const;

 private:
  struct Counts {
    int Count = 0;
    int BlackWins = 0;
    int WhiteWins = 0;
  };
  // Place 0 is "end"; then Black's points and White's, (x - 1) * 19 + (y - 1) each.
  static constexpr int Points = MaxBoardSize * MaxBoardSize;
  std::array<Counts, 1 + 2 * Points> counts_{};
};

// The lines "KEY COUNT BLACK_WINS WHITE_WINS", each ended by "\n".
std::string ContinuationTableText(const std::vector<ContinuationRow>& rows);

}  // namespace velmora
