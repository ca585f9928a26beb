#include "cli/search_command.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <memory>
#include <thread>
#include <vector>

#include "platform/folder_reads.h"
#include "platform/folders.h"
#include "records/message_text.h"
#include "search/hits.h"
#include "search/pattern.h"
#include "search/pipeline.h"
#include "search/position_continuations.h"
#include "search/position_matcher.h"
#include "search/results_file.h"

namespace velmora::cli {
namespace {

constexpr int ExitHit = 0;
constexpr int ExitNoHit = 1;
constexpr int ExitTrouble = 2;

constexpr const char* SearchUsageLine =
    "usage: velmora-cli search [--no-subfolders] [--jobs N] [--no-cache] [-o FILE.vel] ROOT PATTERN";
constexpr const char* PositionUsageLine =
    "usage: velmora-cli position [--no-subfolders] [--jobs N] [--no-cache] [--swap] [--next]\n"
    "                            [-o FILE.vel] ROOT PATTERN";

constexpr const char* SearchUsage =
    "Searches the record files under the folder ROOT (*.ig1, *.sgf, *.mgt, *.nkn, *.ugf, in\n"
    "either case) for PATTERN in any of the eight orientations of the board, and prints one\n"
    "line per hit: the file's absolute path, the orientation (0..7), the first and the last\n"
    "matched move, and the pattern.\n"
    "\n"
    "  PATTERN          the moves in the order of play, two letters a..s per stone (column,\n"
    "                   then row, \"a\" = line 1), TT per reply played elsewhere; at most 20\n"
    "                   entries, the first a stone. Example: pdqcTTqd\n";

constexpr const char* PositionUsage =
    "Searches the records on 19 lines under the folder ROOT (*.ig1, *.sgf, *.mgt, *.nkn, *.ugf,\n"
    "in either case) for a position that holds PATTERN in any of the eight orientations of the\n"
    "board, the start position and the position after every move, and prints one line per\n"
    "hit, for its first such position: the file's absolute path, the orientation (0..7), the\n"
    "move (0 for the start position) and 1 when black and white were exchanged, else 0.\n"
    "\n"
    "  PATTERN          a rectangle of the board: COLROW:ROW/ROW/..., COLROW its top-left\n"
    "                   point (two letters a..s, column first), each ROW its points from left\n"
    "                   to right, X black, O white, . empty, * any. Example, a 3-3 invasion\n"
    "                   under a 4-4 stone: pa:..../..../.O../X...\n"
    "  --swap           also find the pattern with black and white exchanged\n"
    "  --next           print the continuations instead of the hits: for each hit the first\n"
    "                   later move inside the rectangle, in the pattern's orientation and\n"
    "                   colours, or end; one line KEY COUNT BLACK_WINS WHITE_WINS per key,\n"
    "                   the wins of the pattern's black and white\n";

constexpr const char* CommonUsage =
    "  --no-subfolders  search only the files directly in ROOT\n"
    "  --jobs N         read and match N files at a time (default: the number of cores)\n"
    "  --no-cache       read every file, and leave the opening cache alone\n"
    "  -o FILE.vel      write the hits to the results file FILE.vel instead of printing them\n"
    "\n"
    "What a search reads of each file is kept in an opening cache, so that a later search of\n"
    "any pattern reads only the files that changed: in $VELMORA_CACHE_DIR when set, else in\n"
    "$XDG_CACHE_HOME/velmora, else in ~/.cache/velmora.\n"
    "\n"
    "Exit status: 0 a hit, 1 no hit, 2 usage error or unreadable ROOT.\n";

struct Options {
  bool Position = false;  // velmora-cli position
  bool Swap = false;
  bool Next = false;
  bool Subfolders = true;
  bool UseCache = true;
  unsigned Jobs = 0;  // 0: the number of cores
  std::string Output;
  std::string Root;
  std::string PatternText;
  bool Help = false;

  const char* Command() const { return Position ? "position" : "search"; }
};

// what may quote the arguments: its control characters are shown escaped.
int UsageError(const Options& o, const std::string& what) {
  std::fprintf(stderr, "velmora-cli %s: %s\n%s\nTry 'velmora-cli %s --help' for more.\n",
               o.Command(), EscapedForMessage(what).c_str(),
               o.Position ? PositionUsageLine : SearchUsageLine, o.Command());
  return ExitTrouble;
}

void PrintHelp(const Options& o) {
  std::printf("%s\n\n%s%s", o.Position ? PositionUsageLine : SearchUsageLine,
              o.Position ? PositionUsage : SearchUsage, CommonUsage);
}

constexpr unsigned MaxJobs = 256;

bool ParseJobs(std::string_view text, unsigned& jobs) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value == 0) return false;
  jobs = value;
  return true;
}

// Returns an empty string or what is wrong with the arguments.
std::string ParseOptions(int argc, char** argv, Options& o) {
  std::vector<std::string_view> operands;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
      operands.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      o.Help = true;
    } else if (a == "--no-subfolders") {
      o.Subfolders = false;
    } else if (a == "--no-cache") {
      o.UseCache = false;
    } else if (o.Position && a == "--swap") {
      o.Swap = true;
    } else if (o.Position && a == "--next") {
      o.Next = true;
    } else if (a == "--jobs" || a == "-j" || a.starts_with("--jobs=")) {
      std::string_view value;
      if (a.starts_with("--jobs=")) {
        value = a.substr(7);
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        return "--jobs needs a number";
      }
      if (!ParseJobs(value, o.Jobs))
        return "--jobs needs a whole number of at least 1, not '" + std::string(value) + "'";
    } else if (a == "-o" || a == "--output") {
      if (i + 1 >= argc) return std::string(a) + " needs a file name";
      o.Output = argv[++i];
      if (!IsResultsFileName(o.Output))
        return "the results file '" + o.Output + "' must end in .vel or .VEL";
    } else {
      return "unknown option '" + std::string(a) + "'";
    }
  }
  if (o.Help) return {};
  if (operands.empty()) return "ROOT and PATTERN are missing";
  if (operands.size() == 1) return "PATTERN is missing";
  if (operands.size() > 2) return "too many arguments: '" + std::string(operands[2]) + "'";
  o.Root = operands[0];
  o.PatternText = operands[1];
  if (o.Root.empty()) return "ROOT is empty";
  return {};
}

// The progress line on a terminal: rewritten in place, wiped before any other output.
class Progress {
 public:
  Progress() : shown_(::isatty(STDERR_FILENO) == 1), start_(Clock::now()) {}
  // total: the files found so far; walked: whether that is all of them.
  void Update(std::size_t done, std::size_t total, bool walked, int hits) {
    if (!shown_) return;
    const auto now = Clock::now();
    if (now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::fprintf(stderr, "\r\033[K%zu of %zu%s files, %d hits, %.1f s", done, total,
                 walked ? "" : "+", hits, seconds);
    std::fflush(stderr);
    visible_ = true;
  }
  // Before a hit line: only when the hits go to the same screen.
  void WipeForOutput() {
    if (stdoutIsTerminal_) Wipe();
  }
  void Wipe() {
    if (!visible_) return;
    std::fputs("\r\033[K", stderr);
    visible_ = false;
  }

 private:
  using Clock = std::chrono::steady_clock;
  bool shown_;
  bool stdoutIsTerminal_ = ::isatty(STDOUT_FILENO) == 1;
  bool visible_ = false;
  Clock::time_point start_;
  Clock::time_point last_{};
};

class SearchCommand {
 public:
  // test: the sequence or the position matcher; patternText goes with every hit.
  SearchCommand(const Options& o, std::shared_ptr<const RecordTest> test, std::string patternText)
      : options_(o), test_(std::move(test)), patternText_(std::move(patternText)) {}
  int Run();

 private:
  void Emit(const Delivery& step);
  void EmitHit(const HitEntry& hit);
  // line names files: its control characters are shown escaped.
  void Warn(const std::string& line) {
    progress_.Wipe();
    std::fprintf(stderr, "velmora-cli %s: warning: %s\n", options_.Command(),
                 EscapedForMessage(line).c_str());
  }
  void WarnAboutCache(const FileError& error) {
    if (!error || cacheWarned_) return;
    cacheWarned_ = true;
    Warn("the opening cache cannot be used (" + error.Reason + "); the search goes on without it");
  }

  const Options& options_;
  std::shared_ptr<const RecordTest> test_;
  std::string patternText_;
  Progress progress_;
  HitList hits_;  // kept only for -o
  PositionContinuations continuations_;  // for position --next
  bool stdoutIsTerminal_ = ::isatty(STDOUT_FILENO) == 1;
  bool cacheWarned_ = false;
  int hitCount_ = 0;
  std::string line_;
};

void SearchCommand::Emit(const Delivery& step) {
  if (step.IsProblem) {
    Warn("skipped " + step.Problem.Path + ": " + step.Problem.Error.Reason);
    return;
  }
  const FileOutcome& outcome = step.Outcome;
  if (outcome.State == FileOutcome::Result::CannotOpen) {
    Warn("cannot open " + std::string(step.Folder) + std::string(step.Name) + ": " +
         outcome.Error.Reason);
  } else if (outcome.State == FileOutcome::Result::Hit) {
    ++hitCount_;
    HitEntry hit{std::string(step.Folder) + std::string(step.Name), outcome.SearchSymmetry,
                 outcome.FirstMove, outcome.LastMove, patternText_, {}};
    if (options_.Position) {
      hit.Kind = HitKind::Position;
      hit.Swapped = outcome.Swapped;
      if (options_.Next) continuations_.Add(outcome);
    }
    if (!options_.Output.empty()) {
      hits_.push_back(std::move(hit));
    } else if (!options_.Next) {
      EmitHit(hit);
    }
  }
}

void SearchCommand::EmitHit(const HitEntry& hit) {
  progress_.WipeForOutput();
  line_ = options_.Position ? PositionHitLine(hit) : LongHitEntry(hit);
  // On a terminal the line is read, not parsed: a name's escape sequences are shown escaped
  // there, as in the messages. Redirected, the line is the results file's own.
  if (stdoutIsTerminal_) line_ = EscapedForMessage(line_);
  line_ += '\n';
  std::fwrite(line_.data(), 1, line_.size(), stdout);
}

int SearchCommand::Run() {
  // The read buffers of large files come and go in many threads. Each time such a buffer goes
  // back, glibc raises its threshold for memory taken straight from the system, and the next
  // ones then stay in each thread's arena after use; a fixed threshold gives every one back, so
  // that the read budget bounds the memory of the run.
  ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(ReadBuffer::KeptBytes));
  const std::string root = AbsolutePath(options_.Root);
  PipelineOptions pipelineOptions;
  unsigned jobs = options_.Jobs != 0 ? options_.Jobs : std::thread::hardware_concurrency();
  pipelineOptions.Jobs = std::clamp(jobs, 1u, MaxJobs);
  if (options_.UseCache) {
    pipelineOptions.CacheFolder = UserCacheFolder();
    if (pipelineOptions.CacheFolder.empty())
      WarnAboutCache({0, "there is no home folder to keep it in"});
  }
  SearchPipeline pipeline(test_, pipelineOptions);
  if (FileError error = pipeline.StartWalk(root, options_.Subfolders)) {
    std::fprintf(stderr, "velmora-cli %s: cannot read the folder %s: %s\n", options_.Command(),
                 EscapedForMessage(root).c_str(), error.Reason.c_str());
    return ExitTrouble;
  }
  WarnAboutCache(pipeline.CacheProblem());
  // The hits come out in walk order as the workers read ahead, the same whatever their number.
  std::size_t files = 0;
  Delivery step;
  while (pipeline.Next(step)) {
    Emit(step);
    if (step.IsProblem) continue;
    ++files;
    progress_.Update(files, pipeline.FilesFound(), pipeline.WalkDone(), hitCount_);
  }
  pipeline.Stop();
  progress_.Wipe();
  WarnAboutCache(pipeline.CacheProblem());
  if (files == 0)
    std::fprintf(stderr, "velmora-cli %s: no record files found in %s\n", options_.Command(),
                 EscapedForMessage(root).c_str());

  if (options_.Next) {
    const std::string table = ContinuationTableText(continuations_.Rows());
    std::fwrite(table.data(), 1, table.size(), stdout);
  }
  if (!options_.Output.empty()) {
    const HitKind kind = options_.Position ? HitKind::Position : HitKind::Sequence;
    if (FileError error = WriteResultsFile(options_.Output, hits_, kind)) {
      std::fprintf(stderr, "velmora-cli %s: cannot write %s: %s\n", options_.Command(),
                   EscapedForMessage(options_.Output).c_str(), error.Reason.c_str());
      return ExitTrouble;
    }
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "velmora-cli %s: cannot write the output\n", options_.Command());
    return ExitTrouble;
  }
  return hitCount_ > 0 ? ExitHit : ExitNoHit;
}

// Both commands: the options, then the pattern, then the run.
int RunCommand(int argc, char** argv, Options& options) {
  const std::string error = ParseOptions(argc, argv, options);
  if (!error.empty()) return UsageError(options, error);
  if (options.Help) {
    PrintHelp(options);
    return ExitHit;
  }
  const auto patternError = [&](const std::string& what) {
    return UsageError(options, "PATTERN '" + options.PatternText + "': " + what);
  };
  if (options.Position) {
    PositionSearch search;
    if (std::string what = ParsePositionPattern(options.PatternText, search.Pattern); !what.empty())
      return patternError(what);
    search.Swap = options.Swap;
    PreparePositionSearch(search);
    SearchCommand command(options, PositionTest(search), PositionPatternText(search.Pattern));
    return command.Run();
  }
  SearchPattern pattern;
  if (std::string what = ParsePatternText(options.PatternText, pattern); !what.empty())
    return patternError(what);
  RotKensaku(pattern);
  SearchCommand command(options, SequenceTest(pattern), KensakuTe(pattern));
  return command.Run();
}

}  // namespace

int RunSearchCommand(int argc, char** argv) {
  Options options;
  return RunCommand(argc, argv, options);
}

int RunPositionCommand(int argc, char** argv) {
  Options options;
  options.Position = true;
  return RunCommand(argc, argv, options);
}

}  // namespace velmora::cli
