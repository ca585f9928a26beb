// velmora-cli search: the sequence search over a folder tree, one results-file line per hit;
// velmora-cli next: the same walk and match, and what was played after the pattern; velmora-cli
// position: the position search, one line per hit or the table of its continuations;
// velmora-cli games: the games that pass the filters, one line of game information each.
#pragma once

namespace velmora::cli {

// argv[0] is "search". Exit status: 0 a hit, 1 no hit, 2 a usage error, an unreadable ROOT or
// an output that could not be written.
int RunSearchCommand(int argc, char** argv);
// argv[0] is "next"; the same exit status.
int RunNextCommand(int argc, char** argv);
// argv[0] is "position"; the same exit status.
int RunPositionCommand(int argc, char** argv);
// argv[0] is "games"; 0 a game listed, 1 none, else as search.
int RunGamesCommand(int argc, char** argv);

}  // namespace velmora::cli
