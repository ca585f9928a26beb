/*
 * Checks how the encoding of a record's text is found and how its bytes are then read. A declared
 * name is mapped to a kind, and the kind tells which bytes open a two-byte character. Where an SGF
 * text declares no name that is known, a strict UTF-8 check decides between UTF-8 and Shift_JIS.
 * The tests are tables of cases, with most of the byte values placed at the edges of the valid
 * ranges.
 */
#include <gtest/gtest.h>

#include "records/charset.h"

namespace velmora {
namespace {

// Names match whatever their case. EUC-JP counts as SingleByte here, unlike EUC-KR. A name that is
// cut short, such as "ISO-8859" without its part number, is unknown.
TEST(CharsetNames, KnownNamesGiveTheirKind) {
  struct Case {
    const char* name;
    CharsetKind kind;
  };
  const Case cases[] = {
      {"UTF-8", CharsetKind::Utf8},           {"utf8", CharsetKind::Utf8},
      {"Shift_JIS", CharsetKind::ShiftJis},   {"SJIS", CharsetKind::ShiftJis},
      {"cp932", CharsetKind::ShiftJis},       {"Windows-31J", CharsetKind::ShiftJis},
      {"GB2312", CharsetKind::DoubleByte},    {"gbk", CharsetKind::DoubleByte},
      {"GB18030", CharsetKind::DoubleByte},   {"CP936", CharsetKind::DoubleByte},
      {"Big5", CharsetKind::DoubleByte},      {"CP950", CharsetKind::DoubleByte},
      {"EUC-KR", CharsetKind::DoubleByte},    {"UHC", CharsetKind::DoubleByte},
      {"CP949", CharsetKind::DoubleByte},     {"EUC-JP", CharsetKind::SingleByte},
      {"ISO-8859-1", CharsetKind::SingleByte}, {"iso-8859-15", CharsetKind::SingleByte},
      {"US-ASCII", CharsetKind::SingleByte},  {"windows-1252", CharsetKind::SingleByte},
  };
  for (const Case& c : cases) {
    // Preset to a value that most rows do not expect, so a call that returned true without setting
    // kind would be noticed.
    CharsetKind kind = CharsetKind::Utf8;
    EXPECT_TRUE(CharsetKindFromName(c.name, kind)) << c.name;
    EXPECT_EQ(kind, c.kind) << c.name;
  }
  for (const char* unknown : {"", "UTF", "klingon", "ISO-8859", "UTF-16"}) {
    CharsetKind kind;
    EXPECT_FALSE(CharsetKindFromName(unknown, kind)) << unknown;
  }
}

// Shift_JIS leads are 0x81 to 0x9F and 0xE0 to 0xFC; the gap between them holds the half-width
// katakana, which are single bytes. The DoubleByte kind takes 0x81 to 0xFE without a gap. The rows
// are the values on both sides of each edge.
TEST(CharsetLeadBytes, FollowTheRangesOfEachKind) {
  RecordCharset sjis{CharsetKind::ShiftJis, ""};
  RecordCharset dbcs{CharsetKind::DoubleByte, ""};
  RecordCharset utf8{CharsetKind::Utf8, ""};
  RecordCharset single{CharsetKind::SingleByte, ""};
  struct Case {
    unsigned char b;
    bool sjis, dbcs;
  };
  const Case cases[] = {{0x5C, false, false}, {0x80, false, false}, {0x81, true, true},
                        {0x9F, true, true},   {0xA0, false, true},  {0xDF, false, true},
                        {0xE0, true, true},   {0xFC, true, true},   {0xFD, false, true},
                        {0xFE, false, true},  {0xFF, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(sjis.IsLeadByte(c.b), c.sjis) << int(c.b);
    EXPECT_EQ(dbcs.IsLeadByte(c.b), c.dbcs) << int(c.b);
    EXPECT_FALSE(utf8.IsLeadByte(c.b));
    EXPECT_FALSE(single.IsLeadByte(c.b));
  }
}

// The short texts are the first and last characters of their lengths, such as C2 80 for two bytes
// and F4 8F BF BF for the last code point, U+10FFFF. ED 9F BF is the last one before the
// surrogates.
TEST(Utf8Validation, AcceptsWellFormedAndRefusesTheRest) {
  const char* good[] = {"", "plain ascii text over eight bytes", "\xE5\x8D\x81",
                        "\xC2\x80", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xED\x9F\xBF",
                        "abcdefgh\xE3\x81\x82xyz"};
  for (const char* s : good) EXPECT_TRUE(IsValidUtf8(s)) << s;
  // Overlong forms, a surrogate, values above U+10FFFF, stray bytes and characters cut short. One
  // broken character comes after ten plain letters, so a check that skips quickly over ASCII has
  // to find it as well.
  const char* bad[] = {"\x80",             "\xC0\xAF",         "\xC1\xBF",
                       "\xE0\x80\xAF",     "\xED\xA0\x80",     "\xF4\x90\x80\x80",
                       "\xF5\x80\x80\x80", "\xE8\x80",         "abcdefghij\xE8\x80]",
                       "\x83\x5C",         "\xFF",             "\xC2"};
  for (const char* s : bad) EXPECT_FALSE(IsValidUtf8(s)) << s;
}

// A known name in the first CA[ settles the kind even when the bytes disagree. Otherwise valid
// UTF-8 means Utf8, and anything else ShiftJis.
TEST(SgfCharsetChoice, FirstCaValueThenUtf8ThenShiftJis) {
  struct Case {
    std::string bytes;
    CharsetKind kind;
    std::string declared;
  };
  // In the first row the second byte of the GBK character is 0x5D, the same as a closing bracket.
  // The search for CA[ does not parse the record, so it also finds one inside a comment.
  const Case cases[] = {
      {"(;CA[GBK]PB[\x81\x5D])", CharsetKind::DoubleByte, "GBK"},
      {"(;CA[ Big5 ]C[x])", CharsetKind::DoubleByte, "Big5"},  // blanks are dropped
      {"(;CA[UTF-8]PB[\xE8\x80])", CharsetKind::Utf8, "UTF-8"},  // declared wins over bytes
      {"(;CA[Shift_JIS]C[CA[GBK]])", CharsetKind::ShiftJis, "Shift_JIS"},  // only the first
      {"(;C[x CA[EUC-KR] y])", CharsetKind::DoubleByte, "EUC-KR"},  // a plain scan
      {"(;PB[\xE5\x8D\x81])", CharsetKind::Utf8, ""},
      {"(;PB[\x83\x5C])", CharsetKind::ShiftJis, ""},
      {"(;CA[klingon]PB[\xE5\x8D\x81])", CharsetKind::Utf8, ""},  // unknown name: the bytes decide
      {"(;CA[klingon]PB[\x83\x5C])", CharsetKind::ShiftJis, ""},
      {"(;CA[GBK", CharsetKind::Utf8, ""},  // no end of the value
      {"(;CA[]PB[a])", CharsetKind::Utf8, ""},
  };
  for (const Case& c : cases) {
    const RecordCharset got = DetectSgfCharset(c.bytes);
    EXPECT_EQ(got.Kind, c.kind) << c.bytes;
    // The name is kept just when it was known: "klingon" leaves it empty, as a missing CA does.
    EXPECT_EQ(got.DeclaredName, c.declared) << c.bytes;
  }
}

}  // namespace
}  // namespace velmora
