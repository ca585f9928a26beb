#include "search/position_matcher.h"

#include <algorithm>
#include <array>
#include <bit>

#include "core/notation.h"
#include "core/symmetry.h"
#include "search/position_board.h"

namespace velmora {

namespace {

bool IsPlayed(Int16 x, Int16 y) { return y != 0 && OnBoard(MaxBoardSize, x, y); }

// Whether the stones black and white hold variant v's points.
bool Holds(const PositionVariant& v, const BoardBits& black, const BoardBits& white) {
  for (int w = v.FirstWord; w <= v.LastWord; ++w) {
    const auto k = static_cast<std::size_t>(w);
    const std::uint64_t b = black.Words[k];
    const std::uint64_t wh = white.Words[k];
    if ((b & v.BlackPoints.Words[k]) != v.BlackPoints.Words[k] ||
        (wh & v.WhitePoints.Words[k]) != v.WhitePoints.Words[k] ||
        ((b | wh) & v.EmptyPoints.Words[k]) != 0)
      return false;
  }
  return true;
}

// What one pass over a record's moves tells before its replay.
struct MoveSurvey {
  // The variants that can match at all: bit t unswapped, bit 8 + t swapped. A stone stands on
  // a point only after its colour played there or was set up there (or, for Black, after a
  // handicap stone), so a variant whose stones never all stood in their colours never matches.
  unsigned Possible = 0;
  // The last move onto a black, white or empty point of variant t, or the last move after which
  // a stone was set up there or the point emptied (0: none). After it those points only lose
  // stones to captures, so a variant whose stones are not all in place then never matches later.
  std::array<int, 8> LastTouch{};
};

void SetStone(BoardBits& black, BoardBits& white, int colour, int x, int y) {
  if (colour == Black) black.Set(x, y);
  if (colour == White) white.Set(x, y);
}

MoveSurvey SurveyMoves(const PositionSearch& search, const RecordOpening& r, int n) {
  MoveSurvey survey;
  BoardBits black;
  BoardBits white;
  const std::string& stones = r.HandicapStones;
  for (std::size_t i = 0; i + 1 < stones.size(); i += 2) {
    const BoardPoint p = PointOfLetters(stones[i], stones[i + 1]);
    if (OnBoard(MaxBoardSize, p.x, p.y)) black.Set(p.x, p.y);
  }
  const auto& watched = search.Variants.Watched;
  const auto touch = [&](int k, int x, int y) {
    for (unsigned w = watched[static_cast<std::size_t>(BoardIndex(x, y))]; w != 0; w &= w - 1) {
      int& last = survey.LastTouch[static_cast<std::size_t>(std::countr_zero(w))];
      last = std::max(last, k);
    }
  };
  // A stone set up after move k touches its point at k, as a move would; an emptied point too.
  for (const SetupStone& s : r.Setup) {
    if (s.AfterMove > n || !OnBoard(MaxBoardSize, s.X, s.Y)) continue;
    SetStone(black, white, s.Color, s.X, s.Y);
    touch(s.AfterMove, s.X, s.Y);
  }
  for (int k = 1; k <= n; ++k) {
    const Int16 x = r.MoveX[static_cast<std::size_t>(k)];
    const Int16 y = r.MoveY[static_cast<std::size_t>(k)];
    if (!IsPlayed(x, y)) continue;
    SetStone(black, white, r.MoveColor[static_cast<std::size_t>(k)], x, y);
    touch(k, x, y);
  }
  for (int t = 0; t < 8; ++t) {
    const PositionVariant& v = search.Variants.Variants[static_cast<std::size_t>(t)];
    if (v.BlackPoints.Within(black) && v.WhitePoints.Within(white)) survey.Possible |= 1u << t;
    if (search.Swap && v.BlackPoints.Within(white) && v.WhitePoints.Within(black))
      survey.Possible |= 1u << (8 + t);
  }
  return survey;
}

// At move k, the last to touch the points of the variants in `due`: drops those whose stones
// are not all in place from live (the others stay: captures may still empty their points).
// Returns the next move that is the last touch of a live variant.
int RetireVariants(const PositionSearch& search, const MoveSurvey& survey, const PositionBoard& b,
                   int k, unsigned& live) {
  int next = MaxMoves + 1;
  for (int t = 0; t < 8; ++t) {
    if ((live & ((1u << t) | (1u << (8 + t)))) == 0) continue;
    const int last = survey.LastTouch[static_cast<std::size_t>(t)];
    if (last > k) {
      next = std::min(next, last);
    } else if (last == k) {
      const PositionVariant& v = search.Variants.Variants[static_cast<std::size_t>(t)];
      if (!v.BlackPoints.Within(b.BlackStones) || !v.WhitePoints.Within(b.WhiteStones))
        live &= ~(1u << t);
      if (!v.BlackPoints.Within(b.WhiteStones) || !v.WhitePoints.Within(b.BlackStones))
        live &= ~(1u << (8 + t));
    }
  }
  return next;
}

// The first of the variants in `variants` (plain and swapped bits) that the board holds:
// variant t as 2t (unswapped) or 2t + 1 (swapped); -1 for none.
int FirstHeld(const PositionSearch& search, const PositionBoard& b, unsigned variants) {
  for (int t = 0; t < 8; ++t) {
    const PositionVariant& v = search.Variants.Variants[static_cast<std::size_t>(t)];
    if ((variants >> t & 1) != 0 && Holds(v, b.BlackStones, b.WhiteStones)) return 2 * t;
    if ((variants >> (8 + t) & 1) != 0 && Holds(v, b.WhiteStones, b.BlackStones)) return 2 * t + 1;
  }
  return -1;
}

void FindContinuation(const PositionSearch& search, const RecordOpening& r, int n, FileOutcome& o) {
  const int t = o.SearchSymmetry;
  for (int k = o.FirstMove + 1; k <= n; ++k) {
    const Int16 x = r.MoveX[static_cast<std::size_t>(k)];
    const Int16 y = r.MoveY[static_cast<std::size_t>(k)];
    if (!IsPlayed(x, y) ||
        (search.Variants.InRegion[static_cast<std::size_t>(BoardIndex(x, y))] >> t & 1) == 0)
      continue;
    // Back into the pattern's orientation: V_t undoes T_t.
    const BoardPoint p = FoldPatternPoint(search.Variants, ViewMap(t, MaxBoardSize, x, y));
    const int colour = r.MoveColor[static_cast<std::size_t>(k)];
    o.NextX = static_cast<Int16>(p.x);
    o.NextY = static_cast<Int16>(p.y);
    o.NextColour = static_cast<Int16>(o.Swapped ? -colour : colour);
    return;
  }
}

}  // namespace

void PreparePositionSearch(PositionSearch& search) {
  BuildPositionVariants(search.Pattern, search.Variants);
}

FileOutcome MatchPosition(const PositionSearch& search, const RecordOpening& r) {
  FileOutcome o;
  o.Game = r.Game;
  o.HasHandicap = r.HasHandicap();
  o.Result = r.Result;
  if (r.Failed || r.BoardSize != MaxBoardSize) return o;
  const int n = std::clamp<int>(r.MoveCount, 0, MaxMoves);
  const MoveSurvey survey = SurveyMoves(search, r, n);
  unsigned live = survey.Possible;
  if (live == 0) return o;
  const auto& watched = search.Variants.Watched;
  // One board a thread, from record to record: no fresh pages for each.
  thread_local PositionBoard board;
  ClearPositionBoard(board);
  PlaceStartStones(board, r.HandicapStones);
  // The stones set up after move k, from setup[next] on; those at the start now.
  std::size_t next = 0;
  const auto setUp = [&](int k) {
    unsigned touched = 0;
    for (; next < r.Setup.size() && r.Setup[next].AfterMove <= k; ++next) {
      const SetupStone& s = r.Setup[next];
      if (!OnBoard(MaxBoardSize, s.X, s.Y)) continue;
      SetPositionPoint(board, s.Color, s.X, s.Y);
      touched |= watched[static_cast<std::size_t>(BoardIndex(s.X, s.Y))];
    }
    return touched;
  };
  setUp(0);
  int held = FirstHeld(search, board, live);
  int move = 0;
  int retireAt = held < 0 ? RetireVariants(search, survey, board, 0, live) : 0;
  for (int k = 1; k <= n && held < 0 && live != 0; ++k) {
    const Int16 x = r.MoveX[static_cast<std::size_t>(k)];
    const Int16 y = r.MoveY[static_cast<std::size_t>(k)];
    unsigned touched = 0;
    if (IsPlayed(x, y)) {  // a pass changes nothing
      PlayPositionMove(board, r.MoveColor[static_cast<std::size_t>(k)], x, y);
      for (int i = 0; i < board.ChangedCount; ++i)
        touched |= watched[static_cast<std::size_t>(board.Changed[static_cast<std::size_t>(i)])];
    }
    touched |= setUp(k);
    touched &= (live | live >> 8) & 0xff;
    if (touched != 0) {
      held = FirstHeld(search, board, live & (touched | touched << 8));
      move = k;
    }
    if (held < 0 && k == retireAt) retireAt = RetireVariants(search, survey, board, k, live);
  }
  if (held < 0) return o;
  o.State = FileOutcome::Result::Hit;
  o.SearchSymmetry = static_cast<Int16>(held / 2);
  o.Swapped = held % 2 == 1;
  o.FirstMove = static_cast<Int16>(move);
  o.LastMove = o.FirstMove;
  FindContinuation(search, r, n, o);
  return o;
}

void ReplayPosition(const Record& record, int move, PositionBoard& board) {
  ClearPositionBoard(board);
  PlaceStartStones(board, record.HandicapStones);
  const auto setUp = [&](int k) {
    std::size_t from = 0;
    std::size_t to = 0;
    SetupRangeAfterMove(record, k, from, to);
    for (std::size_t i = from; i < to; ++i) {
      const SetupStone& s = record.Setup[i];
      if (OnBoard(MaxBoardSize, s.X, s.Y)) SetPositionPoint(board, s.Color, s.X, s.Y);
    }
  };
  setUp(0);
  const int last = std::min<int>(move, record.MoveCount);
  for (int k = 1; k <= last; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (IsPlayed(record.MoveX[i], record.MoveY[i]))
      PlayPositionMove(board, ColorOfMove(record, k), record.MoveX[i], record.MoveY[i]);
    setUp(k);
  }
}

namespace {

class PositionMatch final : public RecordTest {
 public:
  explicit PositionMatch(const PositionSearch& search) : search_(search) {}
  int MovesNeeded() const override { return MaxMoves; }
  FileOutcome Test(const RecordOpening& opening) const override {
    return MatchPosition(search_, opening);
  }

 private:
  PositionSearch search_;
};

}  // namespace

std::shared_ptr<const RecordTest> PositionTest(const PositionSearch& search) {
  return std::make_shared<PositionMatch>(search);
}

}  // namespace velmora
