// The matcher: does the record under test contain the pattern in one of the eight
// orientations, and where. Points only, never colours: the first pattern move anchors among the
// record's first 99 moves (never its last move), and each later one follows the previous one
// 1, 3 or 5 moves later, always as a reply by the other player. A pattern FromStart matches
// only as the record's first moves: pattern move k is record move k, so a record shorter than
// the pattern never matches, and one just as long matches with nothing after it.
#pragma once

#include <string>

#include "core/record.h"
#include "records/opening_reader.h"
#include "search/pattern.h"

namespace velmora {

// The largest distance, in record moves, from one pattern move to the next.
inline constexpr int MatchWindow = 6;
// Only record moves 1..AnchorLimit - 1 can take the first pattern move.
inline constexpr int AnchorLimit = 100;

// The record under test is a Record as the reader and DecodeMoves leave it. Entries above
// MoveCount keep what an earlier record left there; the matcher never looks at them.

// Tests the record against variant searchSymmetry (0..7). Returns the record move at which the
// first pattern move matched, or 0; after a match lastMove holds the move at which pattern move
// PatternLength matched. Reads only moves 1..MoveCount and pattern rows 1..20.
Int16 MatchVariant(const SearchPattern& pattern, const Record& record, Int16 searchSymmetry,
                   Int16& lastMove);

// Tries variants 0..7 and takes, of those that match, the one whose match starts at the earliest
// record move, and the lowest index among those that start there (so a pattern that is symmetric
// under a reflection reports the lower index). Returns that move, or 0; searchSymmetry is left at
// the matching index (7 when none matched), lastMove as MatchVariant leaves it. From the start
// every match starts at move 1: the lowest matching variant counts.
Int16 MatchAnyVariant(const SearchPattern& pattern, const Record& record, Int16& searchSymmetry,
                      Int16& lastMove);
// The same on the opening of a record that keeps at least MatcherReach(pattern) moves.
Int16 MatchAnyVariant(const SearchPattern& pattern, const RecordOpening& opening,
                      Int16& searchSymmetry, Int16& lastMove);

// The last record move that the matcher can look at for this pattern: the anchor at move
// AnchorLimit - 1, each later pattern move MatchWindow - 1 moves after the one before; from the
// start, the pattern's last move.
inline int MatcherReach(const SearchPattern& pattern) {
  const int length = pattern.PatternLength < 1 ? 1
                     : pattern.PatternLength > MaxPatternEntries ? MaxPatternEntries
                                                                 : pattern.PatternLength;
  if (pattern.FromStart) return length;
  return AnchorLimit - 1 + (MatchWindow - 1) * (length - 1);
}
static_assert(AnchorLimit - 1 + (MatchWindow - 1) * (MaxPatternEntries - 1) + 1 == OpeningMoves,
              "an opening keeps every move a pattern can reach, and the one after");

}  // namespace velmora
