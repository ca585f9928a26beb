/*
 * Ranks the moves of a line by how much they cost their player. One scale is chosen for the whole
 * line and every position is read on it, so a percentage is never compared with a score.
 */
#include "records/judgement_line.h"

#include <algorithm>

namespace velmora {

JudgementScale ScaleOfLine(const std::vector<NodeJudgement>& line) {
  const bool rates = std::any_of(line.begin(), line.end(),
                                 [](const NodeJudgement& j) { return j.BlackWinPercent; });
  return rates ? JudgementScale::WinPercent : JudgementScale::ScoreLead;
}

std::optional<double> ValueOn(const NodeJudgement& judgement, JudgementScale scale) {
  return scale == JudgementScale::WinPercent ? judgement.BlackWinPercent : judgement.BlackScoreLead;
}

std::vector<std::size_t> LargestDrops(const std::vector<NodeJudgement>& line,
                                      const std::vector<Int16>& movers, std::size_t count,
                                      double minDrop) {
  const JudgementScale scale = ScaleOfLine(line);
  std::vector<std::pair<double, std::size_t>> drops;
  for (std::size_t k = 1; k < line.size() && k < movers.size(); ++k) {
    const std::optional<double> before = ValueOn(line[k - 1], scale);
    const std::optional<double> after = ValueOn(line[k], scale);
    // A position without a value on this scale rules out both the move into it and the move out of
    // it.
    if (!before || !after) continue;
    // Values are in Black's view, so a rise is White's loss: 40 to 55 is a drop of 15 if White
    // moved, -15 if Black did.
    const double drop = movers[k] == White ? *after - *before : *before - *after;
    if (drop > minDrop) drops.emplace_back(drop, k);
  }
  // Stable, so equal drops stay in the order played.
  std::stable_sort(drops.begin(), drops.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::size_t> moves;
  for (std::size_t i = 0; i < drops.size() && i < count; ++i) moves.push_back(drops[i].second);
  return moves;
}

}  // namespace velmora
