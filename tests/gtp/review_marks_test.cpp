// What the board shows of a report: the candidates' discs in the mover's view (win rates when
// the engine counts visits, else score leads), passes left out, the best marked; a variation's
// stones numbered and coloured from the mover on; GNU Go's top moves as a report.
#include "gtp/review_marks.h"

#include <gtest/gtest.h>

namespace velmora::gtp {
namespace {

AnalysisCandidate Candidate(BoardPoint move, int visits, double blackRate, double blackLead,
                            int order, std::vector<BoardPoint> pv = {}) {
  AnalysisCandidate c;
  c.Move = move;
  c.Visits = visits;
  c.BlackWinRate = blackRate;
  c.BlackScoreLead = blackLead;
  c.Order = order;
  c.Variation = std::move(pv);
  return c;
}

TEST(ReviewMarks, CandidatesInTheMoversViewPassesLeftOutTheBestMarked) {
  AnalysisReport report;
  report.Candidates = {Candidate({4, 4}, 1500, 0.25, -3.5, 1), Candidate({1, 0}, 3, 0.2, -4, 2),
                       Candidate({3, 7}, 800, 0.3, -2, 0)};
  // White to move: Black's 25 % is White's 75 %.
  EXPECT_EQ(
      CandidateMarksOf(report, White),
      (std::vector<CandidateMark>{{4, 4, "75.0%", "1.5k", false}, {3, 7, "70.0%", "800", true}}));
  EXPECT_EQ(CandidateMarksOf(report, Black, 1),
            (std::vector<CandidateMark>{{4, 4, "25.0%", "1.5k", false}}));
}

TEST(ReviewMarks, TopMovesGiveScoreLeadsAndAVariationIsNumberedFromTheMover) {
  const AnalysisReport top = ReportOfTopMoves({{{3, 7}, 12.5}, {{7, 3}, 3}}, White);
  ASSERT_EQ(top.Candidates.size(), 2u);
  EXPECT_EQ(top.Candidates[0].BlackScoreLead, -12.5);  // White's gain is Black's loss
  EXPECT_EQ(CandidateMarksOf(top, White),
            (std::vector<CandidateMark>{{3, 7, "+12.5", "", true}, {7, 3, "+3.0", "", false}}));

  const AnalysisCandidate c = Candidate({4, 4}, 10, 0.5, 0, 0, {{4, 4}, {1, 0}, {5, 5}, {6, 6}});
  EXPECT_EQ(VariationStonesOf(c, Black),
            (std::vector<VariationStone>{{4, 4, Black, 1}, {5, 5, Black, 3}, {6, 6, White, 4}}));
  EXPECT_EQ(VariationStonesOf(c, White, 1), (std::vector<VariationStone>{{4, 4, White, 1}}));
}

}  // namespace
}  // namespace velmora::gtp
