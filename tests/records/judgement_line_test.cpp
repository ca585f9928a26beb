// The moves that lost most on a line of judgements: each drop counted for the side that moved,
// the largest first, positions without a value left out, and score leads when no position has a
// win rate.
#include "records/judgement_line.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Drops = std::vector<std::size_t>;

TEST(LargestDrops, EachDropCountsForTheSideThatMovedLargestFirst) {
  // Black's win rate: 50, Black plays and falls to 30 (a loss of 20), White plays and Black
  // rises to 45 (White's loss of 15), Black plays to 44 (1, under the least drop), White's move
  // has no value, Black's next is measured from nothing.
  const std::vector<NodeJudgement> line{{50.0, {}}, {30.0, {}}, {45.0, {}},
                                        {44.0, {}}, {{}, {}},   {10.0, {}}};
  const std::vector<Int16> movers{Empty, Black, White, Black, White, Black};
  EXPECT_EQ(LargestDrops(line, movers, 5, 2.0), (Drops{1, 2}));
  EXPECT_EQ(LargestDrops(line, movers, 1, 2.0), (Drops{1}));
  EXPECT_EQ(LargestDrops(line, movers, 5, 0.5), (Drops{1, 2, 3}));
  EXPECT_EQ(ScaleOfLine(line), JudgementScale::WinPercent);
}

TEST(LargestDrops, WithoutWinRatesTheScoreLeadCounts) {
  // GNU Go's estimates: Black 5 ahead, White's move makes it 12 (White lost 7), Black's 2.
  const std::vector<NodeJudgement> line{{{}, 5.0}, {{}, 12.0}, {{}, 2.0}};
  const std::vector<Int16> movers{Empty, White, Black};
  EXPECT_EQ(ScaleOfLine(line), JudgementScale::ScoreLead);
  EXPECT_EQ(LargestDrops(line, movers, 5, 1.0), (Drops{2, 1}));
  EXPECT_TRUE(LargestDrops({}, {}, 5, 1.0).empty());
}

}  // namespace
}  // namespace velmora
