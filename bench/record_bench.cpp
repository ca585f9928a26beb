// Reading and replaying records: every record of the corpus read, converted and replayed to the
// end; and the jump to the last move of a long record against as many single steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/notation.h"
#include "core/replay.h"
#include "records/reader.h"

namespace {

using namespace velmora;

std::vector<std::string> CorpusFiles() {
  std::vector<std::string> files;
  const std::filesystem::path root = std::string(VELMORA_CORPUS) + "/ai";
  if (!std::filesystem::exists(root)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

bool LoadInto(const std::string& path, Game& g, const ReaderContext& context) {
  g.BoardSize = 19;
  IG1_load(path, g.HandicapStones, g.MoveText, g.MoveCount, g.HandicapCount, g.BoardSize,
           ReadMode::Board, context);
  Henkan(g.MoveText, g.MoveCount, g.MoveX, g.MoveY, g.BoardSize);
  InitGO(g);
  NullPainter none;
  SetStartPosition(g, none);
  return g.MoveCount > 0;
}

// Read, Henkan and full replay of every record in the corpus, as the board window opens one
// (the views filled, the record replayed step by step to its end).
void BM_ReadConvertReplayCorpus(benchmark::State& state) {
  const std::vector<std::string> files = CorpusFiles();
  if (files.empty()) {
    state.SkipWithError("corpus not found");
    return;
  }
  RecordViews views;
  std::string buffer;
  const ReaderContext context{&views, nullptr, false, &buffer};
  Game g;
  NullPainter none;
  std::int64_t records = 0;
  std::int64_t moves = 0;
  for (auto _ : state) {
    for (const std::string& path : files) {
      LoadInto(path, g, context);
      while (g.CurrentMove < g.MoveCount) StepForward(g, none);
      moves += g.MoveCount;
      ++records;
    }
  }
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(records),
                                                   benchmark::Counter::kIsRate);
  state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadConvertReplayCorpus)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The first corpus record of at least 300 moves, cut to 300.
Game LongRecord() {
  RecordViews views;
  const ReaderContext context{&views, nullptr, false, nullptr};
  for (const std::string& path : CorpusFiles()) {
    Game g;
    LoadInto(path, g, context);
    if (g.MoveCount >= 300) {
      g.MoveCount = 300;
      return g;
    }
  }
  return {};
}

// A painter that costs what a call costs, so that drawing is counted but not dominant.
class CountingPainter final : public BoardPainter {
 public:
  void DrawPoint(const Game&, Int16 x, Int16 y, Int16, Int16) override {
    benchmark::DoNotOptimize(calls += x + y);
  }
  void WriteStatusLine(const std::string& text) override {
    benchmark::DoNotOptimize(calls += static_cast<long>(text.size()));
  }
  long calls = 0;
};

// From the start of the 300-move record to its end, by the way given.
template <typename Replay>
void ReplayLongRecord(benchmark::State& state, Replay replay) {
  const Game start = LongRecord();
  if (start.MoveCount != 300) {
    state.SkipWithError("no record of 300 moves in the corpus");
    return;
  }
  CountingPainter painter;
  for (auto _ : state) {
    Game g = start;
    replay(g, painter);
    benchmark::DoNotOptimize(g.Board);
  }
}

void BM_JumpToLastMove300(benchmark::State& state) {
  ReplayLongRecord(state, [](Game& g, BoardPainter& p) { JumpToLastMove(g, p); });
}
BENCHMARK(BM_JumpToLastMove300)->Unit(benchmark::kMicrosecond);

void BM_SingleSteps300(benchmark::State& state) {
  ReplayLongRecord(state, [](Game& g, BoardPainter& p) {
    for (int i = 0; i < 300; ++i) StepForward(g, p);
  });
}
BENCHMARK(BM_SingleSteps300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
