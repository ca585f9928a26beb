// The game tree the board window walks and edits: read from a collection and written back, the
// record of a line, and every edit undone and done again.
#include "records/game_tree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/notation.h"
#include "records/edited_record.h"
#include "records/game_walk.h"
#include "records/sgf_tree.h"
#include "tests/records/record_support.h"

namespace velmora {
namespace {

using testing::TreeTokens;

SgfTree Parse(std::string_view bytes) {
  RecordCharset charset;
  charset.Kind = CharsetKind::Utf8;
  SgfTree tree;
  ParseSgfTree(bytes, charset, tree);
  return tree;
}

GameTree Read(std::string_view bytes, int game = 1) {
  const auto tree = ReadGameTree(Parse(bytes), game);
  EXPECT_TRUE(tree.has_value());
  return tree ? *tree : GameTree{};
}

std::string Written(const GameTree& tree) {
  SgfTree out;
  AppendGameTree(out, tree);
  return TreeTokens(out);
}

// The node reached from the root by the child indexes given.
NodeId At(const GameTree& tree, std::initializer_list<std::size_t> children) {
  NodeId n = RootNode;
  for (std::size_t i : children) n = tree.Nodes[n].Children.at(i);
  return n;
}

constexpr std::string_view Commented =
    "(;GM[1]SZ[19]C[start];B[pd]C[B to see the variation](;W[dd];B[pp])"
    "(;W[dp]TR[pp]LB[dd:a][qq:b];B[dd](;W[qf])(;W[nc])))";

TEST(GameTree, ReadsEveryNodeAndWritesTheSameTokens) {
  const GameTree tree = Read(Commented);
  ASSERT_EQ(tree.Size(), 8u);
  EXPECT_EQ(tree.Nodes[RootNode].Children.size(), 1u);
  const NodeId fork = At(tree, {0});
  ASSERT_EQ(tree.Nodes[fork].Children.size(), 2u);
  EXPECT_EQ(Written(tree), std::string(Commented));
  // A variation of one child in its own parentheses reads as the same tree and is written in
  // the sequence.
  EXPECT_EQ(Written(Read("(;B[pd](;W[dd](;B[pp]))")), "(;B[pd];W[dd];B[pp])");
  // A file of "((" keeps every node (and an empty variation that ends the main line where the
  // record's reader ends it).
  EXPECT_EQ(Read("((;B[aa])(;B[bb]))").Size(), 3u);
}

// A variation of no node, "()", ends the line for the record's reader: in the tree it is a
// variation of its own that holds nothing, first where it stands, and is written back as it was.
TEST(GameTree, AVariationOfNoNodeEndsItsLineAsTheReaderReadsIt) {
  const GameTree tree = Read("(;B[aa]();W[bb])");
  const NodeId first = tree.Nodes[RootNode].Children.at(0);
  EXPECT_TRUE(tree.Nodes[first].IsBare());
  EXPECT_EQ(tree.Nodes[RootNode].Children.size(), 2u);
  Record record;
  std::vector<int> moves;
  RecordOfLine(tree, LineThrough(tree, RootNode), record, moves);
  EXPECT_EQ(record.MoveCount, 1);
  EXPECT_EQ(Written(tree), "(;B[aa]()(;W[bb]))");
  EXPECT_EQ(Written(Read(Written(tree))), Written(tree));
  EXPECT_EQ(Written(Read("(;B[aa]())")), "(;B[aa]())");
  // Before the first node the line ends before any move: an empty root comes first.
  const GameTree early = Read("(()B[aa];W[bb])");
  RecordOfLine(early, LineThrough(early, RootNode), record, moves);
  EXPECT_EQ(record.MoveCount, 0);
  EXPECT_EQ(Written(early), "(;()(;B[aa];W[bb]))");
  // A game tree that begins "((": the main line is the first variation's, as the reader reads it.
  const GameTree nested = Read("((;B[aa])(;W[bb]))");
  RecordOfLine(nested, LineThrough(nested, RootNode), record, moves);
  EXPECT_EQ(record.MoveCount, 1);
  EXPECT_EQ(Written(nested), "(;B[aa]()(;W[bb]))");
}

TEST(GameTree, AGameOfACollectionIsWrittenBackAloneTheOthersAsTheyWere) {
  const SgfTree file = Parse("(;GN[one];B[aa])(;GN[two];B[bb](;W[cc])(;W[dd]))(;GN[three])");
  GameTree second = *ReadGameTree(file, 2);
  EXPECT_FALSE(ReadGameTree(file, 4).has_value());
  // Never changed: the file as it was.
  EXPECT_EQ(WithGameTree(file, 2, second), file);
  ASSERT_TRUE(DeleteBranch(second, At(second, {0, 0}), RootNode));
  EXPECT_EQ(TreeTokens(WithGameTree(file, 2, second)),
            "(;GN[one];B[aa])(;GN[two];B[bb];W[dd])(;GN[three])");
}

TEST(GameTree, TheRecordOfALineHasItsMovesColoursAndSetupAtTheirNodes) {
  const GameTree tree = Read("(;SZ[9]AB[cc][gg]AW[cg];W[ee]C[x];AE[cc];B[dd](;W[]))");
  const std::vector<NodeId> line = LineThrough(tree, RootNode);
  ASSERT_EQ(line.size(), 5u);
  Record record;
  std::vector<int> moves;
  ASSERT_TRUE(RecordOfLine(tree, line, record, moves));
  EXPECT_EQ(record.BoardSize, 9);
  EXPECT_EQ(record.HandicapStones, "ccgg");
  EXPECT_EQ(record.MoveCount, 3);
  EXPECT_EQ(record.MoveColor[1], White);
  EXPECT_EQ(record.MoveColor[2], Black);
  EXPECT_EQ(record.MoveY[3], 0);  // the pass
  EXPECT_EQ(moves, (std::vector<int>{0, 1, 1, 2, 3}));
  ASSERT_EQ(record.Setup.size(), 2u);  // White's stone at the start, the point emptied later
  EXPECT_EQ(record.Setup[1].AfterMove, 1);
  EXPECT_EQ(record.Setup[1].Color, Empty);
}

TEST(GameTree, TheLineThroughANodeFollowsTheLineShownThenTheMainLine) {
  const GameTree tree = Read(Commented);
  const NodeId second = At(tree, {0, 1});  // W[dp]
  const std::vector<NodeId> shown = LineThrough(tree, At(tree, {0, 1, 0, 1}));
  // From the fork the shown line goes on into its own variations.
  EXPECT_EQ(LineThrough(tree, second, shown), shown);
  EXPECT_EQ(LineThrough(tree, RootNode, shown), shown);
  // A node off the line shown goes on by the main line.
  const std::vector<NodeId> main = LineThrough(tree, At(tree, {0, 0}), shown);
  EXPECT_EQ(main.back(), At(tree, {0, 0, 0}));
}

TEST(GameTree, MarkupAndTheNextMovesOfTheVariations) {
  const GameTree tree = Read(Commented);
  const NodeId marked = At(tree, {0, 1});
  EXPECT_TRUE(HasMarkup(tree, marked));
  EXPECT_FALSE(HasMarkup(tree, RootNode));
  EXPECT_TRUE(HasComment(tree, At(tree, {0})));
  EXPECT_EQ(CommentOfNode(tree, At(tree, {0})), "B to see the variation");
  const std::vector<PointMark> marks = MarkupOfNode(tree, marked, 19);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0], (PointMark{MarkKind::Triangle, 16, 16, ""}));
  EXPECT_EQ(marks[1], (PointMark{MarkKind::Label, 4, 4, "a"}));
  EXPECT_EQ(marks[2], (PointMark{MarkKind::Label, 17, 17, "b"}));
  const std::vector<NextMoveMark> next = NextMovesOf(tree, At(tree, {0}), 19);
  ASSERT_EQ(next.size(), 2u);
  EXPECT_EQ(next[0], (NextMoveMark{4, 4, White, 'A'}));
  EXPECT_EQ(next[1], (NextMoveMark{4, 16, White, 'B'}));
}

TEST(GameTree, AMoveFollowsTheChildThatPlaysItElseAddsAVariationAndKeepsTheMainLine) {
  GameTree tree = Read("(;SZ[19];B[pd];W[dd];B[pp])");
  const std::string before = Written(tree);
  // The record's own next move: nothing changes.
  const MoveEdit same = PlayMove(tree, At(tree, {0}), {White, 4, 4}, 19);
  EXPECT_EQ(same.Node, At(tree, {0, 0}));
  EXPECT_FALSE(same.Change);
  EXPECT_EQ(Written(tree), before);
  // Two new moves at two places, no save between them: both stay, the main line first.
  const MoveEdit late = PlayMove(tree, At(tree, {0, 0, 0}), {White, 10, 10}, 19);
  ASSERT_TRUE(late.Change);
  const MoveEdit early = PlayMove(tree, At(tree, {0}), {White, 16, 16}, 19);
  ASSERT_TRUE(early.Change);
  EXPECT_EQ(Written(tree), "(;SZ[19];B[pd](;W[dd];B[pp];W[jj])(;W[pp]))");
  // A pass is a move like the others.
  const MoveEdit pass = PlayMove(tree, early.Node, {Black, 1, 0}, 19);
  EXPECT_EQ(Written(tree), "(;SZ[19];B[pd](;W[dd];B[pp];W[jj])(;W[pp];B[]))");
  EXPECT_EQ(PlayMove(tree, early.Node, {Black, 1, 0}, 19).Node, pass.Node);
}

TEST(GameTree, EveryEditIsUndoneAndDoneAgain) {
  GameTree tree = Read(Commented);
  const std::string original = Written(tree);
  std::vector<TreeChange> changes;
  std::vector<std::string> states{original};
  auto keep = [&](std::optional<TreeChange> change) {
    ASSERT_TRUE(change.has_value());
    changes.push_back(*change);
    states.push_back(Written(tree));
  };
  const NodeId fork = At(tree, {0});
  keep(PlayMove(tree, fork, {White, 10, 10}, 19).Change);
  keep(PromoteVariation(tree, At(tree, {0, 1}), fork));
  keep(MakeMainLine(tree, At(tree, {0, 0, 0, 1}), fork));
  keep(SetProperty(tree, At(tree, {0}), "C", {"a new comment"}, fork));
  keep(ToggleMark(tree, At(tree, {0}), MarkKind::Triangle, 3, 3, "", 19));
  keep(ToggleSetupStone(tree, RootNode, White, 5, 5, Empty, 19));
  keep(DeleteBranch(tree, At(tree, {0, 2}), fork));
  EXPECT_EQ(tree.Nodes[fork].Children.size(), 2u);
  for (std::size_t i = changes.size(); i > 0; --i) {
    Undo(tree, changes[i - 1]);
    EXPECT_EQ(Written(tree), states[i - 1]) << "undo of edit " << i;
  }
  EXPECT_EQ(tree.Size(), Read(Commented).Size());
  for (std::size_t i = 0; i < changes.size(); ++i) {
    Redo(tree, changes[i]);
    EXPECT_EQ(Written(tree), states[i + 1]) << "redo of edit " << i + 1;
  }
  EXPECT_EQ(changes[0].CurrentAfter, static_cast<NodeId>(changes[0].SizeBefore));
}

TEST(GameTree, PromoteMainLineAndDeleteMoveTheBranchesAsAPlayerExpects) {
  GameTree tree = Read("(;B[aa](;W[bb];B[cc])(;W[dd](;B[ee])(;B[ff]))(;W[gg]))");
  ASSERT_TRUE(MakeMainLine(tree, At(tree, {1, 1}), RootNode));
  EXPECT_EQ(Written(tree), "(;B[aa](;W[dd](;B[ff])(;B[ee]))(;W[bb];B[cc])(;W[gg]))");
  EXPECT_FALSE(MakeMainLine(tree, At(tree, {0, 0}), RootNode));
  EXPECT_FALSE(PromoteVariation(tree, At(tree, {0}), RootNode));
  ASSERT_TRUE(PromoteVariation(tree, At(tree, {2}), RootNode));
  EXPECT_EQ(Written(tree), "(;B[aa](;W[dd](;B[ff])(;B[ee]))(;W[gg])(;W[bb];B[cc]))");
  // Deleting the branch the current node lies in takes the current node to the branch's parent;
  // a current node elsewhere stays.
  const NodeId inside = At(tree, {2, 0});
  const auto cut = DeleteBranch(tree, At(tree, {2}), inside);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->CurrentAfter, RootNode);
  EXPECT_FALSE(InTree(tree, inside));
  EXPECT_EQ(DeleteBranch(tree, At(tree, {1}), At(tree, {0, 0}))->CurrentAfter, At(tree, {0, 0}));
  EXPECT_EQ(Written(tree), "(;B[aa];W[dd](;B[ff])(;B[ee]))");
  EXPECT_FALSE(DeleteBranch(tree, RootNode, RootNode));
}

TEST(GameTree, SetupStonesOnTheBoard) {
  struct Case {
    std::string name;
    std::string file;
    Int16 color, x, y, standing;
    std::string after;
  };
  const Case cases[] = {
      {"a stone on an empty point", "(;AB[aa])", White, 2, 2, Empty, "(;AB[aa]AW[bb])"},
      {"the same stone again takes it away", "(;AB[aa]AW[bb])", White, 2, 2, White, "(;AB[aa])"},
      {"a stone of the colour standing empties it", "(;B[bb];C[x])", Black, 2, 2, Black,
       "(;B[bb];C[x]AE[bb])"},
      {"a stone of the other colour replaces it", "(;AB[bb])", White, 2, 2, Black, "(;AW[bb])"},
      {"a point taken out of a rectangle", "(;AB[aa:cc])", Black, 2, 2, Black,
       "(;AB[aa][ab][ac][ba][bc][ca][cb][cc])"},
      {"a node with a move gets a node of its own", "(;B[pd])", White, 4, 4, Empty,
       "(;B[pd];AW[dd])"},
  };
  for (const Case& c : cases) {
    GameTree tree = Read(c.file);
    const NodeId node = LineThrough(tree, RootNode).back();
    const auto change = ToggleSetupStone(tree, node, c.color, c.x, c.y, c.standing, 19);
    ASSERT_TRUE(change) << c.name;
    EXPECT_EQ(Written(tree), c.after) << c.name;
    EXPECT_EQ(change->CurrentAfter, LineThrough(tree, RootNode).back()) << c.name;
  }
}

TEST(GameTree, MarksOnTheBoard) {
  GameTree tree = Read("(;TR[aa]LB[bb:A])");
  ASSERT_TRUE(ToggleMark(tree, RootNode, MarkKind::Square, 1, 1, "", 19));
  EXPECT_EQ(Written(tree), "(;LB[bb:A]SQ[aa])");
  ASSERT_TRUE(ToggleMark(tree, RootNode, MarkKind::Square, 1, 1, "", 19));
  EXPECT_EQ(Written(tree), "(;LB[bb:A])");
  EXPECT_EQ(NextLabelText(tree, RootNode, false), "B");
  EXPECT_EQ(NextLabelText(tree, RootNode, true), "1");
  ASSERT_TRUE(ToggleMark(tree, RootNode, MarkKind::Label, 3, 3, "B", 19));
  ASSERT_TRUE(ToggleMark(tree, RootNode, MarkKind::Cross, 2, 2, "", 19));
  EXPECT_EQ(Written(tree), "(;LB[cc:B]MA[bb])");
  EXPECT_FALSE(ToggleMark(tree, RootNode, MarkKind::Circle, 20, 2, "", 19));
}

TEST(GameTree, PropertiesSetInPlace) {
  GameTree tree = Read("(;PB[a]PW[b]PB[c]RE[B+R])");
  ASSERT_TRUE(
      SetProperties(tree, RootNode, {{"PB", "Honinbo"}, {"RE", ""}, {"EV", "Meijin"}}, RootNode));
  EXPECT_EQ(Written(tree), "(;PB[Honinbo]PW[b]EV[Meijin])");
  EXPECT_FALSE(SetProperty(tree, RootNode, "PW", {"b"}, RootNode));
  ASSERT_TRUE(SetProperty(tree, RootNode, "C", {"line one\nline two"}, RootNode));
  EXPECT_EQ(*NodeValue(tree, RootNode, "C"), "line one\nline two");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

using testing::FileBytes;
using testing::ReadFile;
using testing::TempDir;

TEST(SaveGameTree, AnEditedTreeIsSavedWholeAndReadsBackAsEdited) {
  TempDir dir;
  const std::string path = dir.File("games.sgf");
  {
    std::ofstream out(path, std::ios::binary);
    out << "(;GN[first];B[aa])\r\n(;GN[second]C[start];B[pd]C[see B]\r\n(;W[dd];B[pp])\r\n"
           "(;W[dp]))\r\n";
  }
  const std::string before = FileBytes(path);
  testing::ReadRecord read = ReadFile(path);
  DecodeMoves(read.record);
  GameTree tree = *ReadGameTree(read.views.Tree->Tree, 1);
  // Never edited: the file the writer wrote comes back byte for byte.
  ASSERT_TRUE(SaveGameTree(path, tree, 1, read.record, read.views).Written);
  EXPECT_EQ(FileBytes(path), before);

  // The second game: a variation with a comment and a triangle, promoted, a branch deleted.
  testing::ReadRecord game2 = ReadFile(path);
  DecodeMoves(game2.record);
  GameTree edited = *ReadGameTree(game2.views.Tree->Tree, 2);
  const NodeId fork = edited.Nodes[RootNode].Children[0];
  const MoveEdit added = PlayMove(edited, fork, {White, 16, 16}, 19);
  ASSERT_TRUE(SetProperty(edited, added.Node, "C", {"a new idea"}, added.Node));
  ASSERT_TRUE(ToggleMark(edited, added.Node, MarkKind::Triangle, 4, 4, "", 19));
  ASSERT_TRUE(MakeMainLine(edited, added.Node, added.Node));
  ASSERT_TRUE(DeleteBranch(edited, edited.Nodes[fork].Children[2], added.Node));
  const SaveResult saved = SaveGameTree(path, edited, 2, game2.record, game2.views);
  ASSERT_TRUE(saved.Written);
  ASSERT_TRUE(saved.Tree.has_value());

  RecordCharset charset;
  SgfTree back;
  ParseSgfTree(FileBytes(path), charset, back);
  EXPECT_EQ(TreeTokens(back),
            "(;GN[first];B[aa])(;GN[second]C[start];B[pd]C[see B]"
            "(;W[pp]C[a new idea]TR[dd])(;W[dd];B[pp]))");
  EXPECT_EQ(saved.Tree->Tree, back);
}

TEST(SaveGameTree, ARecordOfAnotherFormGetsItsTreeAsAnSgfGame) {
  TempDir dir;
  const std::string path = dir.File("game.ig1");
  {
    std::ofstream out(path, std::ios::binary);
    out << "#COMMENT\r\n\r\nINT 19 0\r\nMOV\r\n Q16 D04 -\r\n";
  }
  testing::ReadRecord read = ReadFile(path);
  DecodeMoves(read.record);
  ASSERT_EQ(read.record.MoveCount, 2);
  GameTree tree = TreeOfRecord(read.record, read.views);
  EXPECT_EQ(LineThrough(tree, RootNode).size(), 3u);
  const NodeId first = tree.Nodes[RootNode].Children[0];
  ASSERT_TRUE(PlayMove(tree, first, {White, 4, 16}, 19).Change);
  ASSERT_TRUE(SaveGameTree(dir.File("game.sgf"), tree, 1, read.record, read.views).Written);
  testing::ReadRecord back = ReadFile(dir.File("game.sgf"));
  EXPECT_EQ(back.record.MoveCount, 2);
  GameTree saved = *ReadGameTree(back.views.Tree->Tree, 1);
  EXPECT_EQ(saved.Nodes[saved.Nodes[RootNode].Children[0]].Children.size(), 2u);
  // As IG1 the main line goes, as the record was.
  ASSERT_TRUE(SaveGameTree(dir.File("again.ig1"), tree, 1, read.record, read.views).Written);
  EXPECT_EQ(FileBytes(dir.File("again.ig1")), FileBytes(path));
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST(GameWalk, KeysAndEditsMoveThroughTheTreeAsAPlayerExpects) {
  GameWalk walk = WalkOf(Read("(;B[aa](;W[bb];B[cc])(;W[dd];B[ee])(;W[ff]))"));
  EXPECT_EQ(walk.Line.size(), 3u);
  GoTo(walk, At(walk.Tree, {1, 0}));
  // Back to the root and forward again: the line shown is kept.
  GoTo(walk, RootNode);
  EXPECT_EQ(*NextOnLine(walk), At(walk.Tree, {1}));
  EXPECT_EQ(EndOfLine(walk), At(walk.Tree, {1, 0}));
  GoTo(walk, At(walk.Tree, {1}));
  EXPECT_EQ(*SiblingVariation(walk, -1), At(walk.Tree, {0}));
  EXPECT_EQ(*SiblingVariation(walk, 1), At(walk.Tree, {2}));
  GoTo(walk, At(walk.Tree, {2}));
  EXPECT_FALSE(SiblingVariation(walk, 1));
  EXPECT_FALSE(PreviousOnLine(WalkOf(Read("(;B[aa])"))));

  // A move by hand, then its undo and redo, with the current node of each.
  const NodeId at = walk.Current;
  MoveEdit played = PlayMove(walk.Tree, at, {Black, 7, 7}, 19);
  KeepEdit(walk, std::move(*played.Change), true);
  EXPECT_EQ(walk.Current, played.Node);
  EXPECT_TRUE(PlayedByHand(walk, played.Node));
  EXPECT_FALSE(PlayedByHand(walk, at));
  ASSERT_TRUE(UndoEdit(walk));
  EXPECT_EQ(walk.Current, at);
  EXPECT_TRUE(walk.Tree.Nodes[at].Children.empty());
  ASSERT_TRUE(RedoEdit(walk));
  EXPECT_EQ(walk.Current, played.Node);
  EXPECT_FALSE(RedoEdit(walk));
  // The line shown named the node the undo took away: it is left out, nothing else is read.
  ASSERT_TRUE(UndoEdit(walk));
  EXPECT_EQ(walk.Line, LineThrough(walk.Tree, at));
  ASSERT_TRUE(RedoEdit(walk));
  // A new edit drops what was undone.
  ASSERT_TRUE(UndoEdit(walk));
  KeepEdit(walk, *SetProperty(walk.Tree, at, "C", {"x"}, at));
  EXPECT_FALSE(RedoEdit(walk));
  // The node the undo dropped is given again to a node not played by hand.
  KeepEdit(walk, *PlayMove(walk.Tree, at, {Black, 8, 8}, 19).Change);
  EXPECT_FALSE(PlayedByHand(walk, walk.Current));
}

}  // namespace
}  // namespace velmora
