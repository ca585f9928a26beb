#include "cli/search_command.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/folder_reads.h"
#include "platform/folders.h"
#include "records/message_text.h"
#include "search/continuations.h"
#include "search/hits.h"
#include "search/pattern.h"
#include "search/pipeline.h"
#include "search/results_file.h"

namespace velmora::cli {
namespace {

constexpr int ExitHit = 0;
constexpr int ExitNoHit = 1;
constexpr int ExitTrouble = 2;

constexpr const char* SearchUsage =
    "usage: velmora-cli search [--no-subfolders] [--jobs N] [--no-cache] [-o FILE.vel] ROOT PATTERN\n"
    "\n"
    "Searches the record files under the folder ROOT (*.ig1, *.sgf, *.mgt, *.nkn, *.ugf, in\n"
    "either case; folders whose names begin with \".\" are left out) for PATTERN in any of the\n"
    "eight orientations of the board, and prints one line per hit: the file's absolute path,\n"
    "the orientation (0..7), the first and the last matched move, and the pattern.\n"
    "\n"
    "  PATTERN          the moves in the order of play, two letters a..s per stone (column,\n"
    "                   then row, \"a\" = line 1), TT per reply played elsewhere; at most 20\n"
    "                   entries, the first a stone. Example: pdqcTTqd\n"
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

constexpr const char* NextUsage =
    "usage: velmora-cli next [--no-subfolders] [--jobs N] [--no-cache] ROOT PATTERN\n"
    "\n"
    "Searches ROOT for PATTERN as 'velmora-cli search' does and prints what was played next in\n"
    "the games found, one line per continuation, most frequent first:\n"
    "\n"
    "  POINT COUNT BLACK_WINS WHITE_WINS     for example: dp 880 378 502\n"
    "\n"
    "  POINT       the record move after the last matched one, seen as the pattern was entered:\n"
    "              two letters a..s (column, then row), \"pass\", or \"end\" when the record\n"
    "              ends there. Replies that the pattern's own symmetry makes equivalent count\n"
    "              as one, under the one first in (column, row) order.\n"
    "  COUNT       the games that went on so\n"
    "  BLACK_WINS  of them, those won by the side that played the pattern's first move (Black\n"
    "  WHITE_WINS  on the search board), and those won by the other side, from the record's\n"
    "              result (RE); the rest have no known result.\n"
    "\n"
    "Equal counts come in the byte order of POINT. The options are those of search (without -o):\n"
    "  --no-subfolders  search only the files directly in ROOT\n"
    "  --jobs N         read and match N files at a time (default: the number of cores)\n"
    "  --no-cache       read every file, and leave the opening cache alone\n"
    "\n"
    "Exit status: 0 a hit, 1 no hit, 2 usage error or unreadable ROOT.\n";

// search prints the hits, next the continuation table of the same walk.
struct CommandKind {
  const char* Name;
  const char* Synopsis;
  const char* Usage;
  bool Continuations;
};
constexpr CommandKind Search{
    "search", "[--no-subfolders] [--jobs N] [--no-cache] [-o FILE.vel] ROOT PATTERN", SearchUsage,
    false};
constexpr CommandKind Next{"next", "[--no-subfolders] [--jobs N] [--no-cache] ROOT PATTERN",
                           NextUsage, true};

struct Options {
  bool Subfolders = true;
  bool UseCache = true;
  unsigned Jobs = 0;  // 0: the number of cores
  std::string Output;
  std::string Root;
  std::string PatternText;
  bool Help = false;
};

// what may quote the arguments: its control characters are shown escaped.
int UsageError(const CommandKind& kind, const std::string& what) {
  std::fprintf(stderr,
               "velmora-cli %s: %s\n"
               "usage: velmora-cli %s %s\n"
               "Try 'velmora-cli %s --help' for more.\n",
               kind.Name, EscapedForMessage(what).c_str(), kind.Name, kind.Synopsis, kind.Name);
  return ExitTrouble;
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
std::string ParseOptions(const CommandKind& kind, int argc, char** argv, Options& o) {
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
    } else if ((a == "-o" || a == "--output") && !kind.Continuations) {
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
  SearchCommand(const CommandKind& kind, const Options& o, SearchPattern& pattern)
      : kind_(kind), options_(o), pattern_(pattern) {}
  int Run();

 private:
  void Emit(const Delivery& step);
  void EmitHit(const Delivery& step);
  void PrintContinuations();
  // line names files: its control characters are shown escaped.
  void Warn(const std::string& line) {
    progress_.Wipe();
    std::fprintf(stderr, "velmora-cli %s: warning: %s\n", kind_.Name,
                 EscapedForMessage(line).c_str());
  }
  void WarnAboutCache(const FileError& error) {
    if (!error || cacheWarned_) return;
    cacheWarned_ = true;
    Warn("the opening cache cannot be used (" + error.Reason + "); the search goes on without it");
  }

  const CommandKind& kind_;
  const Options& options_;
  SearchPattern& pattern_;
  ContinuationTable continuations_;  // next's table
  std::string patternText_;
  Progress progress_;
  HitList hits_;  // kept only for -o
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
    if (kind_.Continuations) {
      AddContinuation(continuations_, outcome);
    } else {
      EmitHit(step);
    }
  }
}

void SearchCommand::EmitHit(const Delivery& step) {
  const FileOutcome& outcome = step.Outcome;
  const HitEntry hit{std::string(step.Folder) + std::string(step.Name), outcome.SearchSymmetry,
                     outcome.FirstMove, outcome.LastMove, patternText_, {}};
  if (!options_.Output.empty()) {
    hits_.push_back(hit);
    return;
  }
  progress_.WipeForOutput();
  line_ = LongHitEntry(hit);
  // On a terminal the line is read, not parsed: a name's escape sequences are shown escaped
  // there, as in the messages. Redirected, the line is the results file's own.
  if (stdoutIsTerminal_) line_ = EscapedForMessage(line_);
  line_ += '\n';
  std::fwrite(line_.data(), 1, line_.size(), stdout);
}

void SearchCommand::PrintContinuations() {
  for (const ContinuationCount& row : ContinuationRows(continuations_)) {
    std::fprintf(stdout, "%s %d %d %d\n", ContinuationText(row.Move).c_str(), row.Count,
                 row.BlackWins, row.WhiteWins);
  }
}

int SearchCommand::Run() {
  // The read buffers of large files come and go in many threads. Each time such a buffer goes
  // back, glibc raises its threshold for memory taken straight from the system, and the next
  // ones then stay in each thread's arena after use; a fixed threshold gives every one back, so
  // that the read budget bounds the memory of the run.
  ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(ReadBuffer::KeptBytes));
  const std::string root = AbsolutePath(options_.Root);
  RotKensaku(pattern_);
  patternText_ = KensakuTe(pattern_);
  StartContinuations(continuations_, pattern_);
  PipelineOptions pipelineOptions;
  unsigned jobs = options_.Jobs != 0 ? options_.Jobs : std::thread::hardware_concurrency();
  pipelineOptions.Jobs = std::clamp(jobs, 1u, MaxJobs);
  if (options_.UseCache) {
    pipelineOptions.CacheFolder = UserCacheFolder();
    if (pipelineOptions.CacheFolder.empty())
      WarnAboutCache({0, "there is no home folder to keep it in"});
  }
  SearchPipeline pipeline(pattern_, pipelineOptions);
  if (FileError error = pipeline.StartWalk(root, options_.Subfolders)) {
    std::fprintf(stderr, "velmora-cli %s: cannot read the folder %s: %s\n", kind_.Name,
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
    std::fprintf(stderr, "velmora-cli %s: no record files found in %s\n", kind_.Name,
                 EscapedForMessage(root).c_str());
  if (kind_.Continuations) PrintContinuations();

  if (!options_.Output.empty()) {
    if (FileError error = WriteResultsFile(options_.Output, hits_)) {
      std::fprintf(stderr, "velmora-cli %s: cannot write %s: %s\n", kind_.Name,
                   EscapedForMessage(options_.Output).c_str(), error.Reason.c_str());
      return ExitTrouble;
    }
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "velmora-cli %s: cannot write the output\n", kind_.Name);
    return ExitTrouble;
  }
  return hitCount_ > 0 ? ExitHit : ExitNoHit;
}

int RunCommand(const CommandKind& kind, int argc, char** argv) {
  Options options;
  const std::string error = ParseOptions(kind, argc, argv, options);
  if (!error.empty()) return UsageError(kind, error);
  if (options.Help) {
    std::fputs(kind.Usage, stdout);
    return ExitHit;
  }
  SearchPattern pattern;
  const std::string patternError = ParsePatternText(options.PatternText, pattern);
  if (!patternError.empty())
    return UsageError(kind, "PATTERN '" + options.PatternText + "': " + patternError);
  SearchCommand command(kind, options, pattern);
  return command.Run();
}

}  // namespace

int RunSearchCommand(int argc, char** argv) { return RunCommand(Search, argc, argv); }

int RunNextCommand(int argc, char** argv) { return RunCommand(Next, argc, argv); }

}  // namespace velmora::cli
