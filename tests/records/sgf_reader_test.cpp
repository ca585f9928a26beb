// The SGF subset: identifiers, values, escapes, multi-byte characters and line breaks.
#include <gtest/gtest.h>

#include "core/notation.h"
#include "records/reader.h"
#include "tests/records/record_support.h"

namespace velmora {
namespace {

using testing::Fixture;
using testing::MoveTexts;
using testing::ReadBytes;
using testing::ReadFile;
using testing::TreeTokens;
using Status = LoadResult::Status;
using Lines = std::vector<std::string>;

// Reads the bytes from memory as SGF under the name "f", which is why "f" heads the information
// lists expected below.
testing::ReadRecord Sgf(std::string_view bytes) { return ReadBytes(bytes, RecordForm::SGF, "f"); }

TEST(SgfReader, PropertiesOfTheSubset) {
  struct Case {
    std::string name;
    std::string bytes;
    // Moves as the reader keeps them, before DecodeMoves: two letters for a point, "tt" for an
    // empty value.
    Lines moves;
    int size;
    // Points joined without a separator, two letters a stone, so "ccgg" is two stones.
    std::string stones;
    Lines information;  // after the file name
  };
  // Each row isolates one rule. Lower-case letters in an identifier are dropped, so PlayerBlack is
  // read as PB, but a digit is kept: B2 is not B, and W[dd] becomes the first move. AB[dd][][pp]
  // passes over its empty value and gives "ddpp". C[a][b] gives two entries, one for each value.
  // GM, FF, AP and HA leave no line in the information list.
  const Case cases[] = {
      {"size and stones", "(;SZ[9]AB[cc][gg];W[ee];B[cg])", {"ee", "cg"}, 9, "ccgg", {"SZ : 9"}},
      {"first variation only", "(;B[pd](;W[dd])(;W[dp]))", {"pd", "dd"}, 19, "", {}},
      {"spaces kept in texts only",
       "(;PB[Kitani Minoru]SZ[ 9]AB[c c]B[e e]C[ a b ])",
       {"ee"},
       9,
       "cc",
       {"PB : Kitani Minoru", "SZ : 9", "C :  a b "}},
      {"stray bracket", "(;C[ab]c]B[pd])", {"pd"}, 19, "", {"C : ab"}},
      {"long identifiers", "(;PlayerBlack[x]AddBlack[dd]Black[pd])", {"pd"}, 19, "dd", {"PB : x"}},
      {"blanks between tokens", "(; PB [x] B\n [pd] )", {"pd"}, 19, "", {"PB : x"}},
      {"digits stay", "(;B2[pd]W[dd])", {"dd"}, 19, "", {}},
      {"value after value", "(;AB[dd][][pp]C[a][b])", {}, 19, "ddpp", {"C : a", "C : b"}},
      {"empty values listed",
       "(;RE[]GN[]SZ[]KM[6.5])",
       {},
       19,
       "",
       {"RE : ", "GN : ", "SZ : ", "KM : 6.5"}},
      {"bracket in a value", "(;C[a)b(c]B[pd])", {"pd"}, 19, "", {"C : a)b(c"}},
      {"move text cut at 3 bytes", "(;B[abcd]W[pdq])", {"abc", "pdq"}, 19, "", {}},
      {"empty moves are passes", "(;B[pd]W[]B[ ])", {"pd", "tt", "tt"}, 19, "", {}},
      {"unknown ignored", "(;GM[1]FF[4]AP[x:1]HA[2]B[pd])", {"pd"}, 19, "", {}},
      {"close on the last line", "(;B[pd]\n;W[dd]\n)", {"pd", "dd"}, 19, "", {}},
  };
  for (const Case& c : cases) {
    const auto r = Sgf(c.bytes);
    EXPECT_EQ(r.result.State, Status::Read) << c.name;
    // Every row closes its game tree, so the reader has to reach that ")" and not just the end of
    // the bytes, even where the ")" stands alone on the last line.
    EXPECT_FALSE(r.result.StreamRanOut) << c.name;
    EXPECT_EQ(MoveTexts(r.record), c.moves) << c.name;
    EXPECT_EQ(r.record.BoardSize, c.size) << c.name;
    EXPECT_EQ(r.record.HandicapStones, c.stones) << c.name;
    // The name given to the read comes first in the list; the properties follow in the order of
    // the file, not in a fixed one.
    Lines information{"f"};
    information.insert(information.end(), c.information.begin(), c.information.end());
    EXPECT_EQ(r.views.InformationList.Lines(), information) << c.name;
  }
}

TEST(SgfReader, GameInformationAndComments) {
  const auto r = Sgf("(;GN[g]GC[c]DT[2020-01-02]PC[p]PB[b]BR[9d]PW[w]WR[1k]KM[7.5]RE[B+R]"
                     "C[first]C[second])");
  // Nine values in the order of the GameInfo indexes, which here is also the order in the bytes.
  // RE has no place among them: the result shows up only in the information list checked below.
  const GameInfoStrings expected{"g", "c", "2020-01-02", "p", "b", "9d", "w", "1k", "7.5"};
  EXPECT_EQ(r.views.GameInfo, expected);
  EXPECT_EQ(CommentList(r.views), (Lines{"first", "second"}));
  EXPECT_EQ(r.views.InformationList.Lines(),
            (Lines{"f", "GN : g", "GC : c", "DT : 2020-01-02", "PC : p", "PB : b", "BR : 9d",
                   "PW : w", "WR : 1k", "KM : 7.5", "RE : B+R", "C : first", "C : second"}));
  EXPECT_TRUE(r.views.HeaderText.empty());
}

// A record shown holds its own game information only; the search window's reads keep what an
// earlier record set, as they always have (their views are never saved).
TEST(SgfReader, ABoardModeReadStartsWithoutTheGameInformationOfTheRecordBefore) {
  // Views and record are made anew for each mode but shared by the three reads within it, so
  // whatever is left over at a check came from an earlier read in the same mode.
  for (const ReadMode mode : {ReadMode::Board, ReadMode::Search}) {
    RecordViews views;
    Record g;
    ReaderContext context;
    context.Views = &views;
    auto read = [&](std::string_view bytes) {
      ReadRecordBytes(bytes, RecordForm::SGF, "f", g, mode, context);
    };
    read("(;PB[first]PW[white]KM[6.5]C[c])");
    // PB is present but empty, PW and KM are missing. Search mode has to treat both alike and keep
    // "first", "white" and "6.5", while Board mode has cleared them before the read.
    read("(;PB[]DT[2001];B[pd])");
    const bool board = mode == ReadMode::Board;
    EXPECT_EQ(views.GameInfo[PB], board ? "" : "first");  // an empty value sets nothing
    EXPECT_EQ(views.GameInfo[PW], board ? "" : "white");
    EXPECT_EQ(views.GameInfo[KM], board ? "" : "6.5");
    EXPECT_EQ(views.GameInfo[DT], "2001");
    EXPECT_TRUE(CommentList(views).empty());  // the lists are refilled by every read
    // These bytes hold no game information at all. A Board read still clears the date left by the
    // second read; a Search read leaves "2001" standing.
    read("INT 19 0\r\nMOV\r\n -\r\n");
    EXPECT_EQ(views.GameInfo[DT], board ? "" : "2001");
  }
}

TEST(SgfReader, FailedReadsKeepWhatCameBefore) {
  std::string tooMany = "(;PB[x]";
  // The loop runs up to and including MaxMoves, so it appends MaxMoves + 1 moves, one over the
  // limit.
  for (int i = 0; i <= MaxMoves; ++i) tooMany += i % 2 ? ";W[dd]" : ";B[pd]";
  // Each move takes six bytes, as in ";B[pd]", so cutting six off the end leaves exactly MaxMoves.
  // This has to come before the ")" is added to tooMany, or the cut would fall inside a move.
  std::string most = tooMany.substr(0, tooMany.size() - 6) + ")";
  tooMany += ")";
  using U = Unusable;
  struct Case {
    std::string name;
    std::string bytes;
    Status state;
    int moves;
    int size;
    Unusable why;  // what the board window says of it
  };
  // In the rows that fail, the record has no moves and the size stays 19, even for SZ[21] or
  // SZ[-5]. A Status of Read is not enough to show a record: "(;PB[x]SZ[9];" reads with size 9 but
  // has no move, and WhyUnusable calls it NotARecord. The row with two sizes reads only because
  // the second is passed over, since "x" on its own would fail like "nine".
  const Case cases[] = {
      {"the most moves", most, Status::Read, MaxMoves, 19, U::None},
      {"one move more", tooMany, Status::Failed, 0, 19, U::TooManyMoves},
      {"size not a number", "(;SZ[nine]B[pd])", Status::Failed, 0, 19, U::BoardSize},
      {"size with a sign", "(;SZ[+9]B[pd])", Status::Read, 1, 9, U::None},
      {"size above 19", "(;SZ[21]B[pd])", Status::Failed, 0, 19, U::BoardSize},
      {"size 0", "(;SZ[0]B[pd])", Status::Failed, 0, 19, U::BoardSize},
      {"negative size", "(;SZ[-5]B[pd])", Status::Failed, 0, 19, U::BoardSize},
      {"size 2", "(;SZ[2]B[aa])", Status::Read, 1, 2, U::None},
      {"a second size is not read", "(;SZ[13]B[pd]SZ[x])", Status::Read, 1, 13, U::None},
      {"ends early after moves", "(;PB[x];B[pd];W[d", Status::Read, 1, 19, U::None},
      {"ends before a move", "(;PB[x]SZ[9];", Status::Read, 0, 9, U::NotARecord},
      {"no record at all", "PB[x] just text", Status::Read, 0, 19, U::NotARecord},
  };
  for (const Case& c : cases) {
    const auto r = Sgf(c.bytes);
    EXPECT_EQ(r.result.State, c.state) << c.name;
    EXPECT_EQ(WhyUnusable(r.result, r.record), c.why) << c.name;
    EXPECT_EQ(r.record.MoveCount, c.moves) << c.name;
    EXPECT_EQ(r.record.BoardSize, c.size) << c.name;
    // The expected name is worked out from the bytes. PB counts only inside a game tree, so "PB[x]
    // just text" sets nothing, while the record with one move too many fails and still keeps its
    // "x".
    EXPECT_EQ(r.views.GameInfo[PB], c.bytes.find("(;PB[x]") != std::string::npos ? "x" : "")
        << c.name;
  }
}

// Moves and points drop the blanks and line breaks in their values; texts keep their line
// breaks, CR LF and CR read as LF.
TEST(SgfReader, LineBreaksInValues) {
  // Breaks are placed inside move values, between nodes, between B and its "[", and before PB. CR
  // LF counts as one break: "one\r\ntwo" becomes "one\ntwo", with a single LF.
  const auto r = Sgf("(;C[one\r\ntwo]B[p\r\nd]\r\n;W[d\rd];B\n[q\nq]C[a\nb]\nPB[x])");
  EXPECT_EQ(MoveTexts(r.record), (Lines{"pd", "dd", "qq"}));
  EXPECT_EQ(CommentList(r.views), (Lines{"one\ntwo", "a\nb"}));
  EXPECT_EQ(r.views.GameInfo[PB], "x");
  EXPECT_EQ(r.result.State, Status::Read);
  EXPECT_FALSE(r.result.ReadInPart());
}

TEST(SgfReader, AStreamThatRunsOutKeepsItsMovesWithoutTheClosingSteps) {
  // The bytes stop at three different places: after a complete move, inside a move's value, and
  // right after a backslash with nothing left to escape. The unfinished B[q is not kept as a move,
  // so all three give the same two moves.
  for (const char* bytes : {"(;B[pd];W[dd]", "(;B[pd];W[dd];B[q", "(;B[pd];W[dd]C[a\\"}) {
    const auto r = Sgf(bytes);
    EXPECT_EQ(r.result.State, Status::Read) << bytes;
    EXPECT_TRUE(r.result.StreamRanOut) << bytes;
    EXPECT_EQ(MoveTexts(r.record), (Lines{"pd", "dd"})) << bytes;
    // "show" is the one hook called: the record is still displayed, but the steps that follow a
    // properly closed tree do not run.
    EXPECT_EQ(r.hooks.Calls, Lines{"show"}) << bytes;
  }
}

TEST(SgfReader, BackslashMakesTheNextCharacterLiteral) {
  struct Case {
    std::string bytes;
    std::string comment;
  };
  // The C++ literals double each backslash. The third row is C[\\\]] in the file: the first pair
  // gives "\", the next gives "]", and the last "]" closes the value, leaving "\]". An escaped
  // line break disappears whole, CR and LF together, so the two halves of "linebreak" join. An
  // unescaped "[" inside a value is ordinary text.
  const Case cases[] = {
      {"(;C[a\\]b]B[pd])", "a]b"},
      {"(;C[a\\\\]B[pd])", "a\\"},
      {"(;C[\\\\\\]]B[pd])", "\\]"},
      {"(;C[Zen19L [9d\\]: ok]B[pd])", "Zen19L [9d]: ok"},
      {"(;C[a\\[b\\)c]B[pd])", "a[b)c"},
      {"(;C[line\\\r\nbreak]B[pd])", "linebreak"},
      {"(;C[keep\\ space]B[pd])", "keep space"},
  };
  for (const Case& c : cases) {
    const auto r = Sgf(c.bytes);
    EXPECT_EQ(CommentList(r.views), Lines{c.comment}) << c.bytes;
    // Finding the move proves that the comment ended at the right bracket; a missed or misplaced
    // escape would swallow B[pd] or cut the text short.
    EXPECT_EQ(MoveTexts(r.record), Lines{"pd"}) << c.bytes;
  }
}

// Values whose characters have a second byte 0x5C ("\") or 0x5D ("]"): read in the file's
// charset they stay whole, and the moves after them are found.
TEST(SgfReader, DoubleByteCharactersKeepTheirSecondByte) {
  struct Case {
    std::string fixture;
    CharsetKind kind;
    // The name taken from CA, empty where the file has none; the kind must come out right either
    // way.
    std::string declared;
    // Names and comments are compared as bytes in the file's own charset, because the reader does
    // not convert them to UTF-8.
    std::string pb;
    std::string pw;
    Lines comments;
    Lines moves;
  };
  // In 0x95 0x5C the 0x5C belongs to the character and must stay, and the "]" after it is text of
  // its own. The GBK comment puts a real backslash directly after such a character, so both 0x5C
  // bytes must survive. The truncated UTF-8 name ends with two bytes of a three-byte character,
  // and that cut must not take the closing "]" with it.
  const Case cases[] = {
      {"sjis_declared.sgf", CharsetKind::ShiftJis, "Shift_JIS", "\x83\x5c\x8f\x5c",  // ソ十
       "\x83\x5d\x97\x5d",                                                           // ゾ余
       {"\x95\x5c]\x8e\xa6"},                                                        // 表]示
       {"pd", "dp", "pp", "dd"}},
      {"sjis_undeclared.sgf", CharsetKind::ShiftJis, "", "\x83\x5c\x8f\x5c", "\x83\x5d\x97\x5d",
       {"\x95\x5c]\x8e\xa6"}, {"pd", "dp", "pp", "dd"}},
      {"gbk_declared.sgf", CharsetKind::DoubleByte, "GBK", "\x81\x5c\x81\x5d",  // 乗乚
       "\x82\x5d",                                                              // 俔
       {"\x84\x5c\\x"},                                                         // 刓\x
       {"pd", "dp", "pp"}},
      {"big5_declared.sgf", CharsetKind::DoubleByte, "Big5", "\xa4\x5c\xa4\x5d",  // 么也
       "\xab\x5c\xab\x5d",                                                        // 俞侷
       {"\xb3\x5c\xa5\x5c"},                                                      // 許功
       {"pd", "dp", "dd"}},
      {"utf8_truncated.sgf", CharsetKind::Utf8, "UTF-8", "\xe8\x88\x9e\xe8\x80",  // 舞 and a cut
       "\xe7\x99\xbd", {"Zen19L [9d]: good"}, {"pd", "dp", "pp", "tt"}},
  };
  for (const Case& c : cases) {
    const auto r = ReadFile(Fixture(c.fixture));
    EXPECT_EQ(r.result.State, Status::Read) << c.fixture;
    EXPECT_EQ(r.views.Charset.Kind, c.kind) << c.fixture;
    EXPECT_EQ(r.views.Charset.DeclaredName, c.declared) << c.fixture;
    EXPECT_EQ(r.views.GameInfo[PB], c.pb) << c.fixture;
    EXPECT_EQ(r.views.GameInfo[PW], c.pw) << c.fixture;
    EXPECT_EQ(CommentList(r.views), c.comments) << c.fixture;
    EXPECT_EQ(MoveTexts(r.record), c.moves) << c.fixture;
  }
  // The escaped bracket in GN is still undone in a file read as double-byte text.
  const auto gbk = ReadFile(Fixture("gbk_declared.sgf"));
  EXPECT_EQ(gbk.views.GameInfo[GN], "a]b");
}

// Records in every charset and form of text read whole: each value ends at its own "]", and
// the moves after a name are all there, Black's first.
TEST(SgfReader, RecordsInEveryCharsetReadWhole) {
  struct Case {
    std::string fixture;
    CharsetKind kind;
    // The charset worked out from the content. DeclaredName is expected to be empty in every row,
    // also where the file's CA is wrong and has been set aside.
    std::string detected;
    bool fromUtf16;
    int size;
    std::string pb;
    std::string pw;
    Lines moves;
  };
  const Lines four = {"pd", "dp", "pp", "dd"};
  // The names as UTF-8 bytes. Both UTF-16 fixtures expect these same strings, so byte order must
  // leave no trace after conversion.
  const std::string honinbo = "\xe6\x9c\xac\xe5\x9b\xa0\xe5\x9d\x8a\xe7\xa7\x80\xe7\xad\x96";
  const std::string inoue =
      "\xe4\xba\x95\xe4\xb8\x8a\xe5\xb9\xbb\xe5\xba\xb5\xe5\x9b\xa0\xe7\xa2\xa9";
  const Case cases[] = {
      // 柯洁: its last byte 0xE0 is a lead byte in Shift-JIS, which would take the "]".
      {"gb_undeclared.sgf", CharsetKind::DoubleByte, "GBK", false, 19, "\xbf\xc2\xbd\xe0",
       "\xb9\xc5\xc1\xa6", four},
      // 許 ends in "\": in Shift-JIS its first byte is a character, and "\" an escape.
      {"big5_undeclared.sgf", CharsetKind::DoubleByte, "Big5", false, 19,
       "\xa9\x50\xab\x54\xbe\xb1", "\xb3\x5c\xb5\x71\xe8\x62", four},
      {"euckr_undeclared.sgf", CharsetKind::DoubleByte, "EUC-KR", false, 19,
       "\xc0\xcc\xbc\xbc\xb5\xb9", "\xb9\xda\xc1\xa4\xc8\xaf", four},
      {"utf16le_bom.sgf", CharsetKind::Utf8, "UTF-8", true, 19, honinbo, inoue, four},
      {"utf16be_bom.sgf", CharsetKind::Utf8, "UTF-8", true, 19, honinbo, inoue, four},
      // The mark right before "(" leaves the first property alone.
      {"utf8_bom.sgf",
       CharsetKind::Utf8,
       "UTF-8",
       false,
       13,
       "\xe6\x9d\x8e\xe6\x98\x8c\xe9\x95\x90",
       "\xe6\x9b\xb9\xe8\x96\xb0\xe9\x93\x89",
       {"jd", "dj", "jj"}},
      // CA[UTF-8] on Shift-JIS: ゾ and 余 end in "]", as UTF-8 the name would end there.
      {"sjis_declared_utf8.sgf", CharsetKind::ShiftJis, "Shift_JIS", false, 19, "\x83\x5c\x8f\x5c",
       "\x83\x5d\x97\x5d", four},
      {"sjis_undeclared.sgf", CharsetKind::ShiftJis, "Shift_JIS", false, 19, "\x83\x5c\x8f\x5c",
       "\x83\x5d\x97\x5d", four},
  };
  for (const Case& c : cases) {
    const auto r = ReadFile(Fixture(c.fixture));
    EXPECT_EQ(r.result.State, Status::Read) << c.fixture;
    EXPECT_FALSE(r.result.StreamRanOut) << c.fixture;
    EXPECT_EQ(r.views.Charset.Kind, c.kind) << c.fixture;
    EXPECT_EQ(r.views.Charset.DeclaredName, "") << c.fixture;
    EXPECT_EQ(r.views.Charset.DetectedName, c.detected) << c.fixture;
    EXPECT_EQ(r.views.Charset.FromUtf16, c.fromUtf16) << c.fixture;
    EXPECT_EQ(r.record.BoardSize, c.size) << c.fixture;
    EXPECT_EQ(r.views.GameInfo[PB], c.pb) << c.fixture;
    EXPECT_EQ(r.views.GameInfo[PW], c.pw) << c.fixture;
    EXPECT_EQ(MoveTexts(r.record), c.moves) << c.fixture;
    // The game tree kept for a save read the same bytes: its first move is Black's.
    ASSERT_TRUE(r.views.Tree) << c.fixture;
    // Looks for the first two moves as neighbouring nodes, ";B[pd];W[dp]" for most fixtures, and
    // leaves the root's other properties free to differ.
    EXPECT_NE(TreeTokens(r.views.Tree->Tree).find(";B[" + c.moves[0] + "];W[" + c.moves[1] + "]"),
              std::string::npos)
        << c.fixture;
  }
  const auto utf16 = ReadFile(Fixture("utf16le_bom.sgf"));
  // The last four bytes encode U+20BB7, which UTF-16 stores as the surrogate pair D842 DFB7. The
  // pair must be joined into one four-byte character, not converted as two halves.
  EXPECT_EQ(CommentList(utf16.views),
            Lines{"\xe8\x80\xb3\xe8\xb5\xa4\xe3\x81\xae\xe4\xb8\x80\xe5\xb1\x80 \xf0\xa0\xae\xb7"});
}

// UTF-16 that does not decode is no record, in any form: not an empty one read without fault.
TEST(SgfReader, MalformedUtf16FailsToRead) {
  struct Case {
    std::string name;
    std::string bytes;
    RecordForm form;
  };
  // The lengths are given because the bytes contain NULs, at which a string built from the bare
  // literal would stop. The first row has 17 bytes: the mark, seven whole units and half of the
  // last one. In the second, 3D D8 is the high surrogate D83D, followed by ")" where a low one is
  // needed.
  const Case cases[] = {
      {"odd byte count", std::string("\xFF\xFE(\0;\0B\0[\0p\0d\0]\0)", 17), RecordForm::SGF},
      {"lone high surrogate", std::string("\xFF\xFE(\0;\0\x3D\xD8)\0", 10), RecordForm::SGF},
      {"lone low surrogate", std::string("\xFE\xFF\0(\xDE\x00\0)", 8), RecordForm::SGF},
      {"IG1, odd byte count", std::string("\xFF\xFEI\0N\0T\0 ", 9), RecordForm::IG1},
      {"UGF, lone surrogate", std::string("\xFF\xFE\x3D\xD8[\0", 6), RecordForm::UGF},
  };
  for (const Case& c : cases) {
    const auto r = ReadBytes(c.bytes, c.form);
    EXPECT_EQ(r.result.State, Status::Failed) << c.name;
    EXPECT_EQ(r.result.Why, LoadResult::Failure::Malformed) << c.name;
    EXPECT_EQ(r.record.MoveCount, 0) << c.name;
    EXPECT_EQ(WhyUnusable(r.result, r.record), Unusable::NotARecord) << c.name;
  }
}

TEST(SgfReader, ALongOneLineRecordIsReadWhole) {
  std::string bytes = "(;GM[1]C[" + std::string(5000, 'c') + "]";
  Lines moves;
  // The point comes from k: 0 gives "aa", 20 gives "bb". After 361 moves the points repeat, which
  // is fine because the reader does not check whether a point is already taken.
  for (int k = 0; k < 400; ++k) {
    const std::string text{static_cast<char>('a' + k % 19), static_cast<char>('a' + k / 19 % 19)};
    bytes += (k % 2 ? ";W[" : ";B[") + text + "]";
    moves.push_back(text);
  }
  bytes += ")";
  ASSERT_GT(bytes.size(), 3000u);
  const auto r = Sgf(bytes);
  EXPECT_EQ(MoveTexts(r.record), moves);
  EXPECT_EQ(CommentList(r.views), Lines{std::string(5000, 'c')});
}

TEST(SgfReader, MovesOffTheBoardEndTheRecordWhenDecoded) {
  // On a 9x9 board "tt" counts as a pass and "ii" is the last corner, so both stay. "jj" would be
  // column 10, so DecodeMoves ends the record there and drops the valid "aa" after it too, leaving
  // three moves.
  auto r = Sgf("(;SZ[9]B[ee];W[tt];B[ii];W[jj];B[aa])");
  Record& g = r.record;
  DecodeMoves(g);
  EXPECT_EQ(g.MoveCount, 3);
}

}  // namespace
}  // namespace velmora
