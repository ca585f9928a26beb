/*
 * Checks stepping, jumping and replaying through a game record. Each game starts from a reset
 * board with its handicap stones set, and steps then move the position while the record stays as
 * it is. Expected positions come from copies taken earlier or from a second game walked move by
 * move, so the fast paths are measured against single steps. Random records add captures and
 * passes that the short written games lack, with CheckInvariants run after every step in both
 * directions.
 */
#include "core/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/notation.h"
#include "tests/core/board_text.h"

namespace velmora {
namespace {

using testing::Played;
using testing::SetMoves;

// The order matters: the reset clears the board for that size, the handicap stones go onto the
// cleared board, and SetMoves decodes against the BoardSize already set. The game is returned at
// move 0 with no move played.
Played NewGame(int size, const std::string& handicap, const std::vector<std::string>& moves) {
  Played g;
  g.record.BoardSize = static_cast<Int16>(size);
  g.record.HandicapStones = handicap;
  ResetPosition(g.position, g.record.BoardSize);
  SetStartPosition(g.record, g.position);
  SetMoves(g.record, moves);
  return g;
}

// A record of random moves onto empty points, with captures and a few passes.
Played RandomGame(unsigned seed, int moves) {
  Played g = NewGame(19, "", {});
  // The generator gives the same numbers for a seed everywhere, but the distributions may differ
  // between standard libraries, so a seed repeats a game only with the same library.
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> coord(1, 19);
  // One value in 41 makes a pass, which keeps the (1, 0) set above.
  std::uniform_int_distribution<int> pass(0, 40);
  for (int k = 1; k <= moves; ++k) {
    int x = 1;
    int y = 0;
    if (pass(random) != 0) {
      // Draws again until the point is empty, so the loop relies on the board never being full.
      // Captures and passes keep points free in the lengths used here.
      do {
        x = coord(random);
        y = coord(random);
      } while (g.position.Board[x][y] != Empty);
    }
    g.record.MoveX[k] = static_cast<Int16>(x);
    g.record.MoveY[k] = static_cast<Int16>(y);
    g.record.MoveCount = static_cast<Int16>(k);
    // The move is played at once, so the next point is drawn against the board after captures.
    // MoveCount has to include the move first, because StepForward does nothing at the end of the
    // record.
    StepForward(g.record, g.position);
  }
  // Rewinds the position only. The record keeps its moves, and the caller gets a game at move 0
  // ready to be stepped.
  ResetPosition(g.position, g.record.BoardSize);
  SetStartPosition(g.record, g.position);
  return g;
}

// The points of the board whose colour differs between two positions, in scan order.
std::vector<BoardPoint> ChangedPoints(const Position& before, const Position& after) {
  std::vector<BoardPoint> changed;
  for (int x = 1; x <= MaxBoardSize; ++x)
    for (int y = 1; y <= MaxBoardSize; ++y)
      if (before.Board[x][y] != after.Board[x][y]) changed.push_back({x, y});
  return changed;
}

// Everything of two positions that the replay defines: the board, the labels, the logs in use,
// the prisoners and the move.
void ExpectSamePosition(const Position& a, const Position& b) {
  EXPECT_EQ(a.CurrentMove, b.CurrentMove);
  EXPECT_EQ(a.LastColor, b.LastColor);
  EXPECT_EQ(a.Board, b.Board);
  EXPECT_EQ(a.BoardMoveNo, b.BoardMoveNo);
  EXPECT_EQ(a.BlackPrisoners, b.BlackPrisoners);
  EXPECT_EQ(a.WhitePrisoners, b.WhitePrisoners);
  // Stops here when the lengths differ, since the comparison below reads that many entries from
  // both logs.
  ASSERT_EQ(a.CaptureLogLength, b.CaptureLogLength);
  // Compares only the part in use. Taking back a capture shortens the log but leaves the points
  // behind its end, so entries there may differ between equal positions.
  EXPECT_TRUE(std::equal(a.CaptureLog.begin(), a.CaptureLog.begin() + a.CaptureLogLength,
                         b.CaptureLog.begin()));
  EXPECT_EQ(a.SetupLogLength, b.SetupLogLength);
  EXPECT_EQ(a.ChainLabelCounter, b.ChainLabelCounter);
}

TEST(ResetPosition, EmptiesTheBoardAndDrawsTheRing) {
  Played g;
  g.record.BoardSize = 19;
  ResetPosition(g.position, g.record.BoardSize);
  // The second reset runs on the same position, so it must turn points of the larger board, such
  // as (10, 5), into the ring of the smaller one.
  g.record.BoardSize = 9;
  ResetPosition(g.position, g.record.BoardSize);
  EXPECT_EQ(g.position.Board[10][5], OffBoard);
  EXPECT_EQ(g.position.Board[5][0], OffBoard);
  EXPECT_EQ(g.position.Board[9][9], Empty);
  EXPECT_EQ(g.position.Board[15][15], Empty);  // beyond the ring of a small board
  EXPECT_EQ(g.position.LastColor, White);
  // A point is coded as x*19 + y, here 19*19 + 19 = 380. Plain division by 19 would give column 20
  // with remainder 0, so the last row is the case that decoding must treat with care.
  EXPECT_EQ(EncodeCapturePoint(19, 19), 380);
  int x = 0;
  int y = 0;
  DecodeCapturePoint(380, x, y);
  EXPECT_EQ(x, 19);
  EXPECT_EQ(y, 19);
}

TEST(SetStartPosition, HandicapStonesGetLabelsAfterTheMoveNumbersAndWhiteMovesFirst) {
  // The text holds two pairs, "dp" for (4, 16) and "pd" for (16, 4). They are labelled in text
  // order, not in scan order.
  Played g = NewGame(19, "dppd", {"dd"});
  EXPECT_EQ(g.position.Board[4][16], Black);
  EXPECT_EQ(g.position.Board[16][4], Black);
  EXPECT_EQ(g.position.BoardMoveNo[4][16], FirstFreeLabel);
  EXPECT_EQ(g.position.BoardMoveNo[16][4], FirstFreeLabel + 1);
  // The handicap counts as Black's turn, so the first move of the record, "dd", is White's.
  EXPECT_EQ(g.position.LastColor, Black);
  EXPECT_EQ(g.position.ChainLabelCounter, FirstFreeLabel + 2);
  EXPECT_TRUE(StepForward(g.record, g.position));
  EXPECT_EQ(g.position.Board[4][4], White);
  const std::string status = StatusLineText(g.record, g.position);
  EXPECT_TRUE(status.starts_with("白1手目")) << status;
}

TEST(SetStartPosition, StonesOffTheBoardAreNotPlaced) {
  Played g = NewGame(9, "ccttzzkkgg", {});  // "tt", "zz" and "kk" lie off 9 lines
  EXPECT_EQ(g.position.Board[3][3], Black);
  EXPECT_EQ(g.position.Board[7][7], Black);
  EXPECT_EQ(CheckInvariants(g.record, g.position), "");
  // Only the two stones placed, (3, 3) and (7, 7), use up labels. The three skipped pairs take
  // none.
  EXPECT_EQ(g.position.ChainLabelCounter, FirstFreeLabel + 2);
}

TEST(StatusLine, PiecesOfTheStatusText) {
  Played g;
  g.record.BoardSize = 19;
  // The fields are set by hand, with no replay, so the text is seen to depend on them alone:
  // colour from LastColor, number from CurrentMove, point from the coordinates at that index.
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

TEST(StepForward, AtTheEndsNothingChanges) {
  Played g = NewGame(19, "", {"pd"});
  const Played start = g;
  EXPECT_FALSE(StepBack(g.record, g.position));
  ExpectSamePosition(g.position, start.position);
  EXPECT_TRUE(StepForward(g.record, g.position));
  const Played before = g;
  EXPECT_FALSE(StepForward(g.record, g.position));
  ExpectSamePosition(g.position, before.position);
  EXPECT_EQ(g.position.CurrentMove, 1);
}

TEST(StepForward, EvenGameStatusAfterOneStepAndBack) {
  Played g = NewGame(19, "", {"dd", "pp"});
  StepForward(g.record, g.position);
  EXPECT_EQ(StatusLineText(g.record, g.position), "黒1手目  D04     ハマ黒0子：白0子");
  StepBack(g.record, g.position);
  EXPECT_EQ(StatusLineText(g.record, g.position), "白0手目  pass     ハマ黒0子：白0子");
}

TEST(StepForward, ChangesTheNewStoneAndTheCapturedOnesAndStepBackRestoresThem) {
  struct Case {
    const char* name;
    std::vector<std::string> moves;   // the last one is the step looked at
    std::vector<BoardPoint> changed;  // the points whose colour that step changes
    const char* statusAfter;
    const char* statusBack;
  };
  // In the corner case Black at (2, 1) and (1, 2) takes White at (1, 1), so the step changes two
  // points: the captured one and the new one. They are listed by column, then by row, as
  // ChangedPoints finds them.
  const Case cases[] = {
      {"quiet move",
       {"dd", "pp", "dp"},
       {{4, 16}},
       "黒3手目  D16     ハマ黒0子：白0子",
       "白2手目  Q16     ハマ黒0子：白0子"},
      {"capture in the corner",
       {"ba", "aa", "ab"},
       {{1, 1}, {1, 2}},
       "黒3手目  A02     ハマ黒1子：白0子",
       "白2手目  A01     ハマ黒0子：白0子"},
      {"pass",
       {"dd", "tt"},
       {},
       "白2手目  pass     ハマ黒0子：白0子",
       "黒1手目  D04     ハマ黒0子：白0子"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Played g = NewGame(19, "", c.moves);
    // Starts at 1 to play all moves but the last, which is the step under test.
    for (std::size_t i = 1; i < c.moves.size(); ++i) StepForward(g.record, g.position);
    const Played before = g;
    ASSERT_TRUE(StepForward(g.record, g.position));
    EXPECT_EQ(ChangedPoints(before.position, g.position), c.changed);
    EXPECT_EQ(StatusLineText(g.record, g.position), c.statusAfter);
    ASSERT_TRUE(StepBack(g.record, g.position));
    // Labels are left out on purpose: captured stones that come back get new labels, so
    // BoardMoveNo need not equal the copy taken before.
    EXPECT_EQ(g.position.Board, before.position.Board);
    EXPECT_EQ(g.position.CurrentMove, before.position.CurrentMove);
    EXPECT_EQ(g.position.LastColor, before.position.LastColor);
    EXPECT_EQ(StatusLineText(g.record, g.position), c.statusBack);
  }
}

TEST(StepBack, AMoveOntoItsOwnPointLeavesEmptyPointsUnlabelled) {
  // Move 2 covers move 1; taking both back must not label the empty points.
  Played g = NewGame(19, "", {"pd", "pd", "dd"});
  for (int i = 0; i < 3; ++i) StepForward(g.record, g.position);
  while (g.position.CurrentMove > 0) {
    StepBack(g.record, g.position);
    ASSERT_EQ(CheckInvariants(g.record, g.position), "") << "back at " << g.position.CurrentMove;
  }
}

TEST(StepBackTen, FromMoveFourEndsAtTheStart) {
  Played g = NewGame(19, "", {"dd", "pp", "dp", "pd", "jj"});
  for (int i = 0; i < 4; ++i) StepForward(g.record, g.position);
  // The result is the number of steps really taken, 4 here and not 10, because the start is
  // reached first.
  EXPECT_EQ(StepBackTen(g.record, g.position), 4);
  EXPECT_EQ(g.position.CurrentMove, 0);
  EXPECT_EQ(StatusLineText(g.record, g.position), "白0手目  pass     ハマ黒0子：白0子");
  EXPECT_EQ(StepForwardTen(g.record, g.position), 5);
  EXPECT_EQ(g.position.CurrentMove, 5);
  EXPECT_EQ(StepForwardTen(g.record, g.position), 0);
}

TEST(JumpToLastMove, SameStateAsSingleSteps) {
  for (unsigned seed : {1u, 2u, 3u}) {
    Played stepped = RandomGame(seed, 200);
    // Both games start at move 0 from the same record, so any difference below comes from the way
    // they reach the end. The comparison covers the chain labels and the capture log as well.
    Played jumped = stepped;
    while (stepped.position.CurrentMove < stepped.record.MoveCount)
      StepForward(stepped.record, stepped.position);
    EXPECT_EQ(JumpToLastMove(jumped.record, jumped.position), 200);
    ExpectSamePosition(jumped.position, stepped.position);
    // At the end it takes no step and changes nothing.
    EXPECT_EQ(JumpToLastMove(jumped.record, jumped.position), 0);
    ExpectSamePosition(jumped.position, stepped.position);
  }
}

TEST(ReplayTo, ReachesTheSamePositionAsStepsFromAnyStateItStartsIn) {
  // Handicap stones, a stone set up after move 3, and random moves with captures.
  Played g = RandomGame(7, 300);
  g.record.HandicapStones = "dp";
  // The stone is added after the moves were drawn, so a later move may fall on it, and the same
  // goes for the handicap stone. Steps and replay must still agree.
  g.record.Setup.push_back({3, White, 10, 10});
  // Set up again because the handicap text changed after RandomGame had prepared the position.
  ResetPosition(g.position, g.record.BoardSize);
  SetStartPosition(g.record, g.position);
  const Played start = g;
  Position replayed = start.position;
  JumpToLastMove(g.record, replayed);  // somewhere else first: the replay starts afresh
  // Moves 3 and 4 lie on either side of the setup stone's effect, and 0 and 300 are the two ends.
  // The replayed position carries over from one round to the next, while the stepped one starts
  // fresh each time.
  for (int k : {0, 1, 3, 4, 150, 300}) {
    SCOPED_TRACE(k);
    Played stepped = start;
    while (stepped.position.CurrentMove < k) StepForward(stepped.record, stepped.position);
    ReplayTo(g.record, replayed, k);
    ExpectSamePosition(replayed, stepped.position);
  }
  // Beyond the last move it stops there; below 0 it is the start.
  ReplayTo(g.record, replayed, 5000);
  EXPECT_EQ(replayed.CurrentMove, 300);
  ReplayTo(g.record, replayed, -1);
  ExpectSamePosition(replayed, start.position);
}

TEST(Replay, RandomRecordsKeepTheInvariantsAndTakeBackToTheStartExactly) {
  for (unsigned seed = 10; seed < 20; ++seed) {
    Played g = RandomGame(seed, 300);
    const Played start = g;
    while (g.position.CurrentMove < g.record.MoveCount) {
      StepForward(g.record, g.position);
      // Checked after each step, so a failure names the first move that breaks a rule, with the
      // seed needed to build the game again.
      ASSERT_EQ(CheckInvariants(g.record, g.position), "")
          << "seed " << seed << " move " << g.position.CurrentMove;
    }
    while (g.position.CurrentMove > 0) {
      StepBack(g.record, g.position);
      ASSERT_EQ(CheckInvariants(g.record, g.position), "")
          << "seed " << seed << " back at " << g.position.CurrentMove;
    }
    // Stones, prisoners, log length and colour must all return to the start. The label counter is
    // not compared, since take-backs may hand out new labels on the way.
    EXPECT_EQ(g.position.Board, start.position.Board);
    EXPECT_EQ(g.position.BlackPrisoners, 0);
    EXPECT_EQ(g.position.WhitePrisoners, 0);
    EXPECT_EQ(g.position.CaptureLogLength, 0);
    EXPECT_EQ(g.position.LastColor, start.position.LastColor);
  }
}

}  // namespace
}  // namespace velmora
