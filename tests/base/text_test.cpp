// Lines of text and decimal numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"

namespace velmora {
namespace {

TEST(Lines, EndAtCrLfCrOrLfAndALastLineNeedsNoBreak) {
  using L = std::vector<std::string_view>;
  const auto Lines = SplitLines;
  EXPECT_EQ(Lines(""), L{});
  EXPECT_EQ(Lines("a"), L{"a"});
  EXPECT_EQ(Lines("a\r\n"), L{"a"});  // nothing follows the last line break
  EXPECT_EQ(Lines("a\r\nb\rc\nd"), (L{"a", "b", "c", "d"}));
  EXPECT_EQ(Lines("\r\n\r\n"), (L{"", ""}));
  EXPECT_EQ(Lines("a\n\rb"), (L{"a", "", "b"}));  // LF CR is two line breaks
  EXPECT_EQ(Lines("a\r\r\n"), (L{"a", ""}));
}

TEST(ParseInt16, AcceptsLeadingBlanksAndASignOnly) {
  std::int16_t v = 0;
  EXPECT_TRUE(ParseInt16("19", v));
  EXPECT_EQ(v, 19);
  EXPECT_TRUE(ParseInt16(" 9", v));
  EXPECT_EQ(v, 9);
  EXPECT_TRUE(ParseInt16("-21", v));
  EXPECT_EQ(v, -21);
  EXPECT_TRUE(ParseInt16("+4", v));
  EXPECT_EQ(v, 4);
  for (const char* bad : {"", " ", "19 ", "1x", "x1", "40000", "1.5", "--1", "+-5", "+"})
    EXPECT_FALSE(ParseInt16(bad, v)) << '"' << bad << '"';
}

}  // namespace
}  // namespace velmora
