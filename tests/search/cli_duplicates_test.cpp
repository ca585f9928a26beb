/*
 * Runs the duplicates command on small folders of records and compares its printed groups,
 * warnings and exit codes with exact expectations. Two move lists are written out under varied
 * player names, turned or mirrored, alone or inside a collection, and the copies of one game must
 * land in one group. An empty line parts the groups.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli_run.h"
#include "temp_tree.h"

namespace velmora {
namespace {

using testing::Quote;
using testing::Ran;
using testing::RunCli;
using testing::TempTree;

// The two lists share no group in any turning. GameY has a pass, B[], so the turned copies cover a
// move without a point.
constexpr const char* GameX = ";B[pd];W[dp];B[pq];W[dd];B[qk];W[jj]";
constexpr const char* GameY = ";B[qd];W[dc];B[dp];W[po];B[];W[cq]";

// The moves with every letter pair mirrored left to right on 19 lines, and with its two letters
// exchanged (a mirror on the diagonal) when transposed.
std::string Turned(const std::string& moves, bool mirror, bool transpose) {
  std::string out = moves;
  for (std::size_t i = 0; i + 3 < out.size(); ++i) {
    // A pass has no letters to turn; without this check its closing bracket would be rewritten as
    // a coordinate.
    if (out[i] != '[' || out[i + 1] == ']') continue;
    char x = out[i + 1];
    char y = out[i + 2];
    // The letters a to s are reversed: p, 15 after a, becomes d, and the middle line j stays. With
    // both flags B[qk] is first mirrored to ck, then exchanged to kc.
    if (mirror) x = static_cast<char>('s' - (x - 'a'));
    if (transpose) std::swap(x, y);
    out[i + 1] = x;
    out[i + 2] = y;
  }
  return out;
}

std::string Game(const std::string& info, const std::string& moves) {
  return "(;" + info + moves + ")\n";
}

TEST(CliDuplicates, UsageErrorsSayWhatIsWrong) {
  testing::ExpectUsageErrors("duplicates", {
                                               {"", "ROOT is missing"},
                                               {"/tmp /var", "too many arguments: '/var'"},
                                               {"--jobs 2 /tmp", "unknown option '--jobs'"},
                                               {"''", "ROOT is empty"},
                                           });
  const Ran help = RunCli("duplicates", "--help");
  EXPECT_EQ(help.Exit, 0);
  EXPECT_NE(help.Out.find("the same game"), std::string::npos);
  const Ran all = RunCli("--help", "");
  EXPECT_NE(all.Out.find("duplicates [--no-subfolders] ROOT"), std::string::npos);
  const Ran missing = RunCli("duplicates", "/nonexistent/folder");
  EXPECT_EQ(missing.Exit, 2);
  EXPECT_NE(missing.Err.find("cannot read the folder /nonexistent/folder"), std::string::npos);
}

TEST(CliDuplicates, GroupsInPathOrderEveryGameOfACollectionOnItsOwn) {
  TempTree t;
  t.File("a.sgf", Game("PB[Kim]PW[Lee]", GameY));
  // Games one and three are GameY with names that differ in case and blanks, the first without a
  // White; game two is GameX.
  t.File("coll.sgf", Game("PB[ kim ]", Turned(GameY, true, false)) +
                         Game("", Turned(GameX, true, true)) +
                         Game("PB[KIM]PW[LEE]", Turned(GameY, false, true)));
  t.File("z.sgf", Game("", GameX));
  t.File("sub/x.sgf", Game("PB[Cho]", Turned(GameX, false, true)));
  t.File("sub/other.sgf", Game("PB[Park]PW[Lee]", GameY));  // another Black
  // GameX without its last move W[jj]: five moves against six do not make a duplicate.
  t.File("sub/short.sgf", Game("", ";B[pd];W[dp];B[pq];W[dd];B[qk]"));
  t.File(".hidden/copy.sgf", Game("", GameX));
  t.File("huge.sgf");  // larger than any record file: skipped with a warning
  // 65 shifted left by 20 bits is 65 MiB, just above the 64 MiB named in the warning.
  std::filesystem::resize_file(t.Path("huge.sgf"), 65u << 20);

  const Ran r = RunCli("duplicates", Quote(t.Root()));
  EXPECT_EQ(r.Exit, 0) << r.Err;
  // A collection's first game prints as the bare path, later ones with # and their number. Groups
  // are ordered by their first entry, so a.sgf's group precedes that of coll.sgf#2.
  EXPECT_EQ(r.Out, t.Path("a.sgf") + "\n" + t.Path("coll.sgf") + "\n" + t.Path("coll.sgf#3") +
                       "\n\n" + t.Path("coll.sgf#2") + "\n" + t.Path("sub/x.sgf") + "\n" +
                       t.Path("z.sgf") + "\n");
  // The same warning as the search's for the file.
  const std::string warning =
      "warning: cannot open " + t.Path("huge.sgf") + ": larger than 64 MiB, not a record file\n";
  EXPECT_EQ(r.Err, "velmora-cli duplicates: " + warning);
  const Ran search = RunCli("search", "--no-cache " + Quote(t.Root()) + " pd");
  EXPECT_EQ(search.Err, "velmora-cli search: " + warning);

  // Losing sub/x.sgf leaves the second group two members, so it is still printed.
  const Ran top = RunCli("duplicates", "--no-subfolders " + Quote(t.Root()));
  EXPECT_EQ(top.Out, t.Path("a.sgf") + "\n" + t.Path("coll.sgf") + "\n" + t.Path("coll.sgf#3") +
                         "\n\n" + t.Path("coll.sgf#2") + "\n" + t.Path("z.sgf") + "\n");
}

// Neither record names its players, so the moves alone must keep the two apart.
TEST(CliDuplicates, NoDuplicatesPrintNothing) {
  TempTree t;
  t.File("a.sgf", Game("", GameX));
  t.File("b.sgf", Game("", GameY));
  const Ran r = RunCli("duplicates", Quote(t.Root()));
  EXPECT_EQ(r.Exit, 0);
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(r.Err, "");
}

}  // namespace
}  // namespace velmora
