// The IG1 and SGF outputs, the handicap check, and saving.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/notation.h"
#include "records/writer.h"
#include "tests/records/record_support.h"

namespace velmora {
namespace {

using testing::FileBytes;
using testing::MoveTexts;
using testing::ReadBytes;
using testing::TempDir;
using Lines = std::vector<std::string>;

// A record of count moves on size lines, every move at (x, y): D04 and dd for (4, 4).
Record RecordWithMoves(int size, int count, int x = 4, int y = 4) {
  Record g;
  g.BoardSize = static_cast<Int16>(size);
  g.MoveCount = static_cast<Int16>(count);
  for (int k = 1; k <= count; ++k) {
    g.MoveX[static_cast<std::size_t>(k)] = static_cast<Int16>(x);
    g.MoveY[static_cast<std::size_t>(k)] = static_cast<Int16>(y);
  }
  return g;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(Ig1Output, LinesOfNineteenCellsAndTheEndMark) {
  RecordViews views;
  views.InformationList.Add(InformationKind::FileName, "/r/a.sgf");  // not a header line
  views.InformationList.Add(InformationKind::PB, "x");
  const std::string head = "#COMMENT\r\n\r\nPB : x\r\nINT 19 0\r\nMOV\r\n";
  struct Case {
    int moves;
    std::string body;
  };
  const Case cases[] = {
      {0, " -\r\n"},
      {1, " D04 -\r\n"},
      {18, Repeat(" D04", 18) + " -\r\n"},
      {19, Repeat(" D04", 19) + "\r\n -\r\n"},
      {20, Repeat(" D04", 19) + "\r\n D04 -\r\n"},
      {38, Repeat(" D04", 19) + "\r\n" + Repeat(" D04", 19) + "\r\n -\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ig1Output(RecordWithMoves(19, c.moves), views), head + c.body) << c.moves;
  }
  Record handicap = RecordWithMoves(13, 0);
  handicap.HandicapCount = 3;
  EXPECT_EQ(Ig1Output(handicap, RecordViews{}), "#COMMENT\r\n\r\nINT 13 3\r\nMOV\r\n -\r\n");
}

// Read and written again unchanged, an IG1 record is the same file: its header is its own, not
// the information list (which adds the file name and repeats the header).
TEST(Ig1Output, AnIg1RecordComesBackLineForLine) {
  const std::string moves = " D04 Q16 A00 K10 C17 R03 D16 Q04 P17 D03 C16 Q03 R17 E17 R04 C04 D17 C05 Q17\r\n";
  const std::string files[] = {"one header line\r\nINT 19 0\r\nMOV\r\n D04 -\r\n",
                               "INT 13 2\r\nMOV\r\n -\r\n",
                               "#COMMENT\r\n\r\n説明\r\nINT 19 4\r\nMOV\r\n" + moves + " -\r\n"};
  for (const std::string& file : files) {
    auto r = ReadBytes(file, RecordForm::IG1, "/r/a.ig1");
    DecodeMoves(r.record);
    EXPECT_EQ(Ig1Output(r.record, r.views), file);
  }
}

// An IG1 header holds at most 99 lines, and none that begins with "INT": the writer keeps
// what it writes readable.
TEST(Ig1Output, TheHeaderStaysReadable) {
  RecordViews views;
  views.InformationList.Add(InformationKind::FileName, "INT.sgf");
  views.InformationList.Add(InformationKind::C, "first\nINTERESTING\nlast");
  for (int i = 0; i < 150; ++i) views.InformationList.Add(InformationKind::C, std::to_string(i));
  Record g = RecordWithMoves(19, 2, 16, 16);
  const std::string out = Ig1Output(g, views);
  const std::string start = "#COMMENT\r\n\r\nC : first\r\n INTERESTING\r\nlast\r\n";
  EXPECT_EQ(out.substr(0, start.size()), start);
  const auto back = ReadBytes(out, RecordForm::IG1);
  EXPECT_EQ(back.result.State, LoadResult::Status::Read);
  EXPECT_EQ(MoveTexts(back.record), (Lines{"Q16", "Q16"}));
  EXPECT_EQ(back.views.HeaderText.size(), 99u);
  EXPECT_EQ(back.views.HeaderText[98], "C : 93");  // five lines before "C : 0"
}

// A first header line that begins with the bytes of a byte-order mark (what follows a UTF-8
// mark in the file read) gets a space before it: the reader would take it for a mark.
TEST(Ig1Output, AFirstLineIsNoByteOrderMark) {
  for (const std::string mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
    auto r = ReadBytes("\xEF\xBB\xBF" + mark + "x\r\nINT 19 0\r\nMOV\r\n D04 Q16 -\r\n",
                       RecordForm::IG1);
    ASSERT_EQ(r.views.HeaderText, Lines{mark + "x"});
    DecodeMoves(r.record);
    const std::string out = Ig1Output(r.record, r.views);
    EXPECT_EQ(out.substr(0, mark.size() + 3), " " + mark + "x\r");
    const auto back = ReadBytes(out, RecordForm::IG1);
    EXPECT_EQ(back.result.State, LoadResult::Status::Read);
    EXPECT_EQ(MoveTexts(back.record), (Lines{"D04", "Q16"}));
  }
}

TEST(SgfOutput, TheLineLayout) {
  Record g = RecordWithMoves(9, 3, 3, 3);
  g.HandicapStones = "ccggc";  // a last single letter is no stone
  g.HandicapCount = 2;
  RecordViews views;
  views.GameInfo[PB] = "black";
  views.GameInfo[KM] = "6.5";
  views.InformationList.Add(InformationKind::C, "first");
  views.InformationList.Add(InformationKind::C, "");
  EXPECT_EQ(SgfOutput(g, views),
            "(;\r\nSZ[9]\r\nGN[]\r\nGC[]\r\nDT[]\r\nPC[]\r\nPB[black]\r\nBR[]\r\nPW[]\r\nWR[]\r\n"
            "KM[6.5]\r\nAB[cc][gg]\r\nC[first]\r\nC[]\r\n;W[cc];B[cc];W[cc])\r\n");
  const std::string tail = "KM[]\r\n";
  struct Case {
    int moves;
    std::string body;
  };
  const Case cases[] = {
      {0, ")\r\n"},
      {1, ";B[dd])\r\n"},
      {10, Repeat(";B[dd];W[dd]", 5) + "\r\n)\r\n"},
      {11, Repeat(";B[dd];W[dd]", 5) + "\r\n;B[dd])\r\n"},
  };
  for (const Case& c : cases) {
    const std::string out = SgfOutput(RecordWithMoves(19, c.moves), RecordViews{});
    EXPECT_EQ(out.substr(out.find(tail) + tail.size()), c.body) << c.moves;
  }
  Record stones = RecordWithMoves(19, 0);
  stones.HandicapStones = "dd::pp\x83]q";  // only pairs of letters are stones
  EXPECT_NE(SgfOutput(stones, RecordViews{}).find("\r\nAB[dd][pp]\r\n"), std::string::npos);
  for (const char* none : {"d", "::", "\x83]"}) {
    stones.HandicapStones = none;
    EXPECT_EQ(SgfOutput(stones, RecordViews{}).find("AB"), std::string::npos) << none;
  }
}

TEST(SgfOutput, EscapesSingleByteBracketsAndBackslashesInTheRecordsCharset) {
  struct Case {
    CharsetKind kind;
    std::string value;
    std::string written;
  };
  const Case cases[] = {
      {CharsetKind::ShiftJis, "a]b\\c", "a\\]b\\\\c"},
      {CharsetKind::ShiftJis, "\x83\x5c]", "\x83\x5c\\]"},      // ソ then "]"
      {CharsetKind::ShiftJis, "\x83\x5d\\", "\x83\x5d\\\\"},   // ゾ then "\"
      {CharsetKind::DoubleByte, "\xa4\x5c\xa4\x5d", "\xa4\x5c\xa4\x5d"},  // 么也 in Big5
      {CharsetKind::Utf8, "\xe8\x88\x9e\xe8\x80]", "\xe8\x88\x9e\xe8\x80\\]"},
      {CharsetKind::Utf8, "\x83\x5c", "\x83\\\x5c"},  // byte by byte
      {CharsetKind::ShiftJis, "ab\x83", "ab"},  // a character cut short is left out
      {CharsetKind::Utf8, "ab\x83", "ab\x83"},
  };
  for (const Case& c : cases) {
    RecordViews views;
    views.Charset.Kind = c.kind;
    views.Charset.DeclaredName = "x-test";
    views.GameInfo[PB] = c.value;
    views.InformationList.Add(InformationKind::C, c.value);
    const std::string out = SgfOutput(RecordWithMoves(19, 0), views);
    EXPECT_NE(out.find("\r\nPB[" + c.written + "]\r\n"), std::string::npos) << c.value;
    EXPECT_NE(out.find("\r\nC[" + c.written + "]\r\n"), std::string::npos) << c.value;
  }
}

// Values of other than ASCII bytes are not left for a reader to guess when the charset is
// known: the output names the charset the file named or the reader was certain of, which a
// re-read then takes. A guess is not declared, and a re-read guesses the same again.
TEST(SgfOutput, NamesTheCharsetOfEveryRecordThatIsNotAsciiWhenItIsCertain) {
  struct Case {
    std::string name;
    CharsetKind kind;
    std::string declared;
    std::string detected;
    bool certain;
    bool fromUtf16;
    std::string pb;
    std::string caLine;
  };
  const Case cases[] = {
      {"declared", CharsetKind::DoubleByte, "GBK", "GBK", true, false, "\x81\x5d", "CA[GBK]\r\n"},
      {"declared, only ASCII", CharsetKind::Utf8, "UTF-8", "UTF-8", true, false, "x",
       "CA[UTF-8]\r\n"},
      {"new game, ASCII", CharsetKind::ShiftJis, "", "", false, false, "x", ""},
      {"Shift-JIS detected", CharsetKind::ShiftJis, "", "Shift_JIS", true, false, "\x83\x5c",
       "CA[Shift_JIS]\r\n"},
      {"Shift-JIS that looks like UTF-8", CharsetKind::ShiftJis, "", "Shift_JIS", true, false,
       "\xe3\x81\x81\x5d", "CA[Shift_JIS]\r\n"},
      {"Shift-JIS guessed", CharsetKind::ShiftJis, "", "Shift_JIS", false, false, "\x83\x5c", ""},
      {"GBK detected", CharsetKind::DoubleByte, "", "GBK", true, false, "\xbf\xc2\xbd\xe0",
       "CA[GBK]\r\n"},
      {"GBK guessed", CharsetKind::DoubleByte, "", "GBK", false, false, "\xbf\xc2\xbd\xe0", ""},
      {"UTF-8 after a mark, not valid", CharsetKind::Utf8, "", "UTF-8", true, false, "\xe8\x80",
       "CA[UTF-8]\r\n"},
      {"UTF-8 valid", CharsetKind::Utf8, "", "UTF-8", true, false, "\xe8\x88\x9e", "CA[UTF-8]\r\n"},
      {"read from UTF-16, ASCII", CharsetKind::Utf8, "", "UTF-8", true, true, "x", "CA[UTF-8]\r\n"},
  };
  for (const Case& c : cases) {
    RecordViews views;
    views.Charset.Kind = c.kind;
    views.Charset.DeclaredName = c.declared;
    views.Charset.DetectedName = c.detected;
    views.Charset.Certain = c.certain;
    views.Charset.FromUtf16 = c.fromUtf16;
    views.GameInfo[PB] = c.pb;
    Record g = RecordWithMoves(19, 1, 16, 4);
    const std::string out = SgfOutput(g, views);
    EXPECT_EQ(out.substr(0, 13 + c.caLine.size()), "(;\r\nSZ[19]\r\n" + c.caLine + "G") << c.name;
    const auto back = ReadBytes(out, RecordForm::SGF);
    if (c.pb != "x") {  // ASCII reads the same in every charset
      EXPECT_EQ(back.views.Charset.Kind, c.kind) << c.name;
    }
    EXPECT_EQ(back.views.GameInfo[PB], c.pb) << c.name;
    EXPECT_EQ(MoveTexts(back.record), Lines{"pd"}) << c.name;
  }
}

// A guess is declared only where the file would read back as another record without it. No
// charset fits the whole file (0x80 is in none), so it is read in CP932, where 0xE0 takes the
// "]" after it: the name runs on over ";B[pd". The fixed layout leaves XX out; read again
// without CA, the name would end at that "]" in GBK, and B[pd] would become a move.
TEST(SgfOutput, DeclaresAGuessWhereTheFileWouldReadBackAsAnotherRecord) {
  const auto read = ReadBytes("(;XX[\x80]PB[\xbf\xc2\xbd\xe0]\n;B[pd];W[dd])", RecordForm::SGF);
  ASSERT_EQ(read.views.Charset.Kind, CharsetKind::ShiftJis);
  ASSERT_FALSE(read.views.Charset.Certain);
  ASSERT_EQ(MoveTexts(read.record), Lines{"dd"});
  Record g = read.record;
  DecodeMoves(g);
  const std::string out = SgfOutput(g, read.views);
  EXPECT_NE(out.find("CA[Shift_JIS]"), std::string::npos) << out;
  const auto back = ReadBytes(out, RecordForm::SGF);
  EXPECT_EQ(MoveTexts(back.record), Lines{"dd"});
  EXPECT_EQ(back.views.GameInfo[PB], read.views.GameInfo[PB]);
  // The same guess with the name alone reads back alike: nothing is declared.
  RecordViews alone = read.views;
  alone.GameInfo[PB] = "\xbf\xc2\xbd\xe0";
  EXPECT_EQ(SgfOutput(g, alone).find("CA["), std::string::npos);
}

TEST(RecountHandicap, HandicapCountFromTheStones) {
  struct Case {
    std::string stones;
    int size;
    int count;
    bool message;
  };
  const Case cases[] = {
      {"dppd", 19, 2, false},       {"ddppdppd", 19, 4, false},   {"dppdppddjj", 19, 5, false},
      {"jjdppdppdd", 19, 5, false}, {"dppdppdddjpjjdjpjj", 19, 9, false},
      {"dppdppdddjpj", 19, 6, false}, {"DPPD", 19, 2, false},
      {"dd", 19, 100, true},        {"dppe", 19, 100, true},      {"dppdpp", 13, 100, true},
      {"djjd", 13, 2, false},       {"djjdjjdd", 13, 4, false},   {"cggcgg", 9, 3, false},
      {"cggcggccee", 9, 100, true}, {"dppdppdddjpjjdjpjjaa", 19, 100, true},
      {"dppd", 15, 0, false},       {"zz]]", 19, 100, true},
  };
  for (const Case& c : cases) {
    Int16 count = -7;
    EXPECT_EQ(RecountHandicap(c.stones, count, static_cast<Int16>(c.size)), c.message) << c.stones;
    EXPECT_EQ(count, c.count) << c.stones << " on " << c.size;
  }
  Int16 unchanged = 5;
  EXPECT_FALSE(RecountHandicap("", unchanged, 19));
  EXPECT_EQ(unchanged, 5);
}

TEST(WriteRecordFile, ChoosesTheFormAndRefusesStonesThatIg1CannotHold) {
  TempDir dir;
  RecordViews views;
  Record g = RecordWithMoves(19, 2, 16, 16);
  g.HandicapStones = "dd";

  const SaveResult ig1 = WriteRecordFile(dir.File("one.ig1"), g, views);
  EXPECT_FALSE(ig1.Written);
  EXPECT_TRUE(ig1.HandicapMessage);
  EXPECT_EQ(ig1.HandicapCount, NotExpressibleInIg1);
  EXPECT_FALSE(ig1.Error);
  EXPECT_FALSE(std::filesystem::exists(dir.File("one.ig1")));

  const SaveResult sgf = WriteRecordFile(dir.File("one.sgf"), g, views);
  EXPECT_TRUE(sgf.Written);
  EXPECT_FALSE(sgf.HandicapMessage);  // the IG1 message is for IG1 targets only
  EXPECT_NE(FileBytes(dir.File("one.sgf")).find("AB[dd]\r\n;W[pp];B[pp])\r\n"), std::string::npos);

  // Each save writes the moves in its own form, whatever the one before wrote.
  g.HandicapStones = "pddp";
  const SaveResult two = WriteRecordFile(dir.File("two.ig1"), g, views);
  EXPECT_TRUE(two.Written);
  EXPECT_FALSE(two.HandicapMessage);
  EXPECT_EQ(two.HandicapCount, 2);
  EXPECT_EQ(FileBytes(dir.File("two.ig1")), "#COMMENT\r\n\r\nINT 19 2\r\nMOV\r\n Q16 Q16 -\r\n");

  g.BoardSize = 15;
  const SaveResult fifteenSgf = WriteRecordFile(dir.File("fifteen.SGF"), g, views);
  EXPECT_TRUE(fifteenSgf.Written);
  EXPECT_EQ(fifteenSgf.HandicapCount, 0);
  // The moves keep the colours the board plays them in: White first after Black's stones, even
  // where IG1 has no count for them.
  EXPECT_NE(FileBytes(dir.File("fifteen.SGF")).find(";W[pp];B[pp])"), std::string::npos);
  // IG1 has no way to state stones on 15 lines: refused, not written without them.
  g.HandicapStones = "ddcc";
  const SaveResult fifteen = WriteRecordFile(dir.File("fifteen.ig1"), g, views);
  EXPECT_FALSE(fifteen.Written);
  EXPECT_TRUE(fifteen.HandicapMessage);
  EXPECT_FALSE(std::filesystem::exists(dir.File("fifteen.ig1")));
  // No stone on the board, but White plays first after the list: IG1 would give Black the
  // first move, so it is refused for its colours.
  g.HandicapStones = "zz";
  const SaveResult none = WriteRecordFile(dir.File("none.ig1"), g, views);
  EXPECT_FALSE(none.Written);
  EXPECT_TRUE(none.TurnMessage);
  g.MoveColor[1] = Black;
  g.MoveColor[2] = White;
  EXPECT_TRUE(WriteRecordFile(dir.File("none.ig1"), g, views).Written);
}

TEST(WriteRecordFile, AFailedSaveIsReportedAndLeavesTheOldFile) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("folder.sgf"));
  Record g = RecordWithMoves(19, 0);
  const SaveResult onFolder = WriteRecordFile(dir.File("folder.sgf"), g, RecordViews{});
  EXPECT_FALSE(onFolder.Written);
  EXPECT_TRUE(onFolder.Error);
  const SaveResult noFolder = WriteRecordFile(dir.File("none/x.ig1"), g, RecordViews{});
  EXPECT_FALSE(noFolder.Written);
  EXPECT_TRUE(noFolder.Error);
  dir.Write("old.ig1", "old");
  EXPECT_TRUE(WriteRecordFile(dir.File("old.ig1"), g, RecordViews{}).Written);
  EXPECT_EQ(FileBytes(dir.File("old.ig1")), "#COMMENT\r\n\r\nINT 19 0\r\nMOV\r\n -\r\n");
}

// A read takes up to 64 MiB, and what it took can grow on writing: CR LF line ends, escapes.
TEST(WriteRecordFile, RefusesAFileLargerThanTheReaderReads) {
  TempDir dir;
  dir.Write("old.sgf", "old");
  dir.Write("old.ig1", "old");
  const Record g = RecordWithMoves(19, 0);
  RecordViews views;
  views.InformationList.Add(InformationKind::C, std::string(33u << 20, ']'));  // each "]" gains a "\\"
  views.HeaderText.assign(1, std::string(MaxRecordFileBytes - 20, 'x'));  // and the INT lines
  for (const char* name : {"old.sgf", "old.ig1"}) {
    const SaveResult saved = WriteRecordFile(dir.File(name), g, views);
    EXPECT_FALSE(saved.Written) << name;
    EXPECT_EQ(saved.Error.Reason, RecordTooLargeToWrite) << name;
    EXPECT_EQ(FileBytes(dir.File(name)), "old") << name;
  }
}

}  // namespace
}  // namespace velmora
