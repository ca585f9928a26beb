#include "position_reference.h"

#include "core/notation.h"
#include "core/replay.h"
#include "core/symmetry.h"

namespace velmora::testing {

Record ReadForReference(std::string_view bytes, RecordForm form, LoadResult& result, int game) {
  Record record;
  ReaderContext context;
  context.Game = game;
  result = ReadRecordBytes(bytes, form, "/reference/record", record, ReadMode::Search, context);
  if (result.State != LoadResult::Status::Read) record.MoveCount = 0;
  DecodeMoves(record);
  return record;
}

bool ReferenceHolds(const PositionPattern& pattern, const Position& position, int t, bool swapped) {
  for (int x = pattern.PatternLeft; x < pattern.PatternLeft + pattern.PatternWidth; ++x) {
    for (int y = pattern.PatternTop; y < pattern.PatternTop + pattern.PatternHeight; ++y) {
      const PointContent c = pattern.Points[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      if (c == PointContent::AnyPoint) continue;
      const BoardPoint q = PatternVariant(t, x, y);
      const Int16 held = position.Board[static_cast<std::size_t>(q.x)][static_cast<std::size_t>(q.y)];
      Int16 wanted = c == PointContent::BlackPoint ? Black : c == PointContent::WhitePoint ? White : Empty;
      if (swapped) wanted = static_cast<Int16>(-wanted);
      if (held != wanted) return false;
    }
  }
  return true;
}

namespace {

// The variants under which the pattern is itself, found by comparing its points.
std::vector<int> SelfMaps(const PositionPattern& pattern) {
  std::vector<int> maps;
  for (int s = 0; s < 8; ++s) {
    bool same = true;
    for (int x = 1; x <= MaxBoardSize && same; ++x)
      for (int y = 1; y <= MaxBoardSize && same; ++y) {
        if (!InPatternRectangle(pattern, x, y)) continue;
        const BoardPoint q = PatternVariant(s, x, y);
        same = InPatternRectangle(pattern, q.x, q.y) &&
               pattern.Points[static_cast<std::size_t>(q.x)][static_cast<std::size_t>(q.y)] ==
                   pattern.Points[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      }
    if (same) maps.push_back(s);
  }
  return maps;
}

bool InImage(const PositionPattern& pattern, int t, int x, int y) {
  const BoardPoint p = ViewMap(t, MaxBoardSize, x, y);
  return InPatternRectangle(pattern, p.x, p.y);
}

// The first later move in the image of the hit's variant, seen from the pattern and folded.
void FindReferenceContinuation(const PositionPattern& pattern, const Record& r, Position p,
                               FileOutcome& o) {
  while (p.CurrentMove < r.MoveCount) {
    StepForward(r, p);
    const int k = p.CurrentMove;
    const int x = r.MoveX[static_cast<std::size_t>(k)];
    const int y = r.MoveY[static_cast<std::size_t>(k)];
    if (y == 0 || !InImage(pattern, o.SearchSymmetry, x, y)) continue;
    BoardPoint best = ViewMap(o.SearchSymmetry, MaxBoardSize, x, y);
    const BoardPoint seen = best;
    for (const int s : SelfMaps(pattern)) {
      const BoardPoint q = PatternVariant(s, seen.x, seen.y);
      if (q.x < best.x || (q.x == best.x && q.y < best.y)) best = q;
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
  Position p;
  ResetPosition(p, r.BoardSize);
  SetStartPosition(r, p);
  std::size_t open = searches.size();
  for (;;) {
    for (std::size_t i = 0; i < searches.size(); ++i) {
      FileOutcome& o = out[i];
      for (int t = 0; t < 8 && o.State != FileOutcome::Result::Hit; ++t)
        for (const bool swapped : {false, true}) {
          if ((swapped && !searches[i].Swap) || !ReferenceHolds(searches[i].Pattern, p, t, swapped))
            continue;
          o.State = FileOutcome::Result::Hit;
          o.SearchSymmetry = static_cast<Int16>(t);
          o.Swapped = swapped;
          o.FirstMove = o.LastMove = p.CurrentMove;
          hitAt[i] = p;
          --open;
          break;
        }
    }
    if (open == 0 || p.CurrentMove >= r.MoveCount) break;
    StepForward(r, p);
  }
  for (std::size_t i = 0; i < searches.size(); ++i)
    if (out[i].State == FileOutcome::Result::Hit) FindReferenceContinuation(searches[i].Pattern, r, hitAt[i], out[i]);
  return out;
}

}  // namespace velmora::testing
