#include "records/game_tree_layout.h"

#include <algorithm>

namespace velmora {

GameTreeLayout LayOutGameTree(const GameTree& tree) {
  GameTreeLayout layout;
  layout.Cells.assign(tree.Size(), TreeCell{});
  // The row of each node's child placed last.
  std::vector<int> lastChildRow(tree.Size(), -1);
  ForEachNodeInOrder(tree, [&](NodeId node, int depth) {
    const NodeId parent = tree.Nodes[node].Parent;
    int row = 0;
    if (node != RootNode && parent != NoNodeId) {
      // The first child goes on in its parent's row. A later one opens a row below every row
      // there is. Every node placed so far below the parent's row stands right of the parent's
      // column (the variations of the nodes before the parent on its row come after the
      // parent's subtree in file order), so the line down that column passes no node.
      row = tree.Nodes[parent].Children.front() == node ? layout.Cells[parent].Row
                                                        : layout.RowCount();
      lastChildRow[parent] = row;
    }
    if (row == layout.RowCount()) layout.Rows.emplace_back();
    layout.Rows[static_cast<std::size_t>(row)].push_back(node);
    layout.Cells[node] = {depth, row};
    layout.Columns = std::max(layout.Columns, depth + 1);
  });
  layout.Drops.resize(static_cast<std::size_t>(layout.Columns));
  for (NodeId node = 0; node < tree.Size(); ++node) {
    const TreeCell cell = layout.Cells[node];
    if (cell.Row < 0 || lastChildRow[node] <= cell.Row + 1) continue;
    layout.Drops[static_cast<std::size_t>(cell.Column)].push_back(
        {cell.Row, lastChildRow[node] - 1});
  }
  return layout;
}

RowSpan NodesOfRowIn(const GameTreeLayout& layout, int row, int first, int last) {
  const std::vector<NodeId>& nodes = layout.Rows[static_cast<std::size_t>(row)];
  const auto columnBelow = [&](NodeId node, int column) {
    return layout.Cells[node].Column < column;
  };
  const auto begin = std::lower_bound(nodes.begin(), nodes.end(), first, columnBelow);
  const auto end = std::lower_bound(begin, nodes.end(), last + 1, columnBelow);
  return {begin, end};
}

NodeId NodeAtCell(const GameTreeLayout& layout, int column, int row) {
  if (row < 0 || row >= layout.RowCount() || column < 0) return NoNodeId;
  const RowSpan span = NodesOfRowIn(layout, row, column, column);
  return span.Begin == span.End ? NoNodeId : *span.Begin;
}

}  // namespace velmora
