// analyze [--engine CMD] [--visits N | --seconds S] [--jobs N] [--no-subfolders] [--force]
//         -o OUT INPUT
// INPUT is a record or a folder; each record (every game of a collection) goes, with the
// engine's judgement on the nodes of its main line, to OUT under the same relative path (an IG1
// or UGF record as SGF beside its name: game.ig1 becomes game.ig1.sgf). An output that exists
// is left alone unless --force. Each record gets a progress line on stderr, the run a summary;
// the exit status is 1 when a record or the engine failed.
#include "cli/analyze_command.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/text.h"
#include "cli/commands.h"
#include "core/notation.h"
#include "gtp/command_line.h"
#include "gtp/line_analysis.h"
#include "gtp/position.h"
#include "records/analysis_values.h"
#include "records/edited_record.h"
#include "records/message_text.h"
#include "records/reader.h"
#include "search/walk.h"
#include "settings/engine_choices.h"

namespace velmora::cli {
namespace {

namespace fs = std::filesystem;

// Takes a list of records through a pool of worker threads that share one job counter, and leaves
// an annotated copy of each under the output folder. RunAnalyzeCommand checks the arguments,
// builds the jobs and starts the workers; each worker owns one engine and draws jobs until none
// are left. A job runs AnnotateRecord, which calls AnnotateGame once per game and renames the
// finished copy into place. Problems travel upwards as text, an empty string meaning success, and
// become a RecordOutcome. The progress lines and the totals are shared by the workers and change
// only under one mutex.
constexpr int MaxJobs = 64;

// The choices of one run, filled by ParseOptions. Engine stays unset when the option is absent,
// which lets EngineCommand fall back to its other sources. Input and Output keep the text as
// typed; the paths made from them are resolved later.
struct AnalyzeOptions {
  std::optional<std::string> Engine;
  gtp::AnalysisBudget Budget;
  int Jobs = 1;
  bool Subfolders = true;
  bool Force = false;
  std::string Output;
  std::string Input;
};

constexpr const char* AnalyzeUsage =
    "usage: velmora-cli analyze [--engine CMD] [--visits N | --seconds S] [--jobs N]\n"
    "                           [--no-subfolders] [--force] -o OUT INPUT\n";

// Prints the problem as it stands, so a caller that quotes an argument escapes it first, as
// ParseOptions does for an unknown option.
int UsageError(const std::string& problem) {
  std::fprintf(stderr, "velmora-cli analyze: %s\n%s", problem.c_str(), AnalyzeUsage);
  return ExitUsage;
}

// Reads the arguments from left to right and stops at the first problem; out may then be partly
// filled and is not to be used. A repeated option overwrites the earlier value, and the checks
// across options wait until the whole line is read.
bool ParseOptions(int argc, char** argv, AnalyzeOptions& out, std::string& problem) {
  std::vector<std::string> operands;
  bool ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // After "--" these names are plain operands, so they no longer call for a value. The test here
    // is what lets the branches below read argv[++i] without a bounds check of their own.
    const bool valued = !ended && (a == "--engine" || a == "--visits" || a == "--seconds" ||
                                   a == "--jobs" || a == "-o");
    if (valued && i + 1 >= argc) {
      problem = std::string(a) + " takes a value";
      return false;
    }
    std::int32_t n = 0;
    if (ended || a.empty() || a[0] != '-') {
      operands.emplace_back(a);
    } else if (a == "--") {
      ended = true;
    } else if (a == "--engine") {
      out.Engine = argv[++i];
    } else if (a == "--visits") {
      if (!ParseInt32(argv[++i], n) || n < 1) {
        problem = "--visits takes a number of visits, 1 or more";
        return false;
      }
      out.Budget.Visits = n;
    } else if (a == "--seconds") {
      char* end = nullptr;
      const double s = std::strtod(argv[++i], &end);
      // The text must be a number to its last character: "5s" stops at the s and is refused.
      // Writing !(s > 0) instead of s <= 0 turns away NaN too, since every comparison with NaN is
      // false.
      if (end == argv[i] || *end != '\0' || !(s > 0) || s > 3600) {
        problem = "--seconds takes seconds per position, more than 0 and at most 3600";
        return false;
      }
      // Rounded to the nearest millisecond: 0.25 gives 250, while 0.0004 gives 0 and is raised to
      // 1 below. A time of 0 would look like an option not given to the check that --visits and
      // --seconds exclude each other.
      out.Budget.Time = std::chrono::milliseconds(static_cast<long>(s * 1000 + 0.5));
      if (out.Budget.Time.count() == 0) out.Budget.Time = std::chrono::milliseconds(1);
    } else if (a == "--jobs") {
      if (!ParseInt32(argv[++i], n) || n < 1 || n > MaxJobs) {
        problem = "--jobs takes a number of engines from 1 to " + std::to_string(MaxJobs);
        return false;
      }
      out.Jobs = n;
    } else if (a == "-o") {
      out.Output = argv[++i];
    } else if (a == "--no-subfolders") {
      out.Subfolders = false;
    } else if (a == "--force") {
      out.Force = true;
    } else {
      problem = "unknown option '" + EscapedForMessage(a) + "'";
      return false;
    }
  }
  if (out.Budget.Visits > 0 && out.Budget.Time.count() > 0) {
    problem = "--visits and --seconds exclude each other";
    return false;
  }
  if (out.Output.empty()) {
    problem = "-o OUT is required";
    return false;
  }
  if (operands.size() != 1) {
    problem = operands.empty() ? "no INPUT given" : "one INPUT only";
    return false;
  }
  out.Input = operands.front();
  return true;
}

// The engine: --engine, else VELMORA_GTP_ENGINE, else the analysing engine of Velmora.conf in
// the current folder (where the program keeps its settings), else GNU Go.
std::string EngineCommand(const AnalyzeOptions& options) {
  std::optional<std::string_view> given;
  // The view borrows the text held in options, which outlives this call. An --engine with an empty
  // value still counts as given here, unlike an absent one.
  if (options.Engine) given = *options.Engine;
  const MoreSettings settings = LoadMoreSettings(MoreSettingsFilePath("."));
  const EngineChoices choices = LoadEngineChoices(settings);
  return gtp::ChooseEngineCommand(given, std::getenv(gtp::EngineCommandVariable),
                                  CommandOf(choices, choices.Analysis));
}

// One record to annotate: where it is read and where its copy goes.
struct Job {
  std::string Source;
  std::string Target;
  std::string Shown;  // the relative path, for the progress lines
};

struct RecordOutcome {
  // Failed is the starting value, so an early return in AnnotateRecord needs to set only the
  // message.
  enum class Kind { Written, Skipped, Failed } What = Kind::Failed;
  std::string Message;  // the reason of a failure or a skip; the figures of a record written
  // Set only together with a failure. It adds the closing line about the engine on stderr, while
  // the exit status follows from the number of failed records.
  bool EngineFault = false;
  int Positions = 0;
};

// The engine of one worker: started when first needed, started again after a fault.
class WorkerEngine {
 public:
  explicit WorkerEngine(std::string command) : command_(std::move(command)) {}
  // Returns a client that stays owned by this object and may be replaced by a later call, so
  // callers fetch it anew for each game. On failure the result is null and error holds the cause;
  // the next call tries a fresh start unless the client reports that it is running.
  gtp::GtpClient* Get(gtp::EngineError& error) {
    if (client_ && client_->Running()) return client_.get();
    client_ = std::make_unique<gtp::GtpClient>();
    error = client_->Start(command_);
    if (error) return nullptr;
    return client_.get();
  }

 private:
  std::string command_;
  std::unique_ptr<gtp::GtpClient> client_;
};

// Turns a load result into the reason for refusing it, or an empty string when the whole record
// was read. A record read only in part is refused too, because its annotated copy would be made
// from incomplete content.
std::string ReadProblem(const LoadResult& result, const Record& record) {
  if (result.State == LoadResult::Status::CannotOpen) return result.Error.Reason;
  if (result.State == LoadResult::Status::Failed) {
    switch (WhyUnusable(result, record)) {
      case Unusable::TooManyMoves:
        return "more moves than a record holds";
      case Unusable::BoardSize:
        return "a board size outside 2..19";
      case Unusable::TooManySetupStones:
        return "more stones set up than a record holds";
      case Unusable::NoSuchGame:
        return "no such game in the file";
      default:
        return "not a readable record (malformed content)";
    }
  }
  if (result.ReadInPart())
    return result.UnreadableMove != 0
               ? "move " + std::to_string(result.UnreadableMove) + " cannot be read"
               : "the record ends early (no closing \")\")";
  return {};
}

// Annotates game `game` of source into target; the game count read goes to games.
std::string AnnotateGame(const std::string& source, const std::string& target, int game,
                         WorkerEngine& engine, const gtp::AnalysisOptions& analysis, int& games,
                         int& positions, bool& engineFault) {
  auto record = std::make_unique<Record>();
  RecordViews views;
  ReaderContext context;
  context.Views = &views;
  context.Game = game;
  const LoadResult result = ReadRecordFile(source, *record, ReadMode::Board, context);
  if (std::string problem = ReadProblem(result, *record); !problem.empty()) return problem;
  // Assigned only after a good read, so a file that cannot be read leaves the caller's count as it
  // was. The caller's loop runs up to this number: a file of three games raises it from 1 to 3
  // during the first pass.
  games = result.GameCount;
  DecodeMoves(*record);

  std::optional<GameTree> read;
  // The tree the reader left in the views is preferred; without one, or when the game cannot be
  // taken from it, a tree is built from the decoded record.
  if (views.Tree) read = ReadGameTree(views.Tree->Tree, game);
  GameTree tree = read ? std::move(*read) : TreeOfRecord(*record, views);
  const std::vector<NodeId> line = LineThrough(tree, RootNode);
  auto lineRecord = std::make_unique<Record>();
  // Runs parallel to line: entry i is the number of moves played once line[i] is reached. The
  // judgements find their way back to the nodes through it.
  std::vector<int> movesAtNode;
  if (!RecordOfLine(tree, line, *lineRecord, movesAtNode))
    return "the main line holds more than a record can";
  const std::string komi(NodeValue(tree, RootNode, "KM").value_or(""));

  // One position for each move count that a node of the line shows.
  std::vector<int> counts;
  // Nodes that add no move repeat the count before them, and one question to the engine serves
  // them all. Counts at the nodes of 0, 1, 1, 2 give the positions 0, 1, 2.
  for (int k : movesAtNode)
    if (counts.empty() || counts.back() != k) counts.push_back(k);
  std::vector<gtp::EnginePosition> asked;
  // Every position is built and checked before the engine is fetched, so a game with one that
  // cannot be sent fails without starting an engine and without being counted as an engine fault.
  for (int k : counts) {
    asked.push_back(gtp::PositionFromRecord(*lineRecord, komi, k));
    if (std::string problem = gtp::PositionProblem(asked.back()); !problem.empty())
      return "the position after move " + std::to_string(k) +
             " cannot be sent to an engine: " + problem;
  }
  gtp::EngineError error;
  gtp::GtpClient* client = engine.Get(error);
  if (client == nullptr) {
    engineFault = true;
    return "the engine cannot start: " + error.Detail;
  }
  std::map<int, gtp::PositionJudgement> judged;
  const gtp::LineAnswer answer = gtp::AnalyzeLine(
      *client, asked, analysis, [&](std::size_t i, const gtp::PositionJudgement& j) {
        // Index i refers to asked, which was filled in step with counts, so counts[i] is the move
        // count of the position judged. A further judgement of the same position replaces the
        // earlier one.
        judged[counts[i]] = j;
        return true;
      });
  if (answer.Error) {
    // An engine that has stopped or lacks a needed ability is marked as an engine fault; other
    // errors count only against this record. In both cases the worker goes on to its next job.
    engineFault = !client->Running() || answer.Error.Kind == gtp::ErrorKind::Unsupported;
    return "the engine failed after " + std::to_string(answer.Done) + " of " +
           std::to_string(asked.size()) + " positions: " + answer.Error.Detail;
  }
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Nodes with the same move count receive the same judgement: with counts 0, 1, 1, 2 the second
    // and third node both take the one stored under 1.
    const gtp::PositionJudgement& j = judged[movesAtNode[i]];
    NodeJudgement value;
    // The engine's share from 0 to 1 becomes a percentage, 0.55 giving 55. A missing win rate
    // stays unset rather than becoming 0, which would read as a lost position.
    if (j.BlackWinRate) value.BlackWinPercent = *j.BlackWinRate * 100;
    value.BlackScoreLead = j.BlackScoreLead;
    SetJudgement(tree, line[i], value, line[i]);
  }
  // Counted before the save, so the totals include positions judged for a record whose writing
  // then fails.
  positions += static_cast<int>(asked.size());
  const SaveResult saved = SaveGameTree(target, tree, game, *record, views);
  if (!saved.Written)
    return "cannot write " + EscapedForMessage(target) + ": " +
           (saved.Error ? saved.Error.Reason : std::string("refused by the writer"));
  return {};
}

RecordOutcome AnnotateRecord(const Job& job, bool force, WorkerEngine& engine,
                             const gtp::AnalysisOptions& analysis) {
  RecordOutcome out;
  std::error_code ec;
  // Tested before the source is read, so a second run over the same folder passes finished records
  // quickly and takes up only the ones without an output.
  if (!force && fs::exists(job.Target, ec)) {
    out.What = RecordOutcome::Kind::Skipped;
    out.Message = "the output exists (--force writes it again)";
    return out;
  }
  fs::create_directories(fs::path(job.Target).parent_path(), ec);
  if (ec) {
    out.Message = "cannot make the output's folder: " + ec.message();
    return out;
  }
  // Every game is written into a file of its own name first; the output appears only whole.
  const std::string unfinished = job.Target + ".writing";
  int games = 1;
  for (int game = 1; game <= games; ++game) {
    // Game 1 comes from the source and later games from the unfinished file, so each pass builds
    // on the judgements written by the one before. Reading the source again for game 2 would lose
    // those of game 1.
    const std::string source = game == 1 ? job.Source : unfinished;
    std::string problem = AnnotateGame(source, unfinished, game, engine, analysis, games,
                                       out.Positions, out.EngineFault);
    if (!problem.empty()) {
      fs::remove(unfinished, ec);
      // The number is given only when the file is known to hold several games; a failure before
      // the count is read names none.
      out.Message = games > 1 ? "game " + std::to_string(game) + ": " + problem : problem;
      return out;
    }
  }
  // The unfinished file lies in the target's own folder, so this is a rename within one folder.
  // With --force an earlier output stays in place until this step replaces it.
  fs::rename(unfinished, job.Target, ec);
  if (ec) {
    fs::remove(unfinished, ec);
    out.Message = "cannot write the output: " + ec.message();
    return out;
  }
  out.What = RecordOutcome::Kind::Written;
  out.Message = std::to_string(games) + (games == 1 ? " game, " : " games, ") +
                std::to_string(out.Positions) + " positions";
  return out;
}

// Compares whole path components, not characters: /g/in/out is inside /g/in, but /g/input is not.
// A path also counts as inside itself.
bool Inside(const fs::path& inner, const fs::path& outer) {
  auto o = outer.begin();
  auto i = inner.begin();
  for (; o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

}  // namespace

int RunAnalyzeCommand(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(AnalyzeUsage, stdout);
    return OutputStatus();
  }
  AnalyzeOptions options;
  std::string problem;
  if (!ParseOptions(argc, argv, options, problem)) return UsageError(problem);

  std::error_code ec;
  // Both paths are resolved before they are compared, so "..", "." and symbolic links cannot hide
  // that they overlap. The weak form accepts an output folder that does not exist yet.
  const fs::path input = fs::weakly_canonical(options.Input, ec);
  const fs::path output = fs::weakly_canonical(options.Output, ec);
  const bool folder = fs::is_directory(input, ec);
  if (!folder && !fs::is_regular_file(input, ec)) {
    std::fprintf(stderr, "velmora-cli analyze: %s: no such record or folder\n",
                 EscapedForMessage(options.Input).c_str());
    return ExitUsage;
  }
  if (output == input || (folder && Inside(output, input))) {
    std::fprintf(stderr, "velmora-cli analyze: OUT must lie outside INPUT\n");
    return ExitUsage;
  }

  std::vector<Job> jobs;
  const auto add = [&](const fs::path& source, const fs::path& relative) {
    fs::path target = output / relative;
    const RecordForm form = FormFromExtension(source.string());
    // The suffix is added rather than exchanged, which keeps game.ig1 and game.ugf of one folder
    // from sharing a target.
    if (form != RecordForm::SGF) target += ".sgf";
    jobs.push_back({source.string(), target.string(), relative.string()});
  };
  if (folder) {
    WalkResult walk;
    // A root that cannot be read ends the run; the problems collected during the walk are only
    // reported, and the files found are still processed.
    if (FileError e = FindFile(input.string() + "/", options.Subfolders, walk)) {
      std::fprintf(stderr, "velmora-cli analyze: %s: %s\n",
                   EscapedForMessage(options.Input).c_str(), e.Reason.c_str());
      return ExitUsage;
    }
    for (const WalkProblem& p : walk.Problems)
      std::fprintf(stderr, "velmora-cli analyze: %s: %s\n", EscapedForMessage(p.Path).c_str(),
                   p.Error.Reason.c_str());
    for (std::size_t i = 0; i < walk.Files.size(); ++i) {
      const fs::path source(walk.Files[i]);
      add(source, source.lexically_relative(input));
    }
  } else {
    add(input, input.filename());
  }

  // Chosen once, before the threads start, so all workers run the same command.
  const std::string command = EngineCommand(options);
  gtp::AnalysisOptions analysis;
  analysis.Budget = options.Budget;
  analysis.IntervalCentiseconds = 10;
  const auto started = std::chrono::steady_clock::now();
  std::atomic<std::size_t> next{0};
  std::mutex say;
  int written = 0, skipped = 0, failed = 0, positions = 0;
  bool engineFailed = false;
  const auto work = [&] {
    WorkerEngine engine(command);
    // fetch_add hands each index to exactly one worker. A slow record therefore holds up only its
    // own worker while the others go on through the list.
    for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      const auto t0 = std::chrono::steady_clock::now();
      const RecordOutcome o = AnnotateRecord(jobs[i], options.Force, engine, analysis);
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      // Taken after the record is done, so the analyses run side by side and only the report and
      // the totals wait for each other. The number printed is the job's place in the list, and
      // with several workers the lines can come out of order.
      const std::lock_guard lock(say);
      const char* what = o.What == RecordOutcome::Kind::Written   ? "analysed"
                         : o.What == RecordOutcome::Kind::Skipped ? "skipped"
                                                                  : "FAILED";
      std::fprintf(stderr, "[%zu/%zu] %s %s: %s (%.1f s)\n", i + 1, jobs.size(), what,
                   EscapedForMessage(jobs[i].Shown).c_str(), o.Message.c_str(), seconds);
      positions += o.Positions;
      if (o.What == RecordOutcome::Kind::Written) ++written;
      if (o.What == RecordOutcome::Kind::Skipped) ++skipped;
      if (o.What == RecordOutcome::Kind::Failed) ++failed;
      engineFailed = engineFailed || o.EngineFault;
    }
  };
  // No more workers than records and at least one: 8 asked for with 3 records gives 3. An empty
  // folder gives one worker, which finds no job and starts no engine.
  const int workers =
      std::min<int>(options.Jobs, static_cast<int>(std::max<std::size_t>(jobs.size(), 1)));
  std::vector<std::thread> threads;
  // Counts from 1 because the calling thread is a worker too; --jobs 1 creates no thread.
  for (int w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  // The totals are read without the lock from here on, which is sound only once every worker has
  // ended.
  for (std::thread& t : threads) t.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::fprintf(stderr,
               "velmora-cli analyze: %d analysed, %d skipped, %d failed of %zu records; %d "
               "positions in %.1f s (engine: %s)\n",
               written, skipped, failed, jobs.size(), positions, seconds,
               EscapedForMessage(command).c_str());
  if (engineFailed) std::fprintf(stderr, "velmora-cli analyze: the engine failed\n");
  return failed > 0 ? ExitFailed : ExitOk;
}

}  // namespace velmora::cli
