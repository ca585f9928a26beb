// An engine's judgement kept in a record: on each node, Black's chance of winning the position
// after that node as SBKV (percent, one decimal: SBKV[56.3]) and Black's points ahead as VMSC
// (one decimal: VMSC[2.5], VMSC[-12.5]). They are properties of the game tree like any other,
// so a file that gets them keeps every other byte as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/game_tree.h"

namespace velmora {

inline constexpr std::string_view WinRateProperty = "SBKV";
inline constexpr std::string_view ScoreLeadProperty = "VMSC";

struct NodeJudgement {
  std::optional<double> BlackWinPercent;  // 0..100
  std::optional<double> BlackScoreLead;   // Black's points ahead
  friend bool operator==(const NodeJudgement&, const NodeJudgement&) = default;
};

// "56.3" for 56.34, "-12.5", "0.0": one decimal, rounded half away from zero.
std::string OneDecimalText(double value);

// The values node holds; a value that is no number (or a percent outside 0..100) counts as
// none.
NodeJudgement JudgementOfNode(const GameTree& tree, NodeId node);
// Sets the values given on node in one change (those not given stay as they are); none when
// nothing changes.
std::optional<TreeChange> SetJudgement(GameTree& tree, NodeId node, const NodeJudgement& judgement,
                                       NodeId current);
// The values of every node of the main line, the root first.
std::vector<NodeJudgement> MainLineJudgements(const GameTree& tree);

}  // namespace velmora
