#include "search/position_matcher.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/notation.h"
#include "core/symmetry.h"
#include "search/position_board.h"

namespace velmora {

namespace {

bool IsPlayed(Int16 x, Int16 y) { return y != 0 && OnBoard(MaxBoardSize, x, y); }

void SetStone(BoardBits& black, BoardBits& white, int colour, int x, int y) {
  if (colour == Black) black.Set(x, y);
  if (colour == White) white.Set(x, y);
}

// Whether the stones black and white hold placement p's points.
bool Holds(const PositionPlacement& p, const BoardBits& black, const BoardBits& white) {
  for (int w = p.FirstWord; w <= p.LastWord; ++w) {
    const auto k = static_cast<std::size_t>(w);
    const std::uint64_t b = black.Words[k];
    const std::uint64_t wh = white.Words[k];
    if ((b & p.BlackPoints.Words[k]) != p.BlackPoints.Words[k] ||
        (wh & p.WhitePoints.Words[k]) != p.WhitePoints.Words[k] ||
        ((b | wh) & p.EmptyPoints.Words[k]) != 0)
      return false;
  }
  return true;
}

// Whether placement p's stones (not its empty points) stand in black and white.
bool StonesStand(const PositionPlacement& p, const BoardBits& black, const BoardBits& white) {
  for (int w = p.FirstWord; w <= p.LastWord; ++w) {
    const auto k = static_cast<std::size_t>(w);
    if ((p.BlackPoints.Words[k] & ~black.Words[k]) != 0 ||
        (p.WhitePoints.Words[k] & ~white.Words[k]) != 0)
      return false;
  }
  return true;
}

// The state of one record's match. Live[i]: bit 0, placement i can still match unswapped; bit
// 1, swapped. A stone stands on a point only after its colour played there or was set up there
// (or, for Black, after a handicap stone), so a placement whose stones never all stood in their
// colours never matches. LastTouch[i]: the last move onto a black, white or empty point of
// placement i, or the last move after which a stone was set up there or the point emptied (0:
// none). After it those points only lose stones to captures, so a placement whose stones are not
// all in place then never matches later.
struct MatchState {
  std::vector<std::uint8_t> Live;
  std::vector<int> LastTouch;
  std::size_t LiveCount = 0;
};

// The placements that can match at all, and the last touch of each; false when none can. The
// points each colour ever held (its moves, its setup and, for Black, the handicap stones: the
// record's own when it brings them, else gathered here) rule a record out before anything is
// replayed when no placement's stones lie within them; the last touches are taken only for the
// placements left.
bool Survey(const PositionSearch& search, const RecordOpening& r, int n, MatchState& state) {
  const PositionPlacements& pl = search.Placements;
  const std::size_t count = pl.Places.size();
  BoardBits gathered[2];
  const BoardBits* black = &r.BlackPlayed;
  const BoardBits* white = &r.WhitePlayed;
  if (!r.PlayedKnown) {
    BoardBits& b = gathered[0];
    BoardBits& w = gathered[1];
    const std::string& stones = r.HandicapStones;
    for (std::size_t i = 0; i + 1 < stones.size(); i += 2) {
      const BoardPoint p = PointOfLetters(stones[i], stones[i + 1]);
      if (OnBoard(MaxBoardSize, p.x, p.y)) b.Set(p.x, p.y);
    }
    for (const SetupStone& s : r.Setup)
      if (s.AfterMove <= n && OnBoard(MaxBoardSize, s.X, s.Y)) SetStone(b, w, s.Color, s.X, s.Y);
    for (int k = 1; k <= n; ++k) {
      const Int16 x = r.MoveX[static_cast<std::size_t>(k)];
      const Int16 y = r.MoveY[static_cast<std::size_t>(k)];
      if (IsPlayed(x, y)) SetStone(b, w, r.MoveColor[static_cast<std::size_t>(k)], x, y);
    }
    black = &b;
    white = &w;
  }
  state.Live.assign(count, 0);
  state.LiveCount = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const PositionPlacement& p = pl.Places[i];
    std::uint8_t live = StonesStand(p, *black, *white) ? 1 : 0;
    if (search.Swap && StonesStand(p, *white, *black)) live |= 2;
    state.Live[i] = live;
    state.LiveCount += live != 0;
  }
  if (state.LiveCount == 0) return false;
  state.LastTouch.assign(count, 0);
  const auto touch = [&](int k, int x, int y) {
    const auto at = static_cast<std::size_t>(BoardIndex(x, y));
    for (std::uint32_t j = pl.WatchStart[at]; j < pl.WatchStart[at + 1]; ++j) {
      const std::uint32_t i = pl.Watchers[j];
      if (state.Live[i] != 0) state.LastTouch[i] = std::max(state.LastTouch[i], k);
    }
  };
  for (const SetupStone& s : r.Setup)
    if (s.AfterMove <= n && OnBoard(MaxBoardSize, s.X, s.Y)) touch(s.AfterMove, s.X, s.Y);
  for (int k = 1; k <= n; ++k) {
    const Int16 x = r.MoveX[static_cast<std::size_t>(k)];
    const Int16 y = r.MoveY[static_cast<std::size_t>(k)];
    if (IsPlayed(x, y)) touch(k, x, y);
  }
  return true;
}

// The match of placement i at move k, on the stones black and white, as 2i (unswapped) or
// 2i + 1 (swapped), or -1; a live placement that does not match is dropped when nothing can bring
// its stones back.
long Test(const PositionSearch& search, const BoardBits& black, const BoardBits& white, int k,
          std::uint32_t i, MatchState& state) {
  std::uint8_t& live = state.Live[i];
  const PositionPlacement& p = search.Placements.Places[i];
  if ((live & 1) != 0 && Holds(p, black, white)) return 2L * i;
  if ((live & 2) != 0 && Holds(p, white, black)) return 2L * i + 1;
  if (live != 0 && state.LastTouch[i] <= k) {
    if (!StonesStand(p, black, white)) live &= 2;
    if (!StonesStand(p, white, black)) live &= 1;
    if (live == 0) --state.LiveCount;
  }
  return -1;
}

// The first match among the placements that watch the point at: -1 for none.
long TestWatchers(const PositionSearch& search, const BoardBits& black, const BoardBits& white,
                  int k, int at, MatchState& state) {
  const PositionPlacements& pl = search.Placements;
  const auto a = static_cast<std::size_t>(at);
  for (std::uint32_t j = pl.WatchStart[a]; j < pl.WatchStart[a + 1]; ++j) {
    const std::uint32_t i = pl.Watchers[j];
    if (state.Live[i] == 0) continue;
    // The watchers come in the order of the placements: the first match is the point's best.
    if (const long held = Test(search, black, white, k, i, state); held >= 0) return held;
  }
  return -1;
}

// A point of the stones as bit sets takes colour (Black, White or Empty), whatever it held.
inline void PutStone(BoardBits& black, BoardBits& white, int colour, int x, int y) {
  const int b = BoardBits::Bit(x, y);
  const auto w = static_cast<std::size_t>(b >> 6);
  const std::uint64_t bit = std::uint64_t{1} << (b & 63);
  black.Words[w] = colour == Black ? black.Words[w] | bit : black.Words[w] & ~bit;
  white.Words[w] = colour == White ? white.Words[w] | bit : white.Words[w] & ~bit;
}

long Better(long a, long b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

void FindContinuation(const PositionSearch& search, const RecordOpening& r, int n,
                      const PositionPlacement& place, FileOutcome& o) {
  const int t = place.Variant;
  for (int k = o.FirstMove + 1; k <= n; ++k) {
    const Int16 x = r.MoveX[static_cast<std::size_t>(k)];
    const Int16 y = r.MoveY[static_cast<std::size_t>(k)];
    if (!IsPlayed(x, y) || x < place.Left || x > place.Right || y < place.Top || y > place.Bottom)
      continue;
    // Back into the pattern's orientation (V_t undoes T_t), then to the drawn place.
    const BoardPoint seen = ViewMap(t, MaxBoardSize, x, y);
    const BoardPoint p =
        FoldPlacedPoint(search.Placements, {seen.x - place.Shift.Dx, seen.y - place.Shift.Dy});
    const int colour = r.MoveColor[static_cast<std::size_t>(k)];
    o.NextX = static_cast<Int16>(p.x);
    o.NextY = static_cast<Int16>(p.y);
    o.NextColour = static_cast<Int16>(o.Swapped ? -colour : colour);
    return;
  }
}

void BuildPlacements(const PositionPattern& pattern, bool fixed, PositionPlacements& out) {
  out = PositionPlacements{};
  const std::vector<PatternShift> shifts = PatternShifts(pattern, fixed);
  const bool moves = shifts.size() > 1;
  std::vector<std::vector<std::uint32_t>> watchers(GridSpan * GridSpan);
  const int left = pattern.PatternLeft;
  const int top = pattern.PatternTop;
  const int right = left + pattern.PatternWidth - 1;
  const int bottom = top + pattern.PatternHeight - 1;
  for (int t = 0; t < 8; ++t) {
    for (const PatternShift& shift : shifts) {
      PositionPlacement place;
      place.Variant = static_cast<Int16>(t);
      place.Shift = shift;
      const BoardPoint a = PatternVariant(t, left + shift.Dx, top + shift.Dy);
      const BoardPoint b = PatternVariant(t, right + shift.Dx, bottom + shift.Dy);
      place.Left = static_cast<Int16>(std::min(a.x, b.x));
      place.Right = static_cast<Int16>(std::max(a.x, b.x));
      place.Top = static_cast<Int16>(std::min(a.y, b.y));
      place.Bottom = static_cast<Int16>(std::max(a.y, b.y));
      const auto index = static_cast<std::uint32_t>(out.Places.size());
      for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y) {
          const PointContent c =
              pattern.Points[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
          if (c == PointContent::AnyPoint) continue;
          const BoardPoint q = PatternVariant(t, x + shift.Dx, y + shift.Dy);
          if (c == PointContent::BlackPoint) place.BlackPoints.Set(q.x, q.y);
          if (c == PointContent::WhitePoint) place.WhitePoints.Set(q.x, q.y);
          if (c == PointContent::EmptyPoint) place.EmptyPoints.Set(q.x, q.y);
          watchers[static_cast<std::size_t>(BoardIndex(q.x, q.y))].push_back(index);
        }
      for (int w = 0; w < BoardBitWords; ++w) {
        const auto k = static_cast<std::size_t>(w);
        if ((place.BlackPoints.Words[k] | place.WhitePoints.Words[k] |
             place.EmptyPoints.Words[k]) == 0)
          continue;
        if (place.LastWord < 0) place.FirstWord = w;
        place.LastWord = w;
      }
      out.Places.push_back(place);
    }
  }
  out.WatchStart.push_back(0);
  for (const std::vector<std::uint32_t>& w : watchers) {
    out.Watchers.insert(out.Watchers.end(), w.begin(), w.end());
    out.WatchStart.push_back(static_cast<std::uint32_t>(out.Watchers.size()));
  }
  // The maps of the shape onto itself: variant s, then the move that brings the image of the
  // rectangle back onto it, which must be none when the rectangle stays where it is drawn.
  out.Symmetries = 0;
  for (int s = 0; s < 8; ++s) {
    const BoardPoint a = PatternVariant(s, left, top);
    const BoardPoint b = PatternVariant(s, right, bottom);
    const int dx = left - std::min(a.x, b.x);
    const int dy = top - std::min(a.y, b.y);
    if (!moves && (dx != 0 || dy != 0)) continue;
    bool same = true;
    for (int x = left; x <= right && same; ++x)
      for (int y = top; y <= bottom && same; ++y) {
        const BoardPoint q = PatternVariant(s, x, y);
        const int qx = q.x + dx;
        const int qy = q.y + dy;
        same = InPatternRectangle(pattern, qx, qy) &&
               pattern.Points[static_cast<std::size_t>(qx)][static_cast<std::size_t>(qy)] ==
                   pattern.Points[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      }
    if (!same) continue;
    out.Symmetries = static_cast<std::uint8_t>(out.Symmetries | 1u << s);
    out.SymmetryShift[static_cast<std::size_t>(s)] = {static_cast<Int16>(dx),
                                                      static_cast<Int16>(dy)};
  }
  out.Symmetries |= 1;
}

}  // namespace

void PreparePositionSearch(PositionSearch& search) {
  BuildPositionVariants(search.Pattern, search.Variants);
  BuildPlacements(search.Pattern, search.Fixed, search.Placements);
}

BoardPoint FoldPlacedPoint(const PositionPlacements& placements, BoardPoint p) {
  BoardPoint best = p;
  for (int s = 1; s < 8; ++s) {
    if ((placements.Symmetries >> s & 1) == 0) continue;
    const BoardPoint q = PatternVariant(s, p.x, p.y);
    const PatternShift& shift = placements.SymmetryShift[static_cast<std::size_t>(s)];
    const BoardPoint moved{q.x + shift.Dx, q.y + shift.Dy};
    if (moved.x < best.x || (moved.x == best.x && moved.y < best.y)) best = moved;
  }
  return best;
}

FileOutcome MatchPosition(const PositionSearch& search, const RecordOpening& r) {
  FileOutcome o;
  o.Game = r.Game;
  o.HasHandicap = r.HasHandicap();
  o.Result = r.Result;
  if (r.Failed || r.BoardSize != MaxBoardSize || search.Placements.Places.empty()) return o;
  const int n = std::clamp<int>(r.MoveCount, 0, MaxMoves);
  // One board and state a thread, from record to record: no fresh pages for each.
  thread_local MatchState state;
  if (!Survey(search, r, n, state)) return o;
  // The stones of the position: the board's, which counts liberties, or, when the record
  // brings its captures, bit sets that take each move and the stones it captured.
  const bool events = r.CapturesKnown;
  thread_local PositionBoard board;
  BoardBits eventBlack;
  BoardBits eventWhite;
  const BoardBits& black = events ? eventBlack : board.BlackStones;
  const BoardBits& white = events ? eventWhite : board.WhiteStones;
  if (events) {
    const std::string& stones = r.HandicapStones;
    for (std::size_t i = 0; i + 1 < stones.size(); i += 2) {
      const BoardPoint p = PointOfLetters(stones[i], stones[i + 1]);
      if (OnBoard(MaxBoardSize, p.x, p.y)) PutStone(eventBlack, eventWhite, Black, p.x, p.y);
    }
  } else {
    ClearPositionBoard(board);
    PlaceStartStones(board, r.HandicapStones);
  }
  // The stones set up after move k, from setup[next] on; those at the start now. The points a
  // move and the setup after it changed go to changed.
  thread_local std::vector<int> changed;
  changed.clear();
  std::size_t next = 0;
  const auto setUp = [&](int k) {
    for (; next < r.Setup.size() && r.Setup[next].AfterMove <= k; ++next) {
      const SetupStone& s = r.Setup[next];
      if (!OnBoard(MaxBoardSize, s.X, s.Y)) continue;
      if (events)
        PutStone(eventBlack, eventWhite, s.Color, s.X, s.Y);
      else
        SetPositionPoint(board, s.Color, s.X, s.Y);
      changed.push_back(BoardIndex(s.X, s.Y));
    }
  };
  setUp(0);
  long held = -1;
  for (std::uint32_t i = 0; i < state.Live.size() && held < 0; ++i)
    if (state.Live[i] != 0) held = Test(search, black, white, 0, i, state);
  int move = 0;
  std::size_t capture = 0;  // the next of r.Captures
  for (int k = 1; k <= n && held < 0 && state.LiveCount != 0; ++k) {
    const Int16 x = r.MoveX[static_cast<std::size_t>(k)];
    const Int16 y = r.MoveY[static_cast<std::size_t>(k)];
    const int colour = r.MoveColor[static_cast<std::size_t>(k)];
    changed.clear();
    if (events) {
      if (IsPlayed(x, y)) {  // a pass changes nothing
        PutStone(eventBlack, eventWhite, colour, x, y);
        changed.push_back(BoardIndex(x, y));
      }
      for (; capture < r.Captures.size() && r.Captures[capture].Move <= k; ++capture) {
        const CapturedStone& c = r.Captures[capture];
        if (!OnBoard(MaxBoardSize, c.X, c.Y)) continue;
        PutStone(eventBlack, eventWhite, Empty, c.X, c.Y);
        changed.push_back(BoardIndex(c.X, c.Y));
      }
    } else if (IsPlayed(x, y)) {
      PlayPositionMove(board, colour, x, y);
      for (int c = 0; c < board.ChangedCount; ++c)
        changed.push_back(board.Changed[static_cast<std::size_t>(c)]);
    }
    setUp(k);  // before the test: the setup after a move stands in its position
    for (const int at : changed)
      held = Better(held, TestWatchers(search, black, white, k, at, state));
    move = k;
  }
  if (held < 0) return o;
  const PositionPlacement& place = search.Placements.Places[static_cast<std::size_t>(held / 2)];
  o.State = FileOutcome::Result::Hit;
  o.SearchSymmetry = place.Variant;
  o.Swapped = held % 2 == 1;
  o.FirstMove = static_cast<Int16>(move);
  o.LastMove = o.FirstMove;
  o.PlaceX = static_cast<Int16>(search.Pattern.PatternLeft + place.Shift.Dx);
  o.PlaceY = static_cast<Int16>(search.Pattern.PatternTop + place.Shift.Dy);
  FindContinuation(search, r, n, place, o);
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
  bool NeedsPositions() const override { return true; }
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
