#include "search/continuations.h"

#include <algorithm>

#include "core/notation.h"
#include "core/symmetry.h"

namespace velmora {
namespace {

constexpr int Lines = 19;
constexpr int PassSlot = Lines * Lines;
constexpr int EndSlot = PassSlot + 1;

int SlotOf(Continuation c) {
  if (c.Y == 0) return c.X == 1 ? PassSlot : EndSlot;
  // Records have at most 19 lines and DecodeMoves drops moves off their board; a point off the
  // search board would still be counted, as an end, so that the counts add up to the hits.
  if (c.X < 1 || c.X > Lines || c.Y < 1 || c.Y > Lines) return EndSlot;
  return (c.X - 1) * Lines + (c.Y - 1);
}

Continuation MoveOfSlot(int slot) {
  if (slot == PassSlot) return PassContinuation;
  if (slot == EndSlot) return EndContinuation;
  return {static_cast<Int16>(slot / Lines + 1), static_cast<Int16>(slot % Lines + 1)};
}

}  // namespace

std::uint8_t PatternSymmetries(const SearchPattern& pattern) {
  std::uint8_t set = 1;
  const int length = std::clamp<int>(pattern.PatternLength, 0, MaxPatternEntries);
  for (int t = 1; t < SymmetryCount; ++t) {
    bool same = true;
    for (int j = 1; j <= length && same; ++j) {
      const auto& row = pattern.PatternVariants[static_cast<std::size_t>(j)];
      same = row[2 * t] == row[0] && row[2 * t + 1] == row[1];
    }
    if (same) set = static_cast<std::uint8_t>(set | (1u << t));
  }
  return set;
}

Continuation ContinuationOf(const FileOutcome& hit, std::uint8_t symmetries) {
  if (hit.NextY == 0) return hit.NextX == 1 ? PassContinuation : EndContinuation;
  // The hit's record holds variant t of the pattern; V_t, which undoes it, shows the record as
  // the pattern was entered.
  const BoardPoint seen = ViewMap(hit.SearchSymmetry & 7, Lines, hit.NextX, hit.NextY);
  const BoardPoint first = FirstVariant(symmetries, seen);
  return {static_cast<Int16>(first.x), static_cast<Int16>(first.y)};
}

PatternWinner WinnerOf(const FileOutcome& hit) {
  if (hit.Result == GameResult::Unknown) return PatternWinner::Unknown;
  // The colour the record writes for the move of the pattern's first stone.
  const bool recordBlackPlayedFirst = hit.FirstColour == Black;
  const bool recordBlackWon = hit.Result == GameResult::BlackWins;
  return recordBlackWon == recordBlackPlayedFirst ? PatternWinner::PatternBlack
                                                  : PatternWinner::PatternWhite;
}

void StartContinuations(ContinuationTable& table, const SearchPattern& pattern) {
  table = ContinuationTable{};
  table.Symmetries = PatternSymmetries(pattern);
}

void CountGame(ContinuationCount& count, PatternWinner winner) {
  ++count.Count;
  if (winner == PatternWinner::PatternBlack) ++count.BlackWins;
  if (winner == PatternWinner::PatternWhite) ++count.WhiteWins;
}

void CountContinuation(ContinuationTable& table, Continuation move, PatternWinner winner) {
  CountGame(table.Slots[static_cast<std::size_t>(SlotOf(move))], winner);
  ++table.Hits;
}

void AddContinuation(ContinuationTable& table, const FileOutcome& hit) {
  CountContinuation(table, ContinuationOf(hit, table.Symmetries), WinnerOf(hit));
}

std::vector<ContinuationCount> ContinuationRows(const ContinuationTable& table) {
  std::vector<ContinuationCount> rows;
  for (int slot = 0; slot < ContinuationSlots; ++slot) {
    ContinuationCount row = table.Slots[static_cast<std::size_t>(slot)];
    if (row.Count == 0) continue;
    row.Move = MoveOfSlot(slot);
    rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end(), [](const ContinuationCount& a, const ContinuationCount& b) {
    if (a.Count != b.Count) return a.Count > b.Count;
    // std::string compares through char_traits<char>, which orders bytes as unsigned.
    return ContinuationText(a.Move) < ContinuationText(b.Move);
  });
  return rows;
}

std::string ContinuationText(Continuation move) {
  const int slot = SlotOf(move);
  if (slot == PassSlot) return "pass";
  if (slot == EndSlot) return "end";
  const std::array<char, 2> letters = LettersOfPoint(move.X, move.Y);
  return std::string(letters.data(), letters.size());
}

}  // namespace velmora
