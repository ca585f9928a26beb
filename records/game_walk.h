// Where the board window stands in its game tree: the current node, the line shown through it,
// the edits that can be undone and done again, and which nodes were played by hand since the
// record was read. The window's record and position are those of the path to the current node.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "records/game_tree.h"

namespace velmora {

// Edits kept for undo: the oldest go first beyond this many.
inline constexpr std::size_t MaxUndoSteps = 500;

struct GameWalk {
  GameTree Tree;
  NodeId Current = RootNode;
  std::vector<NodeId> Line;  // root to the end of the line shown; holds Current
  std::vector<TreeChange> Done;    // undone by Undo, the last first
  std::vector<TreeChange> Undone;  // done again by Redo, the last first
  std::vector<bool> ByHand;        // per node: played on the board since the record was read
  std::uint64_t Edits = 0;         // counts every edit, undo and redo: the tree as it stands
};

// A walk at the root of tree, on its main line, with no history.
GameWalk WalkOf(GameTree tree);

// Goes to node: the line shown runs through it, and on along the old line where that passes it.
void GoTo(GameWalk& walk, NodeId node);
// The index of the current node in the line (its depth).
std::size_t CurrentDepth(const GameWalk& walk);
// Along the line: the next node (none at its end), the previous one (none at the root), the
// line's last node.
std::optional<NodeId> NextOnLine(const GameWalk& walk);
std::optional<NodeId> PreviousOnLine(const GameWalk& walk);
NodeId EndOfLine(const GameWalk& walk);
// The variation before or after the current node among its parent's children; none at the
// first or the last.
std::optional<NodeId> SiblingVariation(const GameWalk& walk, int by);

// Makes change part of the history (the edits undone are dropped) and goes to its current node.
// byHand marks the nodes it adds as played on the board.
void KeepEdit(GameWalk& walk, TreeChange change, bool byHand = false);
// The last edit undone, or the last undone done again; false when there is none. The walk goes
// to the current node of before or after the edit.
bool UndoEdit(GameWalk& walk);
bool RedoEdit(GameWalk& walk);
bool PlayedByHand(const GameWalk& walk, NodeId node);

}  // namespace velmora
