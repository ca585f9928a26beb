// Saving an SGF record read to be shown: unchanged, its game tree comes back whole; changed, the
// change becomes the main line and the old line stays beside it; the moves a later read gives
// are always the record's.
#include <gtest/gtest.h>

#include "core/notation.h"
#include "records/writer.h"
#include "tests/records/record_essence.h"
#include "tests/records/record_support.h"

namespace velmora {
namespace {

using testing::EssenceOf;
using testing::Fixture;
using testing::ReadBytes;
using testing::ReadFile;
using testing::ReadRecord;
using testing::TreeTokens;

SgfTree Parse(std::string_view bytes, const RecordCharset& charset = {}) {
  SgfTree tree;
  ParseSgfTree(bytes, charset, tree);
  return tree;
}

// A record read and converted, as the board window holds it.
ReadRecord Shown(std::string_view bytes) {
  ReadRecord r = ReadBytes(bytes, RecordForm::SGF, "/r/a.sgf");
  DecodeMoves(r.record);
  return r;
}

// The record cut after move keep, then the moves given as letter pairs ("tt" a pass) played, as
// the board window plays them: each by the side after the one before, and what the old line set
// up after move keep dropped.
Record Played(Record record, int keep, const std::vector<std::string>& moves) {
  record.MoveCount = static_cast<Int16>(keep);
  std::erase_if(record.Setup, [keep](const SetupStone& s) { return s.AfterMove > keep; });
  for (const std::string& m : moves) {
    const Int16 before = record.MoveCount == 0 ? ColorBeforeFirstMove(record)
                                               : ColorOfMove(record, record.MoveCount);
    const auto k = static_cast<std::size_t>(++record.MoveCount);
    record.MoveColor[k] = static_cast<std::int8_t>(-before);
    const BoardPoint p = m == "tt" ? BoardPoint{1, 0} : PointOfLetters(m[0], m[1]);
    record.MoveX[k] = static_cast<Int16>(p.x);
    record.MoveY[k] = static_cast<Int16>(p.y);
  }
  return record;
}

// What a later read of the saved bytes gives, converted.
testing::RecordEssence ReadBack(const std::string& bytes) {
  ReadRecord again = ReadBytes(bytes, RecordForm::SGF);
  DecodeMoves(again.record);
  return EssenceOf(again.record);
}

TEST(TreeSave, AnUnchangedRecordWritesItsTreeWhole) {
  ReadRecord r = ReadFile(Fixture("variations.sgf"));
  ASSERT_TRUE(r.views.Tree);
  ASSERT_TRUE(r.views.Tree->InStep);
  DecodeMoves(r.record);
  std::optional<RecordTree> written;
  const std::string bytes = SgfSaveOutput(r.record, r.views, written);
  EXPECT_FALSE(written);  // the tree held is the tree written
  EXPECT_EQ(Parse(bytes), r.views.Tree->Tree);
  EXPECT_EQ(ReadBack(bytes), EssenceOf(r.record));
  // Nothing of the file is lost: the variations, later comments, escapes, unknown properties.
  const std::string tokens = TreeTokens(Parse(bytes));
  for (const char* kept : {"EV[The ] match]", "XZ[unknown]", "C[The root: a \\ and a ] here]",
                           "C[move 15, a softline break]", "(;W[sc]C[a variation at move 18])",
                           "(;B[cc]C[a variation at move 5];W[dc];B[cd])", "LB[dd:a][pp:b]"}) {
    EXPECT_NE(tokens.find(kept), std::string::npos) << kept;
  }
}

// A press at move 10 cuts the record there and plays: the new moves are the main line from move
// 10 on, the old ones from move 10 on the second variation at move 9.
TEST(TreeSave, APressAtMoveTenGraftsTheNewLineAndKeepsTheOld) {
  ReadRecord r = ReadFile(Fixture("variations.sgf"));
  DecodeMoves(r.record);
  const Record changed = Played(r.record, 9, {"aa", "ba"});
  std::optional<RecordTree> written;
  const std::string bytes = SgfSaveOutput(changed, r.views, written);
  EXPECT_EQ(bytes,
            "(;GM[1]FF[4]CA[UTF-8]SZ[19]PB[Kitani Minoru]PW[Go Seigen]RE[W+Resign]EV[The \\] match]"
            "RO[2 (final)]TM[10 hours]XZ[unknown]C[The root: a \\\\ and a \\] here]\r\n"
            ";B[pd]C[move one];W[dp];B[pp];W[dd]\r\n"
            "(;B[fc]C[main line, move 5];W[cf];B[jd]LB[dd:a][pp:b];W[qf];B[qh]\r\n"
            "(;W[aa];B[ba])\r\n"
            "(;W[qc];B[pc];W[qd];B[pe];W[re];B[rd]C[move 15, a softline break];W[rc];B[rb]\r\n"
            "(;W[qb]TR[qb];B[sc])\r\n"
            "(;W[sc]C[a variation at move 18])))\r\n"
            "(;B[cc]C[a variation at move 5];W[dc];B[cd]))\r\n");
  EXPECT_EQ(ReadBack(bytes), EssenceOf(changed));
  // The tree written is the record's from now on: saved again it is the same file, and a
  // second change keeps the first one's line too.
  ASSERT_TRUE(written);
  RecordViews after = r.views;
  after.Tree = std::move(written);
  std::optional<RecordTree> again;
  EXPECT_EQ(SgfSaveOutput(changed, after, again), bytes);
  EXPECT_FALSE(again);
  const Record second = Played(changed, 3, {"ss"});
  const std::string twice = TreeTokens(Parse(SgfSaveOutput(second, after, again)));
  EXPECT_NE(twice.find(";B[pp](;W[ss])(;W[dd](;B[fc]"), std::string::npos) << twice;
  EXPECT_NE(twice.find("(;W[aa];B[ba])(;W[qc]"), std::string::npos) << twice;
  EXPECT_EQ(ReadBack(SgfText(again->Tree, r.views.Charset)), EssenceOf(second));
}

TEST(TreeSave, WhereTheChangeGoesInTheTree) {
  struct Case {
    std::string name;
    std::string file;
    int keep;
    std::vector<std::string> moves;
    std::string tokens;
  };
  const Case cases[] = {
      {"in a line of moves",
       "(;SZ[9];B[aa];W[bb];B[cc])",
       1,
       {"dd"},
       "(;SZ[9];B[aa](;W[dd])(;W[bb];B[cc]))"},
      {"before the variations",
       "(;B[aa](;W[bb])(;W[cc]))",
       1,
       {"dd", "tt"},
       "(;B[aa](;W[dd];B[tt])(;W[bb])(;W[cc]))"},
      {"after the last move",
       "(;B[aa];W[bb]C[end];C[after])",
       2,
       {"cc", "dd"},
       "(;B[aa];W[bb]C[end];C[after];B[cc];W[dd])"},
      {"cut without a move after", "(;B[aa];W[bb];B[cc])", 1, {}, "(;B[aa](;)(;W[bb];B[cc]))"},
      {"the root holds the move",
       "(;SZ[9]B[aa]C[root];W[bb])",
       0,
       {"cc"},
       "(;SZ[9]C[root](;B[cc])(;B[aa];W[bb]))"},
      {"two moves in one node",
       "(;B[aa];W[bb]B[cc];W[dd])",
       2,
       {"ee"},
       "(;B[aa](;W[bb];B[ee])(;W[bb]B[cc];W[dd]))"},
      {"White first after handicap stones",
       "(;SZ[9]AB[cc][gg];W[ee];B[ec])",
       1,
       {"ff"},
       "(;SZ[9]AB[cc][gg];W[ee](;B[ff])(;B[ec]))"},
      {"the other game trees stay",
       "(;B[aa];W[bb])(;B[cc])",
       1,
       {"dd"},
       "(;B[aa](;W[dd])(;W[bb]))(;B[cc])"},
      {"blanks before a node's identifier",
       "(;B[aa]; W[bb];B[cc])",
       1,
       {"dd"},
       "(;B[aa](;W[dd])(;W[bb];B[cc]))"},
      // Stones set up in the node of the changed move stand before it: the new move's node
      // sets them up too.
      {"stones beside the changed move",
       "(;B[aa];AB[cc]W[bb];B[dd])",
       1,
       {"ee"},
       "(;B[aa](;AB[cc]W[ee])(;AB[cc]W[bb];B[dd]))"},
      {"stones set up in a node of their own",
       "(;B[aa];AW[cc];W[bb];B[dd])",
       1,
       {"ee"},
       "(;B[aa];AW[cc](;W[ee])(;W[bb];B[dd]))"},
      {"colours as written", "(;W[aa];W[bb];B[cc])", 2, {"dd"}, "(;W[aa];W[bb](;B[dd])(;B[cc]))"},
  };
  for (const Case& c : cases) {
    ReadRecord r = Shown(c.file);
    ASSERT_TRUE(r.views.Tree) << c.name;
    const Record changed = Played(r.record, c.keep, c.moves);
    std::optional<RecordTree> written;
    const std::string bytes = SgfSaveOutput(changed, r.views, written);
    EXPECT_EQ(TreeTokens(Parse(bytes)), c.tokens) << c.name;
    EXPECT_EQ(ReadBack(bytes), EssenceOf(changed)) << c.name;
    ASSERT_TRUE(written) << c.name;
    EXPECT_TRUE(written->InStep) << c.name;
    EXPECT_EQ(FirstChangedMove(*written, changed), 0) << c.name;
  }
}

// A text as UTF-16 bytes after their byte-order mark.
std::string Utf16(std::u16string_view text, bool littleEndian) {
  std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t unit : text) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    out += littleEndian ? low : high;
    out += littleEndian ? high : low;
  }
  return out;
}

// A charset named only inside another value (where the reader still finds it) is declared as the
// root's first property: put after a value whose double-byte characters end in "\\", it could be
// taken for part of that value by the search for the charset, and a later CA found instead.
TEST(TreeSave, ADeclaredCharsetComesFirstInTheRoot) {
  const std::string bytes =
      "(;US[x(;CA[Big5]PB[\xb3\\\xa5\\]\n;BX(;CA[q];B[qd];W[dd];B[pd]PB[\xb3\\\xa5\\]\n"
      ";B[pp];W[dp]))";
  const ReadRecord r = Shown(bytes);
  ASSERT_EQ(r.views.Charset.Kind, CharsetKind::DoubleByte);
  std::optional<RecordTree> written;
  const std::string saved = SgfSaveOutput(r.record, r.views, written);
  EXPECT_TRUE(saved.starts_with("(;CA[Big5]")) << saved;
  const ReadRecord back = Shown(saved);
  EXPECT_EQ(back.views.Charset.Kind, r.views.Charset.Kind);
  EXPECT_EQ(EssenceOf(back.record), EssenceOf(r.record)) << saved;
}

// Values keep their bytes; the file names the charset it named, or the one the reader was
// certain of (a CA its bytes belied set right), and nothing for a guess.
TEST(TreeSave, CharsetsAreDeclaredWhenKnownNeverChanged) {
  const std::string& jp = testing::ShiftJisGameInfo;
  const std::string& cn = testing::GbGameInfo;
  const std::string honinbo = "\xE6\x9C\xAC\xE5\x9B\xA0\xE5\x9D\x8A";  // 本因坊 in UTF-8
  struct Case {
    std::string name;
    std::string bytes;
    std::string saved;
  };
  const Case cases[] = {
      {"Shift-JIS guessed", "(;PB[\x8d\x95\x82\xb3\x82\xf1];B[pd])",  // 黒さん
       "(;PB[\x8d\x95\x82\xb3\x82\xf1];B[pd])\r\n"},
      // The reader cannot be sure of two names, but 0xE0 in Shift-JIS would take the "]".
      {"GB2312 guessed", testing::FileBytes(Fixture("gb_undeclared.sgf")),
       "(;GM[1]FF[4]SZ[19]PW[\xb9\xc5\xc1\xa6]PB[\xbf\xc2\xbd\xe0];B[pd];W[dp];B[pp];W[dd])\r\n"},
      {"Shift-JIS detected", "(;" + jp + ";B[pd])", "(;CA[Shift_JIS]" + jp + "\r\n;B[pd])\r\n"},
      {"GBK detected, in every game tree", "(;" + cn + ";B[pd])(;PB[x];B[dd])",
       "(;CA[GBK]" + cn + ";B[pd])\r\n(;CA[GBK]PB[x];B[dd])\r\n"},
      {"a CA that lies, set right", "(;CA[UTF-8]" + jp + ";B[pd])",
       "(;CA[Shift_JIS]" + jp + "\r\n;B[pd])\r\n"},
      {"a CA that lies, left for a guess", "(;CA[UTF-8]PB[\x83\x5c\x8f\x5c];B[pd])",
       "(;CA[UTF-8]PB[\x83\x5c\x8f\x5c];B[pd])\r\n"},
      {"declared", "(;CA[gb2312]PB[\xba\xda];B[pd])", "(;CA[gb2312]PB[\xba\xda];B[pd])\r\n"},
      {"ASCII", "(;PB[x];B[pd])", "(;PB[x];B[pd])\r\n"},
      {"UTF-16LE naming UTF-16", Utf16(u"(;CA[UTF-16]PB[本因坊];B[pd])", true),
       "(;CA[UTF-8]PB[" + honinbo + "];B[pd])\r\n"},
      {"UTF-16BE, ASCII", Utf16(u"(;PB[x];B[pd])", false), "(;CA[UTF-8]PB[x];B[pd])\r\n"},
  };
  for (const Case& c : cases) {
    const ReadRecord r = Shown(c.bytes);
    std::optional<RecordTree> written;
    const std::string bytes = SgfSaveOutput(r.record, r.views, written);
    EXPECT_EQ(bytes, c.saved) << c.name;
    if (written) {
      EXPECT_EQ(SgfText(written->Tree, r.views.Charset), bytes) << c.name;
    }
    const ReadRecord back = Shown(bytes);
    EXPECT_EQ(back.views.GameInfo[PB], r.views.GameInfo[PB]) << c.name;
    EXPECT_EQ(back.views.Charset.Kind, r.views.Charset.Kind) << c.name;
    EXPECT_EQ(EssenceOf(back.record), EssenceOf(r.record)) << c.name;
  }
}

TEST(TreeComments, TheCommentOfEachMoveOfTheMainLine) {
  ReadRecord r = ReadFile(Fixture("variations.sgf"));
  DecodeMoves(r.record);
  const RecordTree& tree = *r.views.Tree;
  EXPECT_EQ(MoveComment(tree, r.record, 0), "The root: a \\ and a ] here");
  EXPECT_EQ(MoveComment(tree, r.record, 1), "move one");
  EXPECT_EQ(MoveComment(tree, r.record, 2), "");
  EXPECT_EQ(MoveComment(tree, r.record, 5), "main line, move 5");
  EXPECT_EQ(MoveComment(tree, r.record, 15), "move 15, a softline break");
  EXPECT_EQ(MoveComment(tree, r.record, 20), "");  // past the end
  // Once a move is changed, it and the moves after it have no node of the tree.
  const Record changed = Played(r.record, 4, {"aa"});
  EXPECT_EQ(MoveComment(tree, changed, 1), "move one");
  EXPECT_EQ(NodeOfMove(tree, changed, 5), NoNode);
  EXPECT_EQ(MoveComment(tree, changed, 15), "");
  // A move off the board ends the record in DecodeMoves: the node after it holds no move of it.
  const ReadRecord cut = Shown("(;SZ[9];B[ee]C[kept];W[jj]C[off])");
  ASSERT_EQ(cut.record.MoveCount, 1);
  EXPECT_EQ(MoveComment(*cut.views.Tree, cut.record, 1), "kept");
  EXPECT_EQ(MoveComment(*cut.views.Tree, cut.record, 2), "");
}

}  // namespace
}  // namespace velmora
