#include "core/record.h"

#include <algorithm>

namespace velmora {

namespace {

bool IsPlayer(int color) { return color == Black || color == White; }

Int16 FirstMoverWithoutColor(const Record& r) {
  if (IsPlayer(r.FirstPlayer)) return r.FirstPlayer;
  return r.HandicapStones.empty() ? Black : White;
}

}  // namespace

Int16 ColorOfMove(const Record& r, int k) {
  if (k < 1 || k >= MoveArraySize) return Empty;
  const int written = r.MoveColor[static_cast<std::size_t>(k)];
  if (IsPlayer(written)) return static_cast<Int16>(written);
  if (k > 1) {
    const int before = r.MoveColor[static_cast<std::size_t>(k - 1)];
    if (IsPlayer(before)) return static_cast<Int16>(-before);
  }
  const Int16 first = FirstMoverWithoutColor(r);
  return k % 2 == 1 ? first : static_cast<Int16>(-first);
}

Int16 ColorBeforeFirstMove(const Record& r) {
  if (r.MoveCount >= 1) return static_cast<Int16>(-ColorOfMove(r, 1));
  return static_cast<Int16>(-FirstMoverWithoutColor(r));
}

void AlternateMoveColors(Record& r) {
  Int16 color = FirstMoverWithoutColor(r);
  for (int k = 1; k <= r.MoveCount && k < MoveArraySize; ++k) {
    r.MoveColor[static_cast<std::size_t>(k)] = static_cast<std::int8_t>(color);
    color = static_cast<Int16>(-color);
  }
}

void SettleSetup(std::vector<SetupStone>& setup, SetupSettling& work) {
  work.Settled.clear();
  for (std::size_t from = 0; from < setup.size();) {
    std::size_t to = from;
    while (to < setup.size() && setup[to].AfterMove == setup[from].AfterMove) ++to;
    // From the last stone back: the first seen of a point is its last word.
    if (++work.Stamp == 0) {
      work.Seen.fill(0);
      work.Stamp = 1;
    }
    work.Last.assign(to - from, false);
    for (std::size_t i = to; i > from; --i) {
      const SetupStone& stone = setup[i - 1];
      std::uint32_t& mark = work.Seen[static_cast<std::size_t>(stone.X * GridSpan + stone.Y)];
      if (mark == work.Stamp) continue;
      mark = work.Stamp;
      work.Last[i - 1 - from] = true;
    }
    for (const int color : {Black, White, Empty})
      for (std::size_t i = from; i < to; ++i)
        if (work.Last[i - from] && setup[i].Color == color) work.Settled.push_back(setup[i]);
    from = to;
  }
  setup.swap(work.Settled);
}

void SetupRangeAfterMove(const Record& r, int k, std::size_t& from, std::size_t& to) {
  const auto byMove = [](const SetupStone& s, int move) { return s.AfterMove < move; };
  const auto lower = std::lower_bound(r.Setup.begin(), r.Setup.end(), k, byMove);
  auto upper = lower;
  while (upper != r.Setup.end() && upper->AfterMove == k) ++upper;
  from = static_cast<std::size_t>(lower - r.Setup.begin());
  to = static_cast<std::size_t>(upper - r.Setup.begin());
}

}  // namespace velmora
