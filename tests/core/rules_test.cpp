#include <gtest/gtest.h>

#include "core/replay.h"
#include "core/rules.h"
#include "tests/core/board_text.h"

namespace velmora {
namespace {

using testing::GameFromRows;
using testing::Played;
using testing::RecordingPainter;
using testing::RowsOf;
using testing::SetMoves;

// A 19-line game with the given moves (letter pairs, "tt" to pass), at the start position.
Played AtStart(const std::vector<std::string>& moves, int size = 19) {
  Played g;
  g.record.BoardSize = static_cast<Int16>(size);
  ResetPosition(g.position, g.record.BoardSize);
  NullPainter none;
  SetStartPosition(g.record, g.position, none);
  SetMoves(g.record, moves);
  return g;
}

void StepAll(Played& g, BoardPainter& painter) {
  while (g.position.CurrentMove < g.record.MoveCount) StepForward(g.record, g.position, painter);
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
  RecordingPainter p;
  StepForward(g.record, g.position, p);
  StepForward(g.record, g.position, p);
  EXPECT_EQ(g.position.Board[1][1], White);
  EXPECT_EQ(g.position.CaptureCount[2], 0);
  StepForward(g.record, g.position, p);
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
  NullPainter none;
  StepAll(g, none);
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
  NullPainter none;
  StepAll(g, none);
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
  NullPainter none;
  for (int i = 0; i < 9; ++i)
    StepForward(g.record, g.position, none);  // Black (3,2) captures White (2,2)
  EXPECT_EQ(g.position.Board[2][2], Empty);
  EXPECT_EQ(g.position.Board[3][2], Black);
  EXPECT_EQ(g.position.BlackPrisoners, 1);
  StepAll(g, none);  // two passes, then White retakes at (2,2)
  EXPECT_EQ(g.position.Board[2][2], White);
  EXPECT_EQ(g.position.Board[3][2], Empty);
  EXPECT_EQ(g.position.WhitePrisoners, 1);
  EXPECT_EQ(CheckInvariants(g.record, g.position), "");
}

TEST(UnapplyMove, JoiningMoveTakenBackSplitsIntoNewLabelsInScanOrder) {
  // Black chains at (1,3)-(1,4) and (3,3)-(3,4), joined by Black at (2,3).
  Played g = AtStart({"ac", "pp", "ad", "pq", "cc", "qp", "cd", "qq", "bc"});
  NullPainter none;
  StepAll(g, none);
  for (auto [x, y] : {std::pair{1, 3}, {1, 4}, {2, 3}, {3, 3}, {3, 4}})
    EXPECT_EQ(g.position.BoardMoveNo[x][y], 9) << x << "," << y;
  const Int16 before = g.position.ChainLabelCounter;
  StepBack(g.record, g.position, none);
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
  RecordingPainter p;
  StepAll(g, p);
  ASSERT_EQ(g.position.CaptureCount[7], 3);
  ASSERT_EQ(g.position.BlackPrisoners, 3);
  p.Clear();
  StepBack(g.record, g.position, p);
  for (int x = 1; x <= 3; ++x) EXPECT_EQ(g.position.Board[x][1], White);
  EXPECT_EQ(g.position.BlackPrisoners, 0);
  EXPECT_EQ(g.position.CaptureLogLength, 0);
  EXPECT_EQ(g.position.BoardMoveNo[1][1], g.position.BoardMoveNo[2][1]);
  EXPECT_EQ(g.position.BoardMoveNo[2][1], g.position.BoardMoveNo[3][1]);
  EXPECT_GE(g.position.BoardMoveNo[1][1], FirstFreeLabel);
  // Repainted: the taken-back stone erased, the three stones restored, the new last move
  // (White's (3,1)) marked again.
  ASSERT_EQ(p.Calls.size(), 5u);
  EXPECT_EQ(p.Calls[0], (testing::DrawCall{4, 1, -1, 0}));
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(p.Calls[i].y, 1);
    EXPECT_EQ(p.Calls[i].mode, 1);
    EXPECT_EQ(p.Calls[i].mark, 0);
  }
  EXPECT_EQ(p.Calls[4], (testing::DrawCall{3, 1, 1, 1}));
  EXPECT_EQ(CheckInvariants(g.record, g.position), "");
}

TEST(CompactChainLabels, KeepsWhichStonesShareALabel) {
  Played g = AtStart({"aa", "cc", "ab", "cd"});
  NullPainter none;
  StepAll(g, none);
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
  NullPainter none;
  StepAll(g, none);
  for (int i = 0; i < 40000; ++i) {
    StepBack(g.record, g.position, none);
    StepForward(g.record, g.position, none);
  }
  EXPECT_EQ(CheckInvariants(g.record, g.position), "");
  EXPECT_LT(g.position.ChainLabelCounter, 32767);
  StepBack(g.record, g.position, none);
  EXPECT_NE(g.position.BoardMoveNo[1][3], g.position.BoardMoveNo[3][3]);
  EXPECT_GE(g.position.BoardMoveNo[1][3], FirstFreeLabel);
  EXPECT_GE(g.position.BoardMoveNo[3][3], FirstFreeLabel);
}

}  // namespace
}  // namespace velmora
