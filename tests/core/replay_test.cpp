#include <gtest/gtest.h>

#include <random>

#include "core/notation.h"
#include "core/replay.h"
#include "tests/core/board_text.h"

namespace velmora {
namespace {

using testing::DrawCall;
using testing::Played;
using testing::RecordingPainter;
using testing::SetMoves;

Played NewGame(int size, const std::string& handicap, const std::vector<std::string>& moves,
               BoardPainter& painter) {
  Played g;
  g.record.BoardSize = static_cast<Int16>(size);
  g.record.HandicapStones = handicap;
  ResetPosition(g.position, g.record.BoardSize);
  SetStartPosition(g.record, g.position, painter);
  SetMoves(g.record, moves);
  return g;
}

// A record of random moves onto empty points, with captures and a few passes.
Played RandomGame(unsigned seed, int moves) {
  NullPainter none;
  Played g = NewGame(19, "", {}, none);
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
      } while (g.position.Board[x][y] != Empty);
    }
    g.record.MoveX[k] = static_cast<Int16>(x);
    g.record.MoveY[k] = static_cast<Int16>(y);
    g.record.MoveCount = static_cast<Int16>(k);
    StepForward(g.record, g.position, none);
  }
  ResetPosition(g.position, g.record.BoardSize);
  SetStartPosition(g.record, g.position, none);
  return g;
}

TEST(ResetPosition, EmptiesTheBoardAndDrawsTheRing) {
  Played g;
  g.record.BoardSize = 19;
  ResetPosition(g.position, g.record.BoardSize);
  g.record.BoardSize = 9;
  ResetPosition(g.position, g.record.BoardSize);
  EXPECT_EQ(g.position.Board[10][5], OffBoard);
  EXPECT_EQ(g.position.Board[5][0], OffBoard);
  EXPECT_EQ(g.position.Board[9][9], Empty);
  EXPECT_EQ(g.position.Board[15][15], Empty);  // beyond the ring of a small board
  EXPECT_EQ(g.position.LastColor, White);
  EXPECT_EQ(EncodeCapturePoint(19, 19), 380);
  int x = 0;
  int y = 0;
  DecodeCapturePoint(380, x, y);
  EXPECT_EQ(x, 19);
  EXPECT_EQ(y, 19);
}

TEST(SetStartPosition, HandicapStonesGetLabelsAfterTheMoveNumbersAndWhiteMovesFirst) {
  RecordingPainter p;
  Played g = NewGame(19, "dppd", {"dd"}, p);
  EXPECT_EQ(g.position.Board[4][16], Black);
  EXPECT_EQ(g.position.Board[16][4], Black);
  EXPECT_EQ(g.position.BoardMoveNo[4][16], FirstFreeLabel);
  EXPECT_EQ(g.position.BoardMoveNo[16][4], FirstFreeLabel + 1);
  EXPECT_EQ(g.position.LastColor, Black);
  EXPECT_EQ(g.position.ChainLabelCounter, FirstFreeLabel + 2);
  EXPECT_EQ(p.Calls.size(), 2u);  // the stones are drawn
  StepForward(g.record, g.position, p);
  EXPECT_EQ(g.position.Board[4][4], White);
  EXPECT_TRUE(p.Status.starts_with("白1手目")) << p.Status;
}

TEST(SetStartPosition, StonesOffTheBoardAreNotPlaced) {
  NullPainter none;
  Played g = NewGame(9, "ccttzzkkgg", {}, none);  // "tt", "zz" and "kk" lie off 9 lines
  EXPECT_EQ(g.position.Board[3][3], Black);
  EXPECT_EQ(g.position.Board[7][7], Black);
  EXPECT_EQ(CheckInvariants(g.record, g.position), "");
  EXPECT_EQ(g.position.ChainLabelCounter, FirstFreeLabel + 2);
}

TEST(StatusLine, PiecesOfTheStatusText) {
  Played g;
  g.record.BoardSize = 19;
  g.position.CurrentMove = 25;
  g.position.LastColor = Black;
  g.record.MoveX[25] = 4;
  g.record.MoveY[25] = 16;
  g.position.BlackPrisoners = 2;
  EXPECT_EQ(StatusLineText(g.record, g.position), "黒25手目  D16     ハマ黒2子：白0子");
  g.position.CurrentMove = 0;
  g.position.LastColor = White;
  EXPECT_EQ(StatusLineText(g.record, g.position), "白0手目  pass     ハマ黒2子：白0子");
}

TEST(StepForward, AtTheEndsNothingChangesAndNothingIsDrawn) {
  RecordingPainter p;
  Played g = NewGame(19, "", {"pd"}, p);
  p.Clear();
  StepBack(g.record, g.position, p);
  EXPECT_TRUE(p.Calls.empty());
  EXPECT_EQ(p.StatusWrites, 0);
  StepForward(g.record, g.position, p);
  p.Clear();
  const Played before = g;
  StepForward(g.record, g.position, p);
  EXPECT_TRUE(p.Calls.empty());
  EXPECT_EQ(p.StatusWrites, 0);
  EXPECT_EQ(g.position.Board, before.position.Board);
  EXPECT_EQ(g.position.CurrentMove, 1);
}

TEST(StepForward, EvenGameStatusAfterOneStepAndBack) {
  RecordingPainter p;
  Played g = NewGame(19, "", {"dd", "pp"}, p);
  StepForward(g.record, g.position, p);
  EXPECT_EQ(p.Status, "黒1手目  D04     ハマ黒0子：白0子");
  StepBack(g.record, g.position, p);
  EXPECT_EQ(p.Status, "白0手目  pass     ハマ黒0子：白0子");
}

TEST(StepForward, RepaintsOnlyTheNewStoneAndThePreviousMark) {
  RecordingPainter p;
  Played g = NewGame(19, "", {"dd", "pp", "dp"}, p);
  StepForward(g.record, g.position, p);
  StepForward(g.record, g.position, p);
  p.Clear();
  StepForward(g.record, g.position, p);
  EXPECT_EQ(p.Calls, (std::vector<DrawCall>{{4, 16, 1, 1}, {16, 16, 1, 0}}));
  p.Clear();
  StepBack(g.record, g.position, p);
  EXPECT_EQ(p.Calls, (std::vector<DrawCall>{{4, 16, -1, 0}, {16, 16, 1, 1}}));
}

TEST(StepForward, CapturedStonesAreErasedAndComeBackOnStepBack) {
  RecordingPainter p;
  Played g = NewGame(19, "", {"ba", "aa", "ab"}, p);
  StepForward(g.record, g.position, p);
  StepForward(g.record, g.position, p);
  p.Clear();
  StepForward(g.record, g.position, p);
  EXPECT_EQ(p.Calls, (std::vector<DrawCall>{{1, 1, -1, 0}, {1, 2, 1, 1}}));
  EXPECT_EQ(p.Status, "黒3手目  A02     ハマ黒1子：白0子");
  p.Clear();
  StepBack(g.record, g.position, p);
  EXPECT_EQ(p.Calls, (std::vector<DrawCall>{{1, 2, -1, 0}, {1, 1, 1, 0}, {1, 1, 1, 1}}));
  EXPECT_EQ(p.Status, "白2手目  A01     ハマ黒0子：白0子");
}

TEST(StepForward, APassKeepsTheOlderMarkAndLeavesThePictureAlone) {
  RecordingPainter p;
  Played g = NewGame(19, "", {"dd", "tt", "pp"}, p);
  p.Clear();
  StepForward(g.record, g.position, p);
  StepForward(g.record, g.position, p);
  EXPECT_TRUE(p.Status.starts_with("白2手目  pass     ")) << p.Status;
  StepForward(g.record, g.position, p);
  // Moves 1 and 3 both carry the mark; nothing unmarks move 1.
  EXPECT_EQ(p.Calls, (std::vector<DrawCall>{{4, 4, 1, 1}, {16, 16, 1, 1}}));
  StepBack(g.record, g.position, p);
  EXPECT_TRUE(p.Status.starts_with("白2手目  pass     ")) << p.Status;
  const int writes = p.StatusWrites;
  p.Clear();
  StepBack(g.record, g.position, p);  // taking back the pass: CurrentMove 1, the status line stays
  EXPECT_EQ(g.position.CurrentMove, 1);
  EXPECT_EQ(g.position.LastColor, Black);
  EXPECT_TRUE(p.Calls.empty());
  EXPECT_EQ(p.StatusWrites, 0);
  EXPECT_GT(writes, 0);
}

TEST(StepBack, AMoveOntoItsOwnPointLeavesEmptyPointsUnlabelled) {
  // Move 2 covers move 1; taking both back must not label the empty points.
  NullPainter none;
  Played g = NewGame(19, "", {"pd", "pd", "dd"}, none);
  for (int i = 0; i < 3; ++i) StepForward(g.record, g.position, none);
  while (g.position.CurrentMove > 0) {
    StepBack(g.record, g.position, none);
    ASSERT_EQ(CheckInvariants(g.record, g.position), "") << "back at " << g.position.CurrentMove;
  }
}

TEST(StepBackTen, FromMoveFourEndsAtTheStart) {
  RecordingPainter p;
  Played g = NewGame(19, "", {"dd", "pp", "dp", "pd", "jj"}, p);
  for (int i = 0; i < 4; ++i) StepForward(g.record, g.position, p);
  StepBackTen(g.record, g.position, p);
  EXPECT_EQ(g.position.CurrentMove, 0);
  EXPECT_EQ(p.Status, "白0手目  pass     ハマ黒0子：白0子");
  StepForwardTen(g.record, g.position, p);
  EXPECT_EQ(g.position.CurrentMove, 5);
}

TEST(JumpToLastMove, SameStateAsSingleStepsWithOnlyTheLastStoneMarked) {
  for (unsigned seed : {1u, 2u, 3u}) {
    Played stepped = RandomGame(seed, 200);
    Played jumped = stepped;
    NullPainter none;
    while (stepped.position.CurrentMove < stepped.record.MoveCount)
      StepForward(stepped.record, stepped.position, none);
    RecordingPainter p;
    JumpToLastMove(jumped.record, jumped.position, p);
    EXPECT_EQ(jumped.position.Board, stepped.position.Board);
    EXPECT_EQ(jumped.position.BoardMoveNo, stepped.position.BoardMoveNo);
    EXPECT_EQ(jumped.position.BlackPrisoners, stepped.position.BlackPrisoners);
    EXPECT_EQ(jumped.position.WhitePrisoners, stepped.position.WhitePrisoners);
    EXPECT_EQ(jumped.position.CaptureLog, stepped.position.CaptureLog);
    EXPECT_EQ(jumped.position.CaptureLogLength, stepped.position.CaptureLogLength);
    int marks = 0;
    for (const DrawCall& c : p.Calls) marks += c.mark;
    EXPECT_EQ(marks, jumped.record.MoveY[jumped.record.MoveCount] != 0 ? 1 : 0);
    EXPECT_EQ(p.StatusWrites, 1);  // the last move writes the status line once
  }
}

TEST(JumpToLastMove, AtTheEndOnlyRedrawsTheStones) {
  RecordingPainter p;
  Played g = NewGame(19, "", {"dd", "pp"}, p);
  JumpToLastMove(g.record, g.position, p);
  const Played before = g;
  p.Clear();
  JumpToLastMove(g.record, g.position, p);
  EXPECT_EQ(g.position.Board, before.position.Board);
  EXPECT_EQ(g.position.CurrentMove, 2);
  EXPECT_EQ(p.Calls, (std::vector<DrawCall>{{4, 4, 1, 0}, {16, 16, 1, 0}}));
  EXPECT_EQ(p.StatusWrites, 0);
}

TEST(Replay, RandomRecordsKeepTheInvariantsAndTakeBackToTheStartExactly) {
  for (unsigned seed = 10; seed < 20; ++seed) {
    Played g = RandomGame(seed, 300);
    const Played start = g;
    NullPainter none;
    while (g.position.CurrentMove < g.record.MoveCount) {
      StepForward(g.record, g.position, none);
      ASSERT_EQ(CheckInvariants(g.record, g.position), "")
          << "seed " << seed << " move " << g.position.CurrentMove;
    }
    while (g.position.CurrentMove > 0) {
      StepBack(g.record, g.position, none);
      ASSERT_EQ(CheckInvariants(g.record, g.position), "")
          << "seed " << seed << " back at " << g.position.CurrentMove;
    }
    EXPECT_EQ(g.position.Board, start.position.Board);
    EXPECT_EQ(g.position.BlackPrisoners, 0);
    EXPECT_EQ(g.position.WhitePrisoners, 0);
    EXPECT_EQ(g.position.CaptureLogLength, 0);
    EXPECT_EQ(g.position.LastColor, start.position.LastColor);
  }
}

}  // namespace
}  // namespace velmora
