/*
 * Runs the four commands search, next, position and games, which look through a folder of game
 * records and print hits, continuation tables or a game list. A CommandKind tells them apart;
 * ParseOptions turns the arguments into Options, and RunCommand parses the pattern into a
 * RecordTest and hands both to a SearchCommand. Its Run starts a SearchPipeline that applies the
 * test in worker threads, and takes the deliveries back one at a time in walk order. Emit prints,
 * counts or stores each hit. Tables, the results file and the exports come after the last
 * delivery, since they need the complete set of hits.
 */
#include "cli/search_command.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/filter_options.h"
#include "platform/folder_reads.h"
#include "platform/folders.h"
#include "records/message_text.h"
#include "search/continuations.h"
#include "search/hit_export.h"
#include "search/hits.h"
#include "search/pattern.h"
#include "search/pipeline.h"
#include "search/position_continuations.h"
#include "search/position_matcher.h"
#include "search/results_file.h"
#include "search/year_profile.h"

namespace velmora::cli {
namespace {

// The exit statuses follow grep: 0 for a hit, 1 for none, 2 for trouble. ExitHit is also what
// --help returns.
constexpr int ExitHit = 0;
constexpr int ExitNoHit = 1;
constexpr int ExitTrouble = 2;

// The %FILTERS% mark is replaced by FilterUsage when RunCommand prints the text, so that the
// commands share one description of the filters. Only the first mark in a text is replaced, so
// each usage text may hold just one.
constexpr const char* SearchUsage =
    "usage: velmora-cli search [--from-start] [--no-subfolders] [--jobs N] [--no-cache]\n"
    "                          [FILTERS] [-o FILE.vel] [--sgf FILE.sgf] [--report FILE.tsv]\n"
    "                          ROOT PATTERN\n"
    "\n"
    "Searches the record files under the folder ROOT (*.ig1, *.sgf, *.mgt, *.nkn, *.ugf, in\n"
    "either case; folders whose names begin with \".\" are left out) for PATTERN in any of the\n"
    "eight orientations of the board, every game of a collection on its own, and prints one line\n"
    "per hit: the file's absolute path, the orientation (0..7; for a hit in a later game of a\n"
    "collection followed by # and the game's number, as 3#2), the first and the last matched\n"
    "move, and the pattern. Of the orientations that match, the one whose match starts at the\n"
    "earliest move counts. The pattern's moves may lie anywhere in the first hundred moves of\n"
    "a game, each later one 1, 3 or 5 moves after the one before; with --from-start they must be\n"
    "the game's first moves, the pattern's move k the game's move k.\n"
    "\n"
    "  PATTERN          the moves in the order of play, two letters a..s per stone (column,\n"
    "                   then row, \"a\" = line 1), TT per reply played elsewhere; at most 20\n"
    "                   entries, the first a stone. Example: pdqcTTqd\n"
    "  --from-start     only games that begin with the pattern (of the orientations that\n"
    "                   match, the lowest counts)\n"
    "  --no-subfolders  search only the files directly in ROOT\n"
    "  --jobs N         read and match N files at a time (default: the number of cores)\n"
    "  --no-cache       read every file, and leave the opening cache alone\n"
    "  -o FILE.vel      write the hits to the results file FILE.vel instead of printing them\n"
    "  --sgf FILE.sgf   also write the games of the hits to FILE.sgf, one SGF collection:\n"
    "                   each game once, as its file holds it, with a comment at its root\n"
    "                   naming that file (and the game of a collection); IG1 and UGF games\n"
    "                   converted to SGF\n"
    "  --report FILE.tsv  also write a table of the hits to FILE.tsv (UTF-8, tab-separated,\n"
    "                   a header line first): path, game, black, black rank, white, white\n"
    "                   rank, date, result, the first matched move and the record's next move\n"
    "                   (two letters, pass, or end)\n"
    "\n"
    "What a search reads of each file is kept in an opening cache, so that a later search of\n"
    "any pattern reads only the files that changed: in $VELMORA_CACHE_DIR when set, else in\n"
    "$XDG_CACHE_HOME/velmora, else in ~/.cache/velmora.\n"
    "\n"
    "A hit whose file cannot be read again for --sgf or --report is said on stderr.\n"
    "\n"
    "%FILTERS%"
    "\n"
    "Exit status: 0 a hit, 1 no hit, 2 usage error, unreadable ROOT or a file that could not\n"
    "be written.\n";

constexpr const char* NextUsage =
    "usage: velmora-cli next [--from-start] [--no-subfolders] [--jobs N] [--no-cache]\n"
    "                        [--by-year] [FILTERS] ROOT PATTERN\n"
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
    "Equal counts come in the byte order of POINT. With --from-start the count of a POINT is the\n"
    "number of hits of 'velmora-cli search --from-start' with PATTERN followed by POINT, each\n"
    "game counted once: records of the same game (the same board size, the same first 50 moves,\n"
    "or all of a shorter game's, in one of the eight orientations, and the same players where\n"
    "both records name them) count as one, the first found.\n"
    "The options are those of search (without -o):\n"
    "  --from-start     only games that begin with the pattern: POINT is the game's next move\n"
    "  --no-subfolders  search only the files directly in ROOT\n"
    "  --jobs N         read and match N files at a time (default: the number of cores)\n"
    "  --no-cache       read every file, and leave the opening cache alone\n"
    "  --by-year        after the table, how often each POINT was played per year of the\n"
    "                   games' dates: lines POINT YEAR COUNT, POINT in the table's order,\n"
    "                   years increasing, \"unknown\" for games without a date\n"
    "\n"
    "%FILTERS%"
    "\n"
    "Exit status: 0 a hit, 1 no hit, 2 usage error or unreadable ROOT.\n";

// In the example pa:..../..../.O../X... the rectangle is four wide and four high: columns p to s,
// rows a to d. The O in the third row is at qc and the X in the fourth at pd. It touches the top
// and the right edge, so it is looked for only in its corner and its hit lines end without a
// place.
constexpr const char* PositionUsage =
    "usage: velmora-cli position [--no-subfolders] [--jobs N] [--no-cache] [--swap] [--fixed]\n"
    "                            [--next [--by-year]] [FILTERS] [-o FILE.vel]\n"
    "                            [--sgf FILE.sgf] [--report FILE.tsv] ROOT PATTERN\n"
    "\n"
    "Searches the records on 19 lines under the folder ROOT (*.ig1, *.sgf, *.mgt, *.nkn, *.ugf,\n"
    "in either case; folders whose names begin with \".\" are left out; every game of a\n"
    "collection on its own) for a position that holds PATTERN in any of the eight orientations\n"
    "of the board, the start position and the position after every move. A rectangle that\n"
    "touches no edge of the board is looked for at every place where it lies on the board, one\n"
    "on an edge at every place along that edge, one in a corner or between two opposite edges\n"
    "where it is drawn. One line per hit, for its first such position (then the lowest\n"
    "orientation, then the place whose top-left point comes first, column first):\n"
    "PATH,ORIENTATION,MOVE,SWAP,COLROW: the file's absolute path, the orientation (0..7; for a\n"
    "hit in a later game of a collection followed by # and the game's number, as 3#2), the move\n"
    "(0 for the start position), 1 when black and white were exchanged, else 0, and the\n"
    "rectangle's top-left point where it stood, in the pattern's orientation (two letters, as\n"
    "in PATTERN). A search that does not move the rectangle (--fixed, or a rectangle on two\n"
    "edges) leaves out ,COLROW.\n"
    "\n"
    "  PATTERN          a rectangle of the board: COLROW:ROW/ROW/..., COLROW its top-left\n"
    "                   point (two letters a..s, column first), each ROW its points from left\n"
    "                   to right, X black, O white, . empty, * any. Example, a 3-3 invasion\n"
    "                   under a 4-4 stone: pa:..../..../.O../X...\n"
    "  --swap           also find the pattern with black and white exchanged\n"
    "  --fixed          only where the rectangle is drawn\n"
    "  --next           print the continuations instead of the hits: for each hit the first\n"
    "                   later move inside the rectangle, in the pattern's orientation and\n"
    "                   colours, moved back to where the rectangle is drawn and folded under\n"
    "                   its own symmetries (\"Bpc\"), or \"end\"; one line KEY COUNT\n"
    "                   BLACK_WINS WHITE_WINS per key, most frequent first, the wins of the\n"
    "                   pattern's black and white from the record's result (RE); each game\n"
    "                   counted once, as 'velmora-cli next' counts\n"
    "  --by-year        with --next: after the table, lines KEY YEAR COUNT, as 'velmora-cli\n"
    "                   next --by-year' prints them\n"
    "  --no-subfolders  search only the files directly in ROOT\n"
    "  --jobs N         read and match N files at a time (default: the number of cores)\n"
    "  --no-cache       read every file, and leave the opening cache alone\n"
    "  -o FILE.vel      write the hits to the results file FILE.vel instead of printing them\n"
    "                   (its lines name no place)\n"
    "  --sgf FILE.sgf   also write the games of the hits to FILE.sgf, one SGF collection:\n"
    "                   each game once, as its file holds it, with a comment at its root\n"
    "                   naming that file (and the game of a collection); IG1 and UGF games\n"
    "                   converted to SGF\n"
    "  --report FILE.tsv  also write a table of the hits to FILE.tsv (UTF-8, tab-separated,\n"
    "                   a header line first): path, game, black, black rank, white, white\n"
    "                   rank, date, result, the move after which the position matched and\n"
    "                   the first later move (two letters, pass, or end)\n"
    "\n"
    "The opening cache of search keeps every record's whole move list, so that it serves this\n"
    "search too.\n"
    "\n"
    "%FILTERS%"
    "\n"
    "Exit status: 0 a hit, 1 no hit, 2 usage error, unreadable ROOT or a file that could not\n"
    "be written.\n";

// This command takes ROOT alone. Its ten columns are the ones EmitGame writes, in that order, so a
// change to one has to be made in the other.
constexpr const char* GamesUsage =
    "usage: velmora-cli games [--no-subfolders] [--jobs N] [--no-cache] [FILTERS] ROOT\n"
    "\n"
    "Lists the games of the record files under the folder ROOT (walked as 'velmora-cli search'\n"
    "walks it, every game of a collection on its own) that pass the filters, one line per game\n"
    "in walk order, its fields separated by tabs:\n"
    "\n"
    "  PATH GAME BLACK BLACK_RANK WHITE WHITE_RANK DATE RESULT EVENT MOVES\n"
    "\n"
    "the file's absolute path, the game's number in the file (1 for the first), the game\n"
    "information as the record gives it (PB, BR, PW, WR, DT, RE, EV; decoded into UTF-8, a\n"
    "tab or a line break in a text written as a space; empty when the record gives none) and\n"
    "the moves of its main line. A game that cannot be read is left out, with a warning.\n"
    "\n"
    "%FILTERS%"
    "\n"
    "Exit status: 0 a game listed, 1 none, 2 usage error or unreadable ROOT.\n";

// search prints the hits, next the continuation table of the same walk; position searches for
// a position instead, and prints its hits or (--next) their continuations.
struct CommandKind {
  const char* Name;
  // The short form that UsageError prints after the command's name; Usage is the long text for
  // --help. Both repeat the option list, and neither is checked against what ParseOptions accepts.
  const char* Synopsis;
  const char* Usage;
  // Set for next alone. It makes the table the only output, so ParseOptions refuses -o, --sgf and
  // --report with it. The --next of position is a different thing: Options::Next, which can be
  // combined with those files.
  bool Continuations;
  // Makes PATTERN a rectangle instead of a move sequence, admits --swap, --fixed and --next, and
  // selects the position form of the hit lines and of the results file.
  bool Position;
  bool Games = false;  // no pattern: every game that passes the filters
};
constexpr CommandKind Search{
    "search",
    "[--from-start] [--no-subfolders] [--jobs N] [--no-cache] [FILTERS] [-o FILE.vel] "
    "[--sgf FILE.sgf] [--report FILE.tsv] ROOT PATTERN",
    SearchUsage, false, false};
constexpr CommandKind Next{
    "next",
    "[--from-start] [--no-subfolders] [--jobs N] [--no-cache] [--by-year] [FILTERS] ROOT PATTERN",
    NextUsage, true, false};
constexpr CommandKind Position{
    "position",
    "[--no-subfolders] [--jobs N] [--no-cache] [--swap] [--fixed] [--next [--by-year]] [FILTERS] "
    "[-o FILE.vel] [--sgf FILE.sgf] [--report FILE.tsv] ROOT PATTERN",
    PositionUsage, false, true};
constexpr CommandKind Games{"games",    "[--no-subfolders] [--jobs N] [--no-cache] [FILTERS] ROOT",
                            GamesUsage, false,
                            false,      true};

// ParseOptions fills this once; SearchCommand then reads it through a reference. The defaults are
// what a call without options means. For the three file names an empty string means that the file
// was not asked for.
struct Options {
  bool Swap = false;  // position: also with the colours exchanged
  bool Next = false;  // position: the continuations instead of the hits
  bool Fixed = false;  // position: only at the drawn place
  bool FromStart = false;  // search and next: the pattern is the games' first moves
  bool ByYear = false;     // next and position --next: the date profile after the table
  GameFilter Filter;
  bool Subfolders = true;
  bool UseCache = true;
  unsigned Jobs = 0;  // 0: the number of cores
  std::string Output;
  std::string Sgf;     // search and position: the games of the hits go there too
  std::string Report;  // search and position: the table of the hits goes there too
  // As typed; Run makes it absolute, and the paths of the hits start from there.
  std::string Root;
  // As typed, and quoted so in error messages. Hits carry the text formatted anew from the parsed
  // pattern instead.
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
  // Returned here so that callers can end with "return UsageError(...)".
  return ExitTrouble;
}

// A larger --jobs is not an error: Run lowers it to this, so --jobs 1000 works with 256.
constexpr unsigned MaxJobs = 256;

// Accepts plain decimal digits that fill the whole text. "8" gives 8; "", "0", "-1", "+4", "4x"
// and a number too large for unsigned are refused, and jobs then keeps its old value.
bool ParseJobs(std::string_view text, unsigned& jobs) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The comparison with the end catches trailing characters: for "4x" from_chars succeeds with 4
  // but stops at the x.
  if (error != std::errc{} || end != text.data() + text.size() || value == 0) return false;
  jobs = value;
  return true;
}

// Returns an empty string or what is wrong with the arguments.
std::string ParseOptions(const CommandKind& kind, int argc, char** argv, Options& o) {
  // The views point into argv, which outlives the call. Options and operands may be mixed in any
  // order, so what is ROOT and what is PATTERN is settled only after the loop.
  std::vector<std::string_view> operands;
  // After "--" an argument is an operand even when it begins with a dash, which lets a folder
  // named "-x" be searched.
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // A lone "-" and an empty argument count as operands. The empty one must be tested before a[0]
    // is looked at, and as ROOT it is reported below as empty.
    if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
      operands.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after --help, so a wrong option elsewhere on the line is still reported
      // instead of the help.
      o.Help = true;
    } else if (a == "--no-subfolders") {
      o.Subfolders = false;
    } else if (a == "--no-cache") {
      o.UseCache = false;
    } else if (kind.Position && a == "--swap") {
      o.Swap = true;
    } else if (kind.Position && a == "--fixed") {
      o.Fixed = true;
    } else if (kind.Position && a == "--next") {
      o.Next = true;
    } else if (!kind.Position && !kind.Games && a == "--from-start") {
      o.FromStart = true;
    } else if ((kind.Continuations || kind.Position) && a == "--by-year") {
      o.ByYear = true;
    } else if (a == "--jobs" || a == "-j" || a.starts_with("--jobs=")) {
      // The number comes either after the equals sign or as the next argument; in the second case
      // i moves on so that the loop does not take the number for an operand. "--jobs=" leaves
      // value empty, which ParseJobs refuses.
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
    } else if (std::string filterError; TakeFilterOption(argc, argv, i, o.Filter, filterError)) {
      // A true result means that the argument was a filter option; filterError then tells whether
      // its value was bad. A false result lets the argument fall through to the remaining options.
      if (!filterError.empty()) return filterError;
    } else if ((a == "-o" || a == "--output") && !kind.Continuations && !kind.Games) {
      if (i + 1 >= argc) return std::string(a) + " needs a file name";
      o.Output = argv[++i];
      if (!IsResultsFileName(o.Output))
        return "the results file '" + o.Output + "' must end in .vel or .VEL";
    } else if ((a == "--sgf" || a == "--report") && !kind.Continuations) {
      // An empty name is refused here because an empty Sgf or Report means that the option was not
      // given, and the request would otherwise be dropped without a word.
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return std::string(a) + " needs a file name";
      (a == "--sgf" ? o.Sgf : o.Report) = argv[++i];
    } else {
      // An option that belongs to another command ends here too, because the branches above test
      // the kind first: "search --swap" gives unknown option '--swap'.
      return "unknown option '" + std::string(a) + "'";
    }
  }
  // Help is settled before the operands are checked, so that --help works without ROOT and
  // PATTERN.
  if (o.Help) return {};
  // Checked after the loop because --next may stand after --by-year on the command line.
  if (kind.Position && o.ByYear && !o.Next) return "--by-year needs --next";
  if (kind.Games) {
    if (operands.empty()) return "ROOT is missing";
    if (operands.size() > 1) return "too many arguments: '" + std::string(operands[1]) + "'";
    o.Root = operands[0];
    if (o.Root.empty()) return "ROOT is empty";
    return {};
  }
  // Operands are counted before they are read, so operands[0] and operands[1] exist below. The
  // message for too many names the first surplus one.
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
  // Without a terminal on stderr nothing is ever shown, so a redirected stderr holds only messages
  // and no control sequences.
  Progress() : shown_(::isatty(STDERR_FILENO) == 1), start_(Clock::now()) {}
  // total: the files found so far; walked: whether that is all of them.
  void Update(std::size_t done, std::size_t total, bool walked, int hits) {
    if (!shown_) return;
    const auto now = Clock::now();
    // At most ten redraws a second, however fast the files come. A skipped update is simply lost;
    // the next one carries newer numbers.
    if (now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    // The carriage return and the erase sequence clear the old line, and no line feed follows, so
    // the next update overwrites this one. A plus sign marks a total that may still grow: "120 of
    // 300+ files" while the walk goes on, "120 of 300 files" once it is done.
    std::fprintf(stderr, "\r\033[K%zu of %zu%s files, %d hits, %.1f s", done, total,
                 walked ? "" : "+", hits, seconds);
    std::fflush(stderr);
    // Remembers that the cursor stands behind a progress line, which Wipe has to clear before
    // other text is written.
    visible_ = true;
  }
  // Before a hit line: only when the hits go to the same screen.
  void WipeForOutput() {
    if (stdoutIsTerminal_) Wipe();
  }
  void Wipe() {
    // With nothing on the screen no control sequence is sent, so Wipe may be called freely and
    // more than once.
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
  // Starts at the clock's epoch, so that the first update is normally not held back by the
  // interval.
  Clock::time_point last_{};
};

// One run of one command. The test decides in the worker threads what is a hit, while this class
// deals with the results one after the other in Run. Counts, tables and stored hits add up in the
// members and are not reset, so an object serves for a single Run.
class SearchCommand {
 public:
  // test: the sequence or the position matcher; patternText goes with every hit.
  // places: the hit lines name where a position's rectangle stood.
  SearchCommand(const CommandKind& kind, const Options& o, std::shared_ptr<const RecordTest> test,
                std::string patternText, bool places = false)
      : kind_(kind),
        options_(o),
        test_(std::move(test)),
        patternText_(std::move(patternText)),
        places_(places) {}
  // next counts under the sequence pattern's symmetries.
  void StartContinuations(const SearchPattern& pattern) {
    // The namespace must be named: inside the class the plain name finds this member function,
    // which hides the free one. For next this has to happen before Run, because Emit folds each
    // continuation under the symmetries stored in the table.
    velmora::StartContinuations(continuations_, pattern);
  }
  int Run();

 private:
  void Emit(const Delivery& step);
  void EmitHit(const Delivery& step);
  void EmitGame(const Delivery& step);
  // A hit counted in the tables: false for a game already counted (the same game found again).
  bool CountsInTables(const FileOutcome& outcome);
  void PrintContinuations();
  // --sgf or --report: the hits are kept for them, with their details.
  bool Exports() const { return !options_.Sgf.empty() || !options_.Report.empty(); }
  // Says the problems of one export; false when its target could not be written.
  bool Export(const std::string& target, const HitExport& written);
  // line names files: its control characters are shown escaped.
  void Warn(const std::string& line) {
    // The progress line is cleared first; otherwise the warning would be appended to it on the
    // same screen line.
    progress_.Wipe();
    std::fprintf(stderr, "velmora-cli %s: warning: %s\n", kind_.Name,
                 EscapedForMessage(line).c_str());
  }
  void WarnAboutCache(const FileError& error) {
    // Run asks about the cache at several points, and the same trouble can show at each. Only the
    // first is reported, because the search goes on without the cache anyway.
    if (!error || cacheWarned_) return;
    cacheWarned_ = true;
    Warn("the opening cache cannot be used (" + error.Reason + "); the search goes on without it");
  }

  // This and options_ are references, so both objects must outlive the command. RunCommand sees to
  // it: the kinds are constants, and its Options live until Run has returned.
  const CommandKind& kind_;
  const Options& options_;
  std::shared_ptr<const RecordTest> test_;
  ContinuationTable continuations_;             // next's table
  PositionContinuations positionContinuations_;  // position --next's
  std::string patternText_;
  bool places_;
  Progress progress_;
  HitList hits_;  // kept only for -o, --sgf and --report
  // Remembers the keys of the games already counted. The table and the year profile both depend on
  // its answer, so a game found twice adds to neither a second time.
  DuplicateFolding duplicates_;  // the games the tables counted
  YearProfile years_;            // --by-year
  bool stdoutIsTerminal_ = ::isatty(STDOUT_FILENO) == 1;
  bool cacheWarned_ = false;
  // Counts hits before duplicates are folded, so it can be larger than the sum of a table's
  // counts. It appears in the progress line and decides between ExitHit and ExitNoHit.
  int hitCount_ = 0;
  // Kept between hits so that its memory can be used again.
  std::string line_;
};

// Takes one delivery. Problems and files that cannot be opened become warnings and do not change
// the exit status; a hit goes to the list, the table or the hit lines, depending on the command.
// An outcome in any other state passes without output.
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
    if (kind_.Games) {
      EmitGame(step);
    } else if (kind_.Continuations) {
      // CountsInTables also records the game, so it must be called exactly once per hit.
      if (CountsInTables(outcome)) {
        AddContinuation(continuations_, outcome);
        // The key text must be made just as PrintContinuations makes it from the table's rows, or
        // the years would not be found under their continuation. The access to Details relies on
        // Run requesting them whenever ByYear is set.
        if (options_.ByYear)
          years_.Add(ContinuationText(ContinuationOf(outcome, continuations_.Symmetries)),
                     YearOfGame(outcome.Details->Info));
      }
    } else {
      // Only the table folds duplicates.
      if (options_.Next && CountsInTables(outcome)) {
        positionContinuations_.Add(outcome);
        if (options_.ByYear)
          years_.Add(PositionContinuationKey(outcome), YearOfGame(outcome.Details->Info));
      }
      // Called with --next as well, because -o, --sgf and --report still need the hit, a duplicate
      // included. EmitHit itself leaves out the printed line then.
      EmitHit(step);
    }
  }
}

bool SearchCommand::CountsInTables(const FileOutcome& outcome) {
  // A negative answer means that the key was new. Deliveries come in walk order, so the copy that
  // counts is the first one in the walk, whatever the number of workers.
  return duplicates_.Add(outcome.Key) < 0;
}

// A text as one field of a tab-separated line.
std::string TsvField(std::string_view text) {
  // Each separator is replaced by one space, so that a tab in a player's name cannot shift the
  // columns and a line break cannot split the record.
  std::string out(text);
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

// Writes one line of ten fields: the path, the game's number, seven texts of the game information
// and the number of moves.
void SearchCommand::EmitGame(const Delivery& step) {
  const FileOutcome& outcome = step.Outcome;
  // Stands in when the outcome carries no details, so that the line still has all its columns.
  static const GameInformation None;
  const GameInformation& info = outcome.Details ? outcome.Details->Info : None;
  progress_.WipeForOutput();
  line_ = std::string(step.Folder) + std::string(step.Name);
  // Escaping comes before TsvField: on a terminal a tab in the path then appears in its escaped
  // form, and only redirected output turns it into a space.
  if (stdoutIsTerminal_) line_ = EscapedForMessage(line_);
  line_ = TsvField(line_);
  for (const std::string* field : {&info.Black, &info.BlackRank, &info.White, &info.WhiteRank,
                                   &info.Date, &info.Result, &info.Event}) {
    // The game's number is the second column, so it is put in just before the first text. A path P
    // and game 2 with Black "A" begin P, tab, 2, tab, A.
    if (field == &info.Black) line_ += '\t' + std::to_string(outcome.Game);
    line_ += '\t';
    line_ += TsvField(*field);
  }
  line_ += '\t' + std::to_string(info.Moves) + '\n';
  std::fwrite(line_.data(), 1, line_.size(), stdout);
}

// Builds the full entry once and then sends it to one or more places: the stored list for -o and
// the exports, and stdout unless -o or --next is given.
void SearchCommand::EmitHit(const Delivery& step) {
  const FileOutcome& outcome = step.Outcome;
  HitEntry hit;
  hit.Path = std::string(step.Folder) + std::string(step.Name);
  hit.SearchSymmetry = outcome.SearchSymmetry;
  hit.Game = outcome.Game;
  hit.FirstMove = outcome.FirstMove;
  hit.LastMove = outcome.LastMove;
  hit.PatternText = patternText_;
  hit.Details = outcome.Details;
  if (kind_.Position) {
    hit.Kind = HitKind::Position;
    hit.Swapped = outcome.Swapped;
  }
  // The results file replaces the printed lines, so the hit is only stored. The exports read the
  // same list, which is why it is stored once here even when --sgf or --report is given too.
  // Returning before the place is set keeps the place out of these entries.
  if (!options_.Output.empty()) {
    hits_.push_back(std::move(hit));
    return;
  }
  // Only a rectangle that can move has a place worth naming; otherwise the entry keeps its initial
  // values.
  if (places_) {
    hit.PlaceX = outcome.PlaceX;
    hit.PlaceY = outcome.PlaceY;
  }
  // A copy, not a move, because the hit line below is still built from this entry.
  if (Exports()) hits_.push_back(hit);
  if (options_.Next) return;
  progress_.WipeForOutput();
  line_ = kind_.Position ? PositionHitLine(hit) : LongHitEntry(hit);
  // On a terminal the line is read, not parsed: a name's escape sequences are shown escaped
  // there, as in the messages. Redirected, the line is the results file's own.
  if (stdoutIsTerminal_) line_ = EscapedForMessage(line_);
  line_ += '\n';
  std::fwrite(line_.data(), 1, line_.size(), stdout);
}

// Prints the table and, with --by-year, the profile below it. The keys are collected in the order
// of the table's rows, and the profile is given them in that order so that both parts list the
// continuations alike.
void SearchCommand::PrintContinuations() {
  if (kind_.Position) {
    const std::vector<PositionContinuationRow> rows = positionContinuations_.Rows();
    const std::string table = ContinuationTableText(rows);
    std::fwrite(table.data(), 1, table.size(), stdout);
    if (options_.ByYear) {
      std::vector<std::string> keys;
      for (const PositionContinuationRow& row : rows) keys.push_back(row.Key);
      const std::string profile = YearProfileText(years_, keys);
      std::fwrite(profile.data(), 1, profile.size(), stdout);
    }
    return;
  }
  std::vector<std::string> keys;
  for (const ContinuationCount& row : ContinuationRows(continuations_)) {
    keys.push_back(ContinuationText(row.Move));
    std::fprintf(stdout, "%s %d %d %d\n", keys.back().c_str(), row.Count, row.BlackWins,
                 row.WhiteWins);
  }
  if (options_.ByYear) {
    const std::string profile = YearProfileText(years_, keys);
    std::fwrite(profile.data(), 1, profile.size(), stdout);
  }
}

// Sets up the pipeline, consumes all deliveries, then writes the tables and files, and returns the
// exit status. Only a ROOT that cannot be read ends the run early; a file that cannot be written
// is remembered, so that the remaining ones are still tried.
int SearchCommand::Run() {
  // The read buffers of large files come and go in many threads. Each time such a buffer goes
  // back, glibc raises its threshold for memory taken straight from the system, and the next
  // ones then stay in each thread's arena after use; a fixed threshold gives every one back, so
  // that the read budget bounds the memory of the run.
  ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(ReadBuffer::KeptBytes));
  const std::string root = AbsolutePath(options_.Root);
  PipelineOptions pipelineOptions;
  // hardware_concurrency may return 0 when the number is not known; the clamp below then makes it
  // one job.
  unsigned jobs = options_.Jobs != 0 ? options_.Jobs : std::thread::hardware_concurrency();
  pipelineOptions.Jobs = std::clamp(jobs, 1u, MaxJobs);
  pipelineOptions.Filter = options_.Filter;
  // The tables count each game once; the game list and the exports show the games'
  // information.
  pipelineOptions.Keys = kind_.Continuations || options_.Next;
  // EmitGame, the year profile and the exports read the games' information. A plain search or
  // table does without it, so it is requested only for them.
  pipelineOptions.Details = kind_.Games || options_.ByYear || Exports();
  if (options_.UseCache) {
    // An empty folder name means that no place for the cache was found; this gives a warning, and
    // the search runs all the same.
    pipelineOptions.CacheFolder = UserCacheFolder();
    if (pipelineOptions.CacheFolder.empty())
      WarnAboutCache({0, "there is no home folder to keep it in"});
  }
  SearchPipeline pipeline(test_, pipelineOptions);
  if (FileError error = pipeline.StartWalk(root, options_.Subfolders)) {
    std::fprintf(stderr, "velmora-cli %s: cannot read the folder %s: %s\n", kind_.Name,
                 EscapedForMessage(root).c_str(), error.Reason.c_str());
    return ExitTrouble;
  }
  // Asked here for trouble known at the start, and again after Stop for trouble that came up
  // during the run.
  WarnAboutCache(pipeline.CacheProblem());
  // The hits come out in walk order as the workers read ahead, the same whatever their number.
  std::size_t files = 0;
  Delivery step;
  while (pipeline.Next(step)) {
    Emit(step);
    // A collection of three games is delivered in three steps: games 1 and 2 go on to the next
    // step, and game 3 adds one to files. A problem step has no outcome to compare and is not
    // counted.
    if (step.IsProblem || step.Outcome.Game < step.Games)
      continue;  // a file counts at its last game
    ++files;
    progress_.Update(files, pipeline.FilesFound(), pipeline.WalkDone(), hitCount_);
  }
  pipeline.Stop();
  // Wiped for good before the tables and closing messages, which would otherwise start on the
  // progress line.
  progress_.Wipe();
  WarnAboutCache(pipeline.CacheProblem());
  // Told apart from a search without hits, which is silent. It is a note only, and the exit status
  // does not depend on it.
  if (files == 0)
    std::fprintf(stderr, "velmora-cli %s: no record files found in %s\n", kind_.Name,
                 EscapedForMessage(root).c_str());
  if (kind_.Continuations || options_.Next) PrintContinuations();

  // Becomes false once any of the up to three files fails and never turns true again.
  bool written = true;
  if (!options_.Output.empty()) {
    const HitKind hitKind = kind_.Position ? HitKind::Position : HitKind::Sequence;
    if (FileError error = WriteResultsFile(options_.Output, hits_, hitKind)) {
      std::fprintf(stderr, "velmora-cli %s: cannot write %s: %s\n", kind_.Name,
                   EscapedForMessage(options_.Output).c_str(), error.Reason.c_str());
      written = false;
    }
  }
  // Export stands to the left of &&, so it runs even when an earlier file has failed. The other
  // way round, a failed results file would keep the exports from being written.
  if (!options_.Sgf.empty())
    written = Export(options_.Sgf, WriteHitCollection(options_.Sgf, hits_)) && written;
  if (!options_.Report.empty())
    written = Export(options_.Report, WriteHitReport(options_.Report, hits_)) && written;
  if (!written) return ExitTrouble;
  // Output is buffered, so a full disk may show only at this flush. ferror also reports a failure
  // of an earlier write, whose result was not looked at there.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "velmora-cli %s: cannot write the output\n", kind_.Name);
    return ExitTrouble;
  }
  return hitCount_ > 0 ? ExitHit : ExitNoHit;
}

// A hit that could not be exported gives a warning and leaves the result true. Only a target that
// could not be written returns false, which Run turns into ExitTrouble.
bool SearchCommand::Export(const std::string& target, const HitExport& written) {
  for (const ExportProblem& problem : written.Problems)
    Warn(target + ": " + ExportProblemText(problem));
  if (!written.WriteError) return true;
  std::fprintf(stderr, "velmora-cli %s: cannot write %s: %s\n", kind_.Name,
               EscapedForMessage(target).c_str(), written.WriteError.Reason.c_str());
  return false;
}

// The test of the game list: every game that was read.
class EveryGame final : public RecordTest {
 public:
  // The test itself looks at no move; the number of moves in the list comes from the game
  // information, not from the opening.
  int MovesNeeded() const override { return 1; }
  FileOutcome Test(const RecordOpening& opening) const override {
    FileOutcome o;
    // The number has to be carried over: EmitGame prints it, and Run compares it with the number
    // of games in the file.
    o.Game = opening.Game;
    // A record that could not be read is not marked as a hit, so it is neither listed nor counted.
    if (!opening.Failed) o.State = FileOutcome::Result::Hit;
    return o;
  }
};

std::shared_ptr<const RecordTest> EveryGameTest() { return std::make_shared<EveryGame>(); }

// The options, then the pattern, then the run.
int RunCommand(const CommandKind& kind, int argc, char** argv) {
  Options options;
  const std::string error = ParseOptions(kind, argc, argv, options);
  if (!error.empty()) return UsageError(kind, error);
  if (options.Help) {
    // A copy, because the usage text is a constant and the filter description has to be put in; 9
    // is the length of the mark %FILTERS%.
    std::string usage = kind.Usage;
    if (const std::size_t at = usage.find("%FILTERS%"); at != std::string::npos)
      usage.replace(at, 9, FilterUsage);
    std::fputs(usage.c_str(), stdout);
    return ExitHit;
  }
  const auto patternError = [&](const std::string& what) {
    // Quotes the pattern as it was typed, so that the user recognises it.
    return UsageError(kind, "PATTERN '" + options.PatternText + "': " + what);
  };
  if (kind.Position) {
    PositionSearch search;
    if (std::string what = ParsePositionPattern(options.PatternText, search.Pattern); !what.empty())
      return patternError(what);
    // Both switches are set before the search is prepared and before the test is made from it.
    search.Swap = options.Swap;
    search.Fixed = options.Fixed;
    PreparePositionSearch(search);
    // The last argument decides whether hit lines end with a place: yes only if the rectangle can
    // lie elsewhere than drawn and --fixed does not hold it there.
    SearchCommand command(kind, options, PositionTest(search), PositionPatternText(search.Pattern),
                          !search.Fixed && PatternSlides(search.Pattern));
    return command.Run();
  }
  if (kind.Games) {
    // There is no pattern here, so its text is empty.
    SearchCommand command(kind, options, EveryGameTest(), std::string());
    return command.Run();
  }
  SearchPattern pattern;
  if (std::string what = ParsePatternText(options.PatternText, pattern); !what.empty())
    return patternError(what);
  // Set before the variants are built and the test is made, since both take the pattern as it then
  // stands.
  pattern.FromStart = options.FromStart;
  BuildPatternVariants(pattern);
  SearchCommand command(kind, options, SequenceTest(pattern), FormatPatternText(pattern));
  if (kind.Continuations) command.StartContinuations(pattern);
  return command.Run();
}

}  // namespace

// The four entry points differ only in the kind they pass on, and return the process's exit
// status. argv[0] is skipped by the parser, so the arguments proper must begin at argv[1].
int RunSearchCommand(int argc, char** argv) { return RunCommand(Search, argc, argv); }

int RunNextCommand(int argc, char** argv) { return RunCommand(Next, argc, argv); }

int RunPositionCommand(int argc, char** argv) { return RunCommand(Position, argc, argv); }

int RunGamesCommand(int argc, char** argv) { return RunCommand(Games, argc, argv); }

}  // namespace velmora::cli
