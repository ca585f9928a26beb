/*
 * Runs the search and position commands with --sgf and --report and compares the files they write
 * with the records of a small tree. The exports go to a second temporary tree, so that written
 * games are not searched as records themselves. The cases cover output beside printed lines,
 * output beside a results file, and one target failing while the other succeeds.
 */
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "records/opening_reader.h"
#include "temp_tree.h"

namespace velmora {
namespace {

using testing::Quote;
using testing::Ran;
using testing::RunCli;
using testing::Slurp;
using testing::TempTree;

// Ten columns parted by tabs. A value the record lacks leaves its cell empty but keeps its tab, so
// four tabs stand between Bob and the first move in the row of a.sgf.
const std::string Header =
    "path\tgame\tblack\tblack rank\twhite\twhite rank\tdate\tresult\tfirst move\tnext move\n";

void MakeTree(const TempTree& t) {
  t.File("a.sgf", "(;PB[Ann]BR[5d]PW[Bob];B[pd];W[dp];B[qf])");
  t.File("b/c.sgf", "(;PB[Cid];B[aa])\n(;PB[Dan]PW[Eve]RE[W+2.5];B[dd];W[pd];B[dp])");
  t.File("d.sgf", "(;B[cc])");
}

TEST(CliExport, SearchWritesTheGamesAndTheTableBesideThePrintedLines) {
  TempTree t;
  MakeTree(t);
  TempTree out;  // outside the searched tree
  const std::string root = Quote(t.Root());
  const Ran printed = RunCli("search", root + " pddp");
  const std::string sgf = out.Path("hits.sgf");
  const std::string tsv = out.Path("hits.tsv");
  const Ran r =
      RunCli("search", "--sgf " + Quote(sgf) + " --report " + Quote(tsv) + " " + root + " pddp");
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  EXPECT_EQ(r.Out, printed.Out);
  // The path goes into a comment placed before the game's own properties, with the game number
  // added for the second game of c.sgf but not for the single game of a.sgf.
  EXPECT_EQ(Slurp(sgf), "(;C[" + t.Path("a.sgf") + "]PB[Ann]BR[5d]PW[Bob];B[pd];W[dp];B[qf])\r\n" +
                            "(;C[" + t.Path("b/c.sgf") +
                            " (game 2)]PB[Dan]PW[Eve]RE[W+2.5];B[dd];W[pd];B[dp])\r\n");
  // In a.sgf pd and dp are moves 1 and 2, so qf comes next. In c.sgf's second game they are moves
  // 2 and 3, the last ones, so the row reads 2 and end.
  const std::string table = Header + t.Path("a.sgf") + "\t1\tAnn\t5d\tBob\t\t\t\t1\tqf\n" +
                            t.Path("b/c.sgf") + "\t2\tDan\t\tEve\t\t\tW+2.5\t2\tend\n";
  EXPECT_EQ(Slurp(tsv), table);

  // With a results file the same files are written.
  const std::string games = Slurp(sgf);
  // Both files are emptied first, so matching contents afterwards can only come from the second
  // run.
  out.File("hits.sgf", "");
  out.File("hits.tsv", "");
  const Ran o = RunCli("search", "-o " + Quote(out.Path("hits.vel")) + " --report " + Quote(tsv) +
                                     " --sgf " + Quote(sgf) + " " + root + " pddp");
  EXPECT_EQ(o.Exit, 0) << o.Err;
  EXPECT_EQ(o.Out, "");
  EXPECT_EQ(Slurp(tsv), table);
  EXPECT_EQ(Slurp(sgf), games);
  EXPECT_NE(Slurp(out.Path("hits.vel")), "");
}

TEST(CliExport, PositionWritesTheMoveOfThePositionAndTheMoveAfterIt) {
  TempTree t;
  MakeTree(t);
  TempTree out;
  const std::string tsv = out.Path("hits.tsv");
  // The four by four block starts at pa, so the X in the first column of its fourth row is pd,
  // where a.sgf has its first stone.
  const Ran r = RunCli("position", "--fixed --report " + Quote(tsv) + " --sgf " +
                                       Quote(out.Path("hits.sgf")) + " " + Quote(t.Root()) +
                                       " pa:..../..../..../X...");
  EXPECT_EQ(r.Exit, 0) << r.Err;
  // a.sgf holds it after its first move, the second game of c.sgf (turned) after its first.
  EXPECT_EQ(Slurp(tsv), Header + t.Path("a.sgf") + "\t1\tAnn\t5d\tBob\t\t\t\t1\tdp\n" +
                            t.Path("b/c.sgf") + "\t2\tDan\t\tEve\t\t\tW+2.5\t1\tpd\n");
  // Reading game 2 back shows that the export is a collection in which both games can be reached.
  RecordOpening back;
  ReadRecordOpening(Slurp(out.Path("hits.sgf")), RecordForm::SGF, MaxMoves, back, 2);
  EXPECT_EQ(back.MoveCount, 3);
  EXPECT_EQ(back.Info.White, "Eve");
}

TEST(CliExport, ATargetThatCannotBeWrittenIsExitTwoAndTheOtherIsWritten) {
  TempTree t;
  MakeTree(t);
  TempTree out;
  const std::string tsv = out.Path("hits.tsv");
  // The folder no/such is never made, so opening this file must fail.
  const std::string missing = out.Path("no/such/hits.sgf");
  const Ran r = RunCli("search", "--sgf " + Quote(missing) + " --report " + Quote(tsv) + " " +
                                     Quote(t.Root()) + " pddp");
  EXPECT_EQ(r.Exit, 2);
  EXPECT_NE(r.Err.find("velmora-cli search: cannot write " + missing + ": "), std::string::npos)
      << r.Err;
  // The table must begin with the header even though the other target failed.
  EXPECT_EQ(Slurp(tsv).rfind(Header, 0), 0u);
  testing::ExpectUsageErrors("search", {
                                           {"/tmp pd --sgf", "--sgf needs a file name"},
                                           {"--report '' /tmp pd", "--report needs a file name"},
                                       });
  testing::ExpectUsageErrors("next", {{"--sgf x.sgf /tmp pd", "unknown option '--sgf'"}});
}

}  // namespace
}  // namespace velmora
