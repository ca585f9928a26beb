#include "cli/search_command.h"

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "records/message_text.h"
#include "platform/folders.h"
#include "search/hits.h"
#include "search/pattern.h"
#include "search/results_file.h"
#include "search/run.h"
#include "search/walk.h"

namespace velmora::cli {
namespace {

constexpr int ExitHit = 0;
constexpr int ExitNoHit = 1;
constexpr int ExitTrouble = 2;

constexpr const char* Usage =
    "usage: velmora-cli search [--no-subfolders] [--jobs N] [-o FILE.vel] ROOT PATTERN\n"
    "\n"
    "Searches the record files under the folder ROOT (*.ig1, *.sgf, *.mgt, *.nkn, *.ugf, in\n"
    "either case) for PATTERN in any of the eight orientations of the board, and prints one\n"
    "line per hit: the file's absolute path, the orientation (0..7), the first and the last\n"
    "matched move, and the pattern.\n"
    "\n"
    "  PATTERN          the moves in the order of play, two letters a..s per stone (column,\n"
    "                   then row, \"a\" = line 1), TT per reply played elsewhere; at most 20\n"
    "                   entries, the first a stone. Example: pdqcTTqd\n"
    "  --no-subfolders  search only the files directly in ROOT\n"
    "  --jobs N         read and match N files at a time (default: the number of cores)\n"
    "  -o FILE.vel      write the hits to the results file FILE.vel instead of printing them\n"
    "\n"
    "Exit status: 0 a hit, 1 no hit, 2 usage error or unreadable ROOT.\n";

struct Options {
  bool Subfolders = true;
  unsigned Jobs = 0;  // 0: the number of cores
  std::string Output;
  std::string Root;
  std::string PatternText;
  bool Help = false;
};

// what may quote the arguments: its control characters are shown escaped.
int UsageError(const std::string& what) {
  std::fprintf(stderr,
               "velmora-cli search: %s\n"
               "usage: velmora-cli search [--no-subfolders] [--jobs N] [-o FILE.vel] ROOT PATTERN\n"
               "Try 'velmora-cli search --help' for more.\n",
               EscapedForMessage(what).c_str());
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

// One file's result, written by one worker and read by the printing thread.
struct Slot {
  std::atomic<std::uint8_t> State{0};  // 0 pending, then 1 + FileOutcome::Result
  Int16 SearchSymmetry = 0;
  Int16 FirstMove = 0;
  Int16 LastMove = 0;
};

// The progress line on a terminal: rewritten in place, wiped before any other output.
class Progress {
 public:
  explicit Progress(std::size_t total)
      : total_(total), shown_(::isatty(STDERR_FILENO) == 1), start_(Clock::now()) {}
  void Update(std::size_t done, int hits, bool force = false) {
    if (!shown_) return;
    const auto now = Clock::now();
    if (!force && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::fprintf(stderr, "\r\033[K%zu of %zu files, %d hits, %.1f s", done, total_, hits,
                 seconds);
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
  std::size_t total_;
  bool shown_;
  bool stdoutIsTerminal_ = ::isatty(STDOUT_FILENO) == 1;
  bool visible_ = false;
  Clock::time_point start_;
  Clock::time_point last_{};
};

class SearchCommand {
 public:
  SearchCommand(const Options& o, SearchPattern& pattern) : options_(o), pattern_(pattern) {}
  int Run();

 private:
  // What one worker reuses from file to file.
  struct Worker {
    Record Tested;
    std::string Buffer;
    std::string Path;
  };
  void TestOne(std::size_t i, Worker& worker);
  void TestFiles(unsigned jobs);
  void Emit(std::size_t i, const Slot& slot);
  // line names files: its control characters are shown escaped.
  void Warn(const std::string& line) {
    progress_->Wipe();
    std::fprintf(stderr, "velmora-cli search: warning: %s\n", EscapedForMessage(line).c_str());
  }

  const Options& options_;
  SearchPattern& pattern_;
  WalkResult walk_;
  std::string patternText_;
  Progress* progress_ = nullptr;
  std::vector<Slot> slots_;
  // The workers' read buffers together: a run takes no more than this, or one largest file,
  // whatever the number of workers.
  ReadBudget readBudget_{SearchReadBudgetBytes};
  std::mutex errorsMutex_;
  std::map<std::size_t, FileError> errors_;  // files that could not be opened
  HitList hits_;                             // kept only for -o
  bool stdoutIsTerminal_ = ::isatty(STDOUT_FILENO) == 1;
  int hitCount_ = 0;
  std::string line_;
};

void SearchCommand::Emit(std::size_t i, const Slot& slot) {
  const auto state = static_cast<FileOutcome::Result>(slot.State.load(std::memory_order_acquire) - 1);
  if (state == FileOutcome::Result::CannotOpen) {
    FileError error;
    {
      std::lock_guard lock(errorsMutex_);
      error = errors_[i];
      errors_.erase(i);
    }
    Warn("cannot open " + std::string(walk_.Files[i]) + ": " + error.Reason);
  } else if (state == FileOutcome::Result::Hit) {
    ++hitCount_;
    const HitEntry hit{std::string(walk_.Files[i]), slot.SearchSymmetry, slot.FirstMove,
                       slot.LastMove, patternText_, {}};
    if (!options_.Output.empty()) {
      hits_.push_back(hit);
    } else {
      progress_->WipeForOutput();
      line_ = LongHitEntry(hit);
      // On a terminal the line is read, not parsed: a name's escape sequences are shown
      // escaped there, as in the messages. Redirected, the line is the results file's own.
      if (stdoutIsTerminal_) line_ = EscapedForMessage(line_);
      line_ += '\n';
      std::fwrite(line_.data(), 1, line_.size(), stdout);
    }
  }
}

void SearchCommand::TestOne(std::size_t i, Worker& worker) {
  worker.Path.assign(walk_.Files[i]);
  const FileOutcome outcome =
      TestRecordFile(worker.Path, pattern_, worker.Tested, worker.Buffer, &readBudget_);
  Slot& slot = slots_[i];
  slot.SearchSymmetry = outcome.SearchSymmetry;
  slot.FirstMove = outcome.FirstMove;
  slot.LastMove = outcome.LastMove;
  if (outcome.State == FileOutcome::Result::CannotOpen) {
    std::lock_guard lock(errorsMutex_);
    errors_[i] = outcome.Error;
  }
  slot.State.store(static_cast<std::uint8_t>(static_cast<int>(outcome.State) + 1),
                   std::memory_order_release);
}

void SearchCommand::TestFiles(unsigned jobs) {
  const std::size_t count = walk_.Files.size();
  slots_ = std::vector<Slot>(count);
  if (jobs == 1) {
    Worker worker;
    for (std::size_t i = 0; i < count; ++i) {
      TestOne(i, worker);
      Emit(i, slots_[i]);
      progress_->Update(i + 1, hitCount_);
    }
    return;
  }
  // Each worker takes the next untested file; this thread prints in walk order as the results
  // come in, so the output is the same whatever the number of workers.
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  const auto work = [this, &next, count] {
    Worker worker;
    for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;)
      TestOne(i, worker);
  };
  for (unsigned w = 0; w < jobs; ++w) {
    try {
      workers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // the system gives no more threads: go on with those there are
    }
  }
  if (workers.empty()) {
    work();  // not even one: this thread tests every file, then prints them
  }
  for (std::size_t i = 0; i < count;) {
    if (slots_[i].State.load(std::memory_order_acquire) != 0) {
      Emit(i, slots_[i]);
      ++i;
      progress_->Update(i, hitCount_);
    } else {
      std::fflush(stdout);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  for (std::thread& t : workers) t.join();
}

int SearchCommand::Run() {
  // The read buffers of large files come and go in many threads. Each time such a buffer goes
  // back, glibc raises its threshold for memory taken straight from the system, and the next
  // ones then stay in each thread's arena after use; a fixed threshold gives every one back, so
  // that the read budget bounds the memory of the run.
  ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(KeptReadBufferBytes));
  const std::string root = AbsolutePath(options_.Root);
  if (FileError error = FindFile(root, options_.Subfolders, walk_)) {
    std::fprintf(stderr, "velmora-cli search: cannot read the folder %s: %s\n",
                 EscapedForMessage(root).c_str(), error.Reason.c_str());
    return ExitTrouble;
  }
  Progress progress(walk_.Files.size());
  progress_ = &progress;
  for (const WalkProblem& p : walk_.Problems)
    Warn("skipped " + p.Path + ": " + p.Error.Reason);
  if (walk_.Files.empty())
    std::fprintf(stderr, "velmora-cli search: no record files found in %s\n",
                 EscapedForMessage(root).c_str());

  RotKensaku(pattern_);
  patternText_ = KensakuTe(pattern_);
  unsigned jobs = options_.Jobs != 0 ? options_.Jobs : std::thread::hardware_concurrency();
  if (jobs == 0) jobs = 1;
  // More readers than files, or than the disk can feed, only cost threads.
  jobs = std::min(jobs, MaxJobs);
  if (jobs > walk_.Files.size()) jobs = static_cast<unsigned>(std::max<std::size_t>(1, walk_.Files.size()));
  TestFiles(jobs);
  progress.Wipe();

  if (!options_.Output.empty()) {
    if (FileError error = WriteResultsFile(options_.Output, hits_)) {
      std::fprintf(stderr, "velmora-cli search: cannot write %s: %s\n",
                   EscapedForMessage(options_.Output).c_str(), error.Reason.c_str());
      return ExitTrouble;
    }
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "velmora-cli search: cannot write the output\n");
    return ExitTrouble;
  }
  return hitCount_ > 0 ? ExitHit : ExitNoHit;
}

}  // namespace

int RunSearchCommand(int argc, char** argv) {
  Options options;
  const std::string error = ParseOptions(argc, argv, options);
  if (!error.empty()) return UsageError(error);
  if (options.Help) {
    std::fputs(Usage, stdout);
    return ExitHit;
  }
  SearchPattern pattern;
  const std::string patternError = ParsePatternText(options.PatternText, pattern);
  if (!patternError.empty()) return UsageError("PATTERN '" + options.PatternText + "': " + patternError);
  SearchCommand command(options, pattern);
  return command.Run();
}

}  // namespace velmora::cli
