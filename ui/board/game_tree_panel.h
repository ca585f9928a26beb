// The game tree beside the board: every node a small stone (or a small diamond for a node
// without a move) in a grid, the main line of a node going right in its row and its other
// variations on rows below, joined by lines. The line of the current node is drawn strong, the
// current node ringed; a node with a comment carries a blue dot, one with markup an orange one.
// Only the nodes in the exposed part of the view are painted; the layout is kept until the tree
// changes.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <vector>

#include "records/game_tree.h"
#include "records/game_tree_layout.h"

namespace velmora {

class GameTreePanel final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit GameTreePanel(QWidget* parent = nullptr);

  // The tree to show (none: an empty panel), its moves read on boardSize lines. The panel
  // keeps the pointer; the tree must outlive it or be replaced first.
  void SetTree(const GameTree* tree, Int16 boardSize);
  // The tree changed: lays it out again.
  void Refresh();
  // The current node and the current line (the nodes from the root to the line's end); the
  // view scrolls to bring the current node into sight.
  void SetCurrent(NodeId node, const std::vector<NodeId>& line);

  // The nodes whose moves lost most by the engine's judgement, each marked by a small red wedge.
  void SetLosingMoves(std::vector<NodeId> nodes);
  const std::vector<NodeId>& LosingMoves() const { return losing_; }

  // The cell of node as (column, row); (-1, -1) for a node not shown.
  QPoint CellOf(NodeId node) const;
  // The pixels of node's cell in the viewport; empty for a node not shown.
  QRect CellRect(NodeId node) const;
  // The node whose cell holds the viewport point, or NoNodeId.
  NodeId NodeAt(QPoint viewportPoint) const;
  int CellSize() const { return cell_; }
  // The nodes drawn by the last paint.
  int NodesDrawn() const { return nodesDrawn_; }
  QSize sizeHint() const override;

 signals:
  // A left click on a node.
  void NodeChosen(NodeId node);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // onLine_ and lineVariations_ from line_ and the layout.
  void MarkLine();
  void UpdateMetrics();
  void UpdateScrollBars();
  void ScrollTo(NodeId node);
  QString ToolTipOf(NodeId node) const;
  // The top left corner of cell (column, row) in the viewport.
  QPoint CellCorner(int column, int row) const;

  const GameTree* tree_ = nullptr;
  Int16 boardSize_ = 19;
  GameTreeLayout layout_;
  NodeId current_ = NoNodeId;
  std::vector<NodeId> line_;
  std::vector<char> onLine_;            // by node id: on the current line
  std::vector<NodeId> lineVariations_;  // the line's nodes that start a variation
  int cell_ = 22;
  int header_ = 14;  // the strip of move numbers above the rows
  QFont headerFont_;
  int nodesDrawn_ = 0;
  std::vector<NodeId> losing_;
};

}  // namespace velmora
