// The game tree: the reading of a node's move, comment and markup, and the path to a node.
#include "records/game_tree.h"

#include <algorithm>

namespace velmora {
namespace {

// Calls each(identifier, value) for every value of node's properties, in their order, until it
// returns false.
template <typename Each>
void ForEachValue(const GameTree& tree, NodeId node, Each each) {
  const SgfTree& properties = tree.Nodes[node].Properties;
  std::string_view identifier;
  for (std::size_t offset = 0; offset < properties.Size();) {
    const SgfToken token = properties.At(offset);
    if (token.Kind == SgfTokenKind::Identifier) {
      identifier = token.Text;
    } else if (token.Kind == SgfTokenKind::Value) {
      if (!each(identifier, token.Text)) return;
    }
    offset = token.Next;
  }
}

// True when some identifier of node is one of ids.
bool HasAnyOf(const GameTree& tree, NodeId node, std::initializer_list<std::string_view> ids) {
  bool found = false;
  ForEachValue(tree, node, [&](std::string_view identifier, std::string_view) {
    found = std::any_of(ids.begin(), ids.end(),
                        [&](std::string_view id) { return IdentifierIs(identifier, id); });
    return !found;
  });
  return found;
}

// The line of a letter "a".. of a board of boardSize lines; 0 for a letter off the board.
Int16 LineOfLetter(char letter, Int16 boardSize) {
  if (letter < 'a' || letter >= 'a' + boardSize) return 0;
  return static_cast<Int16>(letter - 'a' + 1);
}

}  // namespace

std::optional<NodeMove> MoveOfNode(const GameTree& tree, NodeId node, Int16 boardSize) {
  std::optional<NodeMove> move;
  ForEachValue(tree, node, [&](std::string_view identifier, std::string_view value) {
    const bool black = IdentifierIs(identifier, "B");
    if (!black && !IdentifierIs(identifier, "W")) return true;
    move = NodeMove{black ? Black : White, 1, 0};
    if (value.size() == 2) {
      const Int16 x = LineOfLetter(value[0], boardSize);
      const Int16 y = LineOfLetter(value[1], boardSize);
      if (x != 0 && y != 0) {
        move->X = x;
        move->Y = y;
      }
    }
    return false;
  });
  return move;
}

bool HasComment(const GameTree& tree, NodeId node) { return HasAnyOf(tree, node, {"C"}); }

bool HasMarkup(const GameTree& tree, NodeId node) {
  return HasAnyOf(tree, node, {"TR", "SQ", "CR", "MA", "LB"});
}

std::vector<NodeId> PathTo(const GameTree& tree, NodeId node) {
  std::vector<NodeId> path;
  for (NodeId n = node; n != NoNodeId; n = tree.Nodes[n].Parent) path.push_back(n);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace velmora
