// The opening read of a search against the whole reader and DecodeMoves: the same games, and of
// each the same moves and colours, count, size, handicap and setup stones, result, failure and
// end, on awkward records, on every form of the grammar and on every record of the corpus,
// whatever number of moves is kept.
#include "records/opening_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/records/opening_reference.h"
#include "tests/records/record_support.h"

namespace velmora {
namespace {

using testing::FileBytes;
using testing::Fixture;
using testing::ReadDifference;

// A text of ASCII as UTF-16 after its byte-order mark.
std::string AsciiUtf16(std::string_view text, bool littleEndian) {
  // The literals hold just the two bytes of the mark. The zero byte of a unit comes first in
  // big-endian text and second in little-endian, so "(" becomes 00 28 or 28 00. This holds for
  // ASCII only, where the high byte is zero.
  std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char c : text) {
    if (!littleEndian) out += '\0';
    out += c;
    if (littleEndian) out += '\0';
  }
  return out;
}

// n moves on distinct points of a 19-line board, Black first, ten to a line.
std::string Moves(int n, int first = 0) {
  // The number k fixes both colour and point, so a run can go on after a move written by hand:
  // Moves(299) ends with k = 298, W[zz] stands for 299, and Moves(20, 300) continues. k = 20 gives
  // ";B[bb]". Points come round again at k = 361, which is aa once more, now White's.
  std::string s;
  for (int k = first; k < first + n; ++k) {
    const int p = k % 361;
    s += k % 2 == 0 ? ";B[" : ";W[";
    s += static_cast<char>('a' + p % 19);
    s += static_cast<char>('a' + p / 19);
    s += ']';
    if (k % 10 == 9) s += '\n';
  }
  return s;
}

// The bytes are a std::string because some records hold NUL bytes; such a literal needs its length
// given, or it would end at the first NUL. A row that names no form is read as SGF.
struct Case {
  const char* name;
  std::string bytes;
  RecordForm form = RecordForm::SGF;
};

// Joins n copies with nothing between them; callers put any line break into the part itself.
std::string Repeated(const std::string& part, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += part;
  return s;
}

// The rows hold no expected results: the whole reader supplies them when the rows are compared. A
// new row therefore needs a name and bytes, and a form if it is not SGF.
std::vector<Case> AwkwardRecords() {
  // The last 8 characters are the result and its line break. The row with a late result cuts them
  // off by that number, so a change at the end of this text has to change the 8 as well.
  const std::string head = "(;GM[1]FF[4]SZ[19]PB[Black]PW[White]RE[W+R]\n";
  // Two rows reach their limits by sums. Further values of one property count as moves: MaxMoves -
  // 200, then B[aa], then 200 values make MaxMoves + 1. The setup rows fill the board 27 times (27
  // x 361 = 9,747), then aa:sm adds 19 x 13 = 247 points and an:fn adds 6, which makes 10,000; gn
  // is one too many. The replace turns the first ";" into the "(" that opens the game.
  return {
      {"plain", head + Moves(250) + ")\n"},
      {"500 moves", head + Moves(500) + ")"},
      {"10,000 moves", head + Moves(MaxMoves) + ")"},
      {"10,001 moves fail past the reach", head + Moves(MaxMoves + 1) + ")"},
      {"10,001 moves by values after values",
       head + Moves(MaxMoves - 200) + ";B[aa]" + Repeated("[bb]", 200) + ")"},
      {"off-board move before the reach", head + Moves(49) + ";B[zz]" + Moves(100, 50) + ")"},
      {"off-board move at 300", head + Moves(299) + ";W[zz]" + Moves(20, 300) + ")"},
      {"SZ not a number after the reach", head + Moves(250) + "SZ[nine])"},
      {"SZ out of range after the reach", head + Moves(250) + "SZ[25])"},
      {"SZ[9] after the moves changes nothing", "(;" + Moves(120) + "SZ[9])"},
      {"SZ[9] in the node of the first move cuts the moves", "(;B[kk]SZ[9];W[cc])"},
      {"SZ not a number before the moves", "(;SZ[nine];B[pd])"},
      {"SZ out of range before the moves", "(;SZ[25]AB[dd];B[pd])"},
      {"an empty SZ does not count, the next does", "(;SZ[ ]SZ[9];B[ee];W[pp])"},
      {"SZ with blanks and leading zeros", "(;SZ[ 0 1\n3 ];B[mm];W[nn])"},
      {"stream runs out before its end", head + Moves(150)},
      {"stream runs out inside a value", head + Moves(20) + ";B[p"},
      {"stream runs out after an escape", head + Moves(20) + ";C[x\\"},
      {"empty values are passes", "(;B[];W[pd];B[tt];W[])"},
      {"first move a pass", "(;B[tt];W[dd])"},
      {"IG1 notation in SGF", "(;SZ[19];B[Q16];W[D04];B[A00];W[Q1x];B[D04])"},
      {"IG1 notation, column I and rows off the board", "(;B[D10];W[I04];B[D25])"},
      {"values after values", "(;B[pd][dd][]W[pp][dp]C[x][y]B[qq])"},
      {"long identifiers and lower case", "(;PlayerBlack[x]AddBlack[dd][pp]Black[qd]White[dc])"},
      {"identifiers in lower case alone name nothing", "(;b[pd];w[dd];B[qq])"},
      {"NUL after B makes a value of no property", std::string("(;B\0[pd];W[dd])", 15)},
      {"a digit after B, and a byte between values", "(;B1[pd];W[dd]x[ee]+[ff])"},
      {"CR LF and CR line breaks", "(;SZ[1\r\n9]AB[d\rd]\r\n;B[p\r\nd];W[dd]\r)"},
      {"escapes and spaces in values", "(;PB[a\\]b]B[ p d ];W[d\\d];B[\\\r\nqq])"},
      {"soft line breaks of every kind", "(;C[a\\\r\nb\\\n\rc\\\rd\\\ne];B[p\\\nd];W[\\\r\\\ndd])"},
      {"Shift-JIS trail byte ] in a name", "(;CA[Shift_JIS]PB[\x83]]B[pd];W[dd])"},
      {"undeclared Shift-JIS with a ] trail byte", "(;PB[\x83]]B[pd];W[dd];B[qq])"},
      {"Shift-JIS lead byte before an escape", "(;CA[SJIS]C[\x83\\]B[pd]];W[dd])"},
      {"GBK declared", "(;CA[GBK]PW[\xb0]]RE[\xba\xda]B[pd];W[dd])"},
      {"result later than the reach",
       head.substr(0, head.size() - 8) + "\n" + Moves(250) + "RE[B+3.5])"},
      {"empty results before the first", "(;RE[]RE[ ]RE[ W+R ]B[pd])"},
      {"an escaped space before the result", "(;RE[\\ B+R];B[pd])"},
      {"a tab before the result", "(;RE[\tB+R];B[pd])"},
      {"a line break as the first result", "(;RE[\r\n]RE[B+R];B[pd])"},
      {"a second value of RE", "(;RE[][W+2.5];B[pd])"},
      {"result 黒 in UTF-8", "(;CA[UTF-8]RE[黒中押し勝ち];B[pd])"},
      {"result 黒 with a space inside", "(;CA[UTF-8]RE[\xE9 \xBB\x92];B[pd])"},
      {"result 白 in Shift-JIS", "(;RE[\x94\x92\x92\x86\x89\x9f];B[pd])"},
      {"a space as the second byte of a result's first character", "(;RE[\x94 \x92];B[pd])"},
      {"result in a variation is not the game's", "(;B[pd](;W[dd])(;W[pp]RE[B+R]))"},
      {"result on the main line past a fork", "(;B[pd](;W[dd]RE[W+R])(;W[pp]RE[B+R]))"},
      {"handicap stones", "(;SZ[19]HA[2]AB[dp][pd]AB[]B[qq];W[cc])"},
      {"a rectangle of handicap stones", "(;AB[cc:aa]AB[ dd : ff ];W[pp])"},
      {"setup values that name no point", "(;AB[zz][d][ddd][aa:][aa:zz][aa-cc][a:bb];B[pp])"},
      {"White's stones and emptied points at the start", "(;AB[dd][pp]AW[dp][pd]AE[dd];B[qq])"},
      {"setup in the node of the first move counts before it", "(;B[pd]AW[dd]AE[pd];W[qq])"},
      {"Black's stones in a node before the first move", "(;GM[1];AB[dd];AW[pp];B[qq])"},
      {"setup after moves", "(;B[pd];W[dd]AB[qq]AW[cc:ce];B[pp]AE[dd][qq];W[dp])"},
      {"setup after the kept moves", head + Moves(120) + "AB[qq]" + Moves(5, 120) + "AW[cc])"},
      {"setup after an unreadable move", "(;B[pd]AW[cc];W[zz]AB[qq];B[dd])"},
      // 27 times the board and 253 points more: 10,000 stones, then one more.
      {"10,000 setup stones",
       Repeated(";AW[aa:ss]", 27).replace(0, 1, "(") + ";B[jj]AE[aa:sm][an:fn])"},
      {"10,001 setup stones fail",
       Repeated(";AW[aa:ss]", 27).replace(0, 1, "(") + ";B[jj]AE[aa:sm][an:fn][gn])"},
      {"a point set up twice at one moment: the last word counts",
       "(;AW[dd][pp]AB[dd];AE[pp];AB[qq];B[jj]AW[qq]AE[dd];W[kk];AB[cc][dd];AW[cc]AE[ee])"},
      {"White first", "(;W[pd];B[dd];W[pp])"},
      {"two black moves in a row", "(;B[pd];B[dd];W[pp];W[dp])"},
      {"moves of both colours in one node", "(;B[pd]W[dd];W[pp]B[dp])"},
      {"a variation is not read", "(;B[pd](;W[dd];B[qq])(;W[dp]))"},
      {"a ) inside a value", "(;C[a)b];B[pd];W[dd])"},
      {"a ( inside a value", "(;C[a(b];B[pd](;W[dd]C[(])(;W[pp]))"},
      {"no moves", "(;GM[1])"},
      {"empty file", ""},
      {"garbage", "\x01\x02[[]]]]\\\\\\"},
      {"text before the first game tree", "header [x] ) ;B[aa]\n(;B[pd];W[dd])"},
      {"IG1 record", "INT 19 0\r\nMOV\r\n Q16 D04 A00 -\r\n", RecordForm::IG1},
      {"IG1 record failing", "INT 19  0\r\nMOV\r\n Q16 -\r\n", RecordForm::IG1},
      {"IG1 record with handicap stones", "INT 19 2\r\nMOV\r\n Q04 D16 -\r\n", RecordForm::IG1},
      {"UGF record", "[Header]\r\n[Data]\r\npd\r\ndd\r\n", RecordForm::UGF},
      {"UGF record with colours", "[Data]\r\nQD,W1,1,0\r\nDD,W2,2,0\r\nPP,B1,3,0\r\n",
       RecordForm::UGF},
      {"undeclared GB2312 with 0xE0 before a ]", FileBytes(Fixture("gb_undeclared.sgf"))},
      {"undeclared Big5 with a \\ second byte", FileBytes(Fixture("big5_undeclared.sgf"))},
      {"undeclared EUC-KR", FileBytes(Fixture("euckr_undeclared.sgf"))},
      {"UTF-16LE with its mark", FileBytes(Fixture("utf16le_bom.sgf"))},
      {"UTF-16BE with its mark", FileBytes(Fixture("utf16be_bom.sgf"))},
      {"UTF-8 with its mark before (", FileBytes(Fixture("utf8_bom.sgf"))},
      {"CA[UTF-8] on Shift-JIS", FileBytes(Fixture("sjis_declared_utf8.sgf"))},
      {"UTF-16 with an odd byte count", AsciiUtf16("(;B[pd];W[dd])", true) + "x"},
      {"UTF-16 with a lone surrogate", AsciiUtf16("(;B[pd]", false) + "\xD8\x3D"},
      {"a UTF-16 collection", AsciiUtf16("(;B[pd];W[dd])\n(;W[pp](;B[dd])(;B[dp]))", false)},
      {"IG1 record in UTF-16", AsciiUtf16("INT 19 0\r\nMOV\r\n Q16 D04 -\r\n", true),
       RecordForm::IG1},
      {"UGF record in UTF-16, odd", AsciiUtf16("[Data]\r\npd\r\n", false) + "x", RecordForm::UGF},
  };
}

// The forms that files write between the tokens: blanks, line breaks and indents anywhere.
std::vector<Case> GrammarForms() {
  // Rows differ in where blanks, brackets and semicolons stand, with few moves in each. The small
  // keep counts thus matter here too: they cut inside a short main line.
  return {
      {"two spaces before a node's ;", "(;GM[1]SZ[19]  ;B[pd]  ;W[dd]  ;B[pp])"},
      {"a line break and indent before every node", "(\n  ;GM[1]SZ[19]\n  ;B[pd]\n  ;W[dd]\n)\n"},
      {"a move and a space", "(;GM[1]\n;B[qd] ;W[cp]\n;B[pq] ;W[dd]\n)"},
      {"a value list over lines", "(;AB[cc]\n  [dd]\n  [ee];W[pp])"},
      {"a space between identifier and value", "(;B [pd];W [dd]\n;B\t[pp])"},
      {"a node on the root's line", "(;GM[1]SZ[19] ;B[pd] ;W[dd])"},
      {"variations after the first move", "(;GM[1];B[pd] (;W[dd])(;W[pp]))"},
      {"blanks inside identifiers split them", "(;A B[dd];P B[x];B W[pp];W[dc])"},
      {"a property before the node's ;", "(B[pd];W[dd])"},
      {"a value with no property", "(;[pd];B[dd][];[ee]W[pp])"},
      {"blanks around parentheses", "  ( ;B[pd] ( ;W[dd] ) ( ;W[pp] ) ) "},
      {"a fork deeper in the main line", "(;B[pd](;W[dd](;B[pp];W[dp])(;B[dp]));B[qq])"},
  };
}

// Several game trees in one file: each a game of its own.
std::vector<Case> Collections() {
  // The same sound game stands before and after the bad ones, so a failure or a size that leaked
  // into the next game would show as a difference.
  const std::string game = "(;GM[1]SZ[19]RE[B+R];B[pd];W[dd];B[pp])";
  return {
      {"two games", "(;B[pd];W[dd])(;W[pp];B[dp])"},
      {"games on lines of their own, text between",
       "collection\n" + game + "\n\nnext:\n(;SZ[9]AB[cc]RE[W+3];W[ee];B[gg])\r\n" + game + "\n"},
      {"each game its own size, handicap and result",
       "(;SZ[13]AB[dd][jj]RE[W+R];W[jd])(;SZ[9]AW[ee];B[cc])(;RE[B+1];B[pd](;W[dd])(;W[pp]))"},
      {"a failing game between two", game + "(;SZ[25];B[aa])" + game},
      {"a game of too many moves between two", game + "(;" + Moves(MaxMoves + 1) + ")" + game},
      {"the last game runs out", game + game + "(;B[pd];W[d"},
      {"the last game ends inside a variation", game + "(;B[pd](;W[dd])(;W[pp]"},
      {"an empty game tree", "()" + game + "(;)"},
      {"many small games", Repeated("(;B[pd];W[dd])\n", 40)},
  };
}

// ReadDifference returns an empty text when both readers agree and otherwise a description, which
// the failed check prints. Agreement alone is tested here; the tests further down state the values
// themselves.
void ExpectTheWholeReadersOpenings(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // 109 and 110 lie side by side, so a cut that is off by one shows up. 1 and 3 cut inside short
    // records, and MaxMoves keeps whole games.
    for (const int keep : {1, 3, 109, 110, OpeningMoves, MaxMoves})
      EXPECT_EQ(ReadDifference(c.bytes, c.form, keep), "") << c.name << ", keeping " << keep;
  }
}

TEST(OpeningReader, AwkwardRecordsReadAsTheWholeReaderReadsThem) {
  ExpectTheWholeReadersOpenings(AwkwardRecords());
}

TEST(OpeningReader, EveryFormOfTheGrammarReadsAsTheWholeReaderReadsIt) {
  ExpectTheWholeReadersOpenings(GrammarForms());
}

TEST(OpeningReader, EveryGameOfACollectionReadsAsTheWholeReaderReadsIt) {
  ExpectTheWholeReadersOpenings(Collections());
}

// What the cases are about, beyond agreeing with the whole reader.
TEST(OpeningReader, FailuresPastTheReachAndCutsBeforeIt) {
  // Each call of read overwrites this, so EndedNormally has to be asked about an opening before
  // the next read.
  OpeningFile file;
  const auto read = [&](const std::string& bytes, int keep = 110) {
    // A new opening for each call, so nothing from the record before can stay in it.
    RecordOpening o;
    file = ReadRecordOpening(bytes, RecordForm::SGF, keep, o);
    return o;
  };
  const std::string head = "(;SZ[19]\n";
  // 500 moves are written and 110 kept: the count stops at the number kept, yet the game is read
  // on to its end.
  const RecordOpening ok = read(head + Moves(500) + ")");
  EXPECT_FALSE(ok.Failed);
  EXPECT_EQ(ok.MoveCount, 110);
  EXPECT_TRUE(EndedNormally(ok, file));
  EXPECT_FALSE(read(head + Moves(MaxMoves) + ")").Failed);
  // The limit applies to the moves written, not to those kept. Move MaxMoves + 1 lies far past the
  // 110 kept and still fails the game, which then has no moves at all.
  const RecordOpening tooMany = read(head + Moves(MaxMoves + 1) + ")");
  EXPECT_TRUE(tooMany.Failed);
  EXPECT_EQ(tooMany.MoveCount, 0);
  EXPECT_FALSE(EndedNormally(tooMany, file));
  // An unreadable move ends the moves before it: as move 50 it leaves 49. As move 300 in the next
  // check it lies past the 110 kept and changes nothing there.
  EXPECT_EQ(read(head + Moves(49) + ";B[zz]" + Moves(100, 50) + ")").MoveCount, 49);
  EXPECT_EQ(read(head + Moves(299) + ";W[zz]" + Moves(20, 300) + ")").MoveCount, 110);
  // The size is the first SZ before the first move: a later one changes nothing.
  EXPECT_FALSE(read(head + Moves(250) + "SZ[nine])").Failed);
  // Size 9 would have cut the game at move 10, in column j, so a count of 110 shows that the late
  // size was not used.
  EXPECT_EQ(read("(;" + Moves(120) + "SZ[9])").MoveCount, 110);
  EXPECT_TRUE(read("(;SZ[nine]" + Moves(20) + ")").Failed);
  // The closing parenthesis is left out. Running out is not a failure: the moves stay, and
  // EndedNormally alone tells of it.
  const RecordOpening ranOut = read(head + Moves(150));
  EXPECT_FALSE(ranOut.Failed);
  EXPECT_FALSE(EndedNormally(ranOut, file));
  EXPECT_EQ(ranOut.MoveCount, 110);
  // Moves 1..19 lie on the first line: on 9 lines move 10 is the first off the board, whether
  // the size comes before the first move or in its node.
  EXPECT_EQ(read("(;SZ[9]" + Moves(120) + ")").MoveCount, 9);
  // B[aa] is move 1 and the run goes on from k = 1, so moves 2 to 9 take columns b to i and the
  // next one, in column j, is off the board.
  EXPECT_EQ(read("(;B[aa]SZ[9]" + Moves(120, 1) + ")").MoveCount, 9);
  const RecordOpening stones = read("(;AB[dp][pd]RE[B+R];B[qq])");
  // The points stand in the order in which the record writes them, not sorted.
  EXPECT_EQ(stones.HandicapStones, "dppd");
  EXPECT_TRUE(stones.HasHandicap());
  EXPECT_EQ(stones.Result, GameResult::BlackWins);
  // An escaped space is a space, which the result drops.
  EXPECT_EQ(read("(;RE[\\ B+R];B[pd])").Result, GameResult::BlackWins);
  // At most 10,000 stones set up in a game (at most 19 x 19 once settled at one moment).
  const std::string board = Repeated(";AW[aa:ss]", 27).replace(0, 1, "(");
  // The AE shares a node with the first move and so counts before it. All 10,000 stones thus fall
  // at one moment, and the last word on each point leaves 361 entries; emptied points are entries
  // too.
  const RecordOpening settled = read(board + ";B[jj]AE[aa:sm][an:fn])");
  EXPECT_FALSE(settled.Failed);
  EXPECT_EQ(settled.Setup.size(), 361u);
  // The limit counts stones as written, before they are settled: the one point more fails the game
  // although the board has no room for more than 361.
  EXPECT_TRUE(read(board + ";B[jj]AE[aa:sm][an:fn][gn])").Failed);
  // UTF-16 is read as the text it holds, and fails when it holds none.
  EXPECT_EQ(read(AsciiUtf16("(;B[pd];W[dd])", true)).MoveCount, 2);
  // The extra byte leaves half a unit at the end. The whole text is refused, so the two good moves
  // before it don't count either.
  const RecordOpening odd = read(AsciiUtf16("(;B[pd];W[dd])", true) + "x");
  EXPECT_TRUE(odd.Failed);
  EXPECT_EQ(odd.MoveCount, 0);
}

TEST(OpeningReader, ColoursAndSetupStonesAsTheRecordWritesThem) {
  RecordOpening o;
  // White plays twice in a row, and in the last two nodes the setup is written after the move, so
  // both colours and moments have to come from the record and not from a habit of alternating.
  ReadRecordOpening("(;AB[dd]AW[pp];W[pd]\n;W[dp]AB[qq]AE[dd] ;B[cc]AW[aa:ab])", RecordForm::SGF,
                    MaxMoves, o);
  // Stops the test before the colours are read by index if the count is wrong.
  ASSERT_EQ(o.MoveCount, 3);
  EXPECT_EQ(o.MoveColor[1], White);
  EXPECT_EQ(o.MoveColor[2], White);
  EXPECT_EQ(o.MoveColor[3], Black);
  // Black's stones set before the first move go here and not into Setup, which is why the list
  // below has no entry for dd at moment 0.
  EXPECT_EQ(o.HandicapStones, "dd");
  // An entry is the number of moves played before it, the colour, the column and the row. AB[qq]
  // shares a node with move 2 and gets 1, as setup counts before the move of its own node. The
  // rectangle aa:ab gives two stones, 1,1 and 1,2.
  const std::vector<SetupStone> setup{
      {0, White, 16, 16}, {1, Black, 17, 17}, {1, Empty, 4, 4}, {2, White, 1, 1}, {2, White, 1, 2}};
  EXPECT_EQ(o.Setup, setup);
  // Only the setup once the kept moves stand.
  ReadRecordOpening("(;AB[dd]AW[pp];W[pd]\n;W[dp]AB[qq]AE[dd] ;B[cc]AW[aa:ab])", RecordForm::SGF, 1,
                    o);
  // With one move kept, the entries at moments 0 and 1 remain and the two at moment 2 go. The same
  // opening is filled a second time, so this also shows that the first read leaves nothing behind
  // in Setup.
  EXPECT_EQ(o.Setup, std::vector<SetupStone>(setup.begin(), setup.begin() + 3));
}

TEST(OpeningReader, EachGameOfACollectionIsAGameOfItsOwn) {
  const std::string bytes =
      "(;SZ[9]RE[W+R];W[ee];B[cc])\n(;AB[dd]RE[B+2];W[pp](;B[pd])(;B[dp]))\n(;SZ[1];B[aa])\n";
  std::vector<std::string> games;
  RecordOpening scratch;
  // The callback writes what it needs into a text of its own and keeps no reference to the opening
  // it is given.
  const OpeningFile file =
      ForEachRecordOpening(bytes, RecordForm::SGF, MaxMoves, scratch, [&](const RecordOpening& o) {
        // The fields are game number, size, handicap stones, result and move count, then
        // colour@column,row for each move. A failed game has "failed" in place of its count.
        std::string g = std::to_string(o.Game) + ":" + std::to_string(o.BoardSize) + ":" +
                        o.HandicapStones + ":" + std::to_string(int(o.Result)) + ":" +
                        (o.Failed ? "failed" : std::to_string(o.MoveCount));
        // Moves are stored from index 1. A failed game has a count of 0, so no moves are added to
        // its text.
        for (int k = 1; k <= o.MoveCount; ++k)
          g += " " + std::to_string(o.MoveColor[k]) + "@" + std::to_string(o.MoveX[k]) + "," +
               std::to_string(o.MoveY[k]);
        games.push_back(g);
      });
  // The failed game counts as one of the three and is still handed to the callback.
  EXPECT_EQ(file.Games, 3);
  EXPECT_FALSE(file.StreamRanOut);
  // The second game names no size and gets 19, not the 9 of the game before it. At its fork the
  // first variation is taken, so its second move is pd (16,4) and not dp. The third fails on size
  // 1 and shows 19, with no stones and no result.
  EXPECT_EQ(games, (std::vector<std::string>{"1:9::2:2 -1@5,5 1@3,3", "2:19:dd:1:2 -1@16,16 1@16,4",
                                             "3:19::0:failed"}));
}

// The letters B and W count in either case under the charsets tried. The characters for black and
// white count in UTF-8 and Shift-JIS, where their bytes differ: 8D 95 is black in Shift-JIS and
// means nothing as UTF-8. Under DoubleByte the GBK character stays unknown, and words such as Draw
// and Void name no winner.
TEST(OpeningReader, ResultsAreClassifiedByTheirFirstCharacter) {
  const struct {
    const char* value;
    CharsetKind charset;
    GameResult result;
  } cases[] = {
      {"B+R", CharsetKind::Utf8, GameResult::BlackWins},
      {"b+3.5", CharsetKind::SingleByte, GameResult::BlackWins},
      {"W+T", CharsetKind::ShiftJis, GameResult::WhiteWins},
      {"w", CharsetKind::DoubleByte, GameResult::WhiteWins},
      {"黒中押し勝ち", CharsetKind::Utf8, GameResult::BlackWins},
      {"白3目半勝ち", CharsetKind::Utf8, GameResult::WhiteWins},
      {"\x8D\x95+R", CharsetKind::ShiftJis, GameResult::BlackWins},
      {"\x94\x92+R", CharsetKind::ShiftJis, GameResult::WhiteWins},
      {"黒", CharsetKind::ShiftJis, GameResult::Unknown},      // UTF-8 bytes in a Shift-JIS file
      {"\x8D\x95", CharsetKind::Utf8, GameResult::Unknown},
      {"\xBA\xDA+R", CharsetKind::DoubleByte, GameResult::Unknown},  // GBK 黑
      {"0", CharsetKind::Utf8, GameResult::Unknown},
      {"Draw", CharsetKind::Utf8, GameResult::Unknown},
      {"Void", CharsetKind::Utf8, GameResult::Unknown},
      {"?", CharsetKind::Utf8, GameResult::Unknown},
      {"", CharsetKind::Utf8, GameResult::Unknown},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClassifyResult(c.value, c.charset), c.result) << c.value;
}

std::string Slurp(const std::filesystem::path& path) {
  // Binary mode keeps CR LF and other control bytes as they stand in the file, which the readers
  // have to see.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(OpeningReader, EveryCorpusRecordReadsAsTheWholeReaderReadsIt) {
  // The path is a macro set outside the code. Where the folder "ai" is not found below it, the
  // test is skipped and does not fail.
  const std::filesystem::path corpus(VELMORA_CORPUS);
  if (!std::filesystem::is_directory(corpus / "ai")) GTEST_SKIP() << "corpus not found";
  int files = 0;
  int differing = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
    // Folders and .xz files are passed over; other files are read whatever their extension, as SGF
    // when it is unknown.
    if (!entry.is_regular_file() || entry.path().extension() == ".xz") continue;
    const std::string bytes = Slurp(entry.path());
    const RecordForm form = FormFromExtension(entry.path().string());
    for (const int keep : {110, OpeningMoves, MaxMoves}) {
      const std::string difference = ReadDifference(bytes, form, keep);
      // differing goes up once for each keep count that disagrees, so one file can add up to
      // three. The first five are reported in full, which keeps the output short when much goes
      // wrong.
      if (!difference.empty() && ++differing <= 5) ADD_FAILURE() << entry.path() << ": " << difference;
    }
    ++files;
  }
  // A corpus that is cut short or nearly empty would otherwise pass without having tested much.
  EXPECT_GT(files, 7000);
  // This gives the full number of differences, including those past the five reported above.
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace velmora
