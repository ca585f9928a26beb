#include <gtest/gtest.h>

#include "core/replay.h"
#include "core/rules.h"
#include "tests/core/board_text.h"

namespace velmora {
namespace {

using testing::GameFromRows;
using testing::Played;
using testing::RowsOf;
using testing::SetMoves;

// A 19-line game with the given moves (letter pairs, "tt" to pass), at the start position.
Played AtStart(const std::vector<std::string>& moves, int size = 19) {
  Played g;
  g.record.BoardSize = static_cast<Int16>(size);
  ResetPosition(g.position, g.record.BoardSize);
  SetStartPosition(g.record, g.position);
  SetMoves(g.record, moves);
  return g;
}

void StepAll(Played& g) {
  while (g.position.CurrentMove < g.record.MoveCount) StepForward(g.record, g.position);
}

// Executes the next move of the record as a step forward does, returning what the rules did.
MoveEffect PlayNext(Played& g) {
  Position& p = g.position;
  ++p.CurrentMove;
  p.LastColor = ColorOfMove(g.record, p.CurrentMove);
  p.Board[g.record.MoveX[p.CurrentMove]][g.record.MoveY[p.CurrentMove]] = p.LastColor;
  return ApplyMove(g.record, p);
}

// The points of the stones an effect names, as x*19 + y in log order.
std::vector<Int16> PointsOf(const Played& g, const MoveEffect& e) {
  return {g.position.CaptureLog.begin() + e.LogStart,
          g.position.CaptureLog.begin() + e.LogStart + e.Logged};
}

TEST(CountLiberties, EmptyRingAndCorner) {
  Played g = GameFromRows({"X....", ".....", ".....", ".....", "....."});
  EXPECT_EQ(CountLiberties(g.position.Board, 2, 2), -1);  // empty
  EXPECT_EQ(CountLiberties(g.position.Board, 0, 3), -1);  // ring
  EXPECT_EQ(CountLiberties(g.position.Board, 1, 1), 2);
  Played chain = GameFromRows({"XXO..", "X.O..", "OO...", ".....", "....."});
  EXPECT_EQ(CountLiberties(chain.position.Board, 1, 1), 1);  // shared liberty (2,2) counted once
  EXPECT_EQ(CountLiberties(chain.position.Board, 3, 1), 4);  // (4,1), (2,2), (4,2), (3,3)
}

TEST(ApplyMove, CaptureInTheCornerIsCountedAndLogged) {
  // Black (2,1), White (1,1), Black (1,2).
  Played g = AtStart({"ba", "aa", "ab"});
  EXPECT_EQ(PlayNext(g).Stones, 0);
  EXPECT_EQ(PlayNext(g).Stones, 0);
  EXPECT_EQ(g.position.Board[1][1], White);
  EXPECT_EQ(g.position.CaptureCount[2], 0);
  const MoveEffect e = PlayNext(g);
  EXPECT_EQ(e.Stones, 1);
  EXPECT_EQ(PointsOf(g, e), (std::vector<Int16>{20}));
  EXPECT_EQ(g.position.Board[1][1], Empty);
  EXPECT_EQ(g.position.BoardMoveNo[1][1], 0);
  EXPECT_EQ(g.position.CaptureCount[3], 1);
  EXPECT_EQ(g.position.BlackPrisoners, 1);
  EXPECT_EQ(g.position.WhitePrisoners, 0);
  ASSERT_EQ(g.position.CaptureLogLength, 1);
  EXPECT_EQ(g.position.CaptureLog[0], 20);
  EXPECT_EQ(CheckInvariants(g.record, g.position), "");
}

TEST(ApplyMove, TwoChainsLosingTheirLastLibertyAreBothRemovedInDirectionOrder) {
  // White stones at (2,1) and (1,2) in the corner; Black surrounds them and fills (1,1) last.
  // Neighbour order from (1,1): (0,+1) reaches (1,2) first, then (+1,0) reaches (2,1).
  Played g = AtStart({"ca", "ba", "bb", "ab", "ac", "tt", "aa"});
  g.record.MoveCount = 6;
  StepAll(g);
  g.record.MoveCount = 7;
  const MoveEffect e = PlayNext(g);
  EXPECT_EQ(e.Stones, 2);
  EXPECT_EQ(e.LogStart, 0);
  EXPECT_EQ(PointsOf(g, e),
            (std::vector<Int16>{EncodeCapturePoint(1, 2), EncodeCapturePoint(2, 1)}));
  EXPECT_EQ(RowsOf(g)[0].substr(0, 3), "X.X");
  EXPECT_EQ(RowsOf(g)[1].substr(0, 2), ".X");
  EXPECT_EQ(g.position.CaptureCount[7], 2);
  ASSERT_EQ(g.position.CaptureLogLength, 2);
  EXPECT_EQ(g.position.CaptureLog[0], EncodeCapturePoint(1, 2));
  EXPECT_EQ(g.position.CaptureLog[1], EncodeCapturePoint(2, 1));
  EXPECT_EQ(g.position.BlackPrisoners, 2);
}

TEST(ApplyMove, SuicideStaysOnTheBoard) {
  // White plays into (1,1) between Black stones at (2,1) and (1,2).
  Played g = AtStart({"ba", "tt", "ab", "aa"});
  StepAll(g);
  EXPECT_EQ(g.position.Board[1][1], White);
  EXPECT_EQ(CountLiberties(g.position.Board, 1, 1), 0);
  EXPECT_EQ(g.position.CaptureCount[4], 0);
  EXPECT_EQ(g.position.WhitePrisoners + g.position.BlackPrisoners, 0);
}

TEST(ApplyMove, KoRecaptureIsAccepted) {
  //   . X O .      Black (3,2) takes the White stone at (2,2);
  //   X O . O      White retakes at (2,2) at once, taking (3,2).
  //   . X O .
  Played g = AtStart({"ba", "ca", "ab", "db", "bc", "cc", "tt", "bb", "cb", "tt", "tt", "bb"});
  for (int i = 0; i < 9; ++i)
    StepForward(g.record, g.position);  // Black (3,2) captures White (2,2)
  EXPECT_EQ(g.position.Board[2][2], Empty);
  EXPECT_EQ(g.position.Board[3][2], Black);
  EXPECT_EQ(g.position.BlackPrisoners, 1);
  StepForward(g.record, g.position);  // two passes
  StepForward(g.record, g.position);
  const MoveEffect retake = PlayNext(g);  // White retakes at (2,2)
  // The second capture of the game follows the first in the log.
  EXPECT_EQ(retake.Stones, 1);
  EXPECT_EQ(retake.LogStart, 1);
  EXPECT_EQ(PointsOf(g, retake), (std::vector<Int16>{EncodeCapturePoint(3, 2)}));
  EXPECT_EQ(g.position.Board[2][2], White);
  EXPECT_EQ(g.position.Board[3][2], Empty);
  EXPECT_EQ(g.position.WhitePrisoners, 1);
  EXPECT_EQ(CheckInvariants(g.record, g.position), "");
}

TEST(UnapplyMove, JoiningMoveTakenBackSplitsIntoNewLabelsInScanOrder) {
  // Black chains at (1,3)-(1,4) and (3,3)-(3,4), joined by Black at (2,3).
  Played g = AtStart({"ac", "pp", "ad", "pq", "cc", "qp", "cd", "qq", "bc"});
  StepAll(g);
  for (auto [x, y] : {std::pair{1, 3}, {1, 4}, {2, 3}, {3, 3}, {3, 4}})
    EXPECT_EQ(g.position.BoardMoveNo[x][y], 9) << x << "," << y;
  const Int16 before = g.position.ChainLabelCounter;
  StepBack(g.record, g.position);
  // The piece met first in scan order (x = 1 column) gets the first new label.
  EXPECT_EQ(g.position.BoardMoveNo[1][3], before + 1);
  EXPECT_EQ(g.position.BoardMoveNo[1][4], before + 1);
  EXPECT_EQ(g.position.BoardMoveNo[3][3], before + 2);
  EXPECT_EQ(g.position.BoardMoveNo[3][4], before + 2);
  EXPECT_EQ(g.position.ChainLabelCounter, before + 2);
  EXPECT_EQ(CheckInvariants(g.record, g.position), "");
}

TEST(UnapplyMove, CaptureOfThreeStonesTakenBackRestoresThemWithOneLabel) {
  // White chain (1,1),(2,1),(3,1) on the edge; Black closes it with (4,1).
  Played g = AtStart({"ab", "aa", "bb", "ba", "cb", "ca", "da"});
  StepAll(g);
  ASSERT_EQ(g.position.CaptureCount[7], 3);
  ASSERT_EQ(g.position.BlackPrisoners, 3);
  // Taken back as a step back does: the stone off its point, then the rules undone.
  const std::vector<Int16> captured(g.position.CaptureLog.begin(),
                                    g.position.CaptureLog.begin() + 3);
  const Int16 label = g.position.BoardMoveNo[4][1];
  g.position.Board[4][1] = Empty;
  g.position.BoardMoveNo[4][1] = 0;
  const MoveEffect e = UnapplyMove(g.record, g.position, label);
  --g.position.CurrentMove;
  g.position.LastColor = White;
  // The three stones come back; their points stay in the log just past its end.
  EXPECT_EQ(e.Stones, 3);
  EXPECT_EQ(e.LogStart, 0);
  EXPECT_EQ(PointsOf(g, e), captured);
  for (int x = 1; x <= 3; ++x) EXPECT_EQ(g.position.Board[x][1], White);
  EXPECT_EQ(g.position.BlackPrisoners, 0);
  EXPECT_EQ(g.position.CaptureLogLength, 0);
  EXPECT_EQ(g.position.BoardMoveNo[1][1], g.position.BoardMoveNo[2][1]);
  EXPECT_EQ(g.position.BoardMoveNo[2][1], g.position.BoardMoveNo[3][1]);
  EXPECT_GE(g.position.BoardMoveNo[1][1], FirstFreeLabel);
  EXPECT_EQ(g.position.Board[4][1], Empty);
  EXPECT_EQ(CheckInvariants(g.record, g.position), "");
}

TEST(CompactChainLabels, KeepsWhichStonesShareALabel) {
  Played g = AtStart({"aa", "cc", "ab", "cd"});
  StepAll(g);
  g.position.BoardMoveNo[1][1] = 30000;
  g.position.BoardMoveNo[1][2] = 30000;
  g.position.BoardMoveNo[3][3] = 31000;
  g.position.ChainLabelCounter = 31000;
  CompactChainLabels(g.position, g.record.BoardSize);
  EXPECT_EQ(g.position.BoardMoveNo[1][1], FirstFreeLabel);
  EXPECT_EQ(g.position.BoardMoveNo[1][2], FirstFreeLabel);
  EXPECT_EQ(g.position.BoardMoveNo[3][3], FirstFreeLabel + 1);
  EXPECT_EQ(g.position.BoardMoveNo[3][4], 4);  // move labels stay
  EXPECT_EQ(g.position.ChainLabelCounter, FirstFreeLabel + 1);
}

TEST(ChainLabels, StayInRangeOverLongSessionsOfSteppingBackAndForth) {
  // Each take-back of a joining move hands out new labels; thousands of steps must never wrap
  // a label into the move numbers or to 0.
  Played g = AtStart({"ac", "pp", "ad", "pq", "cc", "qp", "cd", "qq", "bc"});
  StepAll(g);
  for (int i = 0; i < 40000; ++i) {
    StepBack(g.record, g.position);
    StepForward(g.record, g.position);
  }
  EXPECT_EQ(CheckInvariants(g.record, g.position), "");
  EXPECT_LT(g.position.ChainLabelCounter, 32767);
  StepBack(g.record, g.position);
  EXPECT_NE(g.position.BoardMoveNo[1][3], g.position.BoardMoveNo[3][3]);
  EXPECT_GE(g.position.BoardMoveNo[1][3], FirstFreeLabel);
  EXPECT_GE(g.position.BoardMoveNo[3][3], FirstFreeLabel);
}

}  // namespace
}  // namespace velmora
