// The continuation table: for the hits of a run, what was played next and how those games
// ended. The continuation of a hit is the record move after its last matched move, seen as the
// pattern was entered (through the inverse of the hit's variant, on 19 lines as the matcher's
// variants are), a pass, or the end of the record. Answers that the pattern's own symmetries
// make equivalent are counted as one, under the image that comes first in (column, row) order.
// Wins are counted for the pattern's sides: its Black is the side that played the first
// pattern move (in the colour the record writes for it), as the search board shows the pattern
// in black first. For a pattern FromStart the continuation is the record's move right after the
// pattern, so that the count of a point is the number of hits of the pattern followed by it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/board.h"
#include "search/pattern.h"
#include "search/pipeline.h"

namespace velmora {

// A continuation: a point (columns and rows 1..19, in the pattern's orientation), a pass (1, 0)
// or the end of the record (0, 0).
struct Continuation {
  Int16 X = 0;
  Int16 Y = 0;
  friend bool operator==(const Continuation&, const Continuation&) = default;
};
inline constexpr Continuation PassContinuation{1, 0};
inline constexpr Continuation EndContinuation{0, 0};
inline bool IsPointContinuation(Continuation c) { return c.Y != 0; }

// The variants under which the pattern is its own image, as a bit set: bit t is set when variant
// t of every entry 1..PatternLength equals variant 0 (bit 0 always is). Needs BuildPatternVariants.
std::uint8_t PatternSymmetries(const SearchPattern& pattern);

// The continuation of a hit (a FileOutcome of state Hit): its next record move through the
// inverse of its variant, then the image under the variants of symmetries (PatternSymmetries)
// that comes first in (column, row) order. Passes and the end are not folded.
Continuation ContinuationOf(const FileOutcome& hit, std::uint8_t symmetries);

// Which of the pattern's sides won the hit's game. The pattern's Black played record move F
// (FirstMove): the record's Black when the record writes F as Black's move (FirstColour), its
// White when it writes F as White's.
enum class PatternWinner : std::uint8_t { Unknown, PatternBlack, PatternWhite };
PatternWinner WinnerOf(const FileOutcome& hit);

struct ContinuationCount {
  Continuation Move;
  int Count = 0;      // hits that went on this way
  int BlackWins = 0;  // of them, games won by the pattern's Black
  int WhiteWins = 0;  // and by its White; the rest have no known result
};

// One count per point of 19 lines, one for the pass and one for the end: adding a hit is an
// index, never an allocation.
inline constexpr int ContinuationSlots = 19 * 19 + 2;

struct ContinuationTable {
  std::uint8_t Symmetries = 1;  // PatternSymmetries of the pattern searched
  int Hits = 0;                 // hits counted
  std::array<ContinuationCount, ContinuationSlots> Slots{};
};

// Empties the table for a run of pattern (its variants built).
void StartContinuations(ContinuationTable& table, const SearchPattern& pattern);
// Counts one game in count: the game, and its win when the winner is known.
void CountGame(ContinuationCount& count, PatternWinner winner);
// Counts one continuation with its game's winner.
void CountContinuation(ContinuationTable& table, Continuation move, PatternWinner winner);
// Counts a hit: its continuation (ContinuationOf with the table's symmetries) and its winner.
void AddContinuation(ContinuationTable& table, const FileOutcome& hit);

// The continuations met, most frequent first, equal counts by ContinuationText in byte order.
std::vector<ContinuationCount> ContinuationRows(const ContinuationTable& table);

// Two letters a..s, column first as in the pattern text ("dp"), "pass" or "end".
std::string ContinuationText(Continuation move);

}  // namespace velmora
