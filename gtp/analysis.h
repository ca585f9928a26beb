// What an engine says about a position, as opposed to the move it would play: the candidates of
// a kata-analyze or lz-analyze stream, GNU Go's estimate_score and top_moves. Everything here is
// turned into Black's view: a win rate is Black's chance, a score lead Black's points ahead.
// Parsing only; the session that reads the stream is GtpClient::Analyze.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"
#include "core/symmetry.h"
#include "gtp/sync.h"

namespace velmora::gtp {

// The way an engine can tell how a position stands, best first.
enum class AnalysisMode {
  None,
  KataAnalyze,  // kata-analyze: win rates 0..1, score leads
  LzAnalyze,    // lz-analyze: win rates 0..10000, no score
  Estimate,     // estimate_score, and top_moves after reg_genmove when the engine has both
};
AnalysisMode BestAnalysisMode(const EngineFeatures& features);
// "kata-analyze", "lz-analyze", "estimate_score" or "none", for messages and the command line.
std::string_view AnalysisModeName(AnalysisMode mode);

struct AnalysisCandidate {
  BoardPoint Move{1, 0};  // a pass is (1, 0)
  int Visits = 0;
  double BlackWinRate = 0.5;             // 0..1
  std::optional<double> BlackScoreLead;  // scoreLead (else scoreMean) as Black's points
  double Prior = 0;                      // 0..1, the policy's share of the move
  // The lower confidence bound of the win rate, for the side to move (the engine's ranking
  // key, so it is not turned round: for White to move it bounds White's chance).
  std::optional<double> MoverLcb;
  int Order = 0;                      // the engine's rank, 0 the best
  std::vector<BoardPoint> Variation;  // the principal variation from Move on; passes (1, 0)
  friend bool operator==(const AnalysisCandidate&, const AnalysisCandidate&) = default;
};

// One line of the stream: every candidate the engine reports at that moment, in its order.
struct AnalysisReport {
  std::vector<AnalysisCandidate> Candidates;
  int TotalVisits() const;
  // The candidate of order 0 (else the first); none when there is no candidate.
  const AnalysisCandidate* Best() const;
};

struct ParsedReport {
  bool IsInfo = false;  // the line holds "info" groups (else it is another line of the stream)
  std::string Problem;  // why an info line could not be read; empty when it was
  AnalysisReport Report;
};

// Reads one line of a kata-analyze or lz-analyze stream of a position on size lines with
// mover to move: "info move D4 visits 12 winrate 0.53 scoreLead 1.5 prior 0.08 lcb 0.49
// order 0 pv D4 Q16 info move ...". Keys it does not know, with their value, are passed over
// (utility, scoreStdev, pvVisits...); "ownership" and "movesOwnership" end a group's reading,
// since their values run on. A win rate of kata-analyze (lz false) is 0..1; of lz-analyze
// 0..10000, as are its prior and lcb.
ParsedReport ParseAnalysisLine(std::string_view line, int size, Int16 mover, bool lz);

// estimate_score's answer as Black's points ahead: "W+12.5" gives -12.5, "B+3.5 (upper bound:
// ...)" 3.5, "0" 0. None for anything else.
std::optional<double> ParseScoreEstimate(std::string_view answer);

struct ValuedMove {
  BoardPoint Point;
  double Value = 0;
  friend bool operator==(const ValuedMove&, const ValuedMove&) = default;
};
// top_moves's answer, "D4 12.3 Q16 11.0 ...": point and value pairs; none when a word is no
// point of the board or a value no number, or a point stands alone.
std::optional<std::vector<ValuedMove>> ParseTopMoves(std::string_view answer, int size);

// How long an analysis runs: until the reported visits reach Visits (when more than 0), until
// Time has passed (when more than 0), until the caller's callback says stop, or until Cancel.
struct AnalysisBudget {
  int Visits = 0;
  std::chrono::milliseconds Time{0};
};

struct AnalysisOptions {
  AnalysisBudget Budget;
  int IntervalCentiseconds = 50;  // between reports
  // Bounds on the stream: a line longer than this, this many lines in a row that are not
  // reports, or no line within StallLimit, is an engine fault.
  std::size_t MaxLineBytes = 256 * 1024;
  int MaxLinesBetweenReports = 100;
  std::chrono::milliseconds StallLimit{15000};
  // How long the engine may take to end its stream once asked to stop.
  std::chrono::milliseconds StopLimit{5000};
};

}  // namespace velmora::gtp
