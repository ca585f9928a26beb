#include <gtest/gtest.h>

#include <random>

#include "core/notation.h"
#include "core/replay.h"
#include "tests/core/board_text.h"

namespace velmora {
namespace {

using testing::DrawCall;
using testing::RecordingPainter;
using testing::SetMoves;

Game NewGame(int size, const std::string& handicap, const std::vector<std::string>& moves,
             BoardPainter& painter) {
  Game g;
  g.BoardSize = static_cast<Int16>(size);
  g.HandicapStones = handicap;
  InitGO(g);
  SetStartPosition(g, painter);
  SetMoves(g, moves);
  return g;
}

// A record of random moves onto empty points, with captures and a few passes.
Game RandomGame(unsigned seed, int moves) {
  NullPainter none;
  Game g = NewGame(19, "", {}, none);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> coord(1, 19);
  std::uniform_int_distribution<int> pass(0, 40);
  for (int k = 1; k <= moves; ++k) {
    int x = 1;
    int y = 0;
    if (pass(random) != 0) {
      do {
        x = coord(random);
        y = coord(random);
      } while (g.Board[x][y] != Empty);
    }
    g.MoveX[k] = static_cast<Int16>(x);
    g.MoveY[k] = static_cast<Int16>(y);
    g.MoveCount = static_cast<Int16>(k);
    StepForward(g, none);
  }
  InitGO(g);
  SetStartPosition(g, none);
  return g;
}

TEST(InitGO, EmptiesTheBoardAndDrawsTheRing) {
  Game g;
  g.BoardSize = 19;
  InitGO(g);
  g.BoardSize = 9;
  g.ScoringMode = true;
  InitGO(g);
  EXPECT_EQ(g.Board[10][5], OffBoard);
  EXPECT_EQ(g.Board[5][0], OffBoard);
  EXPECT_EQ(g.Board[9][9], Empty);
  EXPECT_EQ(g.Board[15][15], Empty);  // beyond the ring of a small board
  EXPECT_EQ(g.LastColor, White);
  EXPECT_FALSE(g.ScoringMode);
  EXPECT_EQ(EncodeCapturePoint(19, 19), 380);
  int x = 0;
  int y = 0;
  DecodeCapturePoint(380, x, y);
  EXPECT_EQ(x, 19);
  EXPECT_EQ(y, 19);
}

TEST(SetStartPosition, HandicapStonesGetLabelsFrom501AndWhiteMovesFirst) {
  RecordingPainter p;
  Game g = NewGame(19, "dppd", {"dd"}, p);
  EXPECT_EQ(g.Board[4][16], Black);
  EXPECT_EQ(g.Board[16][4], Black);
  EXPECT_EQ(g.BoardMoveNo[4][16], 501);
  EXPECT_EQ(g.BoardMoveNo[16][4], 502);
  EXPECT_EQ(g.LastColor, Black);
  EXPECT_EQ(g.ChainLabelCounter, 503);
  EXPECT_EQ(p.Calls.size(), 2u);  // the stones are drawn
  StepForward(g, p);
  EXPECT_EQ(g.Board[4][4], White);
  EXPECT_TRUE(p.Status.starts_with("白1手目")) << p.Status;
}

TEST(SetStartPosition, StonesOffTheBoardAreNotPlaced) {
  NullPainter none;
  Game g = NewGame(9, "ccttzzkkgg", {}, none);  // "tt", "zz" and "kk" lie off 9 lines
  EXPECT_EQ(g.Board[3][3], Black);
  EXPECT_EQ(g.Board[7][7], Black);
  EXPECT_EQ(CheckInvariants(g), "");
  EXPECT_EQ(g.ChainLabelCounter, 503);
}

TEST(StatusLine, PiecesOfTheStatusText) {
  Game g;
  g.BoardSize = 19;
  g.CurrentMove = 25;
  g.LastColor = Black;
  g.MoveX[25] = 4;
  g.MoveY[25] = 16;
  g.BlackPrisoners = 2;
  EXPECT_EQ(StatusLineText(g), "黒25手目  D16     ハマ黒2子：白0子");
  g.CurrentMove = 0;
  g.LastColor = White;
  EXPECT_EQ(StatusLineText(g), "白0手目  pass     ハマ黒2子：白0子");
}

TEST(StepForward, AtTheEndsNothingChangesAndNothingIsDrawn) {
  RecordingPainter p;
  Game g = NewGame(19, "", {"pd"}, p);
  p.Clear();
  StepBack(g, p);
  EXPECT_TRUE(p.Calls.empty());
  EXPECT_EQ(p.StatusWrites, 0);
  StepForward(g, p);
  p.Clear();
  const Game before = g;
  StepForward(g, p);
  EXPECT_TRUE(p.Calls.empty());
  EXPECT_EQ(p.StatusWrites, 0);
  EXPECT_EQ(g.Board, before.Board);
  EXPECT_EQ(g.CurrentMove, 1);
}

TEST(StepForward, EvenGameStatusAfterOneStepAndBack) {
  RecordingPainter p;
  Game g = NewGame(19, "", {"dd", "pp"}, p);
  StepForward(g, p);
  EXPECT_EQ(p.Status, "黒1手目  D04     ハマ黒0子：白0子");
  StepBack(g, p);
  EXPECT_EQ(p.Status, "白0手目  pass     ハマ黒0子：白0子");
}

TEST(StepForward, RepaintsOnlyTheNewStoneAndThePreviousMark) {
  RecordingPainter p;
  Game g = NewGame(19, "", {"dd", "pp", "dp"}, p);
  StepForward(g, p);
  StepForward(g, p);
  p.Clear();
  StepForward(g, p);
  EXPECT_EQ(p.Calls, (std::vector<DrawCall>{{4, 16, 1, 1}, {16, 16, 1, 0}}));
  p.Clear();
  StepBack(g, p);
  EXPECT_EQ(p.Calls, (std::vector<DrawCall>{{4, 16, -1, 0}, {16, 16, 1, 1}}));
}

TEST(StepForward, CapturedStonesAreErasedAndComeBackOnStepBack) {
  RecordingPainter p;
  Game g = NewGame(19, "", {"ba", "aa", "ab"}, p);
  StepForward(g, p);
  StepForward(g, p);
  p.Clear();
  StepForward(g, p);
  EXPECT_EQ(p.Calls, (std::vector<DrawCall>{{1, 1, -1, 0}, {1, 2, 1, 1}}));
  EXPECT_EQ(p.Status, "黒3手目  A02     ハマ黒1子：白0子");
  p.Clear();
  StepBack(g, p);
  EXPECT_EQ(p.Calls, (std::vector<DrawCall>{{1, 2, -1, 0}, {1, 1, 1, 0}, {1, 1, 1, 1}}));
  EXPECT_EQ(p.Status, "白2手目  A01     ハマ黒0子：白0子");
}

TEST(StepForward, APassKeepsTheOlderMarkAndLeavesThePictureAlone) {
  RecordingPainter p;
  Game g = NewGame(19, "", {"dd", "tt", "pp"}, p);
  p.Clear();
  StepForward(g, p);
  StepForward(g, p);
  EXPECT_TRUE(p.Status.starts_with("白2手目  pass     ")) << p.Status;
  StepForward(g, p);
  // Moves 1 and 3 both carry the mark; nothing unmarks move 1.
  EXPECT_EQ(p.Calls, (std::vector<DrawCall>{{4, 4, 1, 1}, {16, 16, 1, 1}}));
  StepBack(g, p);
  EXPECT_TRUE(p.Status.starts_with("白2手目  pass     ")) << p.Status;
  const int writes = p.StatusWrites;
  p.Clear();
  StepBack(g, p);  // taking back the pass: CurrentMove 1, the status line stays
  EXPECT_EQ(g.CurrentMove, 1);
  EXPECT_EQ(g.LastColor, Black);
  EXPECT_TRUE(p.Calls.empty());
  EXPECT_EQ(p.StatusWrites, 0);
  EXPECT_GT(writes, 0);
}

TEST(StepBack, AMoveOntoItsOwnPointLeavesEmptyPointsUnlabelled) {
  // Move 2 covers move 1; taking both back must not label the empty points.
  NullPainter none;
  Game g = NewGame(19, "", {"pd", "pd", "dd"}, none);
  for (int i = 0; i < 3; ++i) StepForward(g, none);
  while (g.CurrentMove > 0) {
    StepBack(g, none);
    ASSERT_EQ(CheckInvariants(g), "") << "back at " << g.CurrentMove;
  }
}

TEST(StepBackTen, FromMoveFourEndsAtTheStart) {
  RecordingPainter p;
  Game g = NewGame(19, "", {"dd", "pp", "dp", "pd", "jj"}, p);
  for (int i = 0; i < 4; ++i) StepForward(g, p);
  StepBackTen(g, p);
  EXPECT_EQ(g.CurrentMove, 0);
  EXPECT_EQ(p.Status, "白0手目  pass     ハマ黒0子：白0子");
  StepForwardTen(g, p);
  EXPECT_EQ(g.CurrentMove, 5);
}

TEST(JumpToLastMove, SameStateAsSingleStepsWithOnlyTheLastStoneMarked) {
  for (unsigned seed : {1u, 2u, 3u}) {
    Game stepped = RandomGame(seed, 200);
    Game jumped = stepped;
    NullPainter none;
    while (stepped.CurrentMove < stepped.MoveCount) StepForward(stepped, none);
    RecordingPainter p;
    JumpToLastMove(jumped, p);
    EXPECT_EQ(jumped.Board, stepped.Board);
    EXPECT_EQ(jumped.BoardMoveNo, stepped.BoardMoveNo);
    EXPECT_EQ(jumped.BlackPrisoners, stepped.BlackPrisoners);
    EXPECT_EQ(jumped.WhitePrisoners, stepped.WhitePrisoners);
    EXPECT_EQ(jumped.CaptureLog, stepped.CaptureLog);
    EXPECT_EQ(jumped.CaptureLogLength, stepped.CaptureLogLength);
    EXPECT_FALSE(jumped.SkipDrawing);
    int marks = 0;
    for (const DrawCall& c : p.Calls) marks += c.mark;
    EXPECT_EQ(marks, jumped.MoveY[jumped.MoveCount] != 0 ? 1 : 0);
    EXPECT_EQ(p.StatusWrites, 1);  // the last move writes the status line once
  }
}

TEST(JumpToLastMove, AtTheEndOnlyRedrawsTheStones) {
  RecordingPainter p;
  Game g = NewGame(19, "", {"dd", "pp"}, p);
  JumpToLastMove(g, p);
  const Game before = g;
  p.Clear();
  JumpToLastMove(g, p);
  EXPECT_EQ(g.Board, before.Board);
  EXPECT_EQ(g.CurrentMove, 2);
  EXPECT_EQ(p.Calls, (std::vector<DrawCall>{{4, 4, 1, 0}, {16, 16, 1, 0}}));
  EXPECT_EQ(p.StatusWrites, 0);
}

TEST(Replay, RandomRecordsKeepTheInvariantsAndTakeBackToTheStartExactly) {
  for (unsigned seed = 10; seed < 20; ++seed) {
    Game g = RandomGame(seed, 300);
    const Game start = g;
    NullPainter none;
    while (g.CurrentMove < g.MoveCount) {
      StepForward(g, none);
      ASSERT_EQ(CheckInvariants(g), "") << "seed " << seed << " move " << g.CurrentMove;
    }
    while (g.CurrentMove > 0) {
      StepBack(g, none);
      ASSERT_EQ(CheckInvariants(g), "") << "seed " << seed << " back at " << g.CurrentMove;
    }
    EXPECT_EQ(g.Board, start.Board);
    EXPECT_EQ(g.BlackPrisoners, 0);
    EXPECT_EQ(g.WhitePrisoners, 0);
    EXPECT_EQ(g.CaptureLogLength, 0);
    EXPECT_EQ(g.LastColor, start.LastColor);
  }
}

}  // namespace
}  // namespace velmora
