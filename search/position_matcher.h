// The position matcher: does a record reach the pattern's position in one of the eight
// variants (and, with the swap, with black and white exchanged), and where first. The record
// is replayed from its start position (the handicap stones and the stones set up at the start)
// move by move, each move in the colour the record writes for it and followed by the stones set
// up after it; a variant is tested at the start and then only after a move that changed one of
// its points, since nothing else can make it match. Records of other sizes than 19 lines never
// match.
#pragma once

#include <memory>

#include "core/record.h"
#include "records/opening_reader.h"
#include "search/pipeline.h"
#include "search/position_board.h"
#include "search/position_pattern.h"

namespace velmora {

struct PositionSearch {
  PositionPattern Pattern;
  bool Swap = false;          // also with black and white exchanged
  PositionVariants Variants;  // built by PreparePositionSearch
};

// Builds the variants of the pattern; run after every change of the pattern.
void PreparePositionSearch(PositionSearch& search);

// The first matching position of the record: the lowest move number (0, the start position,
// first), then the lowest variant, then unswapped before swapped. A hit carries the first later
// move inside the variant's region as its continuation (FileOutcome).
FileOutcome MatchPosition(const PositionSearch& search, const RecordOpening& opening);

// The position matcher as a run's test; search must be prepared. It reads every move.
std::shared_ptr<const RecordTest> PositionTest(const PositionSearch& search);

// The position of a record on 19 lines after move (0: the start position), as the matcher
// replays it: the start position, then each move in its colour with its captures and the
// stones set up after it.
void ReplayPosition(const Record& record, int move, PositionBoard& board);

}  // namespace velmora
