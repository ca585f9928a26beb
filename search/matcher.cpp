#include "search/matcher.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velmora {

namespace {

struct Point {
  Int16 x;
  Int16 y;
};

Point Variant(const SearchPattern& pattern, int j, int t) {
  const auto& row = pattern.PatternVariants[static_cast<std::size_t>(j)];
  return {row[static_cast<std::size_t>(2 * t)], row[static_cast<std::size_t>(2 * t + 1)]};
}

// The record under test: a Record, or the opening of one (which holds only the moves that the
// matcher can reach).
template <typename Moves>
Point Move(const Moves& record, int i) {
  return {record.MoveX[static_cast<std::size_t>(i)], record.MoveY[static_cast<std::size_t>(i)]};
}

int MoveCount(const Record& record) { return std::clamp<int>(record.MoveCount, 0, MaxMoves); }
int MoveCount(const RecordOpening& opening) {
  return std::clamp<int>(opening.MoveCount, 0, MaxMoves);
}

// Pattern moves 2..PatternLength of variant t after the anchor: each the earliest of prev + 1,
// + 3, + 5 within the record, with no going back. Returns the position of the last one, or 0.
template <typename Moves>
int FollowFrom(const SearchPattern& pattern, const Moves& record, int t, int anchor) {
  const int n = MoveCount(record);
  const int length = std::min<int>(pattern.PatternLength, MaxPatternEntries);
  int prev = anchor;
  for (int j = 2; j <= length; ++j) {
    const Point p = Variant(pattern, j, t);
    const bool wildcard = p.x == WildcardX && p.y == WildcardY;
    int found = 0;
    for (int step = 1; step <= MatchWindow && prev + step <= n; step += 2) {
      const Point m = Move(record, prev + step);
      if (wildcard || (m.x == p.x && m.y == p.y)) {
        found = prev + step;
        break;
      }
    }
    if (found == 0) return 0;
    prev = found;
  }
  return prev;
}

// Variant t against record moves 1..PatternLength, one by one. Returns PatternLength, or 0.
template <typename Moves>
int MatchFromStart(const SearchPattern& pattern, const Moves& record, int t) {
  const int length = std::clamp<int>(pattern.PatternLength, 0, MaxPatternEntries);
  if (length == 0 || length > MoveCount(record)) return 0;
  for (int j = 1; j <= length; ++j) {
    const Point p = Variant(pattern, j, t);
    if (p.x == WildcardX && p.y == WildcardY) continue;
    const Point m = Move(record, j);
    if (m.x != p.x || m.y != p.y) return 0;
  }
  return length;
}

template <typename Moves>
Int16 FirstFromStart(const SearchPattern& pattern, const Moves& record, Int16& searchSymmetry,
                     Int16& lastMove) {
  for (Int16 t = 0; t < 8; ++t) {
    const int last = MatchFromStart(pattern, record, t);
    if (last == 0) continue;
    searchSymmetry = t;
    lastMove = static_cast<Int16>(last);
    return 1;
  }
  searchSymmetry = 7;
  return 0;
}

template <typename Moves>
Int16 AllVariants(const SearchPattern& pattern, const Moves& record, Int16& searchSymmetry,
                  Int16& lastMove) {
  if (pattern.FromStart) return FirstFromStart(pattern, record, searchSymmetry, lastMove);
  // MatchVariant for t = 0..7, with the anchors of all eight variants found in one pass over the
  // record: bit t of seeks[x][y] is set when variant t anchors at (x, y).
  std::array<std::array<std::uint8_t, GridSpan>, GridSpan> seeks{};
  for (int t = 0; t < 8; ++t) {
    const Point a = Variant(pattern, 1, t);
    if (a.x >= 0 && a.x < GridSpan && a.y >= 0 && a.y < GridSpan)
      seeks[static_cast<std::size_t>(a.x)][static_cast<std::size_t>(a.y)] |=
          static_cast<std::uint8_t>(1u << t);
  }
  int anchors[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  unsigned open = 0xff;
  const int limit = std::min(MoveCount(record), AnchorLimit);
  for (int i = 1; i < limit && open != 0; ++i) {
    const Point m = Move(record, i);
    if (m.x < 0 || m.x >= GridSpan || m.y < 0 || m.y >= GridSpan) continue;
    unsigned found = seeks[static_cast<std::size_t>(m.x)][static_cast<std::size_t>(m.y)] & open;
    open &= ~found;
    for (int t = 0; found != 0; ++t, found >>= 1) {
      if ((found & 1u) != 0) anchors[t] = i;
    }
  }
  // Of the variants whose match succeeds, the one that starts at the earliest record move; the
  // lowest variant among those that start at the same move.
  int best = 0;
  for (Int16 t = 0; t < 8; ++t) {
    if (anchors[t] == 0 || (best != 0 && anchors[t] >= best)) continue;
    const int last = FollowFrom(pattern, record, t, anchors[t]);
    if (last == 0) continue;
    best = anchors[t];
    searchSymmetry = t;
    lastMove = static_cast<Int16>(last);
  }
  if (best != 0) return static_cast<Int16>(best);
  searchSymmetry = 7;
  return 0;
}

}  // namespace

Int16 MatchVariant(const SearchPattern& pattern, const Record& record, Int16 searchSymmetry,
                   Int16& lastMove) {
  const int t = searchSymmetry & 7;
  if (pattern.FromStart) {
    const int last = MatchFromStart(pattern, record, t);
    if (last == 0) return 0;
    lastMove = static_cast<Int16>(last);
    return 1;
  }
  const int limit = std::min(MoveCount(record), AnchorLimit);
  const Point a = Variant(pattern, 1, t);
  for (int i = 1; i < limit; ++i) {
    const Point m = Move(record, i);
    if (m.x != a.x || m.y != a.y) continue;
    // Only the first occurrence of the anchor counts.
    const int last = FollowFrom(pattern, record, t, i);
    if (last == 0) return 0;
    lastMove = static_cast<Int16>(last);
    return static_cast<Int16>(i);
  }
  return 0;
}

Int16 MatchAnyVariant(const SearchPattern& pattern, const Record& record, Int16& searchSymmetry,
                      Int16& lastMove) {
  return AllVariants(pattern, record, searchSymmetry, lastMove);
}

Int16 MatchAnyVariant(const SearchPattern& pattern, const RecordOpening& opening,
                      Int16& searchSymmetry, Int16& lastMove) {
  return AllVariants(pattern, opening, searchSymmetry, lastMove);
}

}  // namespace velmora
