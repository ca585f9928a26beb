// One game of an SGF file as a tree the board window walks and edits: every node with its
// properties as the file holds them, its parent and its children (the first child is the main
// line). A node's move, setup, comment and markup are read from its properties when asked for;
// an edit changes the properties and the links and nothing else, so what is not edited is
// written back as it was read. Every edit goes through GameTreeEdit and can be undone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/board_marks.h"
#include "core/record.h"
#include "records/charset.h"
#include "records/sgf_tree.h"

namespace velmora {

using NodeId = std::uint32_t;
inline constexpr NodeId NoNodeId = static_cast<NodeId>(-1);
inline constexpr NodeId RootNode = 0;

struct GameNode {
  NodeId Parent = NoNodeId;      // none for the root, and for a node cut from the tree
  std::vector<NodeId> Children;  // in file order; the first is the main line
  SgfTree Properties;            // identifiers and values only (no "(", ")" or ";")
  // A variation of no node, "()" in the file: it ends its line, as the record's reader takes it,
  // and is written back as it was until an edit gives it properties or children.
  bool Bare = false;
  bool IsBare() const { return Bare && Properties.Empty() && Children.empty(); }
  friend bool operator==(const GameNode&, const GameNode&) = default;
};

struct GameTree {
  // Nodes[RootNode] is the game's first node. A node cut off stays in the vector, unreached,
  // so that an undo can bring it back.
  std::vector<GameNode> Nodes;
  // Counts every change; a tree never changed is written back token for token.
  std::uint64_t Changes = 0;

  std::size_t Size() const { return Nodes.size(); }
  const GameNode& operator[](NodeId id) const { return Nodes[id]; }
};

// The move a node plays: its colour and point, or a pass (Y 0, X 1 as DecodeMoves stores it).
struct NodeMove {
  Int16 Color = Black;
  Int16 X = 1;
  Int16 Y = 0;
  bool IsPass() const { return Y == 0; }
  friend bool operator==(const NodeMove&, const NodeMove&) = default;
};

// Game `game` of file (1 for the first) as a tree; none when the file has no such game.
std::optional<GameTree> ReadGameTree(const SgfTree& file, int game);

// file with game `game` written from tree: the other games and the prefix as they were. When
// tree was never changed the file comes back unchanged.
SgfTree WithGameTree(const SgfTree& file, int game, const GameTree& tree);
// The tree alone as one game tree, "(" ... ")": a variation of one child follows its parent in
// the same sequence, every fork opens a "(" for each child.
void AppendGameTree(SgfTree& out, const GameTree& tree);

// The board size the root gives (SZ), 19 without one; 0 when SZ is no size of 2..19.
Int16 TreeBoardSize(const GameTree& tree);

// The first move property (B or W) of node; none for a node without one. A value that is no
// point of a board of boardSize lines is a pass ("tt" on 19 lines and below, as the reader
// takes it).
std::optional<NodeMove> MoveOfNode(const GameTree& tree, NodeId node, Int16 boardSize);
bool HasComment(const GameTree& tree, NodeId node);
// Markup: TR, SQ, CR, MA or LB.
bool HasMarkup(const GameTree& tree, NodeId node);
// The comment (C) of node as its bytes, several C values joined by a line feed; empty without.
std::string CommentOfNode(const GameTree& tree, NodeId node);
// The markup of node: TR, SQ, CR and MA points (and rectangles), LB labels with their text as
// the file's bytes; points off a board of boardSize lines are left out.
std::vector<PointMark> MarkupOfNode(const GameTree& tree, NodeId node, Int16 boardSize);
// The first value of property id (upper-case letters) of node, as bytes; none without.
std::optional<std::string_view> NodeValue(const GameTree& tree, NodeId node, std::string_view id);

// True when some node of the tree (reached from the root) has more than one child.
bool HasVariations(const GameTree& tree);

// The path from the root to node, the root first.
std::vector<NodeId> PathTo(const GameTree& tree, NodeId node);
// The depth of node: 0 for the root.
int DepthOf(const GameTree& tree, NodeId node);
// True when node is still part of the tree (reached from the root).
bool InTree(const GameTree& tree, NodeId node);
// The index of node among its parent's children (0 for the main line and for the root).
std::size_t ChildIndex(const GameTree& tree, NodeId node);
// The nodes of the tree in the order of the file (a node, then its children's subtrees in
// order), each with its depth; a walk without recursion.
template <typename Each>
void ForEachNodeInOrder(const GameTree& tree, Each each);

// The line through node: the path to it, then on along `through` where `through` passes node
// (the line the window showed), else along first children, to the end.
std::vector<NodeId> LineThrough(const GameTree& tree, NodeId node,
                                const std::vector<NodeId>& through = {});

// The record of nodes (a path from the root): moves, colours, setup, board size and first
// player as the reader reads a game's main line. moveOfNode[i] gets the number of moves played
// up to and including nodes[i]. False, with record as far as it goes, when the line holds more
// moves or setup stones than a record can.
bool RecordOfLine(const GameTree& tree, const std::vector<NodeId>& nodes, Record& record,
                  std::vector<int>& movesAtNode);

// The next moves of node's children, lettered A, B, ... in their order (children without a move
// are passed over, as are passes).
std::vector<NextMoveMark> NextMovesOf(const GameTree& tree, NodeId node, Int16 boardSize);

// The child of node that plays move (same colour and point), or NoNodeId.
NodeId ChildWithMove(const GameTree& tree, NodeId node, const NodeMove& move, Int16 boardSize);

// The properties of a node that plays move on a board of boardSize lines: ";B[pd]" or ";W[]".
SgfTree MoveProperties(const NodeMove& move, Int16 boardSize);

// One undoable change of a tree: nodes changed through it keep their old form, nodes added are
// counted, so that Undo puts everything back and Redo does the change again. The window's
// current node before and after goes with it.
struct TreeChange {
  std::vector<std::pair<NodeId, GameNode>> Before;  // the old form of each node changed
  std::vector<std::pair<NodeId, GameNode>> After;   // their new form, filled by Finish
  std::size_t SizeBefore = 0;
  std::size_t SizeAfter = 0;
  NodeId CurrentBefore = NoNodeId;
  NodeId CurrentAfter = NoNodeId;
};

class GameTreeEdit {
 public:
  GameTreeEdit(GameTree& tree, NodeId current);
  // The node, its old form kept before the first change.
  GameNode& Change(NodeId id);
  // A new child of parent at the end of its children (or at index), its id returned.
  NodeId AddChild(NodeId parent, SgfTree properties, std::optional<std::size_t> index = {});
  // The change made, with the current node after it; the tree's Changes counted.
  TreeChange Finish(NodeId current);
  GameTree& Tree() { return tree_; }

 private:
  GameTree& tree_;
  TreeChange change_;
};

void Undo(GameTree& tree, const TreeChange& change);
void Redo(GameTree& tree, const TreeChange& change);

// The edits of the board window, each one undoable change; none when there is nothing to do.
// A move at current: follows the child that plays it, else adds a variation after the others.
// Returns the node moved to and whether the tree changed.
struct MoveEdit {
  NodeId Node = NoNodeId;
  std::optional<TreeChange> Change;
};
MoveEdit PlayMove(GameTree& tree, NodeId current, const NodeMove& move, Int16 boardSize);
// Cuts node and everything after it from the tree (not the root); a current node inside the
// branch becomes node's parent.
std::optional<TreeChange> DeleteBranch(GameTree& tree, NodeId node, NodeId current);
// Moves node one place up among its parent's children.
std::optional<TreeChange> PromoteVariation(GameTree& tree, NodeId node, NodeId current);
// Makes the line through node the main line: node and each of its ancestors first among
// their siblings.
std::optional<TreeChange> MakeMainLine(GameTree& tree, NodeId node, NodeId current);
// Sets property id of node to values (removes it for no values), in place of the old ones;
// a new property goes after the node's others.
std::optional<TreeChange> SetProperty(GameTree& tree, NodeId node, std::string_view id,
                                      const std::vector<std::string>& values, NodeId current);
// Several properties of node in one change (the game-information dialog): each pair an
// identifier and its value, an empty value removing it.
std::optional<TreeChange> SetProperties(
    GameTree& tree, NodeId node, const std::vector<std::pair<std::string, std::string>>& values,
    NodeId current);
// A setup stone (Black, White, or Empty for AE) at (x, y) on node, where `standing` is the
// colour the board shows there: the same setup again takes it away; a stone of the colour that
// already stands there empties the point instead; else the point leaves the node's other setup
// lists and joins this one. A node that plays a move keeps its move: the setup goes into a new
// node after it, which becomes the current node.
std::optional<TreeChange> ToggleSetupStone(GameTree& tree, NodeId node, Int16 color, Int16 x,
                                           Int16 y, Int16 standing, Int16 boardSize);
// A mark at (x, y) on node: the point leaves the node's other markup; the same mark again
// takes it away. A label's text is given (bytes in the record's charset).
std::optional<TreeChange> ToggleMark(GameTree& tree, NodeId node, MarkKind kind, Int16 x, Int16 y,
                                     std::string_view labelText, Int16 boardSize);
// The next free label text of node for labels ("A", "B", ... or "1", "2", ...).
std::string NextLabelText(const GameTree& tree, NodeId node, bool numbers);

// ---------------------------------------------------------------------------------------------

template <typename Each>
void ForEachNodeInOrder(const GameTree& tree, Each each) {
  if (tree.Nodes.empty()) return;
  std::vector<std::pair<NodeId, int>> stack{{RootNode, 0}};
  while (!stack.empty()) {
    const auto [node, depth] = stack.back();
    stack.pop_back();
    each(node, depth);
    const std::vector<NodeId>& children = tree.Nodes[node].Children;
    for (std::size_t i = children.size(); i > 0; --i) stack.push_back({children[i - 1], depth + 1});
  }
}

}  // namespace velmora
