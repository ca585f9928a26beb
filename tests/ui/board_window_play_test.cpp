// Play on the board window: where a press lands, the moves it adds, the record it cuts, the
// caption's mark, the pass, taking back and the full record. The computer player has tests of
// its own (board_window_computer_test.cpp).
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "core/replay.h"
#include "tests/ui/ui_support.h"
#include "ui/board/board_press.h"
#include "ui/common/board_image.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

// The geometry of a 19-line board drawn in a client area 600 pixels wide: M 15, R 15, C 30, so
// screen line i lies at pixel 30 * i.
BoardView Geometry19(int symmetry) {
  BoardView v;
  v.BoardMargin = 15;
  v.StoneRadius = 15;
  v.CellSize = 30;
  v.ViewSymmetry = static_cast<Int16>(symmetry);
  return v;
}

TEST(PressMapping, EverySymmetryMapsTheScreenPointBack) {
  // Screen column 2, row 5 (pixel 60, 150).
  const BoardPoint expected[8] = {{2, 5}, {2, 15}, {18, 5}, {18, 15},
                                  {5, 2}, {15, 2}, {5, 18}, {15, 18}};
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(PressedPoint(Geometry19(k), 19, 60, 150), expected[k]);
    // The drawing puts the record point back where it was pressed.
    EXPECT_EQ(ViewMap(k, 19, expected[k].x, expected[k].y), (BoardPoint{2, 5}));
  }
}

TEST(PressMapping, NearestLineHalfwayAndOutsideTheGrid) {
  struct Case {
    const char* what;
    int px, py;
    BoardPoint point;
  };
  const Case cases[] = {
      {"on a crossing", 120, 300, {4, 10}},
      {"nearer the left line", 44, 30, {1, 1}},
      {"halfway selects the line to the right", 45, 30, {2, 1}},
      {"halfway selects the line below", 30, 45, {1, 2}},
      {"just short of halfway above", 30, 74, {1, 2}},
      {"left of the grid", 3, 300, {1, 10}},
      {"above the grid", 300, 0, {10, 1}},
      {"far outside to the left and above", -500, -500, {1, 1}},
      {"right of the last line", 599, 300, {19, 10}},
      {"below the last line", 300, 5000, {10, 19}},
      {"last pixel of the last line's reach", 584, 584, {19, 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PressedPoint(Geometry19(0), 19, c.px, c.py), c.point);
  }
  // A 9-line board: M 25, R 10, C 20; lines at 50, 70, ..., 210.
  BoardView nine = Geometry19(0);
  nine.BoardMargin = 25;
  nine.StoneRadius = 10;
  nine.CellSize = 20;
  EXPECT_EQ(PressedPoint(nine, 9, 1000, 59), (BoardPoint{9, 1}));
  EXPECT_EQ(PressedPoint(nine, 9, 60, 1000), (BoardPoint{2, 9}));
  // A window too small for the board has no cells to press.
  BoardView tiny = Geometry19(0);
  tiny.StoneRadius = 0;
  tiny.CellSize = 0;
  EXPECT_EQ(PressedPoint(tiny, 19, 30, 30), std::nullopt);
}

TEST(BoardPress, PressesPlayAlternatelyAndMarkTheCaptionOnce) {
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  const BoardGame g(board);
  PressPoint(board, 4, 4);
  EXPECT_EQ(g.record.MoveCount, 1);
  EXPECT_EQ(g.position.Board[4][4], Black);
  EXPECT_EQ(program.StatusLine(), QStringLiteral("黒1手目  D04     ハマ黒0子：白0子"));
  EXPECT_EQ(program.Caption(), QStringLiteral("Velmora*"));
  EXPECT_TRUE(g.modes.RecordModified);
  EXPECT_TRUE(program.Action("K4")->isEnabled());
  // The stone is on the picture with the last-move mark.
  EXPECT_EQ(PixelNear(board, 4, 4), 0xFF0000u);
  EXPECT_EQ(PixelNear(board, 4, 4, g.view.StoneRadius / 2, g.view.StoneRadius / 2), 0x000000u);

  PressPoint(board, 16, 17);
  EXPECT_EQ(g.position.Board[16][17], White);
  EXPECT_EQ(program.Caption(), QStringLiteral("Velmora*"));  // one mark for every change
  EXPECT_EQ(PixelNear(board, 4, 4), 0x000000u);              // the mark moved on

  // An occupied point is refused without a word.
  PressPoint(board, 4, 4);
  PressPoint(board, 16, 17);
  EXPECT_EQ(g.record.MoveCount, 2);
  EXPECT_EQ(g.position.CurrentMove, 2);
  EXPECT_TRUE(program.Dialogs.Calls().empty());

  // Other buttons than left and right do nothing.
  PressPoint(board, 10, 10, Qt::MiddleButton);
  EXPECT_EQ(g.record.MoveCount, 2);
  EXPECT_EQ(g.position.CurrentMove, 2);
}

TEST(BoardPress, TheRightButtonTakesBackAndDoesNothingAtMoveZero) {
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  const BoardGame g(board);
  PressPoint(board, 10, 10, Qt::RightButton);  // move 0: nothing, not even the status line
  EXPECT_EQ(g.position.CurrentMove, 0);
  EXPECT_EQ(program.StatusLine(), QString());
  EXPECT_EQ(program.Caption(), QStringLiteral("Velmora"));

  PlayMoves(board, {"dd", "pp"});
  PressPoint(board, 1, 1, Qt::RightButton);  // anywhere on the board
  EXPECT_EQ(g.position.CurrentMove, 1);
  EXPECT_EQ(g.record.MoveCount, 1);  // the move played by hand is taken back, node and all
  EXPECT_EQ(g.position.Board[16][16], Empty);
  EXPECT_EQ(program.StatusLine(), QStringLiteral("黒1手目  D04     ハマ黒0子：白0子"));
  board.LastMove();  // nothing brings it back but an undo
  EXPECT_EQ(g.position.CurrentMove, 1);
  program.Action("mnuUndo")->trigger();
  EXPECT_EQ(g.position.CurrentMove, 2);
  EXPECT_EQ(g.position.Board[16][16], White);
  PressPoint(board, 1, 1, Qt::RightButton);
  // The next press is White's and takes the place of the move taken back.
  PressPoint(board, 3, 17);
  EXPECT_EQ(g.position.Board[3][17], White);
  EXPECT_EQ(g.record.MoveCount, 2);
  EXPECT_EQ(g.record.MoveX[2], 3);
  EXPECT_EQ(board.Walk().Tree.Nodes[board.Walk().Tree.Nodes[RootNode].Children[0]].Children.size(),
            1u);
}

// A move of the file is no move played by hand: the right button only steps back from it, and
// the record keeps it.
TEST(BoardPress, TheRightButtonStepsBackFromTheMovesOfTheFile) {
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  const BoardGame g(board);
  program.Dialogs.ThenOpen(FromUtf8(folder.Write("game.sgf", "(;SZ[19];B[dd];W[pp])")));
  board.OpenRecord();
  PressPoint(board, 1, 1, Qt::RightButton);
  EXPECT_EQ(g.position.CurrentMove, 1);
  EXPECT_EQ(g.record.MoveCount, 2);
  EXPECT_EQ(program.Caption().endsWith(u'*'), false);
  // A move played after it goes, and then the file's move is stepped back from.
  PressPoint(board, 10, 10);
  EXPECT_EQ(g.position.CurrentMove, 2);
  PressPoint(board, 1, 1, Qt::RightButton);
  PressPoint(board, 1, 1, Qt::RightButton);
  EXPECT_EQ(g.position.CurrentMove, 0);
  board.LastMove();
  EXPECT_EQ(g.position.CurrentMove, 2);
  EXPECT_EQ(g.record.MoveX[2], 16);  // the file's White move, the new one taken back
}

TEST(BoardPress, APressInTheMiddleOfARecordCutsIt) {
  ProgramFolder folder;
  StartedProgram program(folder);
  const std::string file = folder.Write("long.sgf", QuietSgf(120));
  program.Dialogs.ThenOpen(FromUtf8(file));
  BoardWindow& board = program.Board();
  board.OpenRecord();
  const BoardGame g(board);
  ASSERT_EQ(g.record.MoveCount, 120);
  board.FirstMove();
  board.TenForward();
  ASSERT_EQ(g.position.CurrentMove, 10);
  PressPoint(board, 10, 10);
  EXPECT_EQ(g.record.MoveCount, 11);
  EXPECT_EQ(g.position.CurrentMove, 11);
  EXPECT_EQ(g.record.MoveX[11], 10);
  EXPECT_EQ(g.record.MoveY[11], 10);
  EXPECT_EQ(g.position.Board[10][10], Black);
  EXPECT_EQ(program.StatusLine(), QStringLiteral("黒11手目  K10     ハマ黒0子：白0子"));
  const QString named = QStringLiteral("Velmora（") + FromUtf8(file) + QStringLiteral("）");
  EXPECT_EQ(program.Caption(), named + u'*');
  board.NextMove();  // the moves 12..120 are gone
  EXPECT_EQ(g.position.CurrentMove, 11);
  board.FirstMove();
  board.LastMove();
  EXPECT_EQ(g.position.CurrentMove, 11);
  EXPECT_EQ(g.position.Board[10][10], Black);
}

TEST(BoardPress, ThePassIsAMoveAndMarksTheCaption) {
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  const BoardGame g(board);
  program.Action("K22")->trigger();
  EXPECT_EQ(g.record.MoveCount, 1);
  EXPECT_EQ(g.record.MoveX[1], 1);
  EXPECT_EQ(g.record.MoveY[1], 0);
  EXPECT_EQ(g.position.LastColor, Black);
  EXPECT_EQ(program.StatusLine(), QStringLiteral("黒1手目  pass     ハマ黒0子：白0子"));
  EXPECT_EQ(program.Caption(), QStringLiteral("Velmora*"));
  PressPoint(board, 4, 4);  // White's turn after Black's pass
  EXPECT_EQ(g.position.Board[4][4], White);
  program.Action("K22")->trigger();
  EXPECT_EQ(program.Caption(), QStringLiteral("Velmora*"));
  EXPECT_EQ(g.record.MoveCount, 3);
}

TEST(BoardPress, AfterAPassTheNextMoveAloneCarriesTheMark) {
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  using Marked = std::vector<BoardPoint>;
  PlayMoves(board, {"dd"});
  program.Action("K22")->trigger();  // White passes
  EXPECT_TRUE(RedMarkedStones(board).empty());
  PressPoint(board, 16, 16);  // Black plays on after the pass
  EXPECT_EQ(RedMarkedStones(board), (Marked{{16, 16}}));
  EXPECT_EQ(board.Canvas().LastMoveMarks(), (Marked{{16, 16}}));
  // Back over the pass the first stone has the mark again, and the redraws keep one mark.
  board.PreviousMove();
  EXPECT_TRUE(RedMarkedStones(board).empty());
  board.PreviousMove();
  EXPECT_EQ(RedMarkedStones(board), (Marked{{4, 4}}));
  board.LastMove();
  board.SetOrientation(3);
  EXPECT_EQ(RedMarkedStones(board), (Marked{{16, 16}}));
  EXPECT_EQ(program.StatusLine(), QStringLiteral("黒3手目  Q16     ハマ黒0子：白0子"));
}

TEST(BoardPress, QuarterTurnViewPutsTheStoneUnderThePress) {
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  program.Action("K901")->trigger();  // 左90度回転
  const BoardGame g(board);
  PressPixel(board, {2 * g.view.BoardMargin, 2 * g.view.BoardMargin});  // screen column 1, row 1
  EXPECT_EQ(g.position.Board[19][1], Black);
  EXPECT_EQ(PixelAt(board.Image()->Canvas(), {2 * g.view.BoardMargin, 2 * g.view.BoardMargin}),
            0xFF0000u);
}

TEST(BoardPress, AFullRecordTakesNoFurtherMove) {
  ProgramFolder folder;
  StartedProgram program(folder);
  const std::string file = folder.Write("full.sgf", FullRecord(19));
  program.Dialogs.ThenOpen(FromUtf8(file));
  BoardWindow& board = program.Board();
  board.OpenRecord();
  const BoardGame g(board);
  ASSERT_EQ(g.record.MoveCount, MaxMoves);
  ASSERT_EQ(g.position.CurrentMove, MaxMoves);
  const QString caption = program.Caption();
  const QString status = program.StatusLine();
  const BoardGrid position = g.position.Board;
  PressPoint(board, 10, 10);
  program.Action("K22")->trigger();
  EXPECT_EQ(g.record.MoveCount, MaxMoves);
  EXPECT_EQ(g.position.CurrentMove, MaxMoves);
  EXPECT_EQ(g.position.Board, position);
  EXPECT_EQ(program.Caption(), caption);
  EXPECT_EQ(program.StatusLine(), status);
  EXPECT_FALSE(g.modes.RecordModified);
  EXPECT_FALSE(program.Action("K4")->isEnabled());
  // Shown at an earlier move, the full record is cut as any other.
  board.PreviousMove();
  PressPoint(board, 10, 10);
  EXPECT_EQ(g.record.MoveCount, MaxMoves);
  EXPECT_EQ(g.position.CurrentMove, MaxMoves);
  EXPECT_EQ(g.position.Board[10][10], White);  // the last move, White's
  EXPECT_EQ(program.Caption(), caption + u'*');
}

TEST(PlayMenu, ItemsInOrderAndEnabledAtStart) {
  ProgramFolder folder;
  StartedProgram program(folder);
  QStringList items;
  for (QAction* a : program.Board().findChild<QMenu*>(QStringLiteral("K7"))->actions())
    items << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
  EXPECT_EQ(items.join(u' '),
            QStringLiteral("K18 K19 - mnuSyukyoku mnuTaikyokuGamen - K22 mnuResign - mnuEngine"));
  QStringList clipboard;
  for (QAction* a : program.Board().findChild<QMenu*>(QStringLiteral("N1"))->actions())
    clipboard << a->objectName();
  EXPECT_EQ(clipboard.join(u' '), QStringLiteral("K25 K27 mnuCopyPicture"));
  for (const char* name :
       {"K18", "mnuSyukyoku", "mnuTaikyokuGamen", "K22", "K25", "K27", "mnuCopyPicture"})
    EXPECT_TRUE(program.Action(name)->isEnabled()) << name;
  EXPECT_FALSE(program.Action("K19")->isEnabled());
  EXPECT_FALSE(program.Action("mnuResign")->isEnabled());  // no game against the computer
  EXPECT_TRUE(
      program.Board().findChild<QToolButton*>(QStringLiteral("SpeedButton10"))->isEnabled());
}

}  // namespace
}  // namespace velmora
