#include <gtest/gtest.h>

#include <string>

#include "records/message_text.h"

namespace velmora {
namespace {

TEST(EscapedForMessage, WritesOutControlsAndBrokenBytesAndKeepsTheRest) {
  struct Case {
    std::string name;
    std::string shown;
  };
  const Case cases[] = {
      {"/k/2017.01.20 骊龙 vs clover77 (50337236).SGF", "/k/2017.01.20 骊龙 vs clover77 (50337236).SGF"},
      {"/k/x [W]\\y.sgf", "/k/x [W]\\y.sgf"},  // a backslash is an ordinary character
      {"a\nb.sgf", "a\\nb.sgf"},
      {"a\r\nb", "a\\r\\nb"},
      {"tab\there", "tab\\there"},
      {"\x1b[2J\x1b]0;title\x07.sgf", "\\x1b[2J\\x1b]0;title\\x07.sgf"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7f", "del\\x7f"},
      {"c1 \xc2\x9b" "31m", "c1 \\u009b31m"},              // CSI as a UTF-8 character
      {"sep\xe2\x80\xa8par\xe2\x80\xa9", "sep\\u2028par\\u2029"},
      {"sjis \x8a\xfb.sgf", "sjis \\x8a\\xfb.sgf"},        // not UTF-8: the bytes, written out
      {"lone \x9b", "lone \\x9b"},                         // a C1 byte of an 8-bit terminal
      {"cut \xe8\x80", "cut \\xe8\\x80"},                  // a character cut short
      {"overlong \xc0\xaf \xed\xa0\x80", "overlong \\xc0\\xaf \\xed\\xa0\\x80"},
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},            // four bytes, valid
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapedForMessage(c.name), c.shown) << c.shown;
}

}  // namespace
}  // namespace velmora
