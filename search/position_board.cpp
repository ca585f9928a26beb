#include "search/position_board.h"

#include "core/notation.h"

namespace velmora {

namespace {

constexpr int Steps[4] = {1, -1, GridSpan, -GridSpan};

void NextMark(PositionBoard& b) {
  if (++b.SeenMark == 0) {  // wrapped: the old marks must not match any more
    b.Seen.fill(0);
    b.SeenMark = 1;
  }
}

void Put(PositionBoard& b, int at, int colour) {
  const int x = at / GridSpan;
  const int y = at % GridSpan;
  const int old = b.Colour[static_cast<std::size_t>(at)];
  if (old == Black) b.BlackStones.Clear(x, y);
  if (old == White) b.WhiteStones.Clear(x, y);
  b.Colour[static_cast<std::size_t>(at)] = static_cast<std::int8_t>(colour);
  if (colour == Black) b.BlackStones.Set(x, y);
  if (colour == White) b.WhiteStones.Set(x, y);
}

// Whether the chain at `at` has a liberty; it stops at the first one found. The chain's stones
// are left marked with SeenMark and, when it has none, on the stack (count of them).
bool HasLiberty(PositionBoard& b, int at, int& count) {
  NextMark(b);
  const int colour = b.Colour[static_cast<std::size_t>(at)];
  count = 0;
  b.Stack[0] = static_cast<Int16>(at);
  b.Seen[static_cast<std::size_t>(at)] = b.SeenMark;
  int next = 0;
  count = 1;
  while (next < count) {
    const int p = b.Stack[static_cast<std::size_t>(next++)];
    for (const int step : Steps) {
      const int q = p + step;
      const int c = b.Colour[static_cast<std::size_t>(q)];
      if (c == Empty) return true;
      if (c != colour || b.Seen[static_cast<std::size_t>(q)] == b.SeenMark) continue;
      b.Seen[static_cast<std::size_t>(q)] = b.SeenMark;
      b.Stack[static_cast<std::size_t>(count++)] = static_cast<Int16>(q);
    }
  }
  return false;
}

}  // namespace

void ClearPositionBoard(PositionBoard& b) {
  for (int x = 0; x < GridSpan; ++x)
    for (int y = 0; y < GridSpan; ++y)
      b.Colour[static_cast<std::size_t>(BoardIndex(x, y))] =
          OnBoard(MaxBoardSize, x, y) ? static_cast<std::int8_t>(Empty) : static_cast<std::int8_t>(OffBoard);
  b.BlackStones = {};
  b.WhiteStones = {};
  b.ChangedCount = 0;
}

void PlaceStartStones(PositionBoard& b, std::string_view stones) {
  for (std::size_t i = 0; i + 1 < stones.size(); i += 2) {
    const BoardPoint p = PointOfLetters(stones[i], stones[i + 1]);
    if (OnBoard(MaxBoardSize, p.x, p.y)) Put(b, BoardIndex(p.x, p.y), Black);
  }
}

void PlayPositionMove(PositionBoard& b, int colour, int x, int y) {
  const int at = BoardIndex(x, y);
  Put(b, at, colour);
  b.Changed[0] = static_cast<Int16>(at);
  b.ChangedCount = 1;
  for (const int step : Steps) {
    const int q = at + step;
    if (b.Colour[static_cast<std::size_t>(q)] != -colour) continue;
    int count = 0;
    if (HasLiberty(b, q, count)) continue;
    for (int i = 0; i < count; ++i) {
      const int s = b.Stack[static_cast<std::size_t>(i)];
      Put(b, s, Empty);
      b.Changed[static_cast<std::size_t>(b.ChangedCount++)] = static_cast<Int16>(s);
    }
  }
}

}  // namespace velmora
