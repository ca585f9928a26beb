#include "records/charset.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/records/record_support.h"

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

TEST(CharsetLeadBytes, FollowTheRangesOfEachKind) {
  const auto of = [](CharsetKind kind) {
    RecordCharset charset;
    charset.Kind = kind;
    return charset;
  };
  const RecordCharset sjis = of(CharsetKind::ShiftJis);
  const RecordCharset dbcs = of(CharsetKind::DoubleByte);
  const RecordCharset utf8 = of(CharsetKind::Utf8);
  const RecordCharset single = of(CharsetKind::SingleByte);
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

TEST(Utf8Validation, AcceptsWellFormedAndRefusesTheRest) {
  const char* good[] = {"", "plain ascii text over eight bytes", "\xE5\x8D\x81",
                        "\xC2\x80", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xED\x9F\xBF",
                        "abcdefgh\xE3\x81\x82xyz"};
  for (const char* s : good) EXPECT_TRUE(IsValidUtf8(s)) << s;
  const char* bad[] = {"\x80",
                       "\xC0\xAF",
                       "\xC1\xBF",
                       "\xE0\x80\xAF",
                       "\xED\xA0\x80",
                       "\xF4\x90\x80\x80",
                       "\xF5\x80\x80\x80",
                       "\xE8\x80",
                       "abcdefghij\xE8\x80]",
                       "\x83\x5C",
                       "\xFF",
                       "\xC2",
                       "\xE5\xC3\x41",
                       "\xE5\x8D\xC1",
                       "\xE5\x0D\x81",
                       "\xE5\x8D\x81\xE8\x80",
                       "\xED\xA0\x80\xE5\x8D\x81"};
  for (const char* s : bad) EXPECT_FALSE(IsValidUtf8(s)) << s;
  // Plain bytes are passed in blocks: a character or a fault anywhere in and around them, and
  // a text that ends at a block's end, count the same.
  for (std::size_t length = 0; length <= 140; ++length) {
    const std::string plain(length, 'a');
    EXPECT_TRUE(IsValidUtf8(plain)) << length;
    for (std::size_t at = 0; at <= length; ++at) {
      std::string with = plain;
      with.insert(at, "\xE5\x8D\x81");
      EXPECT_TRUE(IsValidUtf8(with)) << length << " " << at;
      with = plain;
      with.insert(at, "\xE5\x8D");
      EXPECT_FALSE(IsValidUtf8(with)) << length << " " << at;
      with = plain;
      with.insert(at, "\x80");
      EXPECT_FALSE(IsValidUtf8(with)) << length << " " << at;
    }
  }
}

// UTF-8 as its definition reads: a lead byte, its continuation bytes, and a code point that
// takes that many bytes, no surrogate, at most U+10FFFF.
bool DefinitionUtf8(std::string_view s) {
  struct Form {
    unsigned char mask, lead;  // the lead byte's form
    std::size_t more;          // continuation bytes
    std::uint32_t least;       // the least code point written so
  };
  constexpr Form Forms[] = {
      {0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const Form* form = nullptr;
    for (const Form& f : Forms) {
      if ((lead & f.mask) == f.lead) form = &f;
    }
    if (form == nullptr || i + form->more >= s.size()) return false;
    std::uint32_t cp = lead & static_cast<unsigned char>(~form->mask);
    for (std::size_t k = 1; k <= form->more; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < form->least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += form->more + 1;
  }
  return true;
}

TEST(Utf8Validation, AgreesWithTheDefinitionOnEveryLeadAndSecondByte) {
  const unsigned char thirds[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
  for (const std::size_t plain : {0, 5, 13}) {
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
      for (int second = 0; second <= 0xFF; ++second) {
        for (const unsigned char third : thirds) {
          for (const unsigned char fourth : {0x80, 0x41}) {
            std::string s(plain, 'a');
            s += static_cast<char>(lead);
            s += static_cast<char>(second);
            s += static_cast<char>(third);
            s += static_cast<char>(fourth);
            ASSERT_EQ(IsValidUtf8(s), DefinitionUtf8(s))
                << plain << " " << lead << " " << second << " " << int(third) << " " << int(fourth);
            // The same, cut after its second byte.
            const std::string cut = s.substr(0, plain + 2);
            ASSERT_EQ(IsValidUtf8(cut), DefinitionUtf8(cut))
                << plain << " " << lead << " " << second;
          }
        }
      }
    }
  }
}

TEST(SgfCharsetChoice, CaWhenTheBytesAreInItThenTheMarkThenUtf8ThenTheBytes) {
  using Mark = ByteOrderMark;
  struct Case {
    std::string bytes;
    Mark mark;
    CharsetKind kind;
    std::string declared;
    std::string detected;
    bool certain;
  };
  const Case cases[] = {
      {"(;CA[GBK]PB[\x81\x5D])", Mark::None, CharsetKind::DoubleByte, "GBK", "GBK", true},
      {"(;CA[ Big5 ]C[x])", Mark::None, CharsetKind::DoubleByte, "Big5", "Big5",
       true},  // blanks go
      // A character cut by the end of its value does not belie the name.
      {"(;CA[UTF-8]PB[\xE8\x80])", Mark::None, CharsetKind::Utf8, "UTF-8", "UTF-8", true},
      {"(;CA[Shift_JIS]C[CA[GBK]])", Mark::None, CharsetKind::ShiftJis, "Shift_JIS", "Shift_JIS",
       true},  // only the first
      {"(;C[x CA[EUC-KR] y])", Mark::None, CharsetKind::DoubleByte, "EUC-KR", "EUC-KR",
       true},  // no CA property: the first "CA[" of the game trees
      // The CA property counts, not a "CA[" in a comment before it or before the first "(".
      {"(;C[x CA[EUC-KR] y]CA[UTF-8]PB[\xE6\x9C\xAC])", Mark::None, CharsetKind::Utf8, "UTF-8",
       "UTF-8", true},
      {"CA[Big5] (;PB[\xE6\x9C\xAC])", Mark::None, CharsetKind::Utf8, "", "UTF-8", true},
      // GBK's characters under the name GB2312, and CP932's rows for the user's own characters
      // under Shift_JIS: the name is taken for its family.
      {"(;CA[GB2312]PB[\x81\x40])", Mark::None, CharsetKind::DoubleByte, "GB2312", "GB2312", true},
      {"(;CA[Shift_JIS]PB[\xF0\x40])", Mark::None, CharsetKind::ShiftJis, "Shift_JIS", "Shift_JIS",
       true},
      {"(;CA[EUC-JP]PB[\xA4\xA2])", Mark::None, CharsetKind::SingleByte, "EUC-JP", "EUC-JP", true},
      // Names the bytes belie: the bytes decide.
      {"(;CA[UTF-8]PB[\x83\x5C\x8F\x5C])", Mark::None, CharsetKind::ShiftJis, "", "Shift_JIS",
       false},
      {"(;CA[UTF-8]PB[\xE8\x80x])", Mark::None, CharsetKind::ShiftJis, "", "Shift_JIS", false},
      {"(;CA[US-ASCII]PB[\xE5\x8D\x81])", Mark::None, CharsetKind::Utf8, "", "UTF-8", true},
      {"(;CA[EUC-JP]PB[\x83\x5C])", Mark::None, CharsetKind::ShiftJis, "", "Shift_JIS", false},
      // Names of charsets of two-byte characters are taken as given, here even where 0xE0 takes
      // the "]" that seems to end the name.
      {"(;CA[Shift_JIS]PB[\xBF\xC2\xBD\xE0];B[pd])", Mark::None, CharsetKind::ShiftJis, "Shift_JIS",
       "Shift_JIS", true},
      {"(;PB[\xE5\x8D\x81])", Mark::None, CharsetKind::Utf8, "", "UTF-8", true},
      {"(;PB[\x83\x5C])", Mark::None, CharsetKind::ShiftJis, "", "Shift_JIS", false},
      {"(;CA[klingon]PB[\xE5\x8D\x81])", Mark::None, CharsetKind::Utf8, "", "UTF-8",
       true},  // unknown name: the bytes decide
      {"(;CA[klingon]PB[\x83\x5C])", Mark::None, CharsetKind::ShiftJis, "", "Shift_JIS", false},
      {"(;CA[GBK", Mark::None, CharsetKind::Utf8, "", "UTF-8", false},      // no end of the value
      {"(;CA[]PB[a])", Mark::None, CharsetKind::Utf8, "", "UTF-8", false},  // ASCII: no telling
      // A UTF-8 mark decides when there is no CA to take; UTF-16 was decoded into UTF-8.
      {"(;PB[a])", Mark::Utf8, CharsetKind::Utf8, "", "UTF-8", true},
      {"(;PB[\xE8\x80])", Mark::Utf8, CharsetKind::Utf8, "", "UTF-8", true},
      // A mark before bytes that are not UTF-8 says nothing: the bytes decide.
      {"(;PB[\x83\x5C])", Mark::Utf8, CharsetKind::ShiftJis, "", "Shift_JIS", false},
      {"(;CA[Shift_JIS]PB[\x83\x5C])", Mark::Utf8, CharsetKind::ShiftJis, "Shift_JIS", "Shift_JIS",
       true},
      {"(;CA[Shift_JIS]PB[\xE5\x8D\x81])", Mark::Utf16, CharsetKind::Utf8, "", "UTF-8", true},
  };
  for (const Case& c : cases) {
    const RecordCharset got = DetectSgfCharset(c.bytes, c.mark);
    EXPECT_EQ(got.Kind, c.kind) << c.bytes;
    EXPECT_EQ(got.DeclaredName, c.declared) << c.bytes;
    EXPECT_EQ(got.DetectedName, c.detected) << c.bytes;
    EXPECT_EQ(got.Certain, c.certain) << c.bytes;
    EXPECT_EQ(got.FromUtf16, c.mark == Mark::Utf16) << c.bytes;
  }
}

// Bytes that are not UTF-8 and name no charset: the detector's answer when the bytes are valid
// in it, otherwise a guess, never declared.
TEST(SgfCharsetChoice, EastAsianBytesWithoutCa) {
  struct Case {
    std::string name;
    std::string bytes;
    CharsetKind kind;
    std::string detected;
    bool certain;
  };
  const std::string& jp = testing::ShiftJisGameInfo;
  const std::string& cn = testing::GbGameInfo;
  const std::string kr =  // 이세돌, 박정환, 흑 불계승
      "PB[\xC0\xCC\xBC\xBC\xB5\xB9]PW[\xB9\xDA\xC1\xA4\xC8\xAF]RE[\xC8\xE6 "
      "\xBA\xD2\xB0\xE8\xBD\xC2]";
  const Case cases[] = {
      {"Shift-JIS", "(;" + jp + ";B[pd])", CharsetKind::ShiftJis, "Shift_JIS", true},
      {"GBK", "(;" + cn + ";B[pd])", CharsetKind::DoubleByte, "GBK", true},
      {"GB18030 with a four-byte character",
       "(;" + cn + "C[\x95\x34\xB2\x35];B[pd])",  // 𠮷
       CharsetKind::DoubleByte, "GB18030", true},
      {"EUC-KR", "(;" + kr + ";B[pd])", CharsetKind::DoubleByte, "EUC-KR", true},
      {"UHC beyond EUC-KR", "(;" + kr + "C[\x8C\x63];B[pd])", CharsetKind::DoubleByte, "CP949",
       true},  // 똠
      // Too little text for the detector: Shift-JIS when the bytes can be Shift-JIS, half-width
      // katakana too, else the first charset they can be.
      {"short Shift-JIS", "(;PB[\x8D\x95\x82\xB3\x82\xF1];B[pd])", CharsetKind::ShiftJis,
       "Shift_JIS", false},  // 黒さん
      {"half-width katakana", "(;PB[\xB8\xDB];B[pd])", CharsetKind::ShiftJis, "Shift_JIS", false},
      {"a second byte 0xE0 before the closing bracket",
       "(;PW[\xB9\xC5\xC1\xA6]PB[\xBF\xC2\xBD\xE0]\n;B[pd];W[dp])", CharsetKind::DoubleByte, "GBK",
       false},
      {"0xFD..0xFE, no Shift-JIS", "(;PB[\xB0\xFD\xB0\xFE])", CharsetKind::DoubleByte, "GBK",
       false},
      {"no charset fits", "(;PB[\x80];B[pd])", CharsetKind::ShiftJis, "Shift_JIS", false},
  };
  for (const Case& c : cases) {
    const RecordCharset got = DetectSgfCharset(c.bytes);
    EXPECT_EQ(got.Kind, c.kind) << c.name;
    EXPECT_EQ(got.DeclaredName, "") << c.name;
    EXPECT_EQ(got.DetectedName, c.detected) << c.name;
    EXPECT_EQ(got.Certain, c.certain) << c.name;
  }
}

TEST(LineRecordCharset, Utf8ThenTheBytes) {
  const std::string tail = "\r\nINT 19 0\r\nMOV\r\n -\r\n";
  struct Case {
    std::string bytes;
    ByteOrderMark mark;
    CharsetKind kind;
    std::string detected;
    bool certain;
  };
  const Case cases[] = {
      {"plain" + tail, ByteOrderMark::None, CharsetKind::Utf8, "UTF-8", false},
      {"\xE8\xAA\xAC\xE6\x98\x8E" + tail, ByteOrderMark::None, CharsetKind::Utf8, "UTF-8", true},
      {"\x90\xE0\x96\xBE" + tail, ByteOrderMark::None, CharsetKind::ShiftJis, "Shift_JIS", false},
      {"plain" + tail, ByteOrderMark::Utf8, CharsetKind::Utf8, "UTF-8", true},
      {"\x90\xE0\x96\xBE" + tail, ByteOrderMark::Utf8, CharsetKind::ShiftJis, "Shift_JIS", false},
      {"\xB0\xFD" + tail, ByteOrderMark::None, CharsetKind::DoubleByte, "GBK", false},
  };
  for (const Case& c : cases) {
    const RecordCharset got = DetectLineRecordCharset(c.bytes, c.mark);
    EXPECT_EQ(got.Kind, c.kind) << c.bytes;
    EXPECT_EQ(got.DetectedName, c.detected) << c.bytes;
    EXPECT_EQ(got.Certain, c.certain) << c.bytes;
  }
}

TEST(RecordBytesDecoding, MarksGoAndUtf16BecomesUtf8) {
  struct Case {
    std::string name;
    std::string bytes;
    ByteOrderMark mark;
    bool malformed;
    std::string read;  // what the readers read
  };
  const Case cases[] = {
      {"no mark", "(;B[pd])", ByteOrderMark::None, false, "(;B[pd])"},
      {"UTF-8 mark", "\xEF\xBB\xBF(;B[pd])", ByteOrderMark::Utf8, false, "(;B[pd])"},
      {"a mark cut short", "\xEF\xBB(;", ByteOrderMark::None, false, "\xEF\xBB(;"},
      // (;C[十𠮷]) with U+5341 and U+20BB7, a surrogate pair.
      {"UTF-16LE", std::string("\xFF\xFE(\0;\0C\0[\0\x41\x53\x42\xD8\xB7\xDF]\0)\0", 20),
       ByteOrderMark::Utf16, false, "(;C[\xE5\x8D\x81\xF0\xA0\xAE\xB7])"},
      {"UTF-16BE", std::string("\xFE\xFF\0(\0;\0C\0[\x53\x41\xD8\x42\xDF\xB7\0]\0)", 20),
       ByteOrderMark::Utf16, false, "(;C[\xE5\x8D\x81\xF0\xA0\xAE\xB7])"},
      {"UTF-16 mark only", "\xFF\xFE", ByteOrderMark::Utf16, false, ""},
      {"odd byte count", std::string("\xFF\xFE(\0;", 5), ByteOrderMark::Utf16, true, ""},
      {"lone high surrogate", std::string("\xFF\xFE\x42\xD8(\0", 6), ByteOrderMark::Utf16, true,
       ""},
      {"high surrogate at the end", std::string("\xFF\xFE(\0\x42\xD8", 6), ByteOrderMark::Utf16,
       true, ""},
      {"lone low surrogate", std::string("\xFE\xFF\xDF\xB7\0(", 6), ByteOrderMark::Utf16, true, ""},
  };
  for (const Case& c : cases) {
    std::string storage;
    const RecordBytes got = DecodedRecordBytes(c.bytes, storage);
    EXPECT_EQ(got.Mark, c.mark) << c.name;
    EXPECT_EQ(got.Malformed, c.malformed) << c.name;
    EXPECT_EQ(got.Bytes, c.read) << c.name;
  }
  // Without a mark to decode, the readers read the bytes themselves, nothing copied.
  const std::string plain = "(;B[pd])";
  std::string storage;
  EXPECT_EQ(DecodedRecordBytes(plain, storage).Bytes.data(), plain.data());
  EXPECT_TRUE(storage.empty());
}

TEST(DisplayCharsetName, TheWidestOfEachFamily) {
  const std::pair<std::string, std::string> cases[] = {
      {"GB2312", "GB18030"},
      {"gbk", "GB18030"},
      {"CP936", "GB18030"},
      {"GB18030", "GB18030"},
      {"EUC-KR", "windows-949"},
      {"UHC", "windows-949"},
      {"Shift_JIS", "windows-31j"},
      {"sjis", "windows-31j"},
      {"Big5", "Big5"},
      {"CP950", "Big5"},
      {"Big5-HKSCS", "Big5-HKSCS"},
      {"utf8", "UTF-8"},
      {"ISO-8859-1", "ISO-8859-1"},
      {"EUC-JP", "EUC-JP"},
      {"klingon", "klingon"},
  };
  for (const auto& [name, display] : cases) EXPECT_EQ(DisplayCharsetName(name), display) << name;
}

}  // namespace
}  // namespace velmora
