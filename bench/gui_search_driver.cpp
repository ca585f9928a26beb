// Runs the search window's run headless and tells where its time went: the window is created as
// the program creates it, the pattern clicked onto its board, the chooser pointed at TREE, and
// the 検索 button's run timed. Then, for comparison, the plain road (the whole reader, one file
// after the other on one thread) is timed over the same files, split into reading, parsing and
// matching.
//
// With --in-memory, one window runs again and again over the same tree, its openings kept in
// memory after the first run: a repeated 検索 and an explorer click (from the click to the table
// complete, a move deeper and back) are timed instead. --no-memory: the window keeps nothing
// between runs.
//
// usage: gui_search_driver TREE PATTERN [RUNS] [--paint-every-file] [--no-cache] [--no-split]
//                          [--in-memory] [--no-memory]
// Prints "key value" lines: the median run's wall time and its breakdown.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/velmora_windows.h"
#include "core/notation.h"
#include "records/reader.h"
#include "search/matcher.h"
#include "search/run.h"
#include "ui/board/board_window.h"
#include "ui/common/folder_chooser.h"
#include "ui/common/scripted_dialogs.h"
#include "ui/common/text_codec.h"
#include "ui/search/search_board.h"
#include "ui/search/search_window.h"

namespace {

using namespace velmora;

// Where the time of a run went: nanoseconds of each part of the work on the files, as the
// window marks them, and the paints of its progress widgets.
struct RunTimings {
  qint64 Engine = 0;   // reading, converting and matching the files
  qint64 Display = 0;  // texts, gauge, hit list and information window kept up to date
  qint64 Paint = 0;    // the paced paints of the progress widgets
  qint64 Events = 0;   // processing pending events after each file
  qint64 Walk = 0;     // from the click to the first file: the walk and the run's start
  int Paints = 0;
};

// Adds the time since the window's last mark to the account of the part it marks.
class PartClock {
 public:
  explicit PartClock(RunTimings& timings) : timings_(timings) {}
  void Mark(RunPart part) {
    if (part == RunPart::Begin) {
      clock_.start();
      last_ = 0;
      return;
    }
    // The accounts in the order of RunPart, after Begin.
    qint64* const accounts[] = {&timings_.Display, &timings_.Paint, &timings_.Engine,
                                &timings_.Events};
    const qint64 now = clock_.nsecsElapsed();
    *accounts[static_cast<int>(part) - 1] += now - last_;
    last_ = now;
  }

 private:
  RunTimings& timings_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
};

struct Run {
  double Seconds = 0;
  RunTimings Timings;
  std::size_t Files = 0;
  std::size_t Hits = 0;
  std::vector<std::string> Paths;
};

struct Choices {
  bool PaintEveryFile = false;
  bool UseCache = true;
  bool Split = true;
  bool InMemory = false;
  bool KeepOpenings = true;
};

// A window as the program makes it, pointed at tree, with pattern clicked onto its board.
struct Program {
  QTemporaryDir programDir;
  ScriptedDialogs dialogs;
  std::unique_ptr<VelmoraWindows> windows;
  SearchWindow& Search() { return *windows->Search; }
};

void OpenWindow(Program& p, const std::string& tree, const std::string& pattern,
                const Choices& choices) {
  p.windows = CreateVelmoraWindows(ToUtf8(p.programDir.path()), p.dialogs, {});
  p.windows->Board->CompleteStartUp();
  p.windows->Board->ShowSearchWindow();
  SearchWindow& search = p.Search();
  search.RefreshWindow();
  QCoreApplication::processEvents();
  p.windows->Chooser->SetDirectory(tree);
  if (choices.PaintEveryFile) search.SetProgressFrameInterval(0);
  search.SetUseCache(choices.UseCache);
  search.SetKeepOpenings(choices.KeepOpenings);
  for (std::size_t j = 0; j + 1 < pattern.size(); j += 2)
    search.PressBoard(Qt::LeftButton, SearchLinePixel(search.BoardLayout(), pattern[j] - 'a' + 1),
                      SearchLinePixel(search.BoardLayout(), pattern[j + 1] - 'a' + 1));
}

double Median(std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

// One window, its first run filling the memory; then the repeated run and the explorer's click,
// each timed runs times.
void TimeInMemory(const std::string& tree, const std::string& pattern, const Choices& choices,
                  int runs) {
  Program p;
  OpenWindow(p, tree, pattern, choices);
  SearchWindow& search = p.Search();
  search.RunSearch();
  search.RunSearch();  // the files changed just before the first run are kept by now
  std::vector<double> repeated;
  QElapsedTimer clock;
  for (int r = 0; r < runs; ++r) {
    clock.start();
    search.RunSearch();
    repeated.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e9);
  }
  const ReadCounts reads = search.Session().LastReads;
  const std::size_t hits = search.Hits().size();
  const std::size_t files = search.Session().Walk.Files.size();
  std::vector<double> clicks;
  const auto done = [&] { return search.Session().SearchBusy && !search.Session().SearchActive; };
  for (int r = 0; r < runs; ++r) {
    clock.start();
    search.ExploreRow(0);                    // a move deeper: the click queues the run
    if (search.Session().SearchBusy) break;  // no row to click: no run was asked for
    while (!done()) QCoreApplication::processEvents();
    clicks.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    search.ExploreBack();  // the step before comes back as its run left it, without a run
    QCoreApplication::processEvents();
  }
  std::printf("files %zu\nhits %zu\n", files, hits);
  std::printf("repeated_run_s %.4f\n", Median(repeated));
  if (!clicks.empty()) std::printf("explorer_click_s %.4f\n", Median(clicks));
  std::printf("files_checked %zu\nparts_loaded %zu\nfiles_read %zu\n", reads.Checked,
              reads.PartsLoaded, reads.Read);
  std::printf("click_files_checked %zu\n", search.Session().LastReads.Checked);
}

Run TimeOneRun(const std::string& tree, const std::string& pattern, const Choices& choices) {
  Program p;
  OpenWindow(p, tree, pattern, choices);
  SearchWindow& search = p.Search();
  Run run;
  PartClock parts(run.Timings);
  QElapsedTimer clock;
  search.SetPartObserver([&](RunPart part) {
    if (part == RunPart::Begin) run.Timings.Walk = clock.nsecsElapsed();
    parts.Mark(part);
  });
  clock.start();
  search.RunSearch();
  run.Seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  run.Timings.Paints = search.LastRunPaints();
  run.Files = search.Session().Walk.Files.size();
  run.Hits = search.Hits().size();
  for (std::size_t i = 0; i < run.Files; ++i) run.Paths.emplace_back(search.Session().Walk.Files[i]);
  return run;
}

// The plain road over the same files, split: reading the bytes, parsing them, matching.
void SplitEngine(const std::vector<std::string>& paths, const std::string& patternText) {
  SearchPattern pattern;
  ParsePatternText(patternText, pattern);
  BuildPatternVariants(pattern);
  Record record;
  std::string buffer;
  qint64 read = 0, parse = 0, match = 0;
  QElapsedTimer clock;
  for (const std::string& path : paths) {
    clock.start();
    if (ReadWholeFile(path, buffer)) continue;
    read += clock.nsecsElapsed();
    clock.start();
    ReaderContext context;
    context.SearchActive = true;
    ReadRecordBytes(buffer, FormFromExtension(path), path, record, ReadMode::Search, context);
    parse += clock.nsecsElapsed();
    clock.start();
    DecodeMoves(record);
    Int16 symmetry = 0;
    Int16 last = 0;
    MatchAnyVariant(pattern, record, symmetry, last);
    match += clock.nsecsElapsed();
  }
  const double n = static_cast<double>(std::max<std::size_t>(paths.size(), 1));
  std::printf("engine_read_us_per_file %.2f\n", static_cast<double>(read) / 1e3 / n);
  std::printf("engine_parse_us_per_file %.2f\n", static_cast<double>(parse) / 1e3 / n);
  std::printf("engine_match_us_per_file %.2f\n", static_cast<double>(match) / 1e3 / n);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: gui_search_driver TREE PATTERN [RUNS] [--paint-every-file]\n");
    return 2;
  }
  QApplication app(argc, argv);
  const std::string tree = argv[1];
  const std::string pattern = argv[2];
  int runs = 5;
  Choices choices;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--paint-every-file") == 0) {
      choices.PaintEveryFile = true;
    } else if (std::strcmp(argv[i], "--no-cache") == 0) {
      choices.UseCache = false;
    } else if (std::strcmp(argv[i], "--no-split") == 0) {
      choices.Split = false;
    } else if (std::strcmp(argv[i], "--no-memory") == 0) {
      choices.KeepOpenings = false;
    } else if (std::strcmp(argv[i], "--in-memory") == 0) {
      choices.InMemory = true;
    } else {
      runs = std::max(1, std::atoi(argv[i]));
    }
  }
  if (choices.InMemory) {
    TimeInMemory(tree, pattern, choices, runs);
    return 0;
  }
  TimeOneRun(tree, pattern, choices);  // warms the caches and the fonts
  std::vector<Run> timed;
  for (int r = 0; r < runs; ++r) timed.push_back(TimeOneRun(tree, pattern, choices));
  std::sort(timed.begin(), timed.end(),
            [](const Run& a, const Run& b) { return a.Seconds < b.Seconds; });
  const Run& median = timed[timed.size() / 2];
  const double n = static_cast<double>(std::max<std::size_t>(median.Files, 1));
  auto perFile = [&](qint64 ns) { return static_cast<double>(ns) / 1e3 / n; };
  std::printf("files %zu\nhits %zu\n", median.Files, median.Hits);
  std::printf("window_s %.4f\n", median.Seconds);
  std::printf("engine_us_per_file %.2f\n", perFile(median.Timings.Engine));
  std::printf("display_us_per_file %.2f\n", perFile(median.Timings.Display));
  std::printf("paint_us_per_file %.2f\n", perFile(median.Timings.Paint));
  std::printf("events_us_per_file %.2f\n", perFile(median.Timings.Events));
  std::printf("paints %d\n", median.Timings.Paints);
  const RunTimings& t = median.Timings;
  std::printf("walk_ms %.2f\n", static_cast<double>(t.Walk) / 1e6);
  std::printf("end_ms %.2f\n",
              (median.Seconds * 1e9 -
               static_cast<double>(t.Walk + t.Engine + t.Display + t.Paint + t.Events)) /
                  1e6);
  if (choices.Split) SplitEngine(median.Paths, pattern);
  return 0;
}
