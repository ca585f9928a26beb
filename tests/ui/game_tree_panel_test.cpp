// The game tree panel: where the nodes of a tree stand, the choice of a node by a click, the
// scroll to the current node and the painting of the visible part alone.
#include "ui/board/game_tree_panel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <set>
#include <string_view>
#include <utility>

#include "records/game_tree_layout.h"

namespace velmora {
namespace {

// A tree of a root without properties.
GameTree RootOnly() {
  GameTree tree;
  tree.Nodes.emplace_back();
  return tree;
}

// A new last child of parent with the properties given (identifier, value); its id.
NodeId Add(GameTree& tree, NodeId parent,
           std::initializer_list<std::pair<std::string_view, std::string_view>> properties) {
  GameNode node;
  node.Parent = parent;
  for (const auto& [id, value] : properties) {
    node.Properties.AddIdentifier(id);
    node.Properties.AddValue(value);
  }
  const auto id = static_cast<NodeId>(tree.Nodes.size());
  tree.Nodes.push_back(std::move(node));
  tree.Nodes[parent].Children.push_back(id);
  return id;
}

// The depth of node, counted up its parents.
int Depth(const GameTree& tree, NodeId node) {
  int depth = 0;
  for (NodeId n = tree.Nodes[node].Parent; n != NoNodeId; n = tree.Nodes[n].Parent) ++depth;
  return depth;
}

// A move after parent, black on odd depths.
NodeId AddMove(GameTree& tree, NodeId parent, std::string_view point = "dd") {
  return Add(tree, parent, {{Depth(tree, parent) % 2 == 0 ? "B" : "W", point}});
}

// A line of first children of `moves` moves after the root: the ids, the root first.
std::vector<NodeId> AddLine(GameTree& tree, int moves) {
  std::vector<NodeId> line{RootNode};
  for (int i = 0; i < moves; ++i) line.push_back(AddMove(tree, line.back()));
  return line;
}

// A tree of about `nodes` nodes with `branches` variations, the same for the same numbers: a
// main line, then variations of a few moves from nodes picked across the tree.
GameTree BranchingTree(int nodes, int branches) {
  GameTree tree = RootOnly();
  AddLine(tree, nodes / 10);
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  const auto length =
      static_cast<std::uint32_t>((nodes - static_cast<int>(tree.Size())) / branches);
  for (int b = 0; b < branches; ++b) {
    auto at = static_cast<NodeId>(next() % tree.Size());
    for (std::uint32_t i = 0, n = 1 + next() % (2 * length - 1); i < n; ++i) at = AddMove(tree, at);
  }
  return tree;
}

// The main line of four moves; two variations of the second move, the first with a variation
// of its own; a variation of the fourth move; a node cut from the tree.
struct SmallTree {
  GameTree tree = RootOnly();
  NodeId a1, a2, a3, a4, b2, b3, c2, d3, d4, e4, cut;
  SmallTree() {
    a1 = AddMove(tree, RootNode, "pd");
    a2 = Add(tree, a1, {{"W", "dp"}, {"C", "the main line"}});
    a3 = Add(tree, a2, {{"B", "pp"}, {"TR", "dd"}});
    a4 = AddMove(tree, a3);
    e4 = Add(tree, a3, {{"AB", "cc"}});  // setup only
    b2 = AddMove(tree, a1, "dd");
    b3 = AddMove(tree, b2);
    d3 = AddMove(tree, b2, "qq");
    d4 = AddMove(tree, d3);
    c2 = AddMove(tree, a1, "");  // a pass
    cut = static_cast<NodeId>(tree.Nodes.size());
    tree.Nodes.emplace_back();
  }
  std::vector<NodeId> LineToD4() const { return {RootNode, a1, b2, d3, d4}; }
};

TEST(GameTreeLayout, PutsEachLaterVariationOnTheFirstFreeRowBelowItsEarlierSiblings) {
  const SmallTree t;
  const GameTreeLayout layout = LayOutGameTree(t.tree);
  struct Case {
    NodeId node;
    int column, row;
  };
  const Case cases[] = {
      {RootNode, 0, 0},
      {t.a1, 1, 0},
      {t.a2, 2, 0},
      {t.a3, 3, 0},
      {t.a4, 4, 0},
      {t.e4, 4, 1},  // the variation of the deepest fork comes first, right under
                     // the main line
      {t.b2, 2, 1},  // its line ends before e4: the same row
      {t.b3, 3, 1},
      {t.d3, 3, 2},
      {t.d4, 4, 2},
      {t.c2, 2, 2},  // below its earlier sibling b2, beside d3
      {t.cut, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layout.Cells[c.node].Column, c.column) << "node " << c.node;
    EXPECT_EQ(layout.Cells[c.node].Row, c.row) << "node " << c.node;
  }
  EXPECT_EQ(layout.Columns, 5);
  EXPECT_EQ(layout.RowCount(), 3);
  // One line down from a1 to the row above c2; b2's and a3's variations are one step away.
  EXPECT_EQ(layout.Drops[1].size(), 1u);
  EXPECT_EQ(layout.Drops[1][0].FromRow, 0);
  EXPECT_EQ(layout.Drops[1][0].ToRow, 1);
  EXPECT_EQ(layout.Rows[2], (std::vector<NodeId>{t.c2, t.d3, t.d4}));  // left to right
  for (std::size_t column = 0; column < layout.Drops.size(); ++column)
    if (column != 1) {
      EXPECT_TRUE(layout.Drops[column].empty()) << column;
    }
  EXPECT_EQ(NodeAtCell(layout, 3, 2), t.d3);
  EXPECT_EQ(NodeAtCell(layout, 1, 2), NoNodeId);
  EXPECT_EQ(NodeAtCell(layout, 9, 0), NoNodeId);

  GameTreeLayout none = LayOutGameTree(GameTree{});
  EXPECT_EQ(none.RowCount(), 0);
  EXPECT_EQ(none.Columns, 0);
}

TEST(GameTreeLayout, NoNodeSharesACellOrStandsOnALineOfAnother) {
  const GameTree tree = BranchingTree(3000, 400);
  const GameTreeLayout layout = LayOutGameTree(tree);
  std::set<std::pair<int, int>> taken;
  for (NodeId node = 0; node < tree.Size(); ++node) {
    const TreeCell cell = layout.Cells[node];
    ASSERT_GE(cell.Row, 0);
    EXPECT_TRUE(taken.insert({cell.Column, cell.Row}).second) << "node " << node;
    EXPECT_EQ(cell.Column, Depth(tree, node));
    if (node == RootNode) continue;
    const NodeId parent = tree.Nodes[node].Parent;
    const TreeCell from = layout.Cells[parent];
    if (tree.Nodes[parent].Children.front() == node) {
      EXPECT_EQ(cell.Row, from.Row);
    } else {
      EXPECT_GT(cell.Row, from.Row);
    }
  }
  // Down each drop, no node; the step into a variation starts on its parent or its drop.
  for (std::size_t column = 0; column < layout.Drops.size(); ++column)
    for (const VariationDrop& drop : layout.Drops[column])
      for (int row = drop.FromRow + 1; row <= drop.ToRow; ++row)
        EXPECT_FALSE(taken.contains({static_cast<int>(column), row})) << column << "," << row;
  // A later child's row is below its earlier sibling's, and the rows are filled: far fewer rows
  // than variations.
  int variations = 0;
  for (NodeId node = 0; node < tree.Size(); ++node) {
    const std::vector<NodeId>& children = tree.Nodes[node].Children;
    for (std::size_t i = 1; i < children.size(); ++i, ++variations)
      EXPECT_GT(layout.Cells[children[i]].Row, layout.Cells[children[i - 1]].Row) << children[i];
  }
  EXPECT_LT(layout.RowCount(), variations * 3 / 4);  // a row each would be one more than them
  EXPECT_GT(variations, 300);
}

// A panel of the size given, shown, with tree.
struct ShownPanel {
  GameTreePanel panel;
  ShownPanel(const GameTree& tree, QSize size) {
    panel.resize(size);
    panel.SetTree(&tree, 19);
    panel.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
  }
  bool InView(NodeId node) const { return panel.viewport()->rect().contains(panel.CellRect(node)); }
  // The panel's picture; the pixel at a viewport point is at Inside(point).
  QImage Picture() {
    QImage image(panel.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    panel.render(&image);
    return image;
  }
  QPoint Inside(QPoint viewportPoint) const {
    return panel.viewport()->mapTo(&panel, viewportPoint);
  }
};

TEST(GameTreePanel, AClickOnANodeChoosesIt) {
  const SmallTree t;
  ShownPanel shown(t.tree, {300, 200});
  EXPECT_EQ(shown.panel.objectName(), "gameTreePanel");
  QSignalSpy chosen(&shown.panel, &GameTreePanel::NodeChosen);
  QWidget* canvas = shown.panel.viewport();
  for (const NodeId node : {t.d3, t.c2, RootNode}) {
    const QRect cell = shown.panel.CellRect(node);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, cell.topLeft() + QPoint(2, 2));
    ASSERT_EQ(chosen.count(), 1) << node;
    EXPECT_EQ(chosen.takeFirst().at(0).value<NodeId>(), node);
  }
  // Nothing for an empty cell, the right button or the strip of move numbers.
  QTest::mouseClick(canvas, Qt::LeftButton, {},
                    shown.panel.CellRect(t.d3).center() + QPoint(0, shown.panel.CellSize() * 3));
  QTest::mouseClick(canvas, Qt::RightButton, {}, shown.panel.CellRect(t.d3).center());
  QTest::mouseClick(canvas, Qt::LeftButton, {}, {shown.panel.CellRect(t.a1).center().x(), 1});
  EXPECT_EQ(chosen.count(), 0);
}

TEST(GameTreePanel, BringsTheCurrentNodeIntoView) {
  GameTree tree = RootOnly();
  const std::vector<NodeId> line = AddLine(tree, 400);
  // Forty variations of the first move: the last far below.
  NodeId last = NoNodeId;
  for (int i = 0; i < 40; ++i) last = AddMove(tree, line[1], "aa");
  ShownPanel shown(tree, {300, 160});
  EXPECT_EQ(shown.panel.CellOf(line[400]), QPoint(400, 0));
  EXPECT_EQ(shown.panel.CellOf(last), QPoint(2, 40));
  ASSERT_FALSE(shown.InView(line[400]));

  shown.panel.SetCurrent(line[400], line);
  EXPECT_TRUE(shown.InView(line[400]));
  EXPECT_GT(shown.panel.horizontalScrollBar()->value(), 0);
  shown.panel.SetCurrent(line[3], line);
  EXPECT_TRUE(shown.InView(line[3]));
  const std::vector<NodeId> toLast{RootNode, line[1], last};
  shown.panel.SetCurrent(last, toLast);
  EXPECT_TRUE(shown.InView(last));
  EXPECT_GT(shown.panel.verticalScrollBar()->value(), 0);
  // A click where the node now is chooses it.
  QSignalSpy chosen(&shown.panel, &GameTreePanel::NodeChosen);
  QTest::mouseClick(shown.panel.viewport(), Qt::LeftButton, {},
                    shown.panel.CellRect(last).center());
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(0).value<NodeId>(), last);
}

TEST(GameTreePanel, DrawsStonesMarksAndTheCurrentNode) {
  const SmallTree t;
  ShownPanel shown(t.tree, {300, 200});
  shown.panel.SetCurrent(t.d3, t.LineToD4());
  const QImage image = shown.Picture();
  const auto centre = [&](NodeId node) {
    return image.pixel(shown.Inside(shown.panel.CellRect(node).center()));
  };
  const auto lightness = [](QRgb c) { return (qRed(c) + qGreen(c) + qBlue(c)) / 3; };
  EXPECT_LT(lightness(centre(t.a1)), 0x40);     // black
  EXPECT_GT(lightness(centre(t.a2)), 0xE0);     // white
  for (const NodeId node : {RootNode, t.e4}) {  // no move: grey
    EXPECT_GT(lightness(centre(node)), 0x60) << node;
    EXPECT_LT(lightness(centre(node)), 0xE0) << node;
  }
  // Colours within a node's cell.
  const auto holds = [&](NodeId node, auto test) {
    const QRect cell = shown.panel.CellRect(node);
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x)
        if (test(image.pixel(shown.Inside({x, y})))) return true;
    return false;
  };
  const auto blue = [](QRgb c) { return qBlue(c) > 0xC0 && qRed(c) < 0x60; };
  const auto orange = [](QRgb c) { return qRed(c) > 0xC0 && qGreen(c) > 0x60 && qBlue(c) < 0x50; };
  const auto red = [](QRgb c) { return qRed(c) > 0xB0 && qGreen(c) < 0x60 && qBlue(c) < 0x60; };
  EXPECT_TRUE(holds(t.a2, blue));  // the comment
  EXPECT_FALSE(holds(t.a3, blue));
  EXPECT_TRUE(holds(t.a3, orange));  // the triangle
  EXPECT_FALSE(holds(t.a2, orange));
  EXPECT_TRUE(holds(t.d3, red));  // the current node
  EXPECT_FALSE(holds(t.d4, red));
  // The line to the current node is drawn dark, the others faint: the middle of the link from
  // d3 to d4 (on the line) against the one from b2 to b3 (off it).
  const auto between = [&](NodeId a, NodeId b) {
    const QPoint m = (shown.panel.CellRect(a).center() + shown.panel.CellRect(b).center()) / 2;
    return lightness(image.pixel(shown.Inside(m)));
  };
  EXPECT_LT(between(t.d3, t.d4), 0x60);
  EXPECT_GT(between(t.b2, t.b3), 0x90);
  EXPECT_LT(between(t.b2, t.b3), 0xF0);
}

TEST(GameTreePanel, PaintsOnlyTheNodesInView) {
  const GameTree tree = BranchingTree(5000, 600);
  ShownPanel shown(tree, {400, 300});
  const int columns = 400 / shown.panel.CellSize() + 4;
  const int rows = 300 / shown.panel.CellSize() + 4;
  shown.Picture();
  EXPECT_GT(shown.panel.NodesDrawn(), 10);
  EXPECT_LE(shown.panel.NodesDrawn(), columns * rows);
  // Far in the tree, as well.
  const NodeId far = static_cast<NodeId>(tree.Size() - 1);
  shown.panel.SetCurrent(far, PathTo(tree, far));
  ASSERT_TRUE(shown.InView(far));
  shown.Picture();
  EXPECT_GT(shown.panel.NodesDrawn(), 0);
  EXPECT_LE(shown.panel.NodesDrawn(), columns * rows);
}

TEST(GameTreePanel, ShowsNothingWithoutATree) {
  const SmallTree t;
  ShownPanel shown(t.tree, {300, 200});
  shown.panel.SetTree(nullptr, 19);
  shown.Picture();
  EXPECT_EQ(shown.panel.NodesDrawn(), 0);
  EXPECT_EQ(shown.panel.CellOf(t.a1), QPoint(-1, -1));
  EXPECT_EQ(shown.panel.NodeAt(QPoint(5, 30)), NoNodeId);
}

}  // namespace
}  // namespace velmora
