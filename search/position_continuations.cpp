#include "search/position_continuations.h"

#include <algorithm>

#include "core/notation.h"

namespace velmora {

GameResult ResultInPatternColours(GameResult result, bool swapped) {
  if (!swapped) return result;
  if (result == GameResult::BlackWins) return GameResult::WhiteWins;
  if (result == GameResult::WhiteWins) return GameResult::BlackWins;
  return result;
}

namespace {

bool HasContinuation(const FileOutcome& hit) {
  return (hit.NextColour == Black || hit.NextColour == White) &&
         OnBoard(MaxBoardSize, hit.NextX, hit.NextY);
}

std::string KeyOf(int colour, int x, int y) {
  const std::array<char, 2> letters = LettersOfPoint(x, y);
  std::string key(1, colour == Black ? 'B' : 'W');
  key.append(letters.data(), letters.size());
  return key;
}

}  // namespace

std::string PositionContinuationKey(const FileOutcome& hit) {
  if (!HasContinuation(hit)) return "end";
  return KeyOf(hit.NextColour, hit.NextX, hit.NextY);
}

void PositionContinuations::Add(const FileOutcome& hit) {
  int place = 0;
  if (HasContinuation(hit))
    place = 1 + (hit.NextColour == Black ? 0 : Points) + (hit.NextX - 1) * MaxBoardSize + (hit.NextY - 1);
  Counts& c = counts_[static_cast<std::size_t>(place)];
  ++c.Count;
  const GameResult result = ResultInPatternColours(hit.Result, hit.Swapped);
  if (result == GameResult::BlackWins) ++c.BlackWins;
  if (result == GameResult::WhiteWins) ++c.WhiteWins;
}

std::vector<ContinuationRow> PositionContinuations::Rows() const {
  std::vector<ContinuationRow> rows;
  for (int place = 0; place < static_cast<int>(counts_.size()); ++place) {
    const Counts& c = counts_[static_cast<std::size_t>(place)];
    if (c.Count == 0) continue;
    ContinuationRow row;
    if (place == 0) {
      row.Key = "end";
    } else {
      const int i = (place - 1) % Points;
      row.Colour = static_cast<Int16>(place - 1 < Points ? Black : White);
      row.X = static_cast<Int16>(i / MaxBoardSize + 1);
      row.Y = static_cast<Int16>(i % MaxBoardSize + 1);
      row.Key = KeyOf(row.Colour, row.X, row.Y);
    }
    row.Count = c.Count;
    row.BlackWins = c.BlackWins;
    row.WhiteWins = c.WhiteWins;
    rows.push_back(std::move(row));
  }
  std::sort(rows.begin(), rows.end(), [](const ContinuationRow& a, const ContinuationRow& b) {
    if (a.Count != b.Count) return a.Count > b.Count;
    return a.Key < b.Key;
  });
  return rows;
}

std::string ContinuationTableText(const std::vector<ContinuationRow>& rows) {
  std::string text;
  for (const ContinuationRow& r : rows)
    text += r.Key + " " + std::to_string(r.Count) + " " + std::to_string(r.BlackWins) + " " +
            std::to_string(r.WhiteWins) + "\n";
  return text;
}

}  // namespace velmora
