// End-of-game scoring on the board window as a user meets it: the menus around it, the result
// in the information window and on the status line, dead chains marked by presses, the marks on
// the picture, and the way back to the game.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "tests/ui/ui_support.h"
#include "ui/common/board_image.h"
#include "ui/common/text_codec.h"
#include "ui/information/information_window.h"

namespace velmora {
namespace {

QStringList Lines(const QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

QStringList Expected(std::initializer_list<const char*> lines) {
  QStringList out;
  for (const char* line : lines) out << QString::fromUtf8(line);
  return out;
}

// A started program with a fresh 9-line game played by presses.
struct NineLineGame {
  explicit NineLineGame(const std::vector<std::string>& moves) : program(folder) {
    Board().SetUpNewGame(9, 0);
    PlayMoves(Board(), moves);
  }
  BoardWindow& Board() const { return program.Board(); }
  InformationWindow& Info() const { return *program.Windows->Information; }
  QStringList Result() const { return Lines(SecondList(Info())); }
  QRgb BoardColour() const { return Board().Canvas().BoardColour().rgb() & 0xFFFFFF; }
  // Inside a territory mark, off the grid lines; and outside the mark but inside a stone.
  QRgb Inner(int x, int y) const {
    const int r = Board().View().StoneRadius / 2;
    return PixelNear(Board(), x, y, r / 2, r / 2);
  }
  QRgb Outer(int x, int y) const {
    const int r = Board().View().StoneRadius / 2;
    return PixelNear(Board(), x, y, r + 1, r + 1);
  }
  ProgramFolder folder;
  StartedProgram program;
};

// Black's wall on column 4 and White's on column 6, one chain each.
std::vector<std::string> Walls() {
  std::vector<std::string> moves;
  for (char row = 'a'; row <= 'i'; ++row) {
    moves.push_back(std::string("d") + row);
    moves.push_back(std::string("f") + row);
  }
  return moves;
}

// The walls, and a White chain of four stones inside Black's side.
std::vector<std::string> WallsAndAWhiteBlock() {
  std::vector<std::string> moves = Walls();
  for (const char* m : {"tt", "bb", "tt", "cb", "tt", "bc", "tt", "cc"}) moves.push_back(m);
  return moves;
}

bool Enabled(const StartedProgram& p, const char* name) {
  if (QAction* action = p.Action(name)) return action->isEnabled();
  return p.Board().findChild<QMenu*>(QString::fromLatin1(name))->menuAction()->isEnabled();
}

TEST(ScoringMenus, ScoringDisablesSixItemsAndTheWayBackEnablesThem) {
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  auto* button1 = board.findChild<QPushButton*>(QStringLiteral("Button1"));
  const char* six[] = {"mnuSyukyoku", "K8", "K22", "K9", "K10", "N1"};

  program.Action("mnuSyukyoku")->trigger();
  for (const char* name : six) EXPECT_FALSE(Enabled(program, name)) << name;
  for (const char* name : {"K1", "K18", "K24", "mnuTaikyokuGamen", "K2", "K3"})
    EXPECT_TRUE(Enabled(program, name)) << name;
  EXPECT_TRUE(button1->isVisible());
  EXPECT_EQ(button1->geometry(), QRect(8, 8, 321, 25));
  EXPECT_TRUE(board.Modes().ScoringMode);
  InformationWindow& info = *program.Windows->Information;
  EXPECT_TRUE(SecondList(info)->isVisible());
  EXPECT_FALSE(RecordList(info)->isVisible());
  EXPECT_EQ(info.x(), board.x() + board.frameGeometry().width());
  EXPECT_EQ(info.y(), board.y());

  button1->click();  // the same command as 対局画面に戻る
  for (const char* name : six) EXPECT_TRUE(Enabled(program, name)) << name;
  EXPECT_FALSE(Enabled(program, "mnuTaikyokuGamen"));
  EXPECT_FALSE(button1->isVisible());
  EXPECT_FALSE(board.Modes().ScoringMode);
  EXPECT_TRUE(RecordList(info)->isVisible());
  EXPECT_FALSE(SecondList(info)->isVisible());

  // A reset of the game during scoring leaves it; the way back stays offered until chosen.
  program.Action("mnuSyukyoku")->trigger();
  board.FirstMove();
  for (const char* name : six) EXPECT_TRUE(Enabled(program, name)) << name;
  EXPECT_FALSE(board.Modes().ScoringMode);
  EXPECT_FALSE(board.ScoringState().DeadStonesMarked);
  EXPECT_TRUE(button1->isVisible());
  EXPECT_TRUE(Enabled(program, "mnuTaikyokuGamen"));
  PressPoint(board, 3, 3);  // a game again: the press plays
  EXPECT_EQ(board.GameRecord().MoveCount, 1);
}

TEST(Scoring, AnEmptyBoardIsADraw) {
  ProgramFolder folder;
  StartedProgram program(folder);
  program.Action("mnuSyukyoku")->trigger();
  EXPECT_EQ(Lines(SecondList(*program.Windows->Information)),
            Expected({"黒地 0", "黒ﾊﾏ 0", "黒   0", "白地 0", "白ﾊﾏ 0", "白   0", "盤面持碁"}));
  EXPECT_EQ(program.StatusLine(), QStringLiteral("盤面持碁"));
}

TEST(Scoring, ARecordsKomiAddsAResultLineAfterTheSeven) {
  ProgramFolder folder;
  StartedProgram program(folder);
  std::string walls;
  for (const std::string& m : Walls())
    walls += std::string(walls.size() / 6 % 2 == 0 ? ";B[" : ";W[") + m + "]";
  const QStringList seven =
      Expected({"黒地 27", "黒ﾊﾏ 0", "黒   27", "白地 27", "白ﾊﾏ 0", "白   27", "盤面持碁"});
  // In reading order: a record without KM after one with it has no komi line.
  const std::pair<const char*, const char*> cases[] = {
      {"KM[6.5]", "白 6.5 目勝ち（コミ6.5）"},   {"KM[0]", "持碁（コミ0）"}, {"", nullptr},
      {"KM[-5.5]", "黒 5.5 目勝ち（コミ-5.5）"}, {"KM[6目半]", nullptr},     {"KM[650]", nullptr}};
  int i = 0;
  for (const auto& [km, line] : cases) {
    SCOPED_TRACE(km);
    const std::string name = "walls" + std::to_string(i++) + ".sgf";
    const std::string file = folder.Write(name, "(;SZ[9]" + std::string(km) + walls + ")");
    program.Dialogs.ThenOpen(FromUtf8(file));
    program.Board().OpenRecord();
    ASSERT_EQ(program.Board().GamePosition().CurrentMove, 18);
    program.Action("mnuSyukyoku")->trigger();
    QStringList expected = seven;
    if (line) expected << QString::fromUtf8(line);
    EXPECT_EQ(Lines(SecondList(*program.Windows->Information)), expected);
    EXPECT_EQ(program.StatusLine(), QStringLiteral("盤面持碁"));  // the board's result
    program.Action("mnuTaikyokuGamen")->trigger();
  }
}

TEST(Scoring, MarkingAFourStoneChainErasesItAndCountsItAsPrisoners) {
  NineLineGame game(WallsAndAWhiteBlock());
  BoardWindow& board = game.Board();
  const BoardGame g(board);
  const QRgb wood = game.BoardColour();
  game.program.Action("mnuSyukyoku")->trigger();
  EXPECT_EQ(game.Result(), Expected({"黒地 0", "黒ﾊﾏ 0", "黒   0", "白地 27", "白ﾊﾏ 0", "白   27",
                                     "盤面白 27 目勝ち"}));
  EXPECT_EQ(game.program.StatusLine(), QStringLiteral("盤面白 27 目勝ち"));
  EXPECT_EQ(game.Inner(8, 5), 0xFFFFFFu);  // White's territory mark
  EXPECT_EQ(game.Outer(8, 5), wood);       // half a stone's radius
  EXPECT_EQ(game.Inner(1, 1), wood);       // Black's side touches the White block: nobody's
  EXPECT_EQ(game.Inner(5, 5), wood);       // between the walls: nobody's

  PressPoint(board, 2, 2, Qt::RightButton);  // nothing during scoring
  EXPECT_EQ(g.position.CurrentMove, 26);
  PressPoint(board, 5, 5);  // an empty point: nothing
  EXPECT_FALSE(board.ScoringState().DeadStonesMarked);
  PressPoint(board, 3, 3);  // the White block
  EXPECT_TRUE(board.ScoringState().DeadStonesMarked);
  EXPECT_EQ(game.Result(), Expected({"黒地 27", "黒ﾊﾏ 4", "黒   31", "白地 27", "白ﾊﾏ 0", "白   27",
                                     "盤面黒 4 目勝ち"}));
  EXPECT_EQ(game.program.StatusLine(), QStringLiteral("盤面黒 4 目勝ち"));
  for (const auto& [x, y] : {std::pair{2, 2}, {3, 2}, {2, 3}, {3, 3}}) {
    EXPECT_EQ(game.Outer(x, y), wood) << x << "," << y;       // the stone is gone
    EXPECT_EQ(game.Inner(x, y), 0x000000u) << x << "," << y;  // Black's territory now
  }
  EXPECT_EQ(game.Inner(1, 1), 0x000000u);
  EXPECT_EQ(g.position.Board[2][2], White);  // the game's position is untouched

  const QStringList before = game.Result();
  PressPoint(board, 2, 3);  // another stone of the dead chain
  EXPECT_EQ(game.Result(), before);
  EXPECT_EQ(board.ScoringState().ScoreBlackPrisoners, 4);

  // Coming back to the board window redraws it; the scoring's picture stays.
  board.OnActivated();
  EXPECT_EQ(game.Outer(2, 2), wood);
  EXPECT_EQ(game.Inner(2, 2), 0x000000u);
  EXPECT_EQ(game.Inner(8, 5), 0xFFFFFFu);
  EXPECT_EQ(game.program.StatusLine(), QStringLiteral("盤面黒 4 目勝ち"));

  // Back to the game: the dead stones return, the marks go, the last move has its mark.
  game.program.Action("mnuTaikyokuGamen")->trigger();
  EXPECT_EQ(game.Outer(2, 2), 0xFFFFFFu);
  EXPECT_EQ(game.Inner(8, 5), wood);
  EXPECT_EQ(PixelNear(board, 3, 3), 0xFF0000u);
  EXPECT_EQ(game.program.StatusLine(), QStringLiteral("白26手目  C03     ハマ黒0子：白0子"));
  PressPoint(board, 5, 5);  // presses play again: Black's 27th move
  EXPECT_EQ(g.record.MoveCount, 27);
  EXPECT_EQ(g.position.Board[5][5], Black);
}

TEST(Scoring, ARerunLeavesNoMarkWhereTerritoryWasLost) {
  // The walls and a lone Black stone on Black's side: that side is Black's territory until the
  // Black wall is marked dead and the side opens onto White's wall.
  std::vector<std::string> moves = Walls();
  moves.push_back("bh");
  NineLineGame game(moves);
  const QRgb wood = game.BoardColour();
  game.program.Action("mnuSyukyoku")->trigger();
  EXPECT_EQ(game.Result().front(), QStringLiteral("黒地 26"));
  EXPECT_EQ(game.Inner(1, 1), 0x000000u);
  PressPoint(game.Board(), 4, 5);
  EXPECT_EQ(game.Result(), Expected({"黒地 0", "黒ﾊﾏ 0", "黒   0", "白地 27", "白ﾊﾏ 9", "白   36",
                                     "盤面白 36 目勝ち"}));
  EXPECT_EQ(game.Inner(1, 1), wood);       // no stale mark
  EXPECT_EQ(game.Outer(4, 5), wood);       // the wall erased
  EXPECT_EQ(game.Outer(2, 8), 0x000000u);  // the lone stone stays, with the last-move mark
  EXPECT_EQ(PixelNear(game.Board(), 2, 8), 0xFF0000u);
  EXPECT_EQ(game.Inner(8, 5), 0xFFFFFFu);
}

TEST(Scoring, BackToTheGameAfterACaptureStepsBackOverIt) {
  NineLineGame game({"ba", "aa", "ab"});  // Black captures the White corner stone
  BoardWindow& board = game.Board();
  const BoardGame g(board);
  game.program.Action("mnuSyukyoku")->trigger();
  EXPECT_EQ(game.Result(), Expected({"黒地 79", "黒ﾊﾏ 1", "黒   80", "白地 0", "白ﾊﾏ 0", "白   0",
                                     "盤面黒 80 目勝ち"}));
  game.program.Action("mnuTaikyokuGamen")->trigger();
  EXPECT_EQ(game.program.StatusLine(), QStringLiteral("黒3手目  A02     ハマ黒1子：白0子"));
  PressPoint(board, 5, 5, Qt::RightButton);
  EXPECT_EQ(g.position.Board[1][1], White);
  EXPECT_EQ(g.position.BlackPrisoners, 0);
  EXPECT_EQ(game.Outer(1, 1), 0xFFFFFFu);
  EXPECT_EQ(game.program.StatusLine(), QStringLiteral("白2手目  A01     ハマ黒0子：白0子"));
  EXPECT_EQ(CheckInvariants(g.record, g.position), "");
}

TEST(Scoring, ASmallBoardAfterALargeOneScoresAsIfAlone) {
  // Black closes the corner point (1, 1); the rest touches both colours.
  const std::vector<std::string> small = {"ab", "kk", "bb", "jk", "ba", "kj", "tt", "ll"};
  QStringList alone;
  {
    ProgramFolder folder;
    StartedProgram program(folder);
    program.Board().SetUpNewGame(13, 0);
    PlayMoves(program.Board(), small);
    program.Action("mnuSyukyoku")->trigger();
    alone = Lines(SecondList(*program.Windows->Information));
  }
  ProgramFolder folder;
  StartedProgram program(folder);
  BoardWindow& board = program.Board();
  PlayMoves(board, {"dd", "pp", "dp", "qq"});
  program.Action("mnuSyukyoku")->trigger();
  PressPoint(board, 16, 16);  // White's stones marked dead
  ASSERT_TRUE(board.ScoringState().DeadStonesMarked);
  board.SetUpNewGame(13, 0);
  PlayMoves(board, small);
  program.Action("mnuSyukyoku")->trigger();
  EXPECT_EQ(Lines(SecondList(*program.Windows->Information)), alone);
  EXPECT_EQ(alone, Expected({"黒地 1", "黒ﾊﾏ 0", "黒   1", "白地 0", "白ﾊﾏ 0", "白   0",
                             "盤面黒 1 目勝ち"}));
}

}  // namespace
}  // namespace velmora
