// Reading and replaying records: every record of the corpus read, converted and replayed to the
// end; the search's opening read of every record held in memory; and the jump to the last move
// of a long record against as many single steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/replay.h"
#include "platform/file_io.h"
#include "records/opening_reader.h"
#include "records/record_load.h"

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

// Read, DecodeMoves and full replay of every record in the corpus, as the board window opens one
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
  Record r;
  Position p;
  std::int64_t records = 0;
  std::int64_t moves = 0;
  for (auto _ : state) {
    for (const std::string& path : files) {
      LoadRecord(path, r, p, ReadMode::Board, context);
      while (p.CurrentMove < r.MoveCount) StepForward(r, p);
      moves += r.MoveCount;
      ++records;
    }
  }
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(records),
                                                   benchmark::Counter::kIsRate);
  state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadConvertReplayCorpus)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The opening read of a search (the hot loop of every search without the cache) over every
// record of the corpus, the bytes already in memory: the moves a sequence search keeps, or all.
void BM_ReadOpeningsOfCorpus(benchmark::State& state) {
  std::vector<std::pair<RecordForm, std::string>> records;
  for (const std::string& path : CorpusFiles()) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
      records.emplace_back(FormFromExtension(path), std::move(bytes));
  }
  if (records.empty()) {
    state.SkipWithError("corpus not found");
    return;
  }
  const int keep = static_cast<int>(state.range(0));
  RecordOpening opening;
  std::int64_t bytes = 0;
  std::int64_t games = 0;
  for (auto _ : state) {
    for (const auto& [form, record] : records) {
      games += ForEachRecordOpening(record, form, keep, opening, [](const RecordOpening& o) {
                 benchmark::DoNotOptimize(o.MoveCount);
               }).Games;
      bytes += static_cast<std::int64_t>(record.size());
    }
  }
  state.SetBytesProcessed(bytes);
  state.counters["games/s"] =
      benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadOpeningsOfCorpus)->Arg(OpeningMoves)->Arg(MaxMoves)->Unit(benchmark::kMillisecond);

// The first corpus record of at least 300 moves, cut to 300, at its start position.
struct LongGame {
  Record record;
  Position start;
};
LongGame LongRecord() {
  RecordViews views;
  const ReaderContext context{&views, nullptr, false, nullptr};
  for (const std::string& path : CorpusFiles()) {
    LongGame g;
    LoadRecord(path, g.record, g.start, ReadMode::Board, context);
    if (g.record.MoveCount >= 300) {
      g.record.MoveCount = 300;
      return g;
    }
  }
  return {};
}

// From the start of the 300-move record to its end, by the way given.
template <typename Replay>
void ReplayLongRecord(benchmark::State& state, Replay replay) {
  const LongGame game = LongRecord();
  if (game.record.MoveCount != 300) {
    state.SkipWithError("no record of 300 moves in the corpus");
    return;
  }
  for (auto _ : state) {
    Position p = game.start;
    replay(game.record, p);
    benchmark::DoNotOptimize(p.Board);
  }
}

void BM_JumpToLastMove300(benchmark::State& state) {
  ReplayLongRecord(state, [](const Record& r, Position& p) { JumpToLastMove(r, p); });
}
BENCHMARK(BM_JumpToLastMove300)->Unit(benchmark::kMicrosecond);

void BM_SingleSteps300(benchmark::State& state) {
  ReplayLongRecord(state, [](const Record& r, Position& p) {
    for (int i = 0; i < 300; ++i) StepForward(r, p);
  });
}
BENCHMARK(BM_SingleSteps300)->Unit(benchmark::kMicrosecond);

// The replay from the start that a jump to any move of a game tree runs.
void BM_ReplayTo300(benchmark::State& state) {
  ReplayLongRecord(state, [](const Record& r, Position& p) { ReplayTo(r, p, 300); });
}
BENCHMARK(BM_ReplayTo300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
