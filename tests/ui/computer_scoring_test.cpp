// End-of-game scoring with an engine running: its judgement of the dead stones marks them first,
// a press brings back a chain it marked, and the person marks the rest as without an engine.
#include <gtest/gtest.h>
#include <signal.h>

#include <QListWidget>
#include <QTest>

#include "tests/ui/computer_support.h"
#include "ui/board/engine_host.h"
#include "ui/information/information_window.h"

namespace velmora {
namespace {

// Black's wall on column 4, White's on column 6, and a White block of four stones in Black's
// side: on 9 lines its stones are B8, C8, B7 and C7; F5 is a stone of White's wall.
std::vector<std::string> WallsAndAWhiteBlock() {
  std::vector<std::string> moves;
  for (char row = 'a'; row <= 'i'; ++row) {
    moves.push_back(std::string("d") + row);
    moves.push_back(std::string("f") + row);
  }
  for (const char* m : {"tt", "bb", "tt", "cb", "tt", "bc", "tt", "cc"}) moves.push_back(m);
  return moves;
}

QString ResultLine(const ComputerProgram& c) {
  const QListWidget* list = SecondList(*c.program.Windows->Information);
  return list->count() >= 7 ? list->item(6)->text() : QString();
}

TEST(ComputerScoring, TheEnginesDeadStonesAreMarkedAndItsMarksCanBeTakenBack) {
  // The first judgement is held until the test lets it go; the second marks the block and,
  // wrongly, White's wall.
  ComputerProgram c("final_status_list hold B8\nfinal_status_list = B8 C8 B7\\nC7 F5\n");
  StartNewGame(c.program, {9, 0, false, false});  // two people play; the engine is started
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return c.program.Windows->Engine->State() == EngineHost::Status::Ready; }, 10000));
  PlayMoves(c.Board(), WallsAndAWhiteBlock());

  // Scoring goes on while the engine judges; the right click stops waiting for it.
  c.program.Action("mnuSyukyoku")->trigger();
  ASSERT_TRUE(c.Board().AwaitingEngine());
  EXPECT_EQ(c.program.StatusLine(), QStringLiteral("コンピュータが死に石を調べています…（右クリックで中止）"));
  EXPECT_EQ(ResultLine(c), QStringLiteral("盤面白 27 目勝ち"));  // counted without dead stones
  testing::WaitForCommand(c.engine, "final_status_list dead");
  PressPoint(c.Board(), 5, 5, Qt::RightButton);
  EXPECT_FALSE(c.Board().AwaitingEngine());
  EXPECT_EQ(c.program.StatusLine(), QStringLiteral("盤面白 27 目勝ち"));
  ASSERT_EQ(::kill(c.engine.LastPid(), SIGUSR1), 0);
  c.program.Action("mnuTaikyokuGamen")->trigger();

  c.program.Action("mnuSyukyoku")->trigger();
  ASSERT_TRUE(AnswerCame(c.Board()));
  EXPECT_EQ(c.engine.GameCommands().back(), "final_status_list dead");
  EXPECT_EQ(ResultLine(c), QStringLiteral("盤面黒 85 目勝ち"));  // 72 points and 13 prisoners
  EXPECT_EQ(c.program.StatusLine(), QStringLiteral("盤面黒 85 目勝ち"));
  const BoardGame g = c.Game();
  EXPECT_EQ(g.position.Board[6][5], White);  // the game's board is untouched

  PressPoint(c.Board(), 6, 1);  // the wall comes back
  EXPECT_EQ(ResultLine(c), QStringLiteral("盤面黒 4 目勝ち"));
  PressPoint(c.Board(), 2, 2);  // so does the block
  EXPECT_EQ(ResultLine(c), QStringLiteral("盤面白 27 目勝ち"));
  PressPoint(c.Board(), 3, 3);  // the person's own marking is for good, as without an engine
  EXPECT_EQ(ResultLine(c), QStringLiteral("盤面黒 4 目勝ち"));
  PressPoint(c.Board(), 3, 3);
  EXPECT_EQ(ResultLine(c), QStringLiteral("盤面黒 4 目勝ち"));
  EXPECT_EQ(c.program.Dialogs.Trace(), QStringLiteral("Exec"));
}

TEST(ComputerScoring, WithoutTheJudgementThePersonMarksAlone) {
  ComputerProgram c("known name version list_commands boardsize clear_board komi play genmove undo quit\n");
  StartNewGame(c.program, {9, 0, false, false});
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return c.program.Windows->Engine->State() == EngineHost::Status::Ready; }, 10000));
  PlayMoves(c.Board(), WallsAndAWhiteBlock());
  c.program.Action("mnuSyukyoku")->trigger();
  EXPECT_FALSE(c.Board().AwaitingEngine());
  EXPECT_EQ(ResultLine(c), QStringLiteral("盤面白 27 目勝ち"));
  PressPoint(c.Board(), 2, 2);
  EXPECT_EQ(ResultLine(c), QStringLiteral("盤面黒 4 目勝ち"));
  EXPECT_TRUE(c.engine.GameCommands().empty());
}

}  // namespace
}  // namespace velmora
