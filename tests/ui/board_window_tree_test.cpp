// The game tree on the board: walked with the keys and by clicks in the tree panel, edited on
// the board and in the information window, undone and done again, saved and read back whole.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDockWidget>
#include <QLineEdit>
#include <QPushButton>

#include "records/game_tree.h"
#include "records/sgf_tree.h"
#include "tests/ui/ui_support.h"
#include "ui/board/game_tree_panel.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

// The game trees of a file's bytes, token after token: "(", ")", ";", identifiers, values in
// brackets.
std::string TokensOf(const SgfTree& tree) {
  std::string out;
  for (std::size_t at = 0; at < tree.Size();) {
    const SgfToken t = tree.At(at);
    switch (t.Kind) {
      case SgfTokenKind::TreeStart:
        out += '(';
        break;
      case SgfTokenKind::TreeEnd:
        out += ')';
        break;
      case SgfTokenKind::Node:
        out += ';';
        break;
      case SgfTokenKind::Identifier:
        out += t.Text;
        break;
      case SgfTokenKind::Value:
        out.append("[").append(t.Text).append("]");
        break;
    }
    at = t.Next;
  }
  return out;
}

std::string FileTokens(const std::string& path) {
  SgfTree tree;
  RecordCharset charset;
  charset.Kind = CharsetKind::Utf8;
  ParseSgfTree(FileText(path), charset, tree);
  return TokensOf(tree);
}

std::string WalkTokens(const BoardWindow& board) {
  SgfTree tree;
  AppendGameTree(tree, board.Walk().Tree);
  return TokensOf(tree);
}

// The node reached from the root by the child indexes given.
NodeId At(const BoardWindow& board, std::initializer_list<std::size_t> children) {
  NodeId n = RootNode;
  for (std::size_t i : children) n = board.Walk().Tree.Nodes[n].Children.at(i);
  return n;
}

constexpr std::string_view Commented =
    "(;GM[1]FF[4]SZ[19]PB[Black]PW[White]C[start]\n"
    ";B[pd]C[B to see the variation]\n"
    "(;W[dd];B[pp]C[main];W[dp])\n"
    "(;W[dp]C[the variation];B[dd]LB[pp:a]))";

struct TreeProgram {
  TreeProgram() : program(folder), file(folder.Write("commented.sgf", std::string(Commented))) {
    program.Dialogs.ThenOpen(FromUtf8(file));
    Board().OpenRecord();
  }
  BoardWindow& Board() { return program.Board(); }
  QString Comment() const { return CommentBox(*program.Windows->Information)->toPlainText(); }
  void Trigger(const char* action) { program.Action(action)->trigger(); }
  ProgramFolder folder;
  StartedProgram program;
  std::string file;
};

TEST(GameTreeOnTheBoard, EveryVariationIsWalkedByTheKeysAndByTheTree) {
  TreeProgram p;
  BoardWindow& board = p.Board();
  const BoardGame g(board);
  // A record with variations shows its tree; the record opens at the end of its main line.
  EXPECT_FALSE(board.TreeDock()->isHidden());
  EXPECT_EQ(board.Walk().Current, At(board, {0, 0, 0, 0}));
  EXPECT_EQ(g.position.CurrentMove, 4);
  board.FirstMove();
  EXPECT_EQ(p.Comment(), QStringLiteral("start"));
  board.NextMove();
  // The next moves of the variations, lettered on the board.
  EXPECT_EQ(board.Marks().NextMoves,
            (std::vector<NextMoveMark>{{4, 4, White, 'A'}, {4, 16, White, 'B'}}));
  EXPECT_EQ(p.Comment(), QStringLiteral("B to see the variation"));
  board.NextMove();
  EXPECT_EQ(g.position.Board[4][4], White);
  EXPECT_TRUE(board.Marks().NextMoves.empty());
  p.Trigger("mnuNextVariation");  // Down: the next variation of the move
  EXPECT_EQ(board.Walk().Current, At(board, {0, 1}));
  EXPECT_EQ(g.position.Board[4][4], Empty);
  EXPECT_EQ(g.position.Board[4][16], White);
  EXPECT_EQ(p.Comment(), QStringLiteral("the variation"));
  board.NextMove();
  EXPECT_EQ(board.Marks().Marks, (std::vector<PointMark>{{MarkKind::Label, 16, 16, "a"}}));
  EXPECT_EQ(g.record.MoveCount, 3);   // the line shown is the variation's
  p.Trigger("mnuPreviousVariation");  // nothing before the one variation of its move
  EXPECT_EQ(board.Walk().Current, At(board, {0, 1, 0}));
  board.PreviousMove();
  p.Trigger("mnuPreviousVariation");
  EXPECT_EQ(board.Walk().Current, At(board, {0, 0}));
  // A press on a variation's next move goes there: White's second variation from move 1.
  board.PreviousMove();
  PressPoint(board, 4, 16);
  EXPECT_EQ(board.Walk().Current, At(board, {0, 1}));
  EXPECT_FALSE(board.Modes().RecordModified);
  board.NextVariation();
  EXPECT_EQ(board.Walk().Current, At(board, {0, 1}));  // the last of its move
  board.PreviousVariation();
  // A click on a node of the tree goes there, the line through it shown.
  GameTreePanel& panel = *board.TreePanel();
  const NodeId far = At(board, {0, 1, 0});
  QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, panel.CellRect(far).center());
  EXPECT_EQ(board.Walk().Current, far);
  EXPECT_EQ(g.position.Board[4][4], Black);
  EXPECT_EQ(g.position.CurrentMove, 3);
  // The board's state follows: the status line, and the record's moves for the clipboard.
  EXPECT_EQ(p.program.StatusLine(), QStringLiteral("黒3手目  D04     ハマ黒0子：白0子"));
  // The information window: the game information of the root, no comments.
  const QListWidget* lines = RecordList(*p.program.Windows->Information);
  for (int i = 0; i < lines->count(); ++i)
    EXPECT_FALSE(lines->item(i)->text().startsWith(QStringLiteral("C :")));
}

// The round a player makes: a variation added with a comment and a triangle, promoted to the
// main line, undone and done again, a branch deleted, saved, and read back as it was left.
TEST(GameTreeOnTheBoard, AVariationAddedMarkedPromotedUndoneRedoneAndSaved) {
  TreeProgram p;
  BoardWindow& board = p.Board();
  const std::string original = WalkTokens(board);
  board.FirstMove();
  board.NextMove();
  PressPoint(board, 17, 3);  // White's new move beside the file's two
  const NodeId added = board.Walk().Current;
  EXPECT_EQ(board.Walk().Tree.Nodes[At(board, {0})].Children.back(), added);
  EXPECT_TRUE(p.program.Caption().endsWith(u'*'));
  CommentBox(*p.program.Windows->Information)->setPlainText(QStringLiteral("a new idea"));
  board.TakeCommentEdit();
  board.ChooseTool(EditTool::Triangle);
  PressPoint(board, 4, 16);
  board.ChooseTool(EditTool::Play);
  EXPECT_EQ(board.Marks().Marks, (std::vector<PointMark>{{MarkKind::Triangle, 4, 16, ""}}));
  p.Trigger("mnuPromote");
  EXPECT_EQ(ChildIndex(board.Walk().Tree, added), 1u);
  p.Trigger("mnuMainLine");
  EXPECT_EQ(ChildIndex(board.Walk().Tree, added), 0u);
  const std::string edited = WalkTokens(board);
  EXPECT_EQ(edited,
            "(;GM[1]FF[4]SZ[19]PB[Black]PW[White]C[start];B[pd]C[B to see the variation]"
            "(;W[qc]C[a new idea]TR[dp])(;W[dd];B[pp]C[main];W[dp])"
            "(;W[dp]C[the variation];B[dd]LB[pp:a]))");

  // Undone to the file's tree, edit by edit, and done again.
  for (int i = 0; i < 5; ++i) p.Trigger("mnuUndo");
  EXPECT_EQ(WalkTokens(board), original);
  EXPECT_FALSE(p.program.Action("mnuUndo")->isEnabled());
  EXPECT_EQ(p.Comment(), QStringLiteral("B to see the variation"));
  for (int i = 0; i < 5; ++i) p.Trigger("mnuRedo");
  EXPECT_EQ(WalkTokens(board), edited);
  EXPECT_EQ(board.Walk().Current, added);
  EXPECT_EQ(p.Comment(), QStringLiteral("a new idea"));

  // The old variation deleted, branch and all.
  board.GoToNode(At(board, {0, 2}));
  p.Trigger("mnuDeleteBranch");
  EXPECT_EQ(board.Walk().Current, At(board, {0}));
  p.Trigger("K4");  // 上書き保存
  EXPECT_FALSE(p.program.Caption().endsWith(u'*'));
  const std::string saved =
      "(;GM[1]FF[4]SZ[19]PB[Black]PW[White]C[start];B[pd]C[B to see the variation]"
      "(;W[qc]C[a new idea]TR[dp])(;W[dd];B[pp]C[main];W[dp]))";
  EXPECT_EQ(FileTokens(p.file), saved);

  // Opened again: the tree read back, the new main line shown.
  TreeProgram again;
  again.program.Dialogs.ThenOpen(FromUtf8(p.file));
  again.Board().OpenRecord();
  EXPECT_EQ(WalkTokens(again.Board()), saved);
  EXPECT_EQ(again.Board().GameRecord().MoveCount, 2);
  EXPECT_EQ(again.Comment(), QStringLiteral("a new idea"));
}

// The faults of the one-line board: two edits without a save between them, and a move the
// record already has.
TEST(GameTreeOnTheBoard, EditsKeepEveryLineAndTheRecordsOwnMoveChangesNothing) {
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  const std::string file = folder.Write("game.sgf", QuietSgf(12));
  program.Dialogs.ThenOpen(FromUtf8(file));
  board.OpenRecord();
  const std::string before = FileText(file);
  // The record's own next move is followed: nothing is changed.
  board.FirstMove();
  PressPoint(board, 1, 1);
  EXPECT_EQ(board.GamePosition().CurrentMove, 1);
  EXPECT_FALSE(board.Modes().RecordModified);
  EXPECT_EQ(board.GameRecord().MoveCount, 12);
  // Two new moves at two places, then a save: both stay, beside the record's moves.
  board.LastMove();
  PressPoint(board, 10, 10);
  board.FirstMove();
  for (int i = 0; i < 3; ++i) board.NextMove();
  PressPoint(board, 15, 15);
  ASSERT_TRUE(board.Save());
  // The file's twelve moves stay the main line; the move after them and the one beside move 4
  // are lines of their own.
  EXPECT_EQ(FileTokens(file),
            "(;SZ[19];B[aa];W[as];B[ba](;W[bs];B[ca];W[cs];B[da];W[ds];B[ea];W[es];B[fa];W[fs]"
            ";B[jj])(;W[oo]))");
  EXPECT_NE(FileText(file), before);
}

TEST(GameTreeOnTheBoard, GameInformationIsEditedInItsDialogAndUndone) {
  TreeProgram p;
  BoardWindow& board = p.Board();
  p.program.Dialogs.ThenExec([](QDialog& d) {
    auto* black = d.findChild<QLineEdit*>(QStringLiteral("pbEdit"));
    EXPECT_EQ(black->text(), QStringLiteral("Black"));
    black->setText(QStringLiteral("Honinbo Shusaku"));
    d.findChild<QLineEdit*>(QStringLiteral("kmEdit"))->setText(QStringLiteral("6.5"));
    d.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    return d.result();
  });
  p.Trigger("mnuGameInfo");
  EXPECT_EQ(NodeValue(board.Walk().Tree, RootNode, "PB"), "Honinbo Shusaku");
  EXPECT_EQ(board.Views().GameInfo[KM], "6.5");  // the komi the engine is told
  EXPECT_TRUE(RecordList(*p.program.Windows->Information)
                  ->findItems(QStringLiteral("PB : Honinbo Shusaku"), Qt::MatchExactly)
                  .size() == 1);
  EXPECT_TRUE(p.program.Caption().endsWith(u'*'));
  p.Trigger("mnuUndo");
  EXPECT_EQ(NodeValue(board.Walk().Tree, RootNode, "PB"), "Black");
  EXPECT_TRUE(RecordList(*p.program.Windows->Information)
                  ->findItems(QStringLiteral("PB : Black"), Qt::MatchExactly)
                  .size() == 1);
}

// Stones set up on the board come and go with their node, and the tree panel is shown as it was
// last chosen.
TEST(GameTreeOnTheBoard, SetupStonesAndThePanelsChoice) {
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  const BoardGame g(board);
  EXPECT_TRUE(board.TreeDock()->isHidden());  // a new game has no variations
  PlayMoves(board, {"dd"});
  board.ChooseTool(EditTool::WhiteStone);
  PressPoint(board, 5, 5);
  PressPoint(board, 6, 6);
  board.ChooseTool(EditTool::EmptyPoint);
  PressPoint(board, 4, 4);
  EXPECT_EQ(g.position.Board[4][4], Empty);
  EXPECT_EQ(g.position.Board[5][5], White);
  // The stones went into a node of their own after the move, which keeps its move.
  EXPECT_EQ(WalkTokens(board).find(";B[dd];AW[ee][ff]AE[dd])") != std::string::npos, true)
      << WalkTokens(board);
  board.PreviousMove();
  EXPECT_EQ(g.position.Board[4][4], Black);
  EXPECT_EQ(g.position.Board[5][5], Empty);
  board.ChooseTool(EditTool::Play);
  program.Action("mnuGameTree")->trigger();
  EXPECT_FALSE(board.TreeDock()->isHidden());
  EXPECT_EQ(program.State().More.Text(GameTreePanelKey), "1");
  program.Action("mnuGameTree")->trigger();
  EXPECT_TRUE(board.TreeDock()->isHidden());
  EXPECT_EQ(program.State().More.Text(GameTreePanelKey), "0");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The information window follows every change: the scoring's lines go with the scoring, and the
// lines of a record shown elsewhere (a search hit) leave no comment of the record before.
TEST(GameTreeOnTheBoard, TheInformationWindowIsRefilledWithEveryChangeOfMode) {
  TreeProgram p;
  InformationWindow& info = *p.program.Windows->Information;
  p.Board().ScorePosition();
  EXPECT_GT(SecondList(info)->count(), 0);
  p.Board().LeaveScoring();
  EXPECT_EQ(SecondList(info)->count(), 0);
  EXPECT_FALSE(RecordList(info)->isHidden());
  EXPECT_EQ(p.Comment(), QString());  // the last node of the main line has none
  p.Board().FirstMove();
  EXPECT_EQ(p.Comment(), QStringLiteral("start"));
  RecordViews hit;
  hit.InformationList.Add(InformationKind::FileName, "/hits/other.sgf");
  info.SetRecordLines(hit);
  EXPECT_EQ(p.Comment(), QString());
  EXPECT_TRUE(CommentBox(info)->isReadOnly());  // a hit's comment is no board record's to edit
  p.Board().ShowRecordInformation();
  EXPECT_EQ(p.Comment(), QStringLiteral("start"));
  EXPECT_FALSE(CommentBox(info)->isReadOnly());
}

}  // namespace
}  // namespace velmora
