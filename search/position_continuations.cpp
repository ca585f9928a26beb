/*
 * Tallies position hits by the colour and point of their next move and turns the tallies into
 * sorted rows and text. Add picks one slot of a fixed array for a hit, and Rows recovers colour
 * and point from the slot number alone, so both must keep to the same formula.
 */
#include "search/position_continuations.h"

#include <algorithm>

namespace velmora {

PatternWinner PositionWinnerOf(const FileOutcome& hit) {
  GameResult result = hit.Result;
  // In a swapped hit the record's White plays the pattern's black, so the winner is exchanged
  // here. NextColour needs no such step: FindContinuation already stores it in the pattern's
  // colours.
  if (hit.Swapped && result == GameResult::BlackWins) {
    result = GameResult::WhiteWins;
  } else if (hit.Swapped && result == GameResult::WhiteWins) {
    result = GameResult::BlackWins;
  }
  if (result == GameResult::BlackWins) return PatternWinner::PatternBlack;
  if (result == GameResult::WhiteWins) return PatternWinner::PatternWhite;
  return PatternWinner::Unknown;
}

namespace {

bool HasContinuation(const FileOutcome& hit) {
  return (hit.NextColour == Black || hit.NextColour == White) &&
         OnBoard(MaxBoardSize, hit.NextX, hit.NextY);
}

std::string KeyOf(int colour, Continuation move) {
  return (colour == Black ? "B" : "W") + ContinuationText(move);
}

}  // namespace

std::string PositionContinuationKey(const FileOutcome& hit) {
  if (!HasContinuation(hit)) return ContinuationText(EndContinuation);
  return KeyOf(hit.NextColour, {hit.NextX, hit.NextY});
}

void PositionContinuations::Add(const FileOutcome& hit) {
  int place = 0;
  // A hit without a continuation stays at place 0. Black at (16, 3) goes to 1 + 0 + 15 * 19 + 2 =
  // 288, White at the same point 361 places later, to 649.
  if (HasContinuation(hit))
    place = 1 + (hit.NextColour == Black ? 0 : Points) + (hit.NextX - 1) * MaxBoardSize + (hit.NextY - 1);
  CountGame(counts_[static_cast<std::size_t>(place)], PositionWinnerOf(hit));
  ++hits_;
}

std::vector<PositionContinuationRow> PositionContinuations::Rows() const {
  std::vector<PositionContinuationRow> rows;
  for (int place = 0; place < static_cast<int>(counts_.size()); ++place) {
    if (counts_[static_cast<std::size_t>(place)].Count == 0) continue;
    PositionContinuationRow row;
    row.Counts = counts_[static_cast<std::size_t>(place)];
    if (place == 0) {
      row.Counts.Move = EndContinuation;
      row.Key = ContinuationText(EndContinuation);
    } else {
      // Undoes the formula of Add: place 649 gives i = 648 % 361 = 287, so x = 287 / 19 + 1 = 16
      // and y = 287 % 19 + 1 = 3, and 648 >= 361 makes it White.
      const int i = (place - 1) % Points;
      row.Colour = static_cast<Int16>(place - 1 < Points ? Black : White);
      row.Counts.Move = {static_cast<Int16>(i / MaxBoardSize + 1), static_cast<Int16>(i % MaxBoardSize + 1)};
      row.Key = KeyOf(row.Colour, row.Counts.Move);
    }
    rows.push_back(std::move(row));
  }
  // std::sort is not stable, so equal counts are settled by the key to keep the order fixed.
  std::sort(rows.begin(), rows.end(), [](const PositionContinuationRow& a, const PositionContinuationRow& b) {
    if (a.Counts.Count != b.Counts.Count) return a.Counts.Count > b.Counts.Count;
    return a.Key < b.Key;
  });
  return rows;
}

std::string ContinuationTableText(const std::vector<PositionContinuationRow>& rows) {
  std::string text;
  for (const PositionContinuationRow& r : rows)
    text += r.Key + " " + std::to_string(r.Counts.Count) + " " + std::to_string(r.Counts.BlackWins) +
            " " + std::to_string(r.Counts.WhiteWins) + "\n";
  return text;
}

}  // namespace velmora
