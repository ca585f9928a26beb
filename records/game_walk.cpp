/*
 * Moves a current node through a game tree, with undo and redo stacks beside it. KeepEdit records
 * a change already made to the tree, and undo and redo pass it between the stacks. All three end
 * in GoTo, which rebuilds the line around the node reached.
 */
#include "records/game_walk.h"

#include <algorithm>

namespace velmora {

GameWalk WalkOf(GameTree tree) {
  GameWalk walk;
  walk.Tree = std::move(tree);
  // An empty tree gets one default node, so that the walk has a root to stand on.
  if (walk.Tree.Nodes.empty()) walk.Tree.Nodes.emplace_back();
  walk.Current = RootNode;
  walk.Line = LineThrough(walk.Tree, RootNode);
  return walk;
}

void GoTo(GameWalk& walk, NodeId node) {
  if (!InTree(walk.Tree, node)) node = RootNode;
  walk.Line = LineThrough(walk.Tree, node, walk.Line);
  walk.Current = node;
}

std::size_t CurrentDepth(const GameWalk& walk) {
  const auto at = std::find(walk.Line.begin(), walk.Line.end(), walk.Current);
  return static_cast<std::size_t>(at - walk.Line.begin());
}

std::optional<NodeId> NextOnLine(const GameWalk& walk) {
  const std::size_t depth = CurrentDepth(walk);
  // Adding on the left avoids size() - 1, which would wrap on an empty line. With four nodes,
  // depth 3 gives 4 >= 4: none.
  if (depth + 1 >= walk.Line.size()) return std::nullopt;
  return walk.Line[depth + 1];
}

std::optional<NodeId> PreviousOnLine(const GameWalk& walk) {
  const NodeId parent = walk.Tree.Nodes[walk.Current].Parent;
  if (parent == NoNodeId) return std::nullopt;
  return parent;
}

NodeId EndOfLine(const GameWalk& walk) { return walk.Line.back(); }

std::optional<NodeId> SiblingVariation(const GameWalk& walk, int by) {
  const NodeId parent = walk.Tree.Nodes[walk.Current].Parent;
  if (parent == NoNodeId) return std::nullopt;
  const std::vector<NodeId>& children = walk.Tree.Nodes[parent].Children;
  // Signed, so that stepping back from index 0 gives -1 and is refused below instead of wrapping.
  const auto i = static_cast<long>(ChildIndex(walk.Tree, walk.Current)) + by;
  if (i < 0 || i >= static_cast<long>(children.size())) return std::nullopt;
  return children[static_cast<std::size_t>(i)];
}

void KeepEdit(GameWalk& walk, TreeChange change, bool byHand) {
  // Ids of nodes an undo dropped are given again: each new node is marked afresh.
  walk.ByHand.resize(std::max(walk.ByHand.size(), walk.Tree.Nodes.size()), false);
  for (std::size_t id = change.SizeBefore; id < change.SizeAfter; ++id) walk.ByHand[id] = byHand;
  // Read before change is moved from on the next line.
  const NodeId current = change.CurrentAfter;
  walk.Done.push_back(std::move(change));
  if (walk.Done.size() > MaxUndoSteps) walk.Done.erase(walk.Done.begin());
  // The undone changes were made against a tree that this edit has altered, so they can't be
  // replayed.
  walk.Undone.clear();
  ++walk.Edits;
  GoTo(walk, current);
}

namespace {

// Takes the last change of from, undone or done again, onto to; the walk goes to the current
// node of before or after it.
bool MoveChange(GameWalk& walk, std::vector<TreeChange>& from, std::vector<TreeChange>& to,
                bool undo) {
  if (from.empty()) return false;
  TreeChange change = std::move(from.back());
  from.pop_back();
  if (undo) {
    Undo(walk.Tree, change);
  } else {
    Redo(walk.Tree, change);
  }
  const NodeId current = undo ? change.CurrentBefore : change.CurrentAfter;
  to.push_back(std::move(change));
  ++walk.Edits;
  GoTo(walk, current);
  return true;
}

}  // namespace

bool UndoEdit(GameWalk& walk) { return MoveChange(walk, walk.Done, walk.Undone, true); }

bool RedoEdit(GameWalk& walk) { return MoveChange(walk, walk.Undone, walk.Done, false); }

bool PlayedByHand(const GameWalk& walk, NodeId node) {
  // ByHand stays empty until the first KeepEdit, so a node without an entry counts as not played
  // by hand.
  return node < walk.ByHand.size() && walk.ByHand[node];
}

}  // namespace velmora
