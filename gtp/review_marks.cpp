/*
 * Turns an engine's analysis into what a board can draw: labelled marks for candidate moves and
 * numbered stones for a variation. Scores and win rates are held from Black's side, so they are
 * turned for White when a label is written. Nothing is kept between calls.
 */
#include "gtp/review_marks.h"

#include <cmath>
#include <cstdio>

namespace velmora::gtp {

AnalysisReport ReportOfTopMoves(const std::vector<ValuedMove>& moves, Int16 mover) {
  AnalysisReport report;
  int order = 0;
  for (const ValuedMove& move : moves) {
    AnalysisCandidate c;
    c.Move = move.Point;
    // A White move valued 3.5 is stored as -3.5, and MoverValueText negates it again to show
    // "+3.5".
    c.BlackScoreLead = mover == White ? -move.Value : move.Value;
    c.Order = order++;
    c.Variation = {move.Point};
    report.Candidates.push_back(std::move(c));
  }
  return report;
}

std::string MoverValueText(const AnalysisCandidate& candidate, Int16 mover, bool winRates) {
  char text[32];
  if (winRates) {
    const double rate = mover == White ? 1 - candidate.BlackWinRate : candidate.BlackWinRate;
    std::snprintf(text, sizeof text, "%.1f%%", rate * 100);
    return text;
  }
  // A candidate without a score lead gets an empty label rather than a made-up zero.
  if (!candidate.BlackScoreLead) return {};
  const double lead = mover == White ? -*candidate.BlackScoreLead : *candidate.BlackScoreLead;
  std::snprintf(text, sizeof text, "%+.1f", lead);
  return text;
}

std::string VisitsText(int visits) {
  if (visits <= 0) return {};
  if (visits < 1000) return std::to_string(visits);
  char text[32];
  if (visits < 1000000)
    std::snprintf(text, sizeof text, "%.1fk", visits / 1000.0);
  else
    std::snprintf(text, sizeof text, "%.1fM", visits / 1000000.0);
  return text;
}

std::vector<CandidateMark> CandidateMarksOf(const AnalysisReport& report, Int16 mover,
                                            std::size_t count) {
  std::vector<CandidateMark> marks;
  const AnalysisCandidate* best = report.Best();
  // A report without visits comes from an estimate, whose candidates carry no win rate.
  const bool winRates = report.TotalVisits() > 0;
  for (const AnalysisCandidate& c : report.Candidates) {
    if (marks.size() >= count) break;
    // Skipped before anything is added, so a pass does not use up one of the count places.
    if (c.Move.y == 0) continue;  // a pass has no point
    // The best mark is found by address, so c has to stay a reference: a copy would never equal
    // best.
    marks.push_back({static_cast<Int16>(c.Move.x), static_cast<Int16>(c.Move.y),
                     MoverValueText(c, mover, winRates), VisitsText(c.Visits), &c == best});
  }
  return marks;
}

std::vector<VariationStone> VariationStonesOf(const AnalysisCandidate& candidate, Int16 mover,
                                              std::size_t count) {
  std::vector<VariationStone> stones;
  Int16 colour = mover;
  int number = 1;
  for (const BoardPoint& p : candidate.Variation) {
    if (stones.size() >= count) break;
    if (p.y != 0)
      stones.push_back({static_cast<Int16>(p.x), static_cast<Int16>(p.y), colour, number});
    // Number and colour advance for a pass too: Black, pass, Black gives stones 1 and 3, both
    // Black.
    ++number;
    colour = static_cast<Int16>(-colour);
  }
  return stones;
}

}  // namespace velmora::gtp
