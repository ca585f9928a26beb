// The computer player on the board window, against the scripted engine: the commands it is sent
// for an even game, a handicap game, a take-back and a cut; its moves, passes and resignation;
// every fault, which leaves the record as it was; the right click and closing while it thinks;
// the full record. One game against the real GNU Go when it is installed.
#include <gtest/gtest.h>
#include <signal.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>

#include "core/replay.h"
#include "gtp/command_line.h"
#include "tests/ui/computer_support.h"
#include "ui/board/engine_host.h"
#include "ui/board/new_game_dialog.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

using Lines = std::vector<std::string>;
using Moves = std::vector<BoardPoint>;

// The commands the engine received after the first `from` of them.
Lines CommandsSince(const testing::ScriptedEngine& engine, std::size_t from) {
  const Lines all = engine.GameCommands();
  return from >= all.size() ? Lines{}
                            : Lines(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
}

bool Enabled(const StartedProgram& program, const char* name) {
  return program.Action(name)->isEnabled();
}

const NewGameSetting NineLinesComputerWhite{9, 0, false, true};

// On 9 lines our (5, 5) is E5, (3, 7) C3, (7, 7) G3, (3, 3) C7, (7, 3) G7, (4, 6) D4.
TEST(ComputerPlayer, AnswersAPressAndPasses) {
  ComputerProgram c("genmove = c3\ngenmove = pass\ngenmove = pass\n");
  StartNewGame(c.program, NineLinesComputerWhite);
  const BoardGame g = c.Game();
  EXPECT_EQ(g.modes.ComputerSides, 1);
  EXPECT_FALSE(Enabled(c.program, "K19"));  // Black, the person, moves first

  PressPoint(c.Board(), 5, 5);
  EXPECT_TRUE(c.Board().ComputerThinking());
  EXPECT_EQ(c.program.StatusLine(),
            QStringLiteral("コンピュータ（白）が考えています…（右クリックで待った）"));
  EXPECT_FALSE(Enabled(c.program, "K22"));
  EXPECT_FALSE(Enabled(c.program, "mnuSyukyoku"));
  ASSERT_TRUE(AnswerCame(c.Board()));
  EXPECT_EQ(RecordMoves(g.record), (Moves{{5, 5}, {3, 7}}));
  EXPECT_EQ(g.position.Board[3][7], White);
  EXPECT_TRUE(c.program.StatusLine().startsWith(QStringLiteral("白2手目")));
  EXPECT_EQ(c.program.Caption(), QStringLiteral("Velmora*"));
  EXPECT_TRUE(Enabled(c.program, "K22"));
  EXPECT_TRUE(Enabled(c.program, "mnuSyukyoku"));
  EXPECT_EQ(c.engine.GameCommands(),
            (Lines{"boardsize 9", "clear_board", "komi 6.5", "play B E5", "genmove W"}));

  PressPoint(c.Board(), 3, 3);
  ASSERT_TRUE(AnswerCame(c.Board()));
  ASSERT_EQ(g.record.MoveCount, 4);
  EXPECT_EQ(g.record.MoveY[4], 0);
  EXPECT_EQ(LastMessage(c.program.Dialogs), QStringLiteral("白がパスしました。"));
  EXPECT_FALSE(g.modes.ScoringMode);
  EXPECT_EQ(c.program.Dialogs.Trace(), QStringLiteral("Exec Information"));
}

// The person's pass is answered as any move; a pass after a pass ends the game in scoring, with
// the engine's dead stones marked, whoever passed second.
TEST(ComputerPlayer, APassIsAnsweredAndTwoPassesEndTheGameInScoring) {
  ComputerProgram c(
      "genmove = c3\ngenmove = pass\ngenmove = d4\ngenmove = pass\n"
      "final_status_list = C3\nfinal_status_list = D4\n");
  StartNewGame(c.program, NineLinesComputerWhite);
  const BoardGame g = c.Game();
  PressPoint(c.Board(), 5, 5);
  ASSERT_TRUE(AnswerCame(c.Board()));
  c.program.Action("K22")->trigger();  // the person passes: the computer is asked at once
  EXPECT_TRUE(c.Board().ComputerThinking());
  ASSERT_TRUE(AnswerCame(c.Board()));  // its pass, then its dead stones
  EXPECT_EQ(RecordMoves(g.record), (Moves{{5, 5}, {3, 7}, {1, 0}, {1, 0}}));
  EXPECT_EQ(LastMessage(c.program.Dialogs),
            QStringLiteral("白もパスしました。終局です。地を数えます。"));
  EXPECT_TRUE(g.modes.ScoringMode);
  EXPECT_EQ(CommandsSince(c.engine, 5),
            (Lines{"play B pass", "genmove W", "final_status_list dead"}));
  EXPECT_EQ(c.Board().ScoringState().ScoreBoard[3][7], Empty);  // C3 marked dead
  EXPECT_EQ(g.position.Board[3][7], White);
  EXPECT_EQ(c.Board().ScoringState().ScoreBlackPrisoners, 1);
  // Every count writes its result with komi; a correction replaces it in one edit.
  auto result = [&] { return NodeValue(c.Board().Walk().Tree, RootNode, "RE"); };
  EXPECT_EQ(result(), "B+74.5");  // 80 points and one prisoner, less 6.5
  const std::size_t edits = c.Board().Walk().Done.size();
  PressPoint(c.Board(), 3, 7);  // C3 lives: nobody has territory
  EXPECT_EQ(result(), "W+6.5");
  EXPECT_EQ(c.Board().Walk().Done.size(), edits);

  // The computer passes first and the person's pass ends the game.
  c.program.Action("mnuTaikyokuGamen")->trigger();
  StartNewGame(c.program, NineLinesComputerWhite);
  PressPoint(c.Board(), 5, 5);
  ASSERT_TRUE(AnswerCame(c.Board()));
  PressPoint(c.Board(), 3, 3);
  ASSERT_TRUE(AnswerCame(c.Board()));
  ASSERT_EQ(g.record.MoveCount, 4);
  EXPECT_FALSE(g.modes.ScoringMode);
  c.program.Action("K22")->trigger();
  EXPECT_TRUE(g.modes.ScoringMode);
  ASSERT_TRUE(AnswerCame(c.Board()));
  EXPECT_EQ(c.engine.GameCommands().back(), "final_status_list dead");
  EXPECT_EQ(c.Board().ScoringState().ScoreBoard[4][6], Empty);  // D4 marked dead
}

// A pass leaves no stone marked, and the move after it marks its own stone only: the mark of
// the move before the pass does not stay.
TEST(ComputerPlayer, AfterAPassOnlyTheComputersNewStoneCarriesTheMark) {
  ComputerProgram c("genmove = c3\ngenmove = g3\n");
  StartNewGame(c.program, NineLinesComputerWhite);
  BoardWindow& board = c.Board();
  PressPoint(board, 5, 5);
  ASSERT_TRUE(AnswerCame(board));
  EXPECT_EQ(RedMarkedStones(board), (Moves{{3, 7}}));
  c.program.Action("K22")->trigger();  // the person passes
  EXPECT_TRUE(RedMarkedStones(board).empty());
  EXPECT_TRUE(board.Canvas().LastMoveMarks().empty());
  c.program.Action("K19")->trigger();  // 開始: the computer plays G3
  ASSERT_TRUE(AnswerCame(board));
  ASSERT_EQ(RecordMoves(c.Game().record), (Moves{{5, 5}, {3, 7}, {1, 0}, {7, 7}}));
  EXPECT_EQ(RedMarkedStones(board), (Moves{{7, 7}}));
  EXPECT_EQ(board.Canvas().LastMoveMarks(), (Moves{{7, 7}}));
  EXPECT_TRUE(c.program.StatusLine().startsWith(QStringLiteral("白4手目  G07")))
      << c.program.StatusLine().toStdString();
}

TEST(ComputerPlayer, HandicapGamesOnNineteenLines) {
  ComputerProgram c("genmove = R4\ngenmove = Q3\n");
  // With two stones White moves first: the computer as White waits for 開始.
  StartNewGame(c.program, {19, 2, false, true});
  const BoardGame g = c.Game();
  ASSERT_TRUE(Enabled(c.program, "K19"));
  EXPECT_EQ(c.program.StatusLine(),
            QStringLiteral("コンピュータ（白）の番です。対局 → 開始 で打ちます。"));
  c.program.Action("K19")->trigger();
  ASSERT_TRUE(AnswerCame(c.Board()));
  EXPECT_EQ(RecordMoves(g.record), (Moves{{17, 16}}));
  EXPECT_EQ(c.engine.GameCommands(), (Lines{"boardsize 19", "clear_board", "komi 6.5",
                                            "set_free_handicap D4 Q16", "genmove W"}));

  // The computer as Black with two stones answers the person's first move.
  StartNewGame(c.program, {19, 2, true, false});
  EXPECT_EQ(g.modes.BlackPlayer, Player::Computer);
  EXPECT_EQ(g.modes.WhitePlayer, Player::Person);
  EXPECT_FALSE(Enabled(c.program, "K19"));
  PressPoint(c.Board(), 3, 3);  // C17
  ASSERT_TRUE(AnswerCame(c.Board()));
  EXPECT_EQ(RecordMoves(g.record), (Moves{{3, 3}, {16, 17}}));
  EXPECT_EQ(g.position.Board[16][17], Black);
  EXPECT_EQ(CommandsSince(c.engine, 5), (Lines{"undo", "play W C17", "genmove B"}));
}

TEST(ComputerPlayer, PlayingBothColoursItMovesOnceAtEachStart) {
  ComputerProgram c("genmove = E5\ngenmove = C3\n");
  StartNewGame(c.program, {9, 0, true, true});
  const BoardGame g = c.Game();
  EXPECT_EQ(g.modes.ComputerSides, 2);
  ASSERT_TRUE(Enabled(c.program, "K19"));
  c.program.Action("K19")->trigger();
  ASSERT_TRUE(AnswerCame(c.Board()));
  ASSERT_TRUE(Enabled(c.program, "K19"));
  c.program.Action("K19")->trigger();
  ASSERT_TRUE(AnswerCame(c.Board()));
  EXPECT_EQ(RecordMoves(g.record), (Moves{{5, 5}, {3, 7}}));
  PressPoint(c.Board(), 3, 3);  // a press answers nothing: the engine waits for 開始
  EXPECT_FALSE(c.Board().AwaitingEngine());
  EXPECT_EQ(g.record.MoveCount, 3);
  EXPECT_EQ(c.engine.GameCommands(),
            (Lines{"boardsize 9", "clear_board", "komi 6.5", "genmove B", "genmove W"}));
}

// However the board comes back to the start, the status line says that the computer has the
// first move, as 開始 is then enabled.
TEST(ComputerPlayer, BackAtTheStartTheStatusLineSaysTheComputerMovesFirst) {
  ComputerProgram c("genmove = E5\ngenmove = G3\n");
  StartNewGame(c.program, {9, 0, true, false});  // the computer plays Black
  const QString first = QStringLiteral("コンピュータ（黒）の番です。対局 → 開始 で打ちます。");
  EXPECT_EQ(c.program.StatusLine(), first);
  c.program.Action("K19")->trigger();
  ASSERT_TRUE(AnswerCame(c.Board()));
  PressPoint(c.Board(), 3, 3);
  ASSERT_TRUE(AnswerCame(c.Board()));
  ASSERT_EQ(c.Game().record.MoveCount, 3);
  c.Board().FirstMove();
  EXPECT_EQ(c.program.StatusLine(), first);
  c.Board().LastMove();
  EXPECT_TRUE(c.program.StatusLine().startsWith(QStringLiteral("黒3手目")));
}

TEST(ComputerPlayer, ATakeBackAndACutBringTheEngineBackInStep) {
  ComputerProgram c("genmove = G3\ngenmove = C3\ngenmove = G7\n");
  StartNewGame(c.program, NineLinesComputerWhite);
  const BoardGame g = c.Game();
  PressPoint(c.Board(), 5, 5);
  ASSERT_TRUE(AnswerCame(c.Board()));
  PressPoint(c.Board(), 3, 3);
  ASSERT_TRUE(AnswerCame(c.Board()));
  ASSERT_EQ(RecordMoves(g.record), (Moves{{5, 5}, {7, 7}, {3, 3}, {3, 7}}));
  const std::size_t played = c.engine.GameCommands().size();

  PressPoint(c.Board(), 1, 1, Qt::RightButton);  // the computer's move back: its turn again
  EXPECT_EQ(g.position.CurrentMove, 3);
  EXPECT_TRUE(Enabled(c.program, "K19"));
  PressPoint(c.Board(), 1, 1, Qt::RightButton);
  EXPECT_FALSE(Enabled(c.program, "K19"));
  PressPoint(c.Board(), 4, 6);  // D4 cuts the record after move 2
  ASSERT_TRUE(AnswerCame(c.Board()));
  EXPECT_EQ(RecordMoves(g.record), (Moves{{5, 5}, {7, 7}, {4, 6}, {7, 3}}));
  EXPECT_EQ(CommandsSince(c.engine, played), (Lines{"undo", "undo", "play B D4", "genmove W"}));
  EXPECT_EQ(CheckInvariants(g.record, g.position), "");
}

TEST(ComputerPlayer, ARecordOpenedGoesOnFromTheMoveShownWithItsKomi) {
  ComputerProgram c("genmove = J1\n");
  StartNewGame(c.program, NineLinesComputerWhite);
  const std::string file = c.folder.Write("game.sgf", "(;SZ[9]KM[0.5];B[ee];W[cg];B[gc];W[gg])\n");
  c.program.Dialogs.ThenOpen(FromUtf8(file));
  c.Board().OpenRecord();
  c.Board().FirstMove();
  c.Board().NextMove();
  c.Board().NextMove();
  PressPoint(c.Board(), 4, 6);
  ASSERT_TRUE(AnswerCame(c.Board()));
  const BoardGame g = c.Game();
  EXPECT_EQ(RecordMoves(g.record), (Moves{{5, 5}, {3, 7}, {4, 6}, {9, 9}}));
  EXPECT_EQ(c.engine.GameCommands(), (Lines{"boardsize 9", "clear_board", "komi 0.5", "play B E5",
                                            "play W C3", "play B D4", "genmove W"}));
}

// A resignation, the engine's or the person's (対局 → 投了), is told, written as the result and
// ends the game: the computer plays no more.
TEST(ComputerPlayer, AResignationWritesTheResultAndEndsTheGame) {
  ComputerProgram c("genmove = resign\ngenmove = c3\ngenmove = e3\n");
  StartNewGame(c.program, NineLinesComputerWhite);
  PressPoint(c.Board(), 5, 5);
  ASSERT_TRUE(AnswerCame(c.Board()));
  const BoardGame g = c.Game();
  EXPECT_EQ(RecordMoves(g.record), (Moves{{5, 5}}));
  EXPECT_EQ(c.program.Dialogs.Trace(), QStringLiteral("Exec Information"));
  EXPECT_EQ(LastMessage(c.program.Dialogs),
            QStringLiteral("白が投了しました。黒の中押し勝ちです。"));
  EXPECT_EQ(c.program.StatusLine(), QStringLiteral("白が投了しました。黒の中押し勝ちです。"));
  EXPECT_EQ(NodeValue(c.Board().Walk().Tree, RootNode, "RE"), "B+R");
  EXPECT_EQ(g.modes.ComputerSides, 1);  // no fault: the engine is still on
  EXPECT_FALSE(Enabled(c.program, "mnuResign"));
  PressPoint(c.Board(), 3, 3);
  EXPECT_FALSE(c.Board().AwaitingEngine());

  // The person as Black resigns while the computer thinks; as White, on the person's move.
  struct Case {
    NewGameSetting Setting;
    bool Thinking;
    const char* Result;
    const char* Message;
  };
  const Case cases[] = {
      {NineLinesComputerWhite, true, "W+R", "黒が投了しました。白の中押し勝ちです。"},
      {{9, 0, true, false}, false, "B+R", "白が投了しました。黒の中押し勝ちです。"}};
  for (const Case& k : cases) {
    StartNewGame(c.program, k.Setting);
    if (k.Thinking) {
      PressPoint(c.Board(), 5, 5);
      ASSERT_TRUE(c.Board().ComputerThinking());
    } else {
      c.program.Action("K19")->trigger();
      ASSERT_TRUE(AnswerCame(c.Board()));
    }
    ASSERT_TRUE(Enabled(c.program, "mnuResign"));
    c.program.Action("mnuResign")->trigger();
    EXPECT_FALSE(c.Board().AwaitingEngine());
    EXPECT_EQ(NodeValue(c.Board().Walk().Tree, RootNode, "RE"), k.Result);
    EXPECT_EQ(LastMessage(c.program.Dialogs), QString::fromUtf8(k.Message));
    EXPECT_TRUE(g.modes.RecordModified);
    EXPECT_FALSE(Enabled(c.program, "mnuResign"));
    EXPECT_FALSE(Enabled(c.program, "K19"));
  }
}

TEST(ComputerPlayer, EveryFaultLeavesTheRecordAsItWasAndEndsTheComputersPlay) {
  struct Case {
    const char* what;
    const char* script;
    const char* message;  // the message's first line
  };
  const Case cases[] = {
      {"a point off the board", "genmove = K5\n", "囲碁エンジンが盤の外の点に打とうとしました。"},
      {"the person's stone", "genmove = E5\n", "囲碁エンジンが石のある点に打とうとしました。"},
      {"a refusal", "genmove ? not now\n", "囲碁エンジンが命令を受け付けませんでした。"},
      {"no move", "genmove = somewhere\n", "囲碁エンジンの答えが読めません。"},
      {"garbage", "genmove raw hello\\n\\n\n", "囲碁エンジンの答えが読めません。"},
      {"a crash", "genmove crash\n", "囲碁エンジンが途中で終了しました。"},
      {"a refused move of the record", "play ? illegal move\n",
       "囲碁エンジンが命令を受け付けませんでした。"},
      {"silence", "genmove silent\n", "囲碁エンジンが 1 秒以内に答えませんでした。"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    ComputerProgram c(t.script);
    c.program.State().More.SetNumber(EngineTimeLimitKey, 1);
    StartNewGame(c.program, NineLinesComputerWhite);
    PressPoint(c.Board(), 5, 5);
    ASSERT_TRUE(AnswerCame(c.Board()));
    const BoardGame g = c.Game();
    EXPECT_EQ(RecordMoves(g.record), (Moves{{5, 5}}));
    EXPECT_EQ(g.position.CurrentMove, 1);
    EXPECT_EQ(CheckInvariants(g.record, g.position), "");
    ASSERT_EQ(c.program.Dialogs.Trace(), QStringLiteral("Exec Error"));
    const QStringList message = LastMessage(c.program.Dialogs).split(u'\n');
    EXPECT_EQ(message.front(), QString::fromUtf8(t.message));
    EXPECT_EQ(message.back(),
              QStringLiteral("コンピュータの対局者を外しました。棋譜はそのままです。"));
    EXPECT_EQ(g.modes.ComputerSides, 0);
    EXPECT_EQ(g.modes.BlackPlayer, Player::Person);
    EXPECT_EQ(g.modes.WhitePlayer, Player::Person);
    EXPECT_EQ(c.program.Windows->Engine->State(), EngineHost::Status::Off);
    EXPECT_TRUE(testing::ProcessGone(c.engine.LastPid()));
    // The person goes on alone, the computer box cleared.
    PressPoint(c.Board(), 3, 3);
    EXPECT_FALSE(c.Board().AwaitingEngine());
    EXPECT_EQ(g.position.Board[3][3], White);
    EXPECT_FALSE(c.program.Windows->GameSettings->findChild<QCheckBox*>(QStringLiteral("CheckBox4"))
                     ->isChecked());
  }
}

TEST(ComputerPlayer, AnEngineThatCannotStartIsReportedWhenItIsToMove) {
  ProgramFolder folder;
  StartedProgram program(folder);  // an engine that is not there
  const BoardGame g(program.Board());
  // As a game set up before the engine went away would have it.
  g.modes.WhitePlayer = Player::Computer;
  g.modes.ComputerSides = 1;
  PressPoint(program.Board(), 5, 5);
  ASSERT_TRUE(AnswerCame(program.Board()));
  EXPECT_EQ(RecordMoves(g.record), (Moves{{5, 5}}));
  ASSERT_EQ(program.Dialogs.Trace(), QStringLiteral("Error"));
  const QStringList message = LastMessage(program.Dialogs).split(u'\n');
  ASSERT_EQ(message.size(), 4);
  EXPECT_EQ(message[0], QStringLiteral("囲碁エンジンを起動できません。"));
  EXPECT_EQ(message[1], QStringLiteral("コマンド: ") + FromUtf8(NoEngine));
  EXPECT_EQ(message[3], QStringLiteral("コンピュータの対局者を外しました。棋譜はそのままです。"));
  EXPECT_EQ(g.modes.ComputerSides, 0);
}

TEST(ComputerPlayer, TheRightClickWhileItThinksTakesThePersonsMoveBack) {
  ComputerProgram c("genmove hold F5\ngenmove = G3\n");
  StartNewGame(c.program, NineLinesComputerWhite);
  const BoardGame g = c.Game();
  PressPoint(c.Board(), 5, 5);
  ASSERT_TRUE(c.Board().ComputerThinking());
  testing::WaitForCommand(c.engine, "genmove W");
  PressPoint(c.Board(), 4, 4);  // the computer has the move: no press counts
  c.program.Action("K22")->trigger();
  EXPECT_EQ(g.record.MoveCount, 1);
  EXPECT_EQ(g.position.Board[4][4], Empty);

  PressPoint(c.Board(), 4, 4, Qt::RightButton);
  EXPECT_FALSE(c.Board().AwaitingEngine());
  EXPECT_EQ(g.position.CurrentMove, 0);
  EXPECT_EQ(g.position.Board[5][5], Empty);
  EXPECT_FALSE(c.program.StatusLine().contains(QStringLiteral("考えています")));
  EXPECT_TRUE(Enabled(c.program, "K22"));
  EXPECT_FALSE(Enabled(c.program, "K19"));

  // The engine's late answer, F5, is never played; the next request takes it back first.
  ASSERT_EQ(::kill(c.engine.LastPid(), SIGUSR1), 0);
  PressPoint(c.Board(), 3, 3);
  ASSERT_TRUE(AnswerCame(c.Board()));
  EXPECT_EQ(RecordMoves(g.record), (Moves{{3, 3}, {7, 7}}));
  EXPECT_EQ(g.position.Board[6][5], Empty);
  EXPECT_EQ(CommandsSince(c.engine, 5), (Lines{"clear_board", "play B C7", "genmove W"}));
  EXPECT_EQ(c.program.Dialogs.Trace(), QStringLiteral("Exec"));
}

TEST(ComputerPlayer, ClosingWhileItThinksEndsTheEngine) {
  ComputerProgram c("genmove hold E5\n");
  StartNewGame(c.program, NineLinesComputerWhite);
  PressPoint(c.Board(), 3, 3);
  ASSERT_TRUE(c.Board().ComputerThinking());
  testing::WaitForCommand(c.engine, "genmove W");
  const pid_t engine = c.engine.LastPid();
  c.program.Dialogs.ThenAnswer(Answer::No);  // the record's change is not saved
  c.Board().close();
  EXPECT_TRUE(testing::ProcessGone(engine));
  EXPECT_EQ(c.program.Windows->Engine->State(), EngineHost::Status::Off);
  EXPECT_EQ(c.Game().record.MoveCount, 1);
}

TEST(ComputerPlayer, AFullRecordGetsNoComputerMove) {
  ComputerProgram c;
  StartNewGame(c.program, {9, 0, true, false});  // the computer plays Black
  c.program.Dialogs.ThenOpen(FromUtf8(c.folder.Write("full.sgf", FullRecord(9))));
  c.Board().OpenRecord();
  c.Board().PreviousMove();  // White's last move, the person's, comes next
  c.program.Dialogs.Clear();
  PressPoint(c.Board(), 5, 5);
  const BoardGame g = c.Game();
  EXPECT_EQ(g.position.CurrentMove, MaxMoves);
  EXPECT_EQ(g.position.Board[5][5], White);
  EXPECT_FALSE(c.Board().AwaitingEngine());
  EXPECT_EQ(c.program.Dialogs.Trace(), QStringLiteral("Information"));
  EXPECT_EQ(LastMessage(c.program.Dialogs),
            QStringLiteral("棋譜は10000手までです。コンピュータはこれ以上打てません。"));
  EXPECT_FALSE(Enabled(c.program, "K19"));
  for (const std::string& command : c.engine.GameCommands()) EXPECT_NE(command, "genmove B");
}

// The first empty point of a fixed walk over the board: the person's moves.
BoardPoint PersonMove(const Position& position, int n) {
  for (int i = 0; i < n * n; ++i) {
    const int x = (i * 5) % n + 1;
    const int y = (i * 5 / n + i) % n + 1;
    if (position.Board[x][y] == Empty) return {x, y};
  }
  return {1, 0};
}

TEST(ComputerPlayer, TenMovesAgainstGnuGo) {
  if (gtp::FindProgram("gnugo", std::getenv("PATH")).empty())
    GTEST_SKIP() << "GNU Go is not installed";
  ProgramFolder folder;
  StartedProgram program(folder, true, std::string("gnugo --mode gtp --level 1"));
  StartNewGame(program, NineLinesComputerWhite);
  const BoardGame g(program.Board());
  for (int turn = 0; turn < 5; ++turn) {
    const BoardPoint p = PersonMove(g.position, 9);
    PressPoint(program.Board(), p.x, p.y);
    ASSERT_TRUE(AnswerCame(program.Board(), 60));
    ASSERT_EQ(g.record.MoveCount, 2 * turn + 2) << program.Dialogs.Trace().toStdString();
  }
  EXPECT_EQ(program.Dialogs.Trace(), QStringLiteral("Exec"));
  for (int k = 2; k <= 10; k += 2) {  // GNU Go's moves: points of the board, or a pass
    const int x = g.record.MoveX[static_cast<std::size_t>(k)];
    const int y = g.record.MoveY[static_cast<std::size_t>(k)];
    EXPECT_TRUE(y == 0 || OnBoard(9, x, y)) << k;
  }
  EXPECT_EQ(CheckInvariants(g.record, g.position), "");
  EXPECT_TRUE(program.Windows->GameSettings->findChild<QCheckBox*>(QStringLiteral("CheckBox4"))
                  ->text()
                  .startsWith(QStringLiteral("GNU Go")));
}

}  // namespace
}  // namespace velmora
