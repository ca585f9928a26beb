// The game tree panel on a large tree: the layout of 5,000 nodes with 600 variations, and the
// frames of the panel painted (offscreen, into an image) at scroll positions across the tree.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdint>
#include <vector>

#include "records/game_tree_layout.h"
#include "ui/board/game_tree_panel.h"

namespace {

using namespace velmora;

// A new last child of parent playing at "dd", black on odd depths.
NodeId AddMove(GameTree& tree, NodeId parent, int depth) {
  GameNode node;
  node.Parent = parent;
  node.Properties.AddIdentifier(depth % 2 == 1 ? "B" : "W");
  node.Properties.AddValue("dd");
  const auto id = static_cast<NodeId>(tree.Nodes.size());
  tree.Nodes.push_back(std::move(node));
  tree.Nodes[parent].Children.push_back(id);
  return id;
}

// 5,000 nodes: a main line of 500 moves, then 600 variations of 1 to 14 moves from nodes
// picked across the tree.
GameTree LargeTree() {
  GameTree tree;
  tree.Nodes.emplace_back();
  std::vector<int> depth{0};
  NodeId at = RootNode;
  for (int i = 1; i <= 500; ++i) {
    at = AddMove(tree, at, i);
    depth.push_back(i);
  }
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  for (int b = 0; b < 600 && tree.Size() < 5000; ++b) {
    at = static_cast<NodeId>(next() % tree.Size());
    for (std::uint32_t i = 0, n = 1 + next() % 14; i < n && tree.Size() < 5000; ++i) {
      const int d = depth[at] + 1;
      at = AddMove(tree, at, d);
      depth.push_back(d);
    }
  }
  while (tree.Size() < 5000) {
    const auto last = static_cast<NodeId>(tree.Size() - 1);
    AddMove(tree, last, depth[last] + 1);
    depth.push_back(depth[last] + 1);
  }
  return tree;
}

void BM_LayOutLargeTree(benchmark::State& state) {
  const GameTree tree = LargeTree();
  for (auto _ : state) {
    GameTreeLayout layout = LayOutGameTree(tree);
    benchmark::DoNotOptimize(layout);
  }
  state.counters["nodes"] = static_cast<double>(tree.Size());
}
BENCHMARK(BM_LayOutLargeTree)->Unit(benchmark::kMillisecond);

// One frame per iteration, the panel brought to the next of 64 nodes picked across the tree (as
// a walk through the tree shows it) and painted whole.
void BM_PaintPanelFrame(benchmark::State& state) {
  const GameTree tree = LargeTree();
  GameTreePanel panel;
  panel.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  panel.SetTree(&tree, 19);
  panel.show();
  std::vector<std::vector<NodeId>> lines;
  for (NodeId node = 7; node < tree.Size(); node += static_cast<NodeId>(tree.Size() / 64))
    lines.push_back(PathTo(tree, node));
  QImage image(panel.size(), QImage::Format_RGB32);
  std::size_t frame = 0;
  std::int64_t drawn = 0;
  for (auto _ : state) {
    const std::vector<NodeId>& line = lines[frame++ % lines.size()];
    panel.SetCurrent(line.back(), line);
    panel.render(&image);
    drawn += panel.NodesDrawn();
  }
  state.counters["nodes drawn"] = static_cast<double>(drawn) / static_cast<double>(frame);
}
BENCHMARK(BM_PaintPanelFrame)->Args({400, 300})->Args({1200, 900})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
