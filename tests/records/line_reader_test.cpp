// The line forms: IG1 and UGF records, and the choice of the form by the file name.
#include <gtest/gtest.h>

#include "base/paths.h"
#include "core/notation.h"
#include "records/reader.h"
#include "tests/records/record_support.h"

namespace velmora {
namespace {

using testing::MoveTexts;
using testing::ReadBytes;
using testing::ReadFile;
using testing::Fixture;
using Status = LoadResult::Status;

// A space stands before each cell and nothing after the last, so a caller can add " -" or a line
// break. The column steps through 19 values and the row through 17, which share no factor, so a
// point comes back only after 323 moves; k = 20 gives column 2, row 4.
std::string MoveLine(int first, int count) {
  std::string line;
  for (int k = first; k < first + count; ++k)
    line += " " + PointDisplayText(k % 19 + 1, k % 17 + 1);
  return line;
}

// Failing rows state size and handicap too: "INT 9 2x" leaves size 9 and count 0, while a size
// outside 2 to 19 leaves the 19 of an empty record.
TEST(Ig1Reader, ReadsHeaderSizeHandicapAndMoveCells) {
  struct Case {
    std::string name;
    std::string bytes;
    Status state;
    int moves;
    int size;
    int handicap;
    std::string stones;
  };
  // Nineteen cells fill one line, so the reader has to go on to the next line for move 20 or for
  // the mark alone.
  const std::string full = MoveLine(0, 19);
  // A line without "-" counts as 19 moves however short it is: " D04 Q16" gives 19, " D04 -" gives
  // 1. The mark ends the moves, so a line below it is not read. Five stones on 13 lines keep the
  // count but place no stones, as that size has no standard set of five.
  const Case cases[] = {
      {"empty record", "INT 19 0\r\nMOV\r\n -\r\n", Status::Read, 0, 19, 0, ""},
      {"19 then 1 move", "INT 19 0\r\nMOV\r\n" + full + "\r\n D04 -\r\n", Status::Read, 20, 19, 0,
       ""},
      {"19 moves, mark alone", "INT 19 0\r\nMOV\r\n" + full + "\r\n -\r\n", Status::Read, 19, 19,
       0, ""},
      {"short line, no mark", "INT 19 0\r\nMOV\r\n D04 Q16\r\n", Status::Read, 19, 19, 0, ""},
      {"lines after the mark", "INT 19 0\r\nMOV\r\n D04 -\r\n Q16 Q17\r\n", Status::Read, 1, 19,
       0, ""},
      {"LF line ends", "#c\nINT 13 3\nMOV\n D04 C03 -\n", Status::Read, 2, 13, 3, "djjdjj"},
      {"CR line ends", "#c\rINT 9 2\rMOV\r D04 -\r", Status::Read, 1, 9, 2, "cggc"},
      {"no line break at the end", "INT 19 4\r\nMOV\r\n D04 -", Status::Read, 1, 19, 4,
       "dppdppdd"},
      {"count without standard set", "INT 13 5\r\nMOV\r\n -\r\n", Status::Read, 0, 13, 5, ""},
      {"smallest board", "INT 2 0\r\nMOV\r\n -\r\n", Status::Read, 0, 2, 0, ""},
      {"two spaces after INT", "INT  19 0\r\nMOV\r\n D04 -\r\n", Status::Failed, 0, 19, 0, ""},
      {"no second space", "INT 19\r\nMOV\r\n D04 -\r\n", Status::Failed, 0, 19, 0, ""},
      {"size not a number", "INT x 0\r\nMOV\r\n D04 -\r\n", Status::Failed, 0, 19, 0, ""},
      {"count not a number", "INT 9 2x\r\nMOV\r\n D04 -\r\n", Status::Failed, 0, 9, 0, ""},
      {"size above 19", "INT 25 0\r\nMOV\r\n D04 -\r\n", Status::Failed, 0, 19, 0, ""},
      {"size below 2", "INT 1 0\r\nMOV\r\n D04 -\r\n", Status::Failed, 0, 19, 0, ""},
      {"no INT line", "#only a header\r\n", Status::Failed, 0, 19, 0, ""},
  };
  for (const Case& c : cases) {
    const auto r = ReadBytes(c.bytes, RecordForm::IG1);
    EXPECT_EQ(r.result.State, c.state) << c.name;
    // A failed read reports no moves, even where a good D04 cell follows the bad INT line.
    EXPECT_EQ(r.record.MoveCount, c.moves) << c.name;
    EXPECT_EQ(r.record.BoardSize, c.size) << c.name;
    EXPECT_EQ(r.record.HandicapCount, c.handicap) << c.name;
    EXPECT_EQ(r.record.HandicapStones, c.stones) << c.name;
  }
}

// The first line holds two cells and no mark, so it still takes moves 1 to 19, the last 17 of them
// empty, and K10 becomes move 20.
TEST(Ig1Reader, CellsPastTheEndOfAShortLineAreEmptyMoves) {
  const auto r = ReadBytes("INT 19 0\r\nMOV\r\n D04 Q1\r\n K10 -\r\n", RecordForm::IG1);
  // A wrong count ends the test here, before texts[19] could be read past the end. The texts count
  // from 0, so texts[19] is move 20.
  ASSERT_EQ(r.record.MoveCount, 20);
  const auto texts = MoveTexts(r.record);
  EXPECT_EQ(texts[0], "D04");
  // The last cell of a line may be shorter than three characters; it is taken as it stands.
  EXPECT_EQ(texts[1], "Q1");
  EXPECT_EQ(texts[2], "");
  EXPECT_EQ(texts[18], "");
  EXPECT_EQ(texts[19], "K10");
}

// At most 99 lines may come before INT. With 100 of them the read fails and the hundredth is not
// kept as header text, which is why both reads show 99 lines.
TEST(Ig1Reader, TheHundredthLineIsTheIntLine) {
  std::string header;
  for (int i = 1; i <= 99; ++i) header += "line " + std::to_string(i) + "\r\n";
  const auto at100 = ReadBytes(header + "INT 19 0\r\nMOV\r\n D04 -\r\n", RecordForm::IG1);
  EXPECT_EQ(at100.result.State, Status::Read);
  EXPECT_EQ(at100.record.MoveCount, 1);
  EXPECT_EQ(at100.views.HeaderText.size(), 99u);
  const auto at101 =
      ReadBytes(header + "line 100\r\nINT 19 0\r\nMOV\r\n D04 -\r\n", RecordForm::IG1);
  EXPECT_EQ(at101.result.State, Status::Failed);
  EXPECT_EQ(at101.record.MoveCount, 0);
  EXPECT_EQ(at101.views.HeaderText.size(), 99u);  // what was read before the failure stays
}

TEST(Ig1Reader, MoreMovesThanARecordHoldsIsAFailedRead) {
  std::string moves;
  // Full lines come first and the remainder goes on the marked line. If MaxMoves is 10,000, that
  // is 526 lines of 19 (9,994 moves) and 6 left.
  const int lines = MaxMoves / 19;
  for (int line = 0; line < lines; ++line) moves += MoveLine(line * 19, 19) + "\r\n";
  const int left = MaxMoves - lines * 19;
  const std::string head = "INT 19 0\r\nMOV\r\n";
  const auto most =
      ReadBytes(head + moves + MoveLine(lines * 19, left) + " -\r\n", RecordForm::IG1);
  EXPECT_EQ(most.result.State, Status::Read);
  EXPECT_EQ(most.record.MoveCount, MaxMoves);
  // Colours are stored from index 1, so the last move is at [MaxMoves]. In an even game odd moves
  // are Black's, and the parity keeps this check right if the limit changes.
  EXPECT_EQ(most.record.MoveColor[MaxMoves], MaxMoves % 2 == 1 ? Black : White);
  // One cell more than the limit drops the whole game; the moves before it are not kept.
  const auto tooMany =
      ReadBytes(head + moves + MoveLine(lines * 19, left + 1) + " -\r\n", RecordForm::IG1);
  EXPECT_EQ(tooMany.result.State, Status::Failed);
  EXPECT_EQ(tooMany.record.MoveCount, 0);
}

// IG1 writes no colours: Black plays first, White after handicap stones, then they alternate.
TEST(Ig1Reader, ColoursAlternateFromTheStart) {
  const auto even = ReadBytes("INT 19 0\r\nMOV\r\n D04 Q16 D16 -\r\n", RecordForm::IG1);
  EXPECT_EQ(even.record.MoveColor[1], Black);
  EXPECT_EQ(even.record.MoveColor[2], White);
  EXPECT_EQ(even.record.MoveColor[3], Black);
  // The handicap count of the INT line decides who starts; the moves are written the same way in
  // both records.
  const auto handicap = ReadBytes("INT 19 2\r\nMOV\r\n D04 Q16 -\r\n", RecordForm::IG1);
  EXPECT_EQ(handicap.record.MoveColor[1], White);
  EXPECT_EQ(handicap.record.MoveColor[2], Black);
}

TEST(Ig1Reader, HeaderLinesGoWholeIntoTheThreeViews) {
  // A line of 3,000 characters must come through uncut, and the empty line after it counts as a
  // header line. The INT line ends the header and belongs to none of the views.
  const std::string longLine(3000, 'h');
  const auto r = ReadBytes("#COMMENT\r\n" + longLine + "\r\n\r\nINT 19 0\r\nMOV\r\n -\r\n",
                           RecordForm::IG1, "/games/a.ig1");
  const std::vector<std::string> header{"#COMMENT", longLine, ""};
  EXPECT_EQ(r.views.HeaderText, header);
  EXPECT_EQ(CommentList(r.views), header);
  // The information list puts the file's path before the header lines; the other two views hold
  // the header alone.
  EXPECT_EQ(r.views.InformationList.Lines(),
            (std::vector<std::string>{"/games/a.ig1", "#COMMENT", longLine, ""}));
  EXPECT_TRUE(r.views.GameInfo[PB].empty());
}

TEST(Ig1Reader, ReadsTheFixtureInShiftJis) {
  const auto r = ReadFile(Fixture("handicap.ig1"));
  EXPECT_EQ(r.result.State, Status::Read);
  EXPECT_EQ(r.record.MoveCount, 20);
  EXPECT_EQ(r.record.HandicapCount, 2);
  EXPECT_EQ(r.record.HandicapStones, "dppd");
  // The second byte of the last two characters is 0x5C, a backslash in ASCII. It must stay part of
  // its character and not be taken for an escape.
  EXPECT_EQ(r.views.HeaderText,
            std::vector<std::string>{"\x90\xe0\x96\xbe\x81\x46\x83\x5c\x8f\x5c"});  // 説明：ソ十
  EXPECT_EQ(r.views.Charset.Kind, CharsetKind::ShiftJis);
  // The decoding works on a copy, so r.record keeps the moves as they were read.
  Record g = r.record;
  DecodeMoves(g);
  EXPECT_EQ(g.MoveCount, 20);
  EXPECT_EQ(g.MoveX[9], 1);  // A00, a pass
  EXPECT_EQ(g.MoveY[9], 0);
  // Coordinates count from 1, so 4 and 16 are the point that SGF writes as dp.
  EXPECT_EQ(g.MoveX[20], 4);
  EXPECT_EQ(g.MoveY[20], 16);
}

// A line record names no charset: UTF-8 when the whole file is valid UTF-8, as files written
// on this platform are, otherwise Shift-JIS.
TEST(Ig1Reader, TheCharsetComesFromTheBytes) {
  const std::string tail = "\r\nINT 19 0\r\nMOV\r\n -\r\n";
  EXPECT_EQ(ReadBytes("\xe8\xaa\xac\xe6\x98\x8e" + tail, RecordForm::IG1).views.Charset.Kind,
            CharsetKind::Utf8);  // 説明
  // 0x90 can't begin a character in UTF-8, so the text is not valid as UTF-8 and Shift-JIS is
  // taken. The 0x83 of the UGF record below works the same way.
  EXPECT_EQ(ReadBytes("\x90\xe0\x96\xbe" + tail, RecordForm::IG1).views.Charset.Kind,
            CharsetKind::ShiftJis);
  EXPECT_EQ(ReadBytes("[Data]\r\n\x83\x5c\r\n", RecordForm::UGF).views.Charset.Kind,
            CharsetKind::ShiftJis);
  // A charset found from the bytes leaves the declared name empty.
  EXPECT_TRUE(ReadBytes("plain" + tail, RecordForm::IG1).views.Charset.DeclaredName.empty());
}

TEST(UgfReader, ReadsHeaderThenOneMoveALine) {
  const auto r = ReadFile(Fixture("sample.ugf"));
  EXPECT_EQ(r.result.State, Status::Read);
  EXPECT_EQ(MoveTexts(r.record), (std::vector<std::string>{"QD", "DP", "PQ"}));
  EXPECT_EQ(r.record.BoardSize, 19);
  EXPECT_EQ(r.record.HandicapCount, 0);
  // The second byte of the title's character is 0x5D, a "]" in ASCII; it stays in the line as
  // text.
  EXPECT_EQ(r.views.HeaderText,
            (std::vector<std::string>{"[Header]", "Title=\x83\x5d"}));  // ゾ
  EXPECT_EQ(r.views.InformationList.size(), 3u);

  struct Case {
    std::string bytes;
    Status state;
    int moves;
  };
  // The loop runs to MaxMoves inclusive, which makes one move line more than a record holds.
  std::string many = "[Data]\n";
  for (int i = 0; i <= MaxMoves; ++i) many += "pd\n";
  // In the first row a lone CR, a CR LF and a lone LF each end one line, and the last line needs
  // no break: pd, dp, the empty one and qq make 4. A record without a move section is read, with
  // no moves, and is no failure.
  const Case cases[] = {
      {"[Data]\npd\rdp\r\n\nqq", Status::Read, 4},  // an empty line is an (empty) move
      {"[Header]\n", Status::Read, 0},
      {" [Data]\npd\n", Status::Read, 0},  // only the exact line starts the moves
      {many, Status::Failed, 0},
  };
  for (const Case& c : cases) {
    const auto u = ReadBytes(c.bytes, RecordForm::UGF);
    // The last row is thousands of lines long, so a message shows its first 20 bytes.
    EXPECT_EQ(u.result.State, c.state) << c.bytes.substr(0, 20);
    EXPECT_EQ(u.record.MoveCount, c.moves) << c.bytes.substr(0, 20);
  }
}

// The colour field of a move line ("QD,B1,...") gives its colour; sections after the moves
// ("[ReviewNode]", "[Comment]") hold no moves.
TEST(UgfReader, ColoursAsWrittenAndNoMovesAfterTheMoveSection) {
  // Two Black moves in a row tell written colours from alternating ones, which would give move 2
  // to White. The text of a move is the part before the first comma.
  const auto u = ReadBytes(
      "[Header]\r\nTitle=t\r\n[Data]\r\nQD,B1,1,0\r\nDP,B1,2,0\r\nPQ,W2,3,0\r\n"
      "[ReviewNode]\r\nDD,W1,4,0\r\nPP,B1,5,0\r\n[Comment]\r\nnice\r\n",
      RecordForm::UGF);
  EXPECT_EQ(u.result.State, Status::Read);
  EXPECT_FALSE(u.result.ReadInPart());
  EXPECT_EQ(MoveTexts(u.record), (std::vector<std::string>{"QD", "DP", "PQ"}));
  EXPECT_EQ(u.record.MoveColor[1], Black);
  EXPECT_EQ(u.record.MoveColor[2], Black);
  EXPECT_EQ(u.record.MoveColor[3], White);
  // The name is that of the first section after the moves, not of the later "[Comment]". Skipping
  // it does not count as reading in part.
  EXPECT_EQ(u.result.SkippedSection, "[ReviewNode]");
}

TEST(RecordForms, TheExtensionAfterTheLastSlashDecides) {
  struct Case {
    std::string name;
    std::string extension;
    RecordForm form;
    bool record;  // taken for a record file when it comes from outside
  };
  // The extension keeps its case, but the form is chosen without regard to case. An unknown
  // extension, or none, gives SGF as the form, though the name is not taken for a record; a dot in
  // a directory name does not count, and a space at the end makes another extension.
  const Case cases[] = {
      {"/a/game.sgf", ".sgf", RecordForm::SGF, true},
      {"/a/game.SGF", ".SGF", RecordForm::SGF, true},
      {"/a/game.ig1", ".ig1", RecordForm::IG1, true},
      {"/a/game.Ig1", ".Ig1", RecordForm::IG1, true},
      {"/a/game.UGF", ".UGF", RecordForm::UGF, true},
      {"/a/game.ugf", ".ugf", RecordForm::UGF, true},
      {"/a/game.mgt", ".mgt", RecordForm::SGF, true},
      {"/a/game.NKN", ".NKN", RecordForm::SGF, true},
      {"/a/game.txt", ".txt", RecordForm::SGF, false},
      {"/a/game.sgf.zip", ".zip", RecordForm::SGF, false},
      {"/a/game", "", RecordForm::SGF, false},
      {"/a.ig1/game", "", RecordForm::SGF, false},
      {"game.tar.ig1", ".ig1", RecordForm::IG1, true},
      {"/a/\xE3\x81\x81.ig1", ".ig1", RecordForm::IG1, true},  // ぁ.ig1
      {"/a/.ig1", ".ig1", RecordForm::IG1, true},
      {"/a/game.ig1 ", ".ig1 ", RecordForm::SGF, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtensionOf(c.name), c.extension) << c.name;
    EXPECT_EQ(FormFromExtension(c.name), c.form) << c.name;
    EXPECT_EQ(IsRecordFileName(c.name), c.record) << c.name;
  }
}

TEST(SetStandardHandicapStones, StandardSetsByCountAndSize) {
  struct Case {
    int count;
    int size;
    std::string stones;
  };
  // Stones are pairs of letters, column then row. On 19 lines the centre jj comes last in the odd
  // sets from 5 on; 6 and 8 leave it out.
  const Case cases[] = {
      {2, 19, "dppd"},         {3, 19, "dppdpp"},         {4, 19, "dppdppdd"},
      {5, 19, "dppdppddjj"},   {6, 19, "dppdppdddjpj"},   {7, 19, "dppdppdddjpjjj"},
      {8, 19, "dppdppdddjpjjdjp"}, {9, 19, "dppdppdddjpjjdjpjj"},
      {2, 13, "djjd"},         {3, 13, "djjdjj"},         {4, 13, "djjdjjdd"},
      {2, 9, "cggc"},          {3, 9, "cggcgg"},          {4, 9, "cggcggcc"},
      {0, 19, ""},             {0, 15, ""},
      {1, 19, "kept"},         {10, 19, "kept"},          {5, 13, "kept"},
      {2, 15, "kept"},         {-1, 9, "kept"},
  };
  for (const Case& c : cases) {
    // The starting text shows whether the function wrote: a count of 0 clears it on both sizes
    // tried, and a count without a standard set leaves it as it was.
    std::string stones = "kept";
    SetStandardHandicapStones(stones, static_cast<Int16>(c.count), static_cast<Int16>(c.size));
    EXPECT_EQ(stones, c.stones) << c.count << " on " << c.size;
  }
}

}  // namespace
}  // namespace velmora
