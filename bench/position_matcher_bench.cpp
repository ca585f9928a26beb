// The position matcher alone over the openings of every record of the corpus' AI games, held in
// memory: shapes that move (in the middle anywhere, on an edge along it) against the same shapes
// kept where they are drawn, and a corner shape, which cannot move; each as read from the files
// (the matcher replays the moves) and as the opening cache gives them (with their captures).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "records/opening_reader.h"
#include "records/reader.h"
#include "search/opening_cache.h"
#include "search/position_matcher.h"

namespace {

using namespace velmora;

std::vector<RecordOpening> ReadOpenings() {
  std::vector<RecordOpening> out;
  const std::filesystem::path root = std::string(VELMORA_CORPUS) + "/ai";
  if (!std::filesystem::exists(root)) return out;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  for (const std::string& path : files) {
    std::string bytes;
    if (ReadWholeFile(path, bytes, MaxRecordFileBytes, "record")) continue;
    RecordOpening opening;
    ReadRecordOpening(bytes, FormFromExtension(path), MaxMoves, opening);
    out.push_back(std::move(opening));
  }
  return out;
}

// The same openings through an entry of the cache and back.
std::vector<RecordOpening> CachedOpenings(const std::vector<RecordOpening>& read) {
  std::vector<RecordOpening> out;
  OpeningEntryWriter writer;
  for (const RecordOpening& o : read) {
    writer.Start("r", FileIdentity{});
    writer.Add(o);
    OpeningEntryReader games;
    RecordOpening back;
    const std::string entry = writer.Finish({1, false});  // the reader holds a view of it
    if (games.Start(entry) && games.Next(back)) out.push_back(std::move(back));
  }
  return out;
}

const std::vector<RecordOpening>& CorpusOpenings(bool cached) {
  static const std::vector<RecordOpening> read = ReadOpenings();
  static const std::vector<RecordOpening> fromCache = CachedOpenings(read);
  return cached ? fromCache : read;
}

// Every opening matched once per iteration; the hits go to a counter.
void MatchAll(benchmark::State& state, const char* pattern, bool fixed, bool cached) {
  const std::vector<RecordOpening>& openings = CorpusOpenings(cached);
  if (openings.empty()) {
    state.SkipWithError("corpus not found");
    return;
  }
  PositionSearch search;
  if (!ParsePositionPattern(pattern, search.Pattern).empty()) {
    state.SkipWithError("bad pattern");
    return;
  }
  search.Fixed = fixed;
  PreparePositionSearch(search);
  std::int64_t records = 0;
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const RecordOpening& o : openings) {
      hits += MatchPosition(search, o).State == FileOutcome::Result::Hit;
      ++records;
    }
  }
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
  state.counters["hits"] = hits;
  state.counters["places"] = static_cast<double>(search.Placements.Places.size());
}

// A stone on the 3-4 point with a white one on the 3-5 point, the points between empty.
constexpr const char* Middle = "cc:X.O";
// A lone black stone on the second line, everything around it empty.
constexpr const char* Edge = "da:.../.X./...";
// The 3-3 invasion under a 4-4 stone.
constexpr const char* Corner = "pa:..../..../.O../X...";

BENCHMARK_CAPTURE(MatchAll, middle_moved, Middle, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MatchAll, middle_fixed, Middle, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MatchAll, edge_moved, Edge, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MatchAll, edge_fixed, Edge, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MatchAll, corner, Corner, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MatchAll, middle_moved_cached, Middle, false, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MatchAll, middle_fixed_cached, Middle, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MatchAll, edge_moved_cached, Edge, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MatchAll, edge_fixed_cached, Edge, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MatchAll, corner_cached, Corner, false, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
