/*
 * Picks texts from filled views: komi from the information list, comments from the game tree or,
 * without one, from the header lines.
 */
#include "records/record_texts.h"

#include "records/record_tree.h"

namespace velmora {

std::string_view KomiText(const RecordViews& views) {
  constexpr std::string_view Prefix = "KM : ";
  std::string_view komi;
  // Runs to the end, so a later line replaces an earlier one, even with an empty value.
  for (const InformationLine line : views.InformationList) {
    if (line.Kind == InformationKind::KM) komi = line.Value;
    if (line.Kind == InformationKind::HeaderLine && line.Value.starts_with(Prefix))
      komi = line.Value.substr(Prefix.size());
  }
  return komi;
}

std::string MoveCommentText(const RecordViews& views, const Record& record, int move) {
  std::string text;
  if (views.Tree) {
    const RecordTree& tree = *views.Tree;
    // The two are also equal as NoNode, when the tree is not InStep: no comment either way.
    if (move == 0 && record.MoveCount > 0 &&
        NodeOfMove(tree, record, 0) == NodeOfMove(tree, record, 1))
      return text;
    return MoveComment(tree, record, move);
  }
  if (move != 0) return text;
  for (std::size_t i = 0; i < views.HeaderText.size(); ++i) {
    if (i > 0) text += '\n';
    text += views.HeaderText[i];
  }
  return text;
}

}  // namespace velmora
