/*
 * Replays one game of a record and finds, for each search, the first position that holds its
 * pattern, trying the variants, moves of the rectangle and allowed colourings point by point.
 * ReferencePositionOutcomes drives it: ReadForReference decodes the game, Moves lists the places
 * to try and ReferenceHolds tests one of them. A single replay serves all searches, and the
 * position at each hit is copied. From that copy FindReferenceContinuation plays on to the next
 * move inside the pattern, with SelfMaps giving equivalent points one key.
 */
#include "position_reference.h"

#include <algorithm>

#include "core/notation.h"
#include "core/replay.h"
#include "core/symmetry.h"

namespace velmora::testing {

Record ReadForReference(std::string_view bytes, RecordForm form, LoadResult& result, int game) {
  Record record;
  ReaderContext context;
  context.Game = game;
  result = ReadRecordBytes(bytes, form, "/reference/record", record, ReadMode::Search, context);
  // The count is cleared before decoding, so an unsuccessful read yields no moves; the caller
  // still gets the status through result.
  if (result.State != LoadResult::Status::Read) record.MoveCount = 0;
  DecodeMoves(record);
  return record;
}

bool ReferenceHolds(const PositionPattern& pattern, const Position& position, int t, bool swapped,
                    int dx, int dy) {
  for (int x = pattern.PatternLeft; x < pattern.PatternLeft + pattern.PatternWidth; ++x) {
    for (int y = pattern.PatternTop; y < pattern.PatternTop + pattern.PatternHeight; ++y) {
      const PointContent c = pattern.Points[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      if (c == PointContent::AnyPoint) continue;
      // The shift is added in the pattern's own frame, before the variant is applied, so under a
      // turned variant dx is not a shift along the board's columns.
      const BoardPoint q = PatternVariant(t, x + dx, y + dy);
      const Int16 held = position.Board[static_cast<std::size_t>(q.x)][static_cast<std::size_t>(q.y)];
      Int16 wanted = c == PointContent::BlackPoint ? Black : c == PointContent::WhitePoint ? White : Empty;
      // Exchanging colours is a change of sign, which relies on Black and White being opposite
      // numbers and Empty being zero.
      if (swapped) wanted = static_cast<Int16>(-wanted);
      if (held != wanted) return false;
    }
  }
  return true;
}

namespace {

struct Move {
  int Dx = 0;
  int Dy = 0;
};

// The moves of the rectangle a search tries, by the top-left point's column, then row: each
// that keeps it on the board and on every edge it touches; none when it touches two.
std::vector<Move> Moves(const PositionPattern& p, bool fixed) {
  const int right = p.PatternLeft + p.PatternWidth - 1;
  const int bottom = p.PatternTop + p.PatternHeight - 1;
  const bool left = p.PatternLeft == 1;
  const bool top = p.PatternTop == 1;
  const bool onRight = right == MaxBoardSize;
  const bool onBottom = bottom == MaxBoardSize;
  // The bools add up to the number of edges touched: a full-width pattern has both left and
  // onRight set, so it gets just the zero move.
  if (fixed || left + top + onRight + onBottom >= 2) return {Move{}};
  std::vector<Move> moves;
  for (int dx = -MaxBoardSize; dx <= MaxBoardSize; ++dx)
    for (int dy = -MaxBoardSize; dy <= MaxBoardSize; ++dy) {
      // A 2 by 2 pattern at (3, 4) has right 4 and bottom 5, so dx runs from -2 to 15 and dy from
      // -3 to 14: 18 times 18 moves.
      if (p.PatternLeft + dx < 1 || right + dx > MaxBoardSize || p.PatternTop + dy < 1 ||
          bottom + dy > MaxBoardSize)
        continue;
      if (((left || onRight) && dx != 0) || ((top || onBottom) && dy != 0)) continue;
      moves.push_back({dx, dy});
    }
  return moves;
}

struct SelfMap {
  int S;
  Move By;
};

// The variants under which the pattern is itself, moved back onto its rectangle when the search
// moves it, found by comparing its points.
std::vector<SelfMap> SelfMaps(const PositionPattern& pattern, bool moving) {
  std::vector<SelfMap> maps;
  for (int s = 0; s < 8; ++s) {
    int minX = MaxBoardSize + 1;
    int minY = MaxBoardSize + 1;
    for (int x = 1; x <= MaxBoardSize; ++x)
      for (int y = 1; y <= MaxBoardSize; ++y)
        if (InPatternRectangle(pattern, x, y)) {
          const BoardPoint q = PatternVariant(s, x, y);
          minX = std::min(minX, q.x);
          minY = std::min(minY, q.y);
        }
    // Carries the top-left of the variant's image back to the pattern's own. Mirrored left to
    // right, columns 3 and 4 become 17 and 16, so minX is 16 and Dx is -13: column 3 goes to 17,
    // then to 4.
    const Move by{pattern.PatternLeft - minX, pattern.PatternTop - minY};
    if (!moving && (by.Dx != 0 || by.Dy != 0)) continue;
    bool same = true;
    for (int x = 1; x <= MaxBoardSize && same; ++x)
      for (int y = 1; y <= MaxBoardSize && same; ++y) {
        if (!InPatternRectangle(pattern, x, y)) continue;
        const BoardPoint q = PatternVariant(s, x, y);
        const int qx = q.x + by.Dx;
        const int qy = q.y + by.Dy;
        // The rectangle test comes first to keep Points from being read outside the pattern. It
        // also rejects a 4 by 2 shape turned into 2 by 4.
        same = InPatternRectangle(pattern, qx, qy) &&
               pattern.Points[static_cast<std::size_t>(qx)][static_cast<std::size_t>(qy)] ==
                   pattern.Points[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      }
    if (same) maps.push_back({s, by});
  }
  return maps;
}

// The first later move in the image of the hit's variant at its place, seen from the pattern as
// drawn and folded.
void FindReferenceContinuation(const ReferenceSearch& search, const Record& r, Position p,
                               FileOutcome& o) {
  const PositionPattern& pattern = search.Pattern;
  const int dx = o.PlaceX - pattern.PatternLeft;
  const int dy = o.PlaceY - pattern.PatternTop;
  const bool moving = Moves(pattern, search.Fixed).size() > 1;
  while (p.CurrentMove < r.MoveCount) {
    // Stepping before looking leaves out the hit's own move. If no later move lands in the
    // rectangle, the Next fields stay as they were.
    StepForward(r, p);
    const int k = p.CurrentMove;
    const int x = r.MoveX[static_cast<std::size_t>(k)];
    const int y = r.MoveY[static_cast<std::size_t>(k)];
    if (y == 0) continue;
    // Undoes ReferenceHolds in reverse order: the variant first, then the shift.
    const BoardPoint seen = ViewMap(o.SearchSymmetry, MaxBoardSize, x, y);
    const BoardPoint drawn{seen.x - dx, seen.y - dy};
    if (!InPatternRectangle(pattern, drawn.x, drawn.y)) continue;
    // The smallest column, then row, among the equivalent points is the key. With a corner shape
    // symmetric under variant 7, (17, 4) maps to (16, 3), so both points give (16, 3).
    BoardPoint best = drawn;
    for (const SelfMap& m : SelfMaps(pattern, moving)) {
      const BoardPoint q = PatternVariant(m.S, drawn.x, drawn.y);
      const BoardPoint moved{q.x + m.By.Dx, q.y + m.By.Dy};
      if (moved.x < best.x || (moved.x == best.x && moved.y < best.y)) best = moved;
    }
    o.NextX = static_cast<Int16>(best.x);
    o.NextY = static_cast<Int16>(best.y);
    // The colour of a move is what the replay gives it.
    o.NextColour = static_cast<Int16>(o.Swapped ? -p.LastColor : p.LastColor);
    return;
  }
}

}  // namespace

std::vector<FileOutcome> ReferencePositionOutcomes(const std::vector<ReferenceSearch>& searches,
                                                   std::string_view bytes, RecordForm form,
                                                   int game) {
  std::vector<FileOutcome> out(searches.size());
  LoadResult result;
  const Record r = ReadForReference(bytes, form, result, game);
  if (result.State == LoadResult::Status::Failed || r.BoardSize != MaxBoardSize) return out;
  // One replay for all searches: the positions first, then every continuation from its hit.
  std::vector<Position> hitAt(searches.size());
  std::vector<std::vector<Move>> moves;
  for (const ReferenceSearch& search : searches)
    moves.push_back(Moves(search.Pattern, search.Fixed));
  Position p;
  ResetPosition(p, r.BoardSize);
  SetStartPosition(r, p);
  std::size_t open = searches.size();
  // Positions are tested before stepping, so the start counts as move 0 and the one after the last
  // move is tested too.
  for (;;) {
    for (std::size_t i = 0; i < searches.size(); ++i) {
      FileOutcome& o = out[i];
      const PositionPattern& pattern = searches[i].Pattern;
      // The nesting sets which match wins: lowest variant, then first place, then unswapped. A
      // swapped match at (1, 1) therefore beats an unswapped one at (15, 15) of the same variant.
      for (int t = 0; t < 8 && o.State != FileOutcome::Result::Hit; ++t)
        for (const Move& m : moves[i]) {
          for (const bool swapped : {false, true}) {
            if ((swapped && !searches[i].Swap) ||
                !ReferenceHolds(pattern, p, t, swapped, m.Dx, m.Dy))
              continue;
            o.State = FileOutcome::Result::Hit;
            o.SearchSymmetry = static_cast<Int16>(t);
            o.Swapped = swapped;
            o.FirstMove = o.LastMove = p.CurrentMove;
            o.PlaceX = static_cast<Int16>(pattern.PatternLeft + m.Dx);
            o.PlaceY = static_cast<Int16>(pattern.PatternTop + m.Dy);
            // A copy is needed because p plays on for the searches still open.
            hitAt[i] = p;
            --open;
            break;
          }
          if (o.State == FileOutcome::Result::Hit) break;
        }
    }
    if (open == 0 || p.CurrentMove >= r.MoveCount) break;
    StepForward(r, p);
  }
  for (std::size_t i = 0; i < searches.size(); ++i)
    if (out[i].State == FileOutcome::Result::Hit)
      FindReferenceContinuation(searches[i], r, hitAt[i], out[i]);
  return out;
}

}  // namespace velmora::testing
