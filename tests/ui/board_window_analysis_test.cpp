// 検討 on the board window, against the scripted engine: the candidates of the node shown on the
// board, in the list and on the status line, following each change of node, with the variation
// of the candidate under the pointer; GNU Go's estimate in their place; the whole line judged
// into the graph, whose click goes to a move; the judgements kept in the record as an edit that
// undo takes back; and the graph of a record that holds them, without an engine.
#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "records/analysis_values.h"
#include "tests/ui/computer_support.h"
#include "ui/board/engine_host.h"
#include "ui/board/game_tree_panel.h"
#include "ui/board/win_rate_graph.h"
#include "ui/common/program_state.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

// On 9 lines C3 is (3, 7), G7 (7, 3), D4 (4, 6), E5 (5, 5), C7 (3, 3). The list names a point
// in the program's own notation, the rows counted from the top: (3, 7) is C07.
constexpr char TwoMoves[] = "(;SZ[9]KM[6.5];B[ee];W[cc])";

struct ReviewProgram {
  explicit ReviewProgram(const std::string& script, const std::string& sgf = TwoMoves) : c(script) {
    c.program.Dialogs.ThenOpen(FromUtf8(c.folder.Write("game.sgf", sgf)));
    Board().OpenRecord();
    Board().FirstMove();
  }
  BoardWindow& Board() const { return c.Board(); }
  QTableWidget& List() const { return *Board().CandidateTable(); }
  QString Cell(int row, int column) const {
    const QTableWidgetItem* item = List().item(row, column);
    return item ? item->text() : QString();
  }
  std::size_t CommandCount(const std::string& word) const {
    std::size_t n = 0;
    for (const std::string& line : c.engine.GameCommands()) n += line.rfind(word, 0) == 0;
    return n;
  }
  ComputerProgram c;
};

// Judgements compared to a tenth, as the record keeps them.
void ExpectJudgement(const NodeJudgement& j, double percent, double lead) {
  ASSERT_TRUE(j.BlackWinPercent && j.BlackScoreLead);
  EXPECT_NEAR(*j.BlackWinPercent, percent, 0.05);
  EXPECT_NEAR(*j.BlackScoreLead, lead, 0.05);
}

// The node of move k of the line shown (the root for 0).
NodeId NodeOfMove(const BoardWindow& board, std::size_t k) { return board.Walk().Line[k]; }

TEST(Review, CandidatesOfTheNodeShownFollowEachChangeOfNode) {
  ReviewProgram p(
      "knowalso kata-analyze\n"
      "kata-analyze stream 5 info move C3 visits 10 winrate 0.6 scoreLead 2 order 0 pv C3 G7"
      " info move G7 visits 5 winrate 0.4 scoreLead -1 order 1 pv G7\n"
      "kata-analyze stream 5 info move D4 visits 20 winrate 0.3 scoreLead -3 order 0 pv D4 E5 "
      "F6\n");
  BoardWindow& board = p.Board();
  const BoardGame g(board);
  ASSERT_EQ(g.position.CurrentMove, 0);
  const int radius = g.view.StoneRadius;
  p.c.program.Action("mnuAnalyze")->trigger();
  EXPECT_TRUE(board.AnalysisShown());
  VELMORA_WAIT_FOR(board.Marks().Candidates.size() == 2);

  // Black to move: the values are Black's; the best is marked and drawn in its own colour.
  const std::vector<CandidateMark>& marks = board.Marks().Candidates;
  EXPECT_EQ(marks[0], (CandidateMark{3, 7, "60.0%", "10", true}));
  EXPECT_EQ(marks[1], (CandidateMark{7, 3, "40.0%", "5", false}));
  const int r = g.view.StoneRadius;
  EXPECT_EQ(r, radius);  // the list beside the board leaves the board its size
  const QRgb best = PixelNear(board, 3, 7, 0, -r * 85 / 100);
  const QRgb other = PixelNear(board, 7, 3, 0, -r * 85 / 100);
  EXPECT_NE(best, other);
  EXPECT_NE(best, PixelNear(board, 6, 6, 0, -r * 85 / 100));  // an empty point
  ASSERT_EQ(p.List().rowCount(), 2);
  EXPECT_EQ(p.Cell(0, 0), QStringLiteral("C07"));
  EXPECT_EQ(p.Cell(0, 1), QStringLiteral("60.0%"));
  EXPECT_EQ(p.Cell(0, 2), QStringLiteral("+2.0"));
  EXPECT_EQ(p.Cell(0, 3), QStringLiteral("10"));
  EXPECT_EQ(p.Cell(1, 0), QStringLiteral("G03"));
  EXPECT_TRUE(p.c.program.StatusLine().contains(QStringLiteral("黒の勝率 60.0%")))
      << p.c.program.StatusLine().toStdString();

  // The next move: the stream before stops, the new position's starts. The engine speaks for
  // White to move, and so do the candidates; the status line stays Black's.
  board.NextMove();
  VELMORA_WAIT_FOR(board.Marks().Candidates.size() == 1);
  EXPECT_EQ(board.Marks().Candidates[0], (CandidateMark{4, 6, "30.0%", "20", true}));
  EXPECT_EQ(p.List().rowCount(), 1);
  EXPECT_EQ(p.Cell(0, 0), QStringLiteral("D06"));
  EXPECT_EQ(p.Cell(0, 2), QStringLiteral("-3.0"));
  EXPECT_TRUE(p.c.program.StatusLine().contains(QStringLiteral("黒の勝率 70.0%　黒 +3.0目")));
  EXPECT_EQ(p.CommandCount("kata-analyze"), 2u);
  EXPECT_EQ(p.c.engine.GameCommands().back().rfind("kata-analyze W", 0), 0u);

  // Over the candidate its variation shows, numbered, White first; off it, the candidates.
  board.HoverBoard(board.Canvas().PointCentre(9, 4, 6));
  EXPECT_EQ(board.Marks().Variation,
            (std::vector<VariationStone>{{4, 6, White, 1}, {5, 5, Black, 2}, {6, 4, White, 3}}));
  board.HoverBoard(board.Canvas().PointCentre(9, 1, 1));
  EXPECT_TRUE(board.Marks().Variation.empty());
  // A click on its row in the list shows it too.
  QTest::mouseClick(p.List().viewport(), Qt::LeftButton, {},
                    p.List().visualItemRect(p.List().item(0, 0)).center());
  EXPECT_EQ(board.Marks().Variation.size(), 3u);

  // Off, nothing of the analysis stays on the board.
  p.c.program.Action("mnuAnalyze")->trigger();
  EXPECT_FALSE(board.AnalysisShown());
  EXPECT_TRUE(board.Marks().Candidates.empty());
  EXPECT_EQ(p.List().rowCount(), 0);
}

// An engine without a stream (GNU Go) gives its estimate and the moves it weighs, once.
TEST(Review, AnEngineWithoutAStreamGivesItsEstimateAndTopMoves) {
  ReviewProgram p(
      "knowalso estimate_score top_moves reg_genmove\n"
      "top_moves = C3 12.5 G7 3\nestimate_score = W+3.5 (upper bound: 4)\n");
  BoardWindow& board = p.Board();
  p.c.program.Action("mnuAnalyze")->trigger();
  VELMORA_WAIT_FOR(board.Marks().Candidates.size() == 2);
  EXPECT_EQ(board.Marks().Candidates[0], (CandidateMark{3, 7, "+12.5", "", true}));
  EXPECT_EQ(p.Cell(0, 2), QStringLiteral("+12.5"));
  EXPECT_EQ(p.Cell(0, 1), QString());
  VELMORA_WAIT_FOR(p.c.program.StatusLine().contains(QStringLiteral("形勢 黒 -3.5目")));
  EXPECT_EQ(LastMessage(p.c.program.Dialogs), QString());
}

// An engine that crashes in its stream is reported, and the review ends with the record as it was.
TEST(Review, AnEngineThatCrashesInItsStreamIsReportedAndTheReviewEnds) {
  ReviewProgram p(
      "knowalso kata-analyze\n"
      "kata-analyze stream 5 info move C3 visits 10 winrate 0.6 order 0 pv C3 || CRASH\n");
  BoardWindow& board = p.Board();
  p.c.program.Action("mnuAnalyze")->trigger();
  VELMORA_WAIT_FOR(!board.AnalysisShown());
  EXPECT_EQ(p.c.program.Dialogs.Trace(), QStringLiteral("Open Error"));
  EXPECT_TRUE(LastMessage(p.c.program.Dialogs)
                  .startsWith(QStringLiteral("囲碁エンジンが途中で終了しました。")));
  EXPECT_FALSE(p.c.program.Action("mnuAnalyze")->isChecked());
  EXPECT_TRUE(board.Marks().Candidates.empty());
  EXPECT_FALSE(board.Modes().RecordModified);
}

// A report for each position of the line: E5's win rate for the side to move.
std::string LineScript() {
  return "knowalso kata-analyze\n"
         "kata-analyze stream 1 info move E5 visits 5 winrate 0.5 scoreLead 0.5 order 0 pv E5\n"
         "kata-analyze stream 1 info move D4 visits 5 winrate 0.8 scoreLead 4 order 0 pv D4\n"
         "kata-analyze stream 1 info move D4 visits 5 winrate 0.3 scoreLead -2 order 0 pv D4\n";
}

TEST(Review, TheWholeLineGoesIntoTheGraphWhoseClickGoesToAMove) {
  ReviewProgram p(LineScript());
  BoardWindow& board = p.Board();
  const BoardGame g(board);
  p.c.program.State().More.SetNumber(LineVisitsKey, 5);
  p.c.program.Action("mnuAnalyzeGame")->trigger();
  EXPECT_TRUE(board.AnalyzingGame());
  VELMORA_WAIT_FOR(!board.AnalyzingGame());
  EXPECT_EQ(LastMessage(p.c.program.Dialogs), QString());
  EXPECT_EQ(p.CommandCount("kata-analyze"), 3u);

  // Black's view: 50, then 20 after Black's move (a loss of 30), 30 after White's (10).
  const std::vector<NodeJudgement>& line = board.Graph()->Line();
  ASSERT_EQ(line.size(), 3u);
  ExpectJudgement(line[0], 50.0, 0.5);
  ExpectJudgement(line[1], 20.0, -4.0);
  ExpectJudgement(line[2], 30.0, -2.0);
  EXPECT_EQ(board.Graph()->Marked(), (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(board.TreePanel()->LosingMoves(),
            (std::vector<NodeId>{NodeOfMove(board, 1), NodeOfMove(board, 2)}));
  EXPECT_FALSE(board.GraphDock()->isHidden());

  WinRateGraph& graph = *board.Graph();
  QTest::mouseClick(&graph, Qt::LeftButton, {}, QPoint(graph.XOf(2), graph.height() / 2));
  EXPECT_EQ(g.position.CurrentMove, 2);
  QTest::mouseClick(&graph, Qt::LeftButton, {}, QPoint(graph.XOf(1), graph.height() / 2));
  EXPECT_EQ(g.position.CurrentMove, 1);
  EXPECT_EQ(board.Walk().Current, NodeOfMove(board, 1));
}

// A position whose visits never reach the budget holds the line until the cancel button stops
// it; the engine stays on and reviews the next request.
TEST(Review, TheCancelButtonStopsTheLineAndTheEngineGoesOn) {
  ReviewProgram p(
      "knowalso kata-analyze\n"
      "kata-analyze stream 5 info move E5 visits 1 winrate 0.5 order 0 pv E5\n"
      "kata-analyze stream 5 info move C3 visits 9 winrate 0.6 order 0 pv C3\n");
  BoardWindow& board = p.Board();
  p.c.program.State().More.SetNumber(LineVisitsKey, 1000);
  p.c.program.Action("mnuAnalyzeGame")->trigger();
  testing::WaitForCommand(p.c.engine, "kata-analyze");
  auto* progress = board.findChild<QProgressBar*>(QStringLiteral("prgAnalysis"));
  auto* cancel = board.findChild<QPushButton*>(QStringLiteral("btnCancelAnalysis"));
  EXPECT_FALSE(progress->isHidden());
  EXPECT_EQ(progress->maximum(), 3);
  EXPECT_EQ(progress->value(), 0);
  EXPECT_FALSE(p.c.program.Action("mnuKeepAnalysis")->isEnabled());
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_FALSE(board.AnalyzingGame());
  EXPECT_TRUE(progress->isHidden());
  EXPECT_TRUE(cancel->isHidden());

  p.c.program.Action("mnuAnalyze")->trigger();
  VELMORA_WAIT_FOR(board.Marks().Candidates.size() == 1);
  EXPECT_EQ(board.Marks().Candidates[0].X, 3);
  EXPECT_EQ(LastMessage(p.c.program.Dialogs), QString());
}

TEST(Review, KeepingTheAnalysisWritesTheRecordAndUndoTakesItBack) {
  ReviewProgram p(LineScript());
  BoardWindow& board = p.Board();
  p.c.program.State().More.SetNumber(LineVisitsKey, 5);
  EXPECT_FALSE(p.c.program.Action("mnuKeepAnalysis")->isEnabled());
  p.c.program.Action("mnuAnalyzeGame")->trigger();
  VELMORA_WAIT_FOR(!board.AnalyzingGame());
  ASSERT_TRUE(p.c.program.Action("mnuKeepAnalysis")->isEnabled());
  p.c.program.Action("mnuKeepAnalysis")->trigger();
  const GameTree& tree = board.Walk().Tree;
  ExpectJudgement(JudgementOfNode(tree, NodeOfMove(board, 0)), 50.0, 0.5);
  ExpectJudgement(JudgementOfNode(tree, NodeOfMove(board, 1)), 20.0, -4.0);
  ExpectJudgement(JudgementOfNode(tree, NodeOfMove(board, 2)), 30.0, -2.0);
  EXPECT_TRUE(p.c.program.Caption().endsWith(QLatin1Char('*')));

  // One undo takes every value back.
  p.c.program.Action("mnuUndo")->trigger();
  for (std::size_t k = 0; k < 3; ++k)
    EXPECT_EQ(JudgementOfNode(tree, NodeOfMove(board, k)), NodeJudgement{}) << k;
  p.c.program.Action("mnuRedo")->trigger();
  ExpectJudgement(JudgementOfNode(tree, NodeOfMove(board, 1)), 20.0, -4.0);
}

TEST(Review, ARecordHoldingJudgementsShowsItsGraphWithoutAnEngine) {
  ProgramFolder folder;
  StartedProgram program(folder);
  program.Dialogs.ThenOpen(FromUtf8(
      folder.Write("judged.sgf", "(;SZ[9]SBKV[50];B[ee]SBKV[60.5]VMSC[2];W[cc]SBKV[70];B[gg])")));
  BoardWindow& board = program.Board();
  board.OpenRecord();
  const std::vector<NodeJudgement>& line = board.Graph()->Line();
  ASSERT_EQ(line.size(), 4u);
  ExpectJudgement(line[1], 60.5, 2.0);
  EXPECT_EQ(line[3], NodeJudgement{});  // the last move holds nothing
  // White's move let Black's chance rise by 9.5: the move that lost most.
  EXPECT_EQ(board.Graph()->Marked(), (std::vector<std::size_t>{2}));
  EXPECT_FALSE(board.GraphDock()->isHidden());
  EXPECT_FALSE(program.Action("mnuKeepAnalysis")->isEnabled());  // nothing new to keep

  // A record without judgements has no graph.
  program.Dialogs.ThenOpen(FromUtf8(folder.Write("plain.sgf", TwoMoves)));
  board.OpenRecord();
  EXPECT_TRUE(board.Graph()->Line().empty());
  EXPECT_TRUE(board.GraphDock()->isHidden());
}

}  // namespace
}  // namespace velmora
