/*
 * Chooses the analysis mode once from the engine's features, then sends each position to the
 * client as a score estimate or a budgeted analysis and hands the judgement on until the positions
 * end, an error comes or the receiver returns false.
 */
#include "gtp/line_analysis.h"

namespace velmora::gtp {

LineAnswer AnalyzeLine(GtpClient& client, std::span<const EnginePosition> positions,
                       const AnalysisOptions& options, const JudgementReceiver& each) {
  LineAnswer out;
  out.Mode = BestAnalysisMode(client.Identity().Features);
  // An engine that is not running passes this test, so that the first client call reports why it
  // is off.
  if (client.Running() && out.Mode == AnalysisMode::None) {
    out.Error = {ErrorKind::Unsupported,
                 "the engine knows none of 'kata-analyze', 'lz-analyze' and 'estimate_score'"};
    return out;
  }
  AnalysisOptions budgeted = options;
  if (budgeted.Budget.Visits <= 0 && budgeted.Budget.Time.count() <= 0)
    budgeted.Budget.Visits = DefaultLineVisits;
  for (const EnginePosition& position : positions) {
    PositionJudgement j;
    if (out.Mode == AnalysisMode::Estimate) {
      const ScoreAnswer s = client.EstimateScore(position);
      if ((out.Error = s.Error)) return out;
      j.BlackScoreLead = s.BlackLead;
    } else {
      const AnalysisAnswer a = client.Analyze(position, budgeted);
      if ((out.Error = a.Error)) return out;
      const AnalysisCandidate* best = a.Last.Best();
      if (best == nullptr) {
        out.Error = {ErrorKind::BadAnswer, "the engine reported no candidate for position " +
                                               std::to_string(out.Done + 1)};
        return out;
      }
      j.BlackWinRate = best->BlackWinRate;
      j.BlackScoreLead = best->BlackScoreLead;
      j.Visits = a.Last.TotalVisits();
      j.BestMove = best->Move;
    }
    // Counted before the receiver runs, so a position whose judgement stops the line is still in
    // Done.
    ++out.Done;
    if (each && !each(out.Done - 1, j)) break;
  }
  return out;
}

}  // namespace velmora::gtp
