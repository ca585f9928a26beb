// The judgements of a line of a game (position 0 the start, position k after move k) as the
// graph under the board reads them: one value per position in Black's view, and the moves that
// lost most for the side that played them.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/board.h"
#include "records/analysis_values.h"

namespace velmora {

// What the line's values are: Black's win rate in percent when any position has one, else
// Black's score lead.
enum class JudgementScale { WinPercent, ScoreLead };
JudgementScale ScaleOfLine(const std::vector<NodeJudgement>& line);
// The value of one position on that scale; none when the position has no such value.
std::optional<double> ValueOn(const NodeJudgement& judgement, JudgementScale scale);

// The moves (indexes k >= 1 of the line) whose value fell most for movers[k], the colour of
// move k, from position k - 1 to k: at most count of them, the largest drop first, each drop
// larger than minDrop (percent points or points of the scale).
std::vector<std::size_t> LargestDrops(const std::vector<NodeJudgement>& line,
                                      const std::vector<Int16>& movers, std::size_t count,
                                      double minDrop);

}  // namespace velmora
