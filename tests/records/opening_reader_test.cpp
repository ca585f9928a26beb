// The opening read of a search against the whole reader and DecodeMoves: the same moves, count,
// size, handicap, result, failure and end, on awkward records and on every record of the
// corpus, whatever number of moves is kept.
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
using testing::OpeningDifference;
using testing::ReferenceOpening;

// A text of ASCII as UTF-16 after its byte-order mark.
std::string AsciiUtf16(std::string_view text, bool littleEndian) {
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

struct Case {
  const char* name;
  std::string bytes;
  RecordForm form = RecordForm::SGF;
};

std::vector<Case> AwkwardRecords() {
  const std::string head = "(;GM[1]FF[4]SZ[19]PB[Black]PW[White]RE[W+R]\n";
  return {
      {"plain", head + Moves(250) + ")\n"},
      {"500 moves", head + Moves(500) + ")"},
      {"501 moves fail past the reach", head + Moves(501) + ")"},
      {"501 moves by values after values", head + Moves(300) + ";B[aa]" +
                                               [] {
                                                 std::string v;
                                                 for (int i = 0; i < 200; ++i) v += "[bb]";
                                                 return v;
                                               }() +
                                               ")"},
      {"off-board move before the reach", head + Moves(49) + ";B[zz]" + Moves(100, 50) + ")"},
      {"off-board move at 300", head + Moves(299) + ";W[zz]" + Moves(20, 300) + ")"},
      {"SZ not a number after the reach", head + Moves(250) + "SZ[nine])"},
      {"SZ out of range after the reach", head + Moves(250) + "SZ[25])"},
      {"SZ[9] after the moves cuts them", "(;" + Moves(120) + "SZ[9])"},
      {"stream runs out before its end", head + Moves(150)},
      {"stream runs out inside a value", head + Moves(20) + ";B[p"},
      {"empty values are passes", "(;B[];W[pd];B[tt];W[])"},
      {"first move a pass", "(;B[tt];W[dd])"},
      {"IG1 notation in SGF", "(;SZ[19];B[Q16];W[D04];B[A00];W[Q1x];B[D04])"},
      {"IG1 notation, column I and rows off the board", "(;B[D10];W[I04];B[D25])"},
      {"values after values", "(;B[pd][dd][]W[pp][dp]C[x][y]B[qq])"},
      {"long identifiers and lower case", "(;PlayerBlack[x]AddBlack[dd][pp]Black[qd]White[dc])"},
      {"NUL after B is still B", std::string("(;B\0[pd];W[dd])", 15)},
      {"CR LF and CR line breaks", "(;SZ[1\r\n9]AB[d\rd]\r\n;B[p\r\nd];W[dd]\r)"},
      {"escapes and spaces in values", "(;PB[a\\]b]B[ p d ];W[d\\d];B[\\\r\nqq])"},
      {"Shift-JIS trail byte ] in a name", "(;CA[Shift_JIS]PB[\x83]]B[pd];W[dd])"},
      {"undeclared Shift-JIS with a ] trail byte", "(;PB[\x83]]B[pd];W[dd];B[qq])"},
      {"GBK declared", "(;CA[GBK]PW[\xb0]]RE[\xba\xda]B[pd];W[dd])"},
      {"result later than the reach",
       head.substr(0, head.size() - 8) + "\n" + Moves(250) + "RE[B+3.5])"},
      {"empty results before the first", "(;RE[]RE[ ]RE[ W+R ]B[pd])"},
      {"result 黒 in UTF-8", "(;CA[UTF-8]RE[黒中押し勝ち];B[pd])"},
      {"result 白 in Shift-JIS", "(;RE[\x94\x92\x92\x86\x89\x9f];B[pd])"},
      {"a space as the second byte of a result's first character", "(;RE[\x94 \x92];B[pd])"},
      {"handicap stones", "(;SZ[19]HA[2]AB[dp][pd]AB[]B[qq];W[cc])"},
      {"a variation is not read", "(;B[pd](;W[dd];B[qq])(;W[dp]))"},
      {"a ) inside a value", "(;C[a)b];B[pd];W[dd])"},
      {"no moves", "(;GM[1])"},
      {"empty file", ""},
      {"garbage", "\x01\x02[[]]]]\\\\\\"},
      {"IG1 record", "INT 19 0\r\nMOV\r\n Q16 D04 A00 -\r\n", RecordForm::IG1},
      {"IG1 record failing", "INT 19  0\r\nMOV\r\n Q16 -\r\n", RecordForm::IG1},
      {"UGF record", "[Header]\r\n[Data]\r\npd\r\ndd\r\n", RecordForm::UGF},
      {"undeclared GB2312 with 0xE0 before a ]", FileBytes(Fixture("gb_undeclared.sgf"))},
      {"undeclared Big5 with a \\ second byte", FileBytes(Fixture("big5_undeclared.sgf"))},
      {"undeclared EUC-KR", FileBytes(Fixture("euckr_undeclared.sgf"))},
      {"UTF-16LE with its mark", FileBytes(Fixture("utf16le_bom.sgf"))},
      {"UTF-16BE with its mark", FileBytes(Fixture("utf16be_bom.sgf"))},
      {"UTF-8 with its mark before (", FileBytes(Fixture("utf8_bom.sgf"))},
      {"CA[UTF-8] on Shift-JIS", FileBytes(Fixture("sjis_declared_utf8.sgf"))},
      {"UTF-16 with an odd byte count", AsciiUtf16("(;B[pd];W[dd])", true) + "x"},
      {"UTF-16 with a lone surrogate", AsciiUtf16("(;B[pd]", false) + "\xD8\x3D"},
      {"IG1 record in UTF-16", AsciiUtf16("INT 19 0\r\nMOV\r\n Q16 D04 -\r\n", true),
       RecordForm::IG1},
      {"UGF record in UTF-16, odd", AsciiUtf16("[Data]\r\npd\r\n", false) + "x", RecordForm::UGF},
  };
}

TEST(OpeningReader, AwkwardRecordsReadAsTheWholeReaderReadsThem) {
  for (const Case& c : AwkwardRecords()) {
    for (const int keep : {1, 3, 109, 110, OpeningMoves, MaxMoves}) {
      RecordOpening fast;
      ReadRecordOpening(c.bytes, c.form, keep, fast);
      const RecordOpening full = ReferenceOpening(c.bytes, c.form, keep);
      EXPECT_EQ(OpeningDifference(fast, full), "") << c.name << ", keeping " << keep;
    }
  }
}

// What the cases are about, beyond agreeing with the whole reader.
TEST(OpeningReader, FailuresPastTheReachAndCutsBeforeIt) {
  const auto read = [](const std::string& bytes, int keep = 110) {
    RecordOpening o;
    ReadRecordOpening(bytes, RecordForm::SGF, keep, o);
    return o;
  };
  const std::string head = "(;SZ[19]\n";
  const RecordOpening ok = read(head + Moves(500) + ")");
  EXPECT_FALSE(ok.Failed);
  EXPECT_EQ(ok.MoveCount, 110);
  EXPECT_TRUE(ok.EndedNormally);
  const RecordOpening tooMany = read(head + Moves(501) + ")");
  EXPECT_TRUE(tooMany.Failed);
  EXPECT_EQ(tooMany.MoveCount, 0);
  EXPECT_EQ(read(head + Moves(49) + ";B[zz]" + Moves(100, 50) + ")").MoveCount, 49);
  EXPECT_EQ(read(head + Moves(299) + ";W[zz]" + Moves(20, 300) + ")").MoveCount, 110);
  EXPECT_TRUE(read(head + Moves(250) + "SZ[nine])").Failed);
  const RecordOpening ranOut = read(head + Moves(150));
  EXPECT_FALSE(ranOut.Failed);
  EXPECT_FALSE(ranOut.EndedNormally);
  EXPECT_EQ(ranOut.MoveCount, 110);
  // Moves 1..19 lie on the first line: on 9 lines move 10 is the first off the board.
  EXPECT_EQ(read("(;" + Moves(120) + "SZ[9])").MoveCount, 9);
  const RecordOpening stones = read("(;AB[dp][pd]RE[B+R];B[qq])");
  EXPECT_EQ(stones.HandicapStones, "dppd");
  EXPECT_TRUE(stones.HasHandicap());
  EXPECT_EQ(stones.Result, GameResult::BlackWins);
  // UTF-16 is read as the text it holds, and fails when it holds none.
  EXPECT_EQ(read(AsciiUtf16("(;B[pd];W[dd])", true)).MoveCount, 2);
  const RecordOpening odd = read(AsciiUtf16("(;B[pd];W[dd])", true) + "x");
  EXPECT_TRUE(odd.Failed);
  EXPECT_EQ(odd.MoveCount, 0);
}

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
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(OpeningReader, EveryCorpusRecordReadsAsTheWholeReaderReadsIt) {
  const std::filesystem::path corpus(VELMORA_CORPUS);
  if (!std::filesystem::is_directory(corpus / "ai")) GTEST_SKIP() << "corpus not found";
  int files = 0;
  int differing = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".xz") continue;
    const std::string bytes = Slurp(entry.path());
    const RecordForm form = FormFromExtension(entry.path().string());
    for (const int keep : {110, OpeningMoves, MaxMoves}) {
      RecordOpening fast;
      ReadRecordOpening(bytes, form, keep, fast);
      const std::string difference = OpeningDifference(fast, ReferenceOpening(bytes, form, keep));
      if (!difference.empty() && ++differing <= 5) ADD_FAILURE() << entry.path() << ": " << difference;
    }
    ++files;
  }
  EXPECT_GT(files, 7000);
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace velmora
