// velmora-cli position, run as a user would run it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "cli_run.h"
#include "search/results_file.h"
#include "temp_tree.h"

namespace velmora {
namespace {

using testing::Quote;
using testing::Ran;
using testing::Slurp;
using testing::TempTree;

Ran Position(const std::string& args, const std::string& env = "") {
  return testing::RunCli("position", args, "/", env);
}

constexpr const char* Invasion = "pa:..../..../.O../X...";

TEST(CliPosition, UsageErrorsSayWhatIsWrong) {
  testing::ExpectUsageErrors("position", {
      {"", "ROOT and PATTERN are missing"},
      {"/tmp", "PATTERN is missing"},
      {"/tmp pd", "PATTERN 'pd': the pattern needs its top-left point, a colon and its rows"},
      {"/tmp 'pa:X./XO.'", "row 2 has 3 points, row 1 has 2"},
      {"/tmp 'pa:X.Z'", "row 1 has 'Z' at point 3"},
      {"/tmp 'sa:.X'", "past the 19th line"},
      {"/tmp 'pa:../**'", "the pattern has no stone"},
      {"--jobs 0 /tmp pa:X", "--jobs needs a whole number of at least 1"},
      {"--next --sawp /tmp pa:X", "unknown option '--sawp'"},
      {"-o hits.txt /tmp pa:X", "must end in .vel or .VEL"},
  });
  const Ran help = Position("--help");
  EXPECT_EQ(help.Exit, 0);
  EXPECT_NE(help.Out.find("--swap"), std::string::npos);
  TempTree t;
  const Ran missing = Position(Quote(t.Path("missing")) + " pa:X");
  EXPECT_EQ(missing.Exit, 2);
  EXPECT_NE(missing.Err.find("velmora-cli position: cannot read the folder"), std::string::npos);
}

// The walk takes IG1 files first. The invasion under t 0 at move 4, under t 2 (dd, cc) with colours
// exchanged at move 2, in the start position of a handicap game (White's stone set up at the 3-3
// point, where White then plays first), and on 13 lines.
void MakeTree(const TempTree& t) {
  t.File("a.sgf", "(;SZ[19]RE[B+R];B[jj];W[jk];B[pd];W[qc];B[pc])");
  t.File("b.sgf", "(;SZ[19]RE[W+R];B[cc];W[dd];B[dc])");
  t.File("c/h.sgf", "(;SZ[19]HA[2]AB[pd][dp]AW[qc];W[qc];B[jj])");
  t.File("d.sgf", "(;SZ[13];B[pd];W[qc])");
  t.File("e.ig1", "INT 19 0\r\nMOV\r\n Q16 R17 -\r\n");  // pp, qq: t 1
}

TEST(CliPosition, HitLinesInWalkOrderAndTheContinuationTable) {
  TempTree t;
  MakeTree(t);
  const Ran plain = Position(Quote(t.Root()) + " " + Invasion);
  EXPECT_EQ(plain.Exit, 0) << plain.Err;
  EXPECT_EQ(plain.Out, t.Path("e.ig1") + ",1,2,0\n" + t.Path("a.sgf") + ",0,4,0\n" +
                           t.Path("c/h.sgf") + ",0,0,0\n");
  const Ran swap = Position("--swap " + Quote(t.Root()) + " " + Invasion);
  EXPECT_EQ(swap.Out, t.Path("e.ig1") + ",1,2,0\n" + t.Path("a.sgf") + ",0,4,0\n" +
                          t.Path("b.sgf") + ",2,2,1\n" + t.Path("c/h.sgf") + ",0,0,0\n");
  // a: Black blocks at pc; b: Black's block at dc is the pattern's White at pc (Black's win
  // there is the pattern's white's); e: no later move; h: White plays on its own stone.
  const Ran next = Position("--swap --next " + Quote(t.Root()) + " " + Invasion);
  EXPECT_EQ(next.Exit, 0);
  EXPECT_EQ(next.Out, "Bpc 1 1 0\nWpc 1 1 0\nWqc 1 0 0\nend 1 0 0\n");
  const Ran start = Position(Quote(t.Root()) + " pa:..../..../..../X...");
  // The start position: the handicap stone on dp (under t 3), since White's stone stands at qc.
  EXPECT_NE(start.Out.find(t.Path("c/h.sgf") + ",3,0,0\n"), std::string::npos)
      << "the start position";
  const Ran none = Position("--next " + Quote(t.Root()) + " 'aa:XO'");
  EXPECT_EQ(none.Exit, 1);
  EXPECT_EQ(none.Out, "");
}

// An L of Black on cd and ce and White on dd, the fourth point of its square empty, that no
// variant maps onto itself: drawn in the middle, at ee in f.sgf, at qb under t 2 (the left-right
// mirror: Black on cb and cc, White on bb) in g.sgf, at cd itself in h.sgf.
TEST(CliPosition, AMiddleShapeIsFoundWhereverItStandsAndWithFixedOnlyWhereItIsDrawn) {
  TempTree t;
  t.File("f.sgf", "(;SZ[19];B[ee];W[fe];B[ef];W[ff];B[pp])");
  t.File("g.sgf", "(;SZ[19];B[cb];W[bb];B[cc];W[qq];B[bc])");
  t.File("h.sgf", "(;SZ[19];B[cd];W[dd];B[ce])");
  const std::string l = "'cd:XO/X.'";
  const Ran moved = Position(Quote(t.Root()) + " " + l);
  EXPECT_EQ(moved.Exit, 0) << moved.Err;
  EXPECT_EQ(moved.Out, t.Path("f.sgf") + ",0,3,0,ee\n" + t.Path("g.sgf") + ",2,3,0,qb\n" +
                           t.Path("h.sgf") + ",0,3,0,cd\n");
  const Ran fixed = Position("--fixed " + Quote(t.Root()) + " " + l);
  EXPECT_EQ(fixed.Out, t.Path("h.sgf") + ",0,3,0\n");
  // The next moves as drawn: White on the empty point at ff (de as drawn) in f; Black at bc,
  // the mirror of de, in g; h ends.
  const Ran next = Position("--next " + Quote(t.Root()) + " " + l);
  EXPECT_EQ(next.Out, "Bde 1 0 0\nWde 1 0 0\nend 1 0 0\n");
}

TEST(CliPosition, AResultsFileOfPositionHits) {
  TempTree t;
  MakeTree(t);
  const std::string vel = t.Path("hits.vel");
  const Ran r = Position("--swap -o " + Quote(vel) + " " + Quote(t.Root()) + " " + Invasion);
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(Slurp(vel), std::string(PositionResultsMarker) + "\r\n" + t.Path("e.ig1") + ",1,2,0," +
                            Invasion + "\r\n" + t.Path("a.sgf") + ",0,4,0," + Invasion + "\r\n" +
                            t.Path("b.sgf") + ",2,2,1," + Invasion + "\r\n" + t.Path("c/h.sgf") +
                            ",0,0,0," + Invasion + "\r\n");
  HitList hits;
  const ResultsLoad load = ReadResultsFile(vel, hits);
  ASSERT_TRUE(load.Ok()) << load.Message();
  EXPECT_EQ(load.Kind, HitKind::Position);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_TRUE(hits[2].Swapped);
  EXPECT_EQ(hits[2].SearchSymmetry, 2);
  EXPECT_EQ(hits[2].PatternText, Invasion);
}

// The corpus, whatever the number of jobs, read or from a cache that the position search filled;
// the sequence search then reads its openings from that cache and prints what it prints without.
TEST(CliPosition, TheCorpusGivesTheSameLinesWithAnyJobsAndWithTheCache) {
  const std::string ai = std::string(VELMORA_CORPUS) + "/ai";
  if (!std::filesystem::is_directory(ai)) GTEST_SKIP() << "corpus not found at " << ai;
  TempTree home;
  const std::string env = "VELMORA_CACHE_DIR=" + Quote(home.Path("cache"));
  for (const char* options : {"", "--swap ", "--swap --next "}) {
    const Ran one = Position(std::string("--no-cache --jobs 1 ") + options + Quote(ai) + " " + Invasion);
    ASSERT_EQ(one.Exit, 0) << one.Err;
    EXPECT_GT(std::count(one.Out.begin(), one.Out.end(), '\n'), 10) << options;
    for (const char* jobs : {"--no-cache --jobs 8 ", "--jobs 8 ", "--jobs 8 ", "--jobs 1 "}) {
      const Ran many = Position(std::string(jobs) + options + Quote(ai) + " " + Invasion, env);
      EXPECT_TRUE(many.Out == one.Out) << jobs << options << "differs from --no-cache --jobs 1";
      EXPECT_EQ(many.Err, one.Err);
    }
  }
  const Ran sequence = testing::RunCli("search", "--no-cache " + Quote(ai) + " pdppdd");
  const Ran cached = testing::RunCli("search", "--jobs 8 " + Quote(ai) + " pdppdd", "/", env);
  EXPECT_TRUE(cached.Out == sequence.Out) << "the sequence search from the position search's cache";
}

}  // namespace
}  // namespace velmora
