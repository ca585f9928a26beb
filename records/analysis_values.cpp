/*
 * Keeps an engine's judgement as property text on game tree nodes. Reading parses that text
 * strictly and yields no value for what fails; writing rounds to one decimal before the text goes
 * into the tree, so 56.34 is read back as 56.3.
 */
#include "records/analysis_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace velmora {
namespace {

std::optional<double> NumberOf(std::optional<std::string_view> text) {
  if (!text) return {};
  std::string_view t = *text;
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  // from_chars takes a leading "-" but no "+".
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // Text left over refuses the whole value, as in "56.3%"; from_chars also reads "inf" and "nan",
  // which isfinite turns away.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return {};
  return v;
}

}  // namespace

std::string OneDecimalText(double value) {
  const double tenths = std::round(value * 10);  // halves away from zero
  char text[64];
  // -0.04 rounds to -0.0, which equals 0 and so prints as "0.0", not "-0.0".
  std::snprintf(text, sizeof text, "%.1f", tenths / 10 == 0 ? 0.0 : tenths / 10);
  return text;
}

NodeJudgement JudgementOfNode(const GameTree& tree, NodeId node) {
  NodeJudgement out;
  out.BlackWinPercent = NumberOf(NodeValue(tree, node, WinRateProperty));
  // A percent out of range is dropped alone; the score lead is still read.
  if (out.BlackWinPercent && (*out.BlackWinPercent < 0 || *out.BlackWinPercent > 100))
    out.BlackWinPercent.reset();
  out.BlackScoreLead = NumberOf(NodeValue(tree, node, ScoreLeadProperty));
  return out;
}

std::optional<TreeChange> SetJudgement(GameTree& tree, NodeId node, const NodeJudgement& judgement,
                                       NodeId current) {
  std::vector<std::pair<std::string, std::string>> values;
  if (judgement.BlackWinPercent)
    values.emplace_back(WinRateProperty, OneDecimalText(*judgement.BlackWinPercent));
  if (judgement.BlackScoreLead)
    values.emplace_back(ScoreLeadProperty, OneDecimalText(*judgement.BlackScoreLead));
  if (values.empty()) return std::nullopt;
  return SetProperties(tree, node, values, current);
}

std::vector<NodeJudgement> MainLineJudgements(const GameTree& tree) {
  std::vector<NodeJudgement> out;
  // Without nodes there is no root to follow.
  if (tree.Nodes.empty()) return out;
  for (NodeId node : LineThrough(tree, RootNode)) out.push_back(JudgementOfNode(tree, node));
  return out;
}

}  // namespace velmora
