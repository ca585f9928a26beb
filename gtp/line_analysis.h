// The analysis of a whole line of a game, position by position, on the client's thread (a
// worker's, or the command line's): the engine's best judgement of each position in Black's
// view. kata-analyze and lz-analyze give a win rate (and kata-analyze a score lead) from a
// budget per position; an engine that has neither but knows estimate_score, GNU Go, gives a
// score lead alone.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>

#include "gtp/client.h"

namespace velmora::gtp {

struct PositionJudgement {
  std::optional<double> BlackWinRate;    // 0..1
  std::optional<double> BlackScoreLead;  // Black's points ahead
  int Visits = 0;                        // of the report taken; 0 for an estimate
  std::optional<BoardPoint> BestMove;    // the engine's first candidate; none for an estimate
};

// Without a budget, a stream runs for this many visits.
inline constexpr int DefaultLineVisits = 100;

// Called after each position with its index; returning false stops the line there.
using JudgementReceiver = std::function<bool(std::size_t, const PositionJudgement&)>;

struct LineAnswer {
  EngineError Error;  // the first fault (Cancelled after Cancel), or Unsupported
  AnalysisMode Mode = AnalysisMode::None;
  std::size_t Done = 0;  // positions judged and given to each
};

// Judges the positions in order with options' budget for each, giving every judgement to each.
// Stops at the first error; Unsupported when the engine can judge no position.
LineAnswer AnalyzeLine(GtpClient& client, std::span<const EnginePosition> positions,
                       const AnalysisOptions& options, const JudgementReceiver& each);

}  // namespace velmora::gtp
