/*
 * Replays a 19-line game on fixed arrays to learn which stones each move captures. Every
 * single-point change goes through Put, which keeps the colour array and the two bit sets in step,
 * while Changed tells the caller what the last placement altered. A board is cleared, given its
 * start stones, then its moves in order; FindCaptures does so here, as MatchPosition and
 * ReplayPosition do elsewhere.
 */
#include "search/position_board.h"

#include <algorithm>

#include "core/notation.h"

namespace velmora {

namespace {

// A step of 1 moves along y, one of GridSpan along x. The off-board ring keeps each step from a
// board point inside the arrays.
constexpr int Steps[4] = {1, -1, GridSpan, -GridSpan};

// The colours of an empty board, and the bit of every point of the board in BoardBits.
constexpr std::array<std::int8_t, GridSpan * GridSpan> EmptyColours = [] {
  std::array<std::int8_t, GridSpan * GridSpan> c{};
  for (int x = 0; x < GridSpan; ++x)
    for (int y = 0; y < GridSpan; ++y)
      c[static_cast<std::size_t>(BoardIndex(x, y))] = static_cast<std::int8_t>(x >= 1 && x <= MaxBoardSize && y >= 1 && y <= MaxBoardSize ? Empty : OffBoard);
  return c;
}();
// Ring entries stay 0 and Put does not check for them, so it must get board points only.
constexpr std::array<Int16, GridSpan * GridSpan> Bits = [] {
  std::array<Int16, GridSpan * GridSpan> b{};
  for (int x = 1; x <= MaxBoardSize; ++x)
    for (int y = 1; y <= MaxBoardSize; ++y)
      b[static_cast<std::size_t>(BoardIndex(x, y))] = static_cast<Int16>(BoardBits::Bit(x, y));
  return b;
}();

void SetBit(BoardBits& bits, int b) {
  bits.Words[static_cast<std::size_t>(b >> 6)] |= std::uint64_t{1} << (b & 63);
}
void ClearBit(BoardBits& bits, int b) {
  bits.Words[static_cast<std::size_t>(b >> 6)] &= ~(std::uint64_t{1} << (b & 63));
}

void NextMark(PositionBoard& b) {
  if (++b.SeenMark == 0) {  // wrapped: the old marks must not match any more
    b.Seen.fill(0);
    b.SeenMark = 1;
  }
}

void Put(PositionBoard& b, int at, int colour) {
  const int bit = Bits[static_cast<std::size_t>(at)];
  const int old = b.Colour[static_cast<std::size_t>(at)];
  // Without this clearing, a stone put on an occupied point would leave its old colour's bit set
  // too.
  if (old == Black) ClearBit(b.BlackStones, bit);
  if (old == White) ClearBit(b.WhiteStones, bit);
  b.Colour[static_cast<std::size_t>(at)] = static_cast<std::int8_t>(colour);
  if (colour == Black) SetBit(b.BlackStones, bit);
  if (colour == White) SetBit(b.WhiteStones, bit);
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
  // Stack works as a queue: stones before next are expanded, those from next to count wait.
  // Marking on entry admits each stone once, so a chain fits in Stack.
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

// Seen and SeenMark keep their values: each liberty search takes a new mark, so those of an
// earlier game cannot match.
void ClearPositionBoard(PositionBoard& b) {
  b.Colour = EmptyColours;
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

void SetPositionPoint(PositionBoard& b, int colour, int x, int y) {
  const int at = BoardIndex(x, y);
  Put(b, at, colour);
  b.Changed[0] = static_cast<Int16>(at);
  b.ChangedCount = 1;
}

void PlayPositionMove(PositionBoard& b, int colour, int x, int y) {
  const int at = BoardIndex(x, y);
  Put(b, at, colour);
  b.Changed[0] = static_cast<Int16>(at);
  b.ChangedCount = 1;
  for (const int step : Steps) {
    const int q = at + step;
    // A chain that touches the move on two sides is removed at the first; at the second its point
    // is Empty and is skipped, so Changed lists no stone twice.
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

void FindCaptures(const RecordOpening& r, std::vector<CapturedStone>& out) {
  out.clear();
  if (r.Failed || r.BoardSize != MaxBoardSize) return;
  // One board a thread: the cache's writers call this for every game they keep.
  thread_local PositionBoard board;
  ClearPositionBoard(board);
  PlaceStartStones(board, r.HandicapStones);
  std::size_t next = 0;
  // next only moves forward, so Setup must be ordered by AfterMove: with 0, 0, 5 the first call
  // takes two stones and setUp(5) the third.
  const auto setUp = [&](int k) {
    for (; next < r.Setup.size() && r.Setup[next].AfterMove <= k; ++next) {
      const SetupStone& s = r.Setup[next];
      if (OnBoard(MaxBoardSize, s.X, s.Y)) SetPositionPoint(board, s.Color, s.X, s.Y);
    }
  };
  setUp(0);
  const int n = std::clamp<int>(r.MoveCount, 0, MaxMoves);
  for (int k = 1; k <= n; ++k) {
    const Int16 x = r.MoveX[static_cast<std::size_t>(k)];
    const Int16 y = r.MoveY[static_cast<std::size_t>(k)];
    if (y != 0 && OnBoard(MaxBoardSize, x, y)) {
      PlayPositionMove(board, r.MoveColor[static_cast<std::size_t>(k)], x, y);
      // Place 0 is the move's own point, so captures start at 1. They must be read before
      // setUp(k), which overwrites Changed.
      for (int c = 1; c < board.ChangedCount; ++c) {
        const int at = board.Changed[static_cast<std::size_t>(c)];
        out.push_back({static_cast<Int16>(k), static_cast<std::int8_t>(at / GridSpan),
                       static_cast<std::int8_t>(at % GridSpan)});
      }
    }
    setUp(k);
  }
}

void KeepCaptures(RecordOpening& opening) {
  // The output is a member of the input, which works because FindCaptures never reads Captures.
  FindCaptures(opening, opening.Captures);
  opening.CapturesKnown = !opening.Failed && opening.BoardSize == MaxBoardSize;
}

}  // namespace velmora
