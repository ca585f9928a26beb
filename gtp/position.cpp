#include "gtp/position.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "core/notation.h"
#include "core/painter.h"
#include "core/position.h"
#include "core/record.h"
#include "core/replay.h"

namespace velmora::gtp {

double KomiFromText(std::string_view km) {
  while (!km.empty() && (km.front() == ' ' || km.front() == '\t')) km.remove_prefix(1);
  while (!km.empty() && (km.back() == ' ' || km.back() == '\t')) km.remove_suffix(1);
  if (!km.empty() && km.front() == '+') km.remove_prefix(1);
  if (km.empty()) return DefaultKomi;
  double value = 0;
  const auto [end, ec] = std::from_chars(km.data(), km.data() + km.size(), value,
                                         std::chars_format::fixed);
  if (ec != std::errc() || end != km.data() + km.size() || !std::isfinite(value)) return DefaultKomi;
  if (std::fabs(value) >= 100) value /= 100;
  if (value == 0) value = 0;  // "-0" is sent as 0
  return std::fabs(value) < 100 ? value : DefaultKomi;
}

EnginePosition PositionFromRecord(int boardSize, std::string_view handicapStones,
                                  std::string_view komiText, std::span<const Int16> moveX,
                                  std::span<const Int16> moveY, int currentMove) {
  EnginePosition p;
  p.BoardSize = boardSize;
  p.Komi = KomiFromText(komiText);
  for (std::size_t i = 0; i + 1 < handicapStones.size(); i += 2) {
    const BoardPoint stone{LetterValue(handicapStones[i]) - 64, LetterValue(handicapStones[i + 1]) - 64};
    if (!OnBoard(boardSize, stone.x, stone.y)) continue;
    if (std::find(p.Handicap.begin(), p.Handicap.end(), stone) == p.Handicap.end())
      p.Handicap.push_back(stone);
  }
  p.FirstColour = handicapStones.empty() ? Black : White;
  const int last = std::min<int>({currentMove, static_cast<int>(moveX.size()) - 1,
                                  static_cast<int>(moveY.size()) - 1});
  for (int k = 1; k <= last; ++k) {
    const BoardPoint move{moveX[static_cast<std::size_t>(k)], moveY[static_cast<std::size_t>(k)]};
    p.Moves.push_back(move.y != 0 && OnBoard(boardSize, move.x, move.y) ? move : BoardPoint{1, 0});
  }
  return p;
}

Int16 ColourOfMove(const EnginePosition& position, std::size_t index) {
  return static_cast<Int16>(index % 2 == 0 ? position.FirstColour : -position.FirstColour);
}

Int16 SideToMove(const EnginePosition& position) {
  return ColourOfMove(position, position.Moves.size());
}

std::string PositionProblem(const EnginePosition& p) {
  const int n = p.BoardSize;
  if (n < MinBoardSize || n > MaxBoardSize) return "a board of " + std::to_string(n) + " lines";
  if (!std::isfinite(p.Komi) || std::fabs(p.Komi) >= 1000) return "a komi that is no number";
  if (p.FirstColour != Black && p.FirstColour != White) return "no colour for the first move";
  if (p.Moves.size() > static_cast<std::size_t>(MaxMoves)) return "more than 500 moves";
  for (auto s = p.Handicap.begin(); s != p.Handicap.end(); ++s) {
    if (!OnBoard(n, s->x, s->y)) return "a handicap stone off the board";
    if (std::find(p.Handicap.begin(), s, *s) != s) return "a handicap stone given twice";
  }
  for (const BoardPoint& m : p.Moves)
    if (!(m.x == 1 && m.y == 0) && !OnBoard(n, m.x, m.y)) return "a move off the board";
  return {};
}

BoardGrid BoardOf(const EnginePosition& p) {
  auto record = std::make_unique<Record>();
  auto position = std::make_unique<Position>();
  Record& r = *record;
  r.BoardSize = static_cast<Int16>(p.BoardSize);
  for (const BoardPoint& s : p.Handicap) {
    r.HandicapStones += static_cast<char>('a' + s.x - 1);
    r.HandicapStones += static_cast<char>('a' + s.y - 1);
  }
  r.MoveCount = static_cast<Int16>(p.Moves.size());
  for (std::size_t k = 0; k < p.Moves.size(); ++k) {
    r.MoveX[k + 1] = static_cast<Int16>(p.Moves[k].x);
    r.MoveY[k + 1] = static_cast<Int16>(p.Moves[k].y);
  }
  NullPainter painter;
  ResetPosition(*position, r.BoardSize);
  SetStartPosition(r, *position, painter);
  position->LastColor = static_cast<Int16>(-p.FirstColour);
  while (position->CurrentMove < r.MoveCount) StepForward(r, *position, painter);
  return position->Board;
}

}  // namespace velmora::gtp
