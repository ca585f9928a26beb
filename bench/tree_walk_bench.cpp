// The walk through a large game tree, as the board window walks it: each step computes the
// record of the path to the node and replays its position from the start.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "core/position.h"
#include "core/replay.h"
#include "records/game_tree.h"
#include "records/game_walk.h"

namespace velmora {
namespace {

// A tree of about `nodes` nodes: a main line of 300 moves, then variations of 2 to 30 moves
// branching from nodes taken at random, until `branches` of them stand.
GameTree LargeTree(std::size_t nodes, int branches) {
  GameTree tree;
  tree.Nodes.emplace_back();
  tree.Nodes[RootNode].Properties.AddIdentifier("SZ");
  tree.Nodes[RootNode].Properties.AddValue("19");
  std::mt19937 random(7);
  auto addLine = [&](NodeId from, int moves) {
    NodeId at = from;
    int depth = DepthOf(tree, from);
    for (int i = 0; i < moves && tree.Nodes.size() < nodes; ++i, ++depth) {
      const NodeMove move{depth % 2 == 0 ? Black : White,
                          static_cast<Int16>(1 + random() % 19),
                          static_cast<Int16>(1 + random() % 19)};
      GameTreeEdit edit(tree, at);
      at = edit.AddChild(at, MoveProperties(move, 19));
      edit.Finish(at);
    }
  };
  addLine(RootNode, 300);
  for (int b = 0; b < branches && tree.Nodes.size() < nodes; ++b)
    addLine(static_cast<NodeId>(random() % tree.Nodes.size()), 2 + static_cast<int>(random() % 29));
  while (tree.Nodes.size() < nodes)
    addLine(static_cast<NodeId>(random() % tree.Nodes.size()), 10);
  return tree;
}

// One step of the walk as the board window takes it: to a node of the tree, then the record of
// the line shown and the position of the path to the node, computed afresh.
void BM_StepThroughLargeTree(benchmark::State& state) {
  GameWalk walk = WalkOf(LargeTree(5000, 600));
  auto line = std::make_unique<Record>();
  auto path = std::make_unique<Record>();
  auto position = std::make_unique<Position>();
  std::vector<int> moves;
  NodeId node = 0;
  for (auto _ : state) {
    node = (node + 97) % static_cast<NodeId>(walk.Tree.Size());
    GoTo(walk, node);
    RecordOfLine(walk.Tree, walk.Line, *line, moves);
    RecordOfLine(walk.Tree, PathTo(walk.Tree, walk.Current), *path, moves);
    ReplayTo(*path, *position, path->MoveCount);
    benchmark::DoNotOptimize(position->CurrentMove);
  }
  state.counters["nodes"] = static_cast<double>(walk.Tree.Size());
}
BENCHMARK(BM_StepThroughLargeTree)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
BENCHMARK_MAIN();
