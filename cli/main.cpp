// velmora-cli: the command-line companion of the desktop program.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "cli/analyze_command.h"
#include "cli/commands.h"
#include "cli/search_command.h"
#include "records/message_text.h"

namespace {

// Goes to stdout when asked for and to stderr after a wrong call, so a script reading stdout never
// takes it for results. The FILTERS lines repeat in short what FilterUsage says at length; a new
// filter option has to be added to both texts. picture and print are listed in every build, also
// where main answers that they are not built in.
constexpr const char* Usage =
    "usage: velmora-cli COMMAND [ARGS]\n"
    "\n"
    "  diagram [--game K] FILE [MOVE]\n"
    "                        print the text diagram of the record FILE at MOVE\n"
    "                        (default: the last move; past the end stops at the end)\n"
    "  picture [--svg|--png] [--size PX] [--numbers-from K] [--board-colour RRGGBB]\n"
    "          [--game K] FILE [MOVE] -o OUT\n"
    "                        draw the board of the record FILE at MOVE (as diagram) as an SVG\n"
    "                        or PNG picture (the format from the option or OUT's extension;\n"
    "                        PNG PX pixels square, default 800); --numbers-from K numbers the\n"
    "                        stones played from move K on; the board is white unless\n"
    "                        --board-colour gives its colour\n"
    "  print [--moves-per-figure N] [--figure-at-comments] [--game K] FILE -o OUT.pdf\n"
    "                        print the main line of FILE as figures of N moves (default 50;\n"
    "                        also a new figure after every commented move) to a PDF file\n"
    "  moves [--game K] FILE print the move list of the record FILE (IG1 form)\n"
    "  convert [--partial] [--game K] IN OUT\n"
    "                        read IN and write OUT as IG1 (.ig1) or SGF (any other extension);\n"
    "                        a record read only in part (a file cut short, a move that cannot\n"
    "                        be read) is refused unless --partial converts the moves read\n"
    "                        --game K reads game K of a file holding several (default 1);\n"
    "                        a record read only in part is said on stderr and exits 1\n"
    "  search [--from-start] [--no-subfolders] [--jobs N] [--no-cache] [FILTERS]\n"
    "         [-o FILE.vel] ROOT PATTERN\n"
    "                        find the records under ROOT whose opening holds PATTERN in any\n"
    "                        orientation: two letters a..s per stone (column, then row),\n"
    "                        TT per wildcard, at most 20 entries, the first a stone;\n"
    "                        prints one results-file line per hit\n"
    "  next [--from-start] [--no-subfolders] [--jobs N] [--no-cache] [--by-year] [FILTERS]\n"
    "       ROOT PATTERN\n"
    "                        the same search; prints what was played after PATTERN, one line\n"
    "                        per move: POINT COUNT BLACK_WINS WHITE_WINS, most frequent first\n"
    "  position [--no-subfolders] [--jobs N] [--no-cache] [--swap] [--fixed]\n"
    "           [--next [--by-year]] [FILTERS] [-o FILE.vel] ROOT PATTERN\n"
    "                        find the records on 19 lines under ROOT that reach the position\n"
    "                        PATTERN (COLROW:ROW/ROW/..., X black, O white, . empty, * any)\n"
    "                        in any orientation; prints PATH,ORIENTATION,MOVE,SWAP per hit,\n"
    "                        or with --next the table of the continuations\n"
    "  duplicates [--no-subfolders] ROOT\n"
    "                        print the games under ROOT that are the same game, whatever the\n"
    "                        orientation: one PATH (PATH#G for game G of a collection) per\n"
    "                        line, an empty line between groups\n"
    "  games [--no-subfolders] [--jobs N] [--no-cache] [FILTERS] ROOT\n"
    "                        list the games under ROOT, one tab-separated line each: path,\n"
    "                        game, players and ranks, date, result, event, moves\n"
    "  FILTERS               --player NAME, --black NAME, --white NAME, --event TEXT,\n"
    "                        --from DATE, --to DATE, --result B|W|draw|unknown,\n"
    "                        --handicap N, --even, --min-moves N: only the games whose game\n"
    "                        information passes them (see 'velmora-cli games --help')\n"
    "  analyze [--engine CMD] [--visits N | --seconds S] [--jobs N] [--no-subfolders]\n"
    "          [--force] -o OUT INPUT\n"
    "                        copy the record INPUT, or every record under the folder INPUT,\n"
    "                        to OUT with an engine's judgement on each main-line node:\n"
    "                        SBKV (Black's win rate, percent) and VMSC (Black's lead, points);\n"
    "                        GNU Go (the default) gives VMSC from its estimate; an engine with\n"
    "                        kata-analyze or lz-analyze both, within N visits or S seconds a\n"
    "                        position; --jobs runs N engines; an existing output is skipped\n"
    "                        unless --force\n"
    "  --help                show this text\n"
    "\n"
    "Records are IG1, UGF or SGF files (MGT and any other extension are read as SGF).\n"
    "Exit status: 0 success, 1 refused or failed, 2 usage error; search, next, position and\n"
    "games: 0 hits, 1 none, 2 usage error or unreadable ROOT; duplicates: 2 also for an\n"
    "unreadable ROOT.\n";

}  // namespace

// Picks the command by an exact, case-sensitive match of the first argument and returns that
// command's status as the exit status of the process. Options belong after the command:
// "velmora-cli --game 2 moves a.sgf" ends as unknown command '--game'.
int main(int argc, char** argv) {
  using namespace velmora::cli;
  // Has to come before argv[1] is read: with no arguments argv[1] is a null pointer, from which no
  // string_view can be made.
  if (argc < 2) {
    std::fputs(Usage, stderr);
    return ExitUsage;
  }
  const std::string_view command = argv[1];
  // Matches only in the command's place; a --help after a command is passed on to that command.
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(Usage, stdout);
    // Flushes stdout and checks it, so help redirected to a full disk exits with 1 rather than 0.
    return OutputStatus();
  }
  // Each command gets the arguments shifted by one, with its own name as argv[0], which is why the
  // option loops start at 1. For "velmora-cli diagram a.sgf 30" argc goes from 4 to 3, and the
  // command sees diagram, a.sgf and 30.
  if (command == "diagram") return RunDiagramCommand(argc - 1, argv + 1);
#ifdef VELMORA_PICTURES
  // These two calls are compiled only with VELMORA_PICTURES, so a build without Qt Gui holds no
  // reference to functions it could not link.
  if (command == "picture") return RunPictureCommand(argc - 1, argv + 1);
  if (command == "print") return RunPrintCommand(argc - 1, argv + 1);
#else
  // Without this branch the two names would fall through to the unknown command message, although
  // Usage lists them. argv[1] is printed as it stands because it can only be one of these two
  // words here.
  if (command == "picture" || command == "print") {
    std::fprintf(stderr, "velmora-cli: %s is not in this build (built without Qt Gui)\n", argv[1]);
    // The call itself is well formed, so it counts as a failure and not as a usage error.
    return ExitFailed;
  }
#endif
  // Ends with 1 also when the moves were printed but the record could be read only in part.
  if (command == "moves") return RunMovesCommand(argc - 1, argv + 1);
  if (command == "convert") return RunConvertCommand(argc - 1, argv + 1);
  // For search, next, position and games, Usage gives status 1 the meaning of no hits, so main
  // hands the number on without reading it as a failure.
  if (command == "search") return RunSearchCommand(argc - 1, argv + 1);
  if (command == "next") return RunNextCommand(argc - 1, argv + 1);
  if (command == "position") return RunPositionCommand(argc - 1, argv + 1);
  if (command == "duplicates") return RunDuplicatesCommand(argc - 1, argv + 1);
  if (command == "games") return RunGamesCommand(argc - 1, argv + 1);
  if (command == "analyze") return RunAnalyzeCommand(argc - 1, argv + 1);
  // The name can be any text the user typed, so it is escaped before it reaches the terminal.
  // Usage is passed as an argument and not as the format, so a percent sign added to it later
  // would be printed as it is.
  std::fprintf(stderr, "velmora-cli: unknown command '%s'\n\n%s",
               velmora::EscapedForMessage(command).c_str(), Usage);
  return ExitUsage;
}
