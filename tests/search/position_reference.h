// The position search the plain way, for the tests to hold the fast one against: the whole
// reader in search mode, DecodeMoves, the board window's replay (ResetPosition, SetStartPosition,
// StepForward), and at every position every variant compared point by point.
#pragma once

#include <string_view>
#include <vector>

#include "core/position.h"
#include "core/record.h"
#include "records/reader.h"
#include "search/pipeline.h"
#include "search/position_pattern.h"

namespace velmora::testing {

// Game `game` of bytes as the reader and DecodeMoves leave it (no moves for a failed read).
Record ReadForReference(std::string_view bytes, RecordForm form, LoadResult& result, int game = 1);

// Whether the position holds the pattern moved by (dx, dy) under variant t (colours exchanged
// with swapped).
bool ReferenceHolds(const PositionPattern& pattern, const Position& position, int t, bool swapped,
                    int dx = 0, int dy = 0);

struct ReferenceSearch {
  PositionPattern Pattern;
  bool Swap = false;
  bool Fixed = false;
};

// The outcomes the position searches must give for game `game` of the record (one replay for
// all): State,
// SearchSymmetry, FirstMove, Swapped, the place (PlaceX, PlaceY) and the continuation (NextX,
// NextY, NextColour).
std::vector<FileOutcome> ReferencePositionOutcomes(const std::vector<ReferenceSearch>& searches,
                                                   std::string_view bytes, RecordForm form,
                                                   int game = 1);

}  // namespace velmora::testing
