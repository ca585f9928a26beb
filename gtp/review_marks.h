// What the board shows of an engine's judgement while reviewing: the top candidates as discs
// with their value and visits, and the principal variation of one of them as numbered stones.
// The value of a candidate is the side to move's: the win rate it would keep by that move, or,
// without win rates, the score lead (kata-analyze) or the engine's value of the move (GNU Go's
// top_moves).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/board_marks.h"
#include "gtp/analysis.h"
#include "gtp/client.h"

namespace velmora::gtp {

// How many candidates the board and the list show.
inline constexpr std::size_t ShownCandidates = 8;

// The report GNU Go's top_moves makes: each move a candidate in the engine's order, its value
// as the score lead (Black's view turned for the mover: a value for White counts against
// Black), no visits.
AnalysisReport ReportOfTopMoves(const std::vector<ValuedMove>& moves, Int16 mover);

// "53.2%" for the mover's win rate, else "+1.5" for the mover's score lead.
std::string MoverValueText(const AnalysisCandidate& candidate, Int16 mover, bool winRates);
// "1.2k" for 1234 visits, "850" for 850, empty for none.
std::string VisitsText(int visits);

// The discs of the first count candidates of report on the board (passes left out), the best
// marked.
std::vector<CandidateMark> CandidateMarksOf(const AnalysisReport& report, Int16 mover,
                                            std::size_t count = ShownCandidates);
// The stones of candidate's variation, numbered from 1, the mover's first; at most count.
std::vector<VariationStone> VariationStonesOf(const AnalysisCandidate& candidate, Int16 mover,
                                              std::size_t count = 30);

}  // namespace velmora::gtp
