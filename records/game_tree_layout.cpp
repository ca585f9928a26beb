#include "records/game_tree_layout.h"

#include <algorithm>

namespace velmora {

GameTreeLayout LayOutGameTree(const GameTree& tree) {
  GameTreeLayout layout;
  layout.Cells.assign(tree.Size(), TreeCell{});
  if (tree.Nodes.empty()) return layout;
  ForEachNodeInOrder(
      tree, [&](NodeId, int depth) { layout.Columns = std::max(layout.Columns, depth + 1); });
  // The lowest row taken in each column, by a node or by a line down to a variation. A line of
  // play (a node and its first children after it) takes the first row below everything in its
  // columns and in the column of the line down to it: what is placed after it in file order lies
  // right of it or below it, so no line down from one of its nodes ever passes another node.
  std::vector<int> lowest(static_cast<std::size_t>(layout.Columns), -1);
  std::vector<int> lastChildRow(tree.Size(), -1);
  const auto lineLength = [&](NodeId node) {
    int length = 1;
    for (NodeId n = node; !tree.Nodes[n].Children.empty(); n = tree.Nodes[n].Children.front())
      ++length;
    return length;
  };
  const auto place = [&](NodeId node, int column, int above) {
    const int length = lineLength(node);
    int row = above + 1;
    for (int c = column; c < column + length; ++c)
      row = std::max(row, lowest[static_cast<std::size_t>(c)] + 1);
    for (int c = column; c < column + length; ++c) lowest[static_cast<std::size_t>(c)] = row;
    return row;
  };
  ForEachNodeInOrder(tree, [&](NodeId node, int depth) {
    const NodeId parent = tree.Nodes[node].Parent;
    int row = 0;
    if (node == RootNode || parent == NoNodeId) {
      row = place(node, depth, -1);
    } else if (tree.Nodes[parent].Children.front() == node) {
      row = layout.Cells[parent].Row;  // taken with its line
    } else {
      const int from = layout.Cells[parent].Row;
      row = place(node, depth, std::max(from, lastChildRow[parent]));
      // The line down the parent's column to the row above.
      int& down = lowest[static_cast<std::size_t>(depth - 1)];
      down = std::max(down, row - 1);
    }
    if (parent != NoNodeId) lastChildRow[parent] = row;
    while (layout.RowCount() <= row) layout.Rows.emplace_back();
    layout.Rows[static_cast<std::size_t>(row)].push_back(node);
    layout.Cells[node] = {depth, row};
  });
  // Each row's nodes from left to right: a line placed later may stand left of one placed before.
  for (std::vector<NodeId>& nodes : layout.Rows)
    std::sort(nodes.begin(), nodes.end(),
              [&](NodeId a, NodeId b) { return layout.Cells[a].Column < layout.Cells[b].Column; });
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
