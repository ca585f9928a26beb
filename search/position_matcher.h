// The position matcher: does a record reach the pattern's position in one of the eight
// variants (and, with the swap, with black and white exchanged), at one of the places the
// search tries (PatternShifts: the drawn one alone when fixed), and where first. The record
// is replayed from its start position (the handicap stones and the stones set up at the start)
// move by move, each move in the colour the record writes for it and followed by the stones set
// up after it; a variant is tested at the start and then only after a move that changed one of
// its points, since nothing else can make it match. A record that brings the stones its moves
// captured (the opening cache's) is not replayed: each move and its captures go onto bit sets,
// with no liberty counted, and the answers are the same. A record is ruled out before anything
// when no placement's stones lie within the points that each colour ever held. Records of other
// sizes than 19 lines never match.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/record.h"
#include "records/opening_reader.h"
#include "search/pipeline.h"
#include "search/position_board.h"
#include "search/position_pattern.h"

namespace velmora {

// Variant t of the pattern moved to one of its places, on the board.
struct PositionPlacement {
  BoardBits BlackPoints;
  BoardBits WhitePoints;
  BoardBits EmptyPoints;
  int FirstWord = 0;  // the words of BoardBits that the three sets touch
  int LastWord = -1;
  Int16 Variant = 0;
  PatternShift Shift;  // the place, in the pattern's orientation
  // The rectangle's image on the board, corners included.
  Int16 Left = 1;
  Int16 Top = 1;
  Int16 Right = 0;
  Int16 Bottom = 0;
};

struct PositionPlacements {
  // By variant, then by the place's top-left point in (column, row) order: the order in which
  // a position's matches count.
  std::vector<PositionPlacement> Places;
  // The placements with a black, white or empty point on x * GridSpan + y, in that order: those
  // of point i from Watchers[WatchStart[i]] to Watchers[WatchStart[i + 1]].
  std::vector<std::uint32_t> WatchStart;
  std::vector<std::uint32_t> Watchers;
  // Bit s: variant s maps the shape onto itself, moved by SymmetryShift[s] (bit 0 is always
  // set); a search that does not move the rectangle takes only the maps without a move.
  std::uint8_t Symmetries = 1;
  std::array<PatternShift, 8> SymmetryShift{};
};

struct PositionSearch {
  PositionPattern Pattern;
  bool Swap = false;          // also with black and white exchanged
  bool Fixed = false;         // only at the drawn place, not at every place PatternShifts gives
  PositionVariants Variants;  // built by PreparePositionSearch
  PositionPlacements Placements;  // the same
};

// Builds the variants and placements of the pattern; run after every change of the pattern, the
// swap or Fixed.
void PreparePositionSearch(PositionSearch& search);

// The point of the pattern as drawn that stands for p (a point of the rectangle as drawn) among
// its images under the shape's symmetries: the first of them in (column, row) order.
BoardPoint FoldPlacedPoint(const PositionPlacements& placements, BoardPoint p);

// The first matching position of the record: the lowest move number (0, the start position,
// first), then the lowest variant, then the place whose top-left point comes first in (column,
// row) order, then unswapped before swapped. A hit carries its place (PlaceX, PlaceY) and the
// first later move inside the placement's region, moved back to the drawn place, as its
// continuation (FileOutcome).
FileOutcome MatchPosition(const PositionSearch& search, const RecordOpening& opening);

// The position matcher as a run's test; search must be prepared. It reads every move.
std::shared_ptr<const RecordTest> PositionTest(const PositionSearch& search);

// The position of a record on 19 lines after move (0: the start position), as the matcher
// replays it: the start position, then each move in its colour with its captures and the
// stones set up after it.
void ReplayPosition(const Record& record, int move, PositionBoard& board);

}  // namespace velmora
