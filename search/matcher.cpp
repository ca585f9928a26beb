#include "search/matcher.h"

#include <algorithm>

namespace velmora {

Int16 Kensaku1(const SearchPattern& pattern, const SearchRecord& record, Int16 searchSymmetry,
               Int16& lastMove) {
  const int n = std::clamp<int>(record.SearchMoveCount, 0, MaxMoves);
  if (n == 0) return 0;
  const std::size_t tx = static_cast<std::size_t>(2 * (searchSymmetry & 7));
  const std::size_t ty = tx + 1;
  const auto& variants = pattern.PatternVariants;
  const auto& mx = record.SearchMoveX;
  const auto& my = record.SearchMoveY;

  // The anchor: the first occurrence only, compared exactly.
  const Int16 ax = variants[1][tx];
  const Int16 ay = variants[1][ty];
  const int limit = std::min(n, AnchorLimit);
  int anchor = 0;
  for (int i = 1; i < limit; ++i) {
    if (mx[static_cast<std::size_t>(i)] == ax && my[static_cast<std::size_t>(i)] == ay) {
      anchor = i;
      break;
    }
  }
  if (anchor == 0) return 0;

  // Later moves: the earliest of prev + 1, + 3, + 5 that is a move of the record; no going back.
  const int length = std::min<int>(pattern.PatternLength, MaxPatternEntries);
  int prev = anchor;
  for (int j = 2; j <= length; ++j) {
    const Int16 px = variants[static_cast<std::size_t>(j)][tx];
    const Int16 py = variants[static_cast<std::size_t>(j)][ty];
    const bool wildcard = px == WildcardX && py == WildcardY;
    int found = 0;
    for (int step = 1; step <= MatchWindow && prev + step <= n; step += 2) {
      const auto k = static_cast<std::size_t>(prev + step);
      if (wildcard || (mx[k] == px && my[k] == py)) {
        found = prev + step;
        break;
      }
    }
    if (found == 0) return 0;
    prev = found;
  }
  lastMove = static_cast<Int16>(prev);
  return static_cast<Int16>(anchor);
}

Int16 Kensaku3(const SearchPattern& pattern, const SearchRecord& record, Int16& searchSymmetry,
               Int16& lastMove) {
  for (Int16 t = 0; t < 8; ++t) {
    searchSymmetry = t;
    const Int16 first = Kensaku1(pattern, record, t, lastMove);
    if (first != 0) return first;
  }
  return 0;
}

}  // namespace velmora
