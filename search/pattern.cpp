/*
 * Turns pattern text, two letters an entry, into the rows of a SearchPattern and back, and derives
 * the variants of each row. Entries count from 1; a row holds the entry as given at 0 and 1 and
 * variant k at 2k and 2k + 1. ParsePatternText sets only the first pair, so BuildPatternVariants
 * must run after it before variants 1 to 7 are read.
 */
#include "search/pattern.h"

#include <algorithm>

#include "core/notation.h"
#include "core/symmetry.h"

namespace velmora {

void SetPatternEntry(SearchPattern& pattern, int j, Int16 x, Int16 y) {
  auto& row = pattern.PatternVariants[static_cast<std::size_t>(j)];
  row[0] = x;
  row[1] = y;
}

bool IsWildcardEntry(const SearchPattern& pattern, int j) {
  const auto& row = pattern.PatternVariants[static_cast<std::size_t>(j)];
  return row[0] == WildcardX && row[1] == WildcardY;
}

void BuildPatternVariants(SearchPattern& pattern) {
  const int count = std::min<int>(pattern.PatternEntryCount, MaxPatternEntries);
  for (int j = 1; j <= count; ++j) {
    auto& row = pattern.PatternVariants[static_cast<std::size_t>(j)];
    // The wildcard's pair is a marker and not a point, so it goes into every variant unchanged
    // instead of through PatternVariant.
    const bool wildcard = IsWildcardEntry(pattern, j);
    for (int k = 1; k < 8; ++k) {
      const BoardPoint v = wildcard ? BoardPoint{WildcardX, WildcardY}
                                    : PatternVariant(k, row[0], row[1]);
      // Variant 3, for example, lands at 6 and 7.
      row[static_cast<std::size_t>(2 * k)] = static_cast<Int16>(v.x);
      row[static_cast<std::size_t>(2 * k + 1)] = static_cast<Int16>(v.y);
    }
  }
}

std::string FormatPatternText(const SearchPattern& pattern) {
  std::string text;
  // Goes by PatternLength, while BuildPatternVariants goes by PatternEntryCount; ParsePatternText
  // sets both to the same number.
  const int length = std::min<int>(pattern.PatternLength, MaxPatternEntries);
  for (int j = 1; j <= length; ++j) {
    const auto& row = pattern.PatternVariants[static_cast<std::size_t>(j)];
    if (IsWildcardEntry(pattern, j)) {
      text += "TT";
    } else {
      const std::array<char, 2> pair = LettersOfPoint(row[0], row[1]);
      text.append(pair.data(), pair.size());
    }
  }
  return text;
}

namespace {

bool IsLineLetter(char c) { return c >= 'a' && c <= 's'; }

std::string Describe(std::string_view pair) {
  std::string text;
  for (char c : pair) {
    if (c >= 0x21 && c <= 0x7e) {
      text += c;
    } else {
      static const char* hex = "0123456789abcdef";
      // Where char is signed, a byte such as 0xe9 is negative and would index before the table; as
      // unsigned it gives \xe9.
      const auto b = static_cast<unsigned char>(c);
      text += "\\x";
      text += hex[b >> 4];
      text += hex[b & 15];
    }
  }
  return "\"" + text + "\"";
}

}  // namespace

// Returns the reason for a refusal, or an empty string on success.
std::string ParsePatternText(std::string_view text, SearchPattern& pattern) {
  if (text.empty()) return "the pattern is empty";
  if (text.size() % 2 != 0)
    return "the pattern has an odd number of letters: each entry is two letters";
  const std::size_t count = text.size() / 2;
  if (count > MaxPatternEntries)
    return "the pattern has " + std::to_string(count) + " entries; at most " +
           std::to_string(MaxPatternEntries) + " are allowed";
  // Filled apart from pattern, so that a refusal at a later entry leaves the caller's pattern as
  // it was.
  SearchPattern parsed;
  for (std::size_t j = 1; j <= count; ++j) {
    // In "ddTT", entry 2 starts at offset 2.
    const std::string_view pair = text.substr(2 * (j - 1), 2);
    const std::string where = "entry " + std::to_string(j) + " " + Describe(pair);
    if (pair == "TT") {
      if (j == 1) return where + ": the first entry must be a stone, not the wildcard TT";
      SetPatternEntry(parsed, static_cast<int>(j), WildcardX, WildcardY);
    } else if (IsLineLetter(pair[0]) && IsLineLetter(pair[1])) {
      const BoardPoint p = PointOfLetters(pair[0], pair[1]);
      SetPatternEntry(parsed, static_cast<int>(j), static_cast<Int16>(p.x),
                      static_cast<Int16>(p.y));
    } else {
      return where +
             ": a stone is two letters a to s (column, then row), a wildcard is TT";
    }
  }
  parsed.PatternEntryCount = static_cast<Int16>(count);
  parsed.PatternLength = static_cast<Int16>(count);
  // Replaces the whole pattern, so variants built for the former one do not survive.
  pattern = parsed;
  return {};
}

}  // namespace velmora
