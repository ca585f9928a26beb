// Where each node of a game tree stands in the picture of the tree: a grid of cells, the column
// a node's depth, the main line of a node going on in its row and each later variation on the
// first row below its earlier siblings that is free over its whole line (and over the line down
// to it). The first node of a variation is joined to its parent by a line down the parent's
// column and one step across, which never passes over another node.
#pragma once

#include <vector>

#include "records/game_tree.h"

namespace velmora {

struct TreeCell {
  int Column = -1;  // the node's depth
  int Row = -1;     // -1 for a node cut from the tree
};

// The line down a parent's column to the row above its last variation's first node: the
// diagonal step into each variation starts on it.
struct VariationDrop {
  int FromRow = 0;  // the parent's row
  int ToRow = 0;    // the row before the last variation's
};

struct GameTreeLayout {
  std::vector<TreeCell> Cells;                    // by node id
  std::vector<std::vector<NodeId>> Rows;          // each row's nodes, left to right
  std::vector<std::vector<VariationDrop>> Drops;  // by the parents' column
  int Columns = 0;
  int RowCount() const { return static_cast<int>(Rows.size()); }
};

// The layout of every node reached from the root, in one walk of the tree in file order.
GameTreeLayout LayOutGameTree(const GameTree& tree);

// The node at (column, row), or NoNodeId.
NodeId NodeAtCell(const GameTreeLayout& layout, int column, int row);

// The nodes of row whose column lies in [first, last], as a range of layout.Rows[row].
struct RowSpan {
  std::vector<NodeId>::const_iterator Begin, End;
};
RowSpan NodesOfRowIn(const GameTreeLayout& layout, int row, int first, int last);

}  // namespace velmora
