/*
 * Checks how a search pattern, numbered from entry 1, becomes its eight board symmetries and how
 * it is written as text and parsed back, two letters an entry with TT for a wildcard.
 */
#include <gtest/gtest.h>

#include <string>

#include "search/pattern.h"

namespace velmora {
namespace {

TEST(Pattern, VariantsMirrorAroundLineTenAndKeepTheWildcard) {
  SearchPattern p;
  SetPatternEntry(p, 1, 3, 5);
  SetPatternEntry(p, 2, WildcardX, WildcardY);
  p.PatternEntryCount = 2;
  BuildPatternVariants(p);
  // Eight x,y pairs: each coordinate v mirrors to 20 - v, so 3,5 gives 3,15, 17,5 and 17,15; the
  // last four pairs are the first four with x and y swapped.
  const Int16 expected[16] = {3, 5, 3, 15, 17, 5, 17, 15, 5, 3, 15, 3, 5, 17, 15, 17};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(p.PatternVariants[1][static_cast<std::size_t>(c)], expected[c]) << c;
  // The wildcard must stay 1,0 in every variant; mirrored like a point it would turn into 19 or 20
  // and no longer be recognised.
  for (int c = 0; c < 16; ++c)
    EXPECT_EQ(p.PatternVariants[2][static_cast<std::size_t>(c)], c % 2 == 0 ? 1 : 0) << c;
}

TEST(Pattern, TextHoldsTheSearchedEntriesOnly) {
  SearchPattern p;
  SetPatternEntry(p, 1, 16, 4);
  SetPatternEntry(p, 2, 17, 3);
  SetPatternEntry(p, 3, WildcardX, WildcardY);
  SetPatternEntry(p, 4, 17, 4);
  p.PatternEntryCount = 4;
  p.PatternLength = 4;
  EXPECT_EQ(FormatPatternText(p), "pdqcTTqd");
  p.PatternLength = 2;  // wildcards added after the last click are not searched yet
  EXPECT_EQ(FormatPatternText(p), "pdqc");
}

TEST(Pattern, TextReadsBackIntoTheSameEntries) {
  // The last text has exactly 20 entries, the most the parser accepts.
  for (const char* text : {"pd", "pdqcTTqd", "aassTTTTas", "aabbccddeeffgghhiijjkkllmmnnooppqqrrssaa"}) {
    SearchPattern p;
    ASSERT_EQ(ParsePatternText(text, p), "") << text;
    EXPECT_EQ(p.PatternEntryCount, std::string(text).size() / 2);
    EXPECT_EQ(p.PatternLength, p.PatternEntryCount);
    EXPECT_EQ(FormatPatternText(p), text);
  }
}

TEST(Pattern, MalformedTextSaysWhatIsWrong) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"", "empty"},
      {"pdq", "odd number"},
      {"TTpd", "first entry must be a stone"},
      {"pdtt", "entry 2 \"tt\""},
      {"pdPD", "entry 2 \"PD\""},
      {"pdTt", "a wildcard is TT"},
      {"pd q", "entry 2 \"\\x20q\""},
      {"pd\xe9\xaa", "entry 2 \"\\xe9\\xaa\""},
      {"aabbccddeeffgghhiijjkkllmmnnooppqqrrssaabb", "21 entries; at most 20"},
  };
  for (const auto& c : cases) {
    SearchPattern p;
    // A stone at 4,4 is set beforehand because texts such as "pdtt" fail only after a valid first
    // entry, so a half-written pattern would show.
    SetPatternEntry(p, 1, 4, 4);
    p.PatternEntryCount = p.PatternLength = 1;
    const std::string error = ParsePatternText(c.text, p);
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(FormatPatternText(p), "dd") << "a refused text leaves the pattern alone";
  }
}

}  // namespace
}  // namespace velmora
