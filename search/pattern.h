// The search pattern: up to 20 entries in the order of play, each a stone point or the
// wildcard (1, 0) that stands for one reply played elsewhere, with the eight variants of every
// entry that the matcher compares against a record.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/board.h"

namespace velmora {

inline constexpr int MaxPatternEntries = 20;
inline constexpr Int16 WildcardX = 1;  // the wildcard is stored as (1, 0), like a pass
inline constexpr Int16 WildcardY = 0;

// Row j (1..20) belongs to entry j; columns 2t and 2t + 1 hold the column and the row of
// variant t (0..7). Row 0 is not used.
using PatternVariantTable = std::array<std::array<Int16, 16>, MaxPatternEntries + 1>;

struct SearchPattern {
  PatternVariantTable PatternVariants{};  // variant 0 is the entry as entered
  Int16 PatternEntryCount = 0;  // entries entered, wildcards included, 0..20
  Int16 PatternLength = 0;      // entries a match must satisfy (<= PatternEntryCount)
  // The entries are the record's first moves: entry k is record move k, a wildcard any move
  // (a pass too). Otherwise they may lie anywhere in the opening (see matcher.h).
  bool FromStart = false;
};

// Sets variant 0 of entry j (1..20).
void SetPatternEntry(SearchPattern& pattern, int j, Int16 x, Int16 y);
bool IsWildcardEntry(const SearchPattern& pattern, int j);

// Builds variants 1..7 of entries 1..PatternEntryCount from variant 0: T_k on 19 lines, so
// line c is mirrored to 20 - c whatever the size of the records searched; the wildcard stays
// (1, 0). Run at every start and resumption of a search run.
void BuildPatternVariants(SearchPattern& pattern);

// The text form of entries 1..PatternLength: two letters per stone, column first ("a" is
// line 1), "TT" per wildcard, no separators. Entries (16, 4), (17, 3), wildcard, (17, 4) give
// "pdqcTTqd".
std::string FormatPatternText(const SearchPattern& pattern);

// Reads a pattern text as FormatPatternText writes it: two letters "a".."s" per stone, "TT" per
// wildcard, 1 to 20 entries, the first a stone. On success sets the entries (variant 0),
// PatternEntryCount and PatternLength to the whole text and returns an empty string; otherwise
// returns what is wrong and leaves the pattern alone.
std::string ParsePatternText(std::string_view text, SearchPattern& pattern);

}  // namespace velmora
