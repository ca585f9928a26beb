/*
 * Runs the search and next commands of the command-line program on temporary folders and on the
 * corpus, and checks standard output, standard error and the exit code together. Exit code 0 means
 * hits, 1 means none and 2 an error. The small trees have results that can be traced by hand,
 * while the corpus tests compare runs with one another: different numbers of jobs, with and
 * without the cache, and the table of next against the hits of search and the groups of
 * duplicates. Corpus tests are skipped where the corpus is not found.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "cli_run.h"
#include "search/results_file.h"
#include "temp_tree.h"

namespace velmora {
namespace {

using testing::Quote;
using testing::Ran;
using testing::RunCli;
using testing::Slurp;
using testing::TempTree;

// The arguments go to a shell, so paths and anything else with special characters must come
// through Quote. The subcommand is last because most callers want search.
Ran Search(const std::string& args, const std::string& cwd = "/", const std::string& env = "",
           const std::string& subcommand = "search") {
  return RunCli(subcommand, args, cwd, env);
}

Ran Next(const std::string& args) { return Search(args, "/", "", "next"); }

TEST(CliSearch, UsageErrorsSayWhatIsWrong) {
  // A pattern is two letters an entry, so "pdd" has an odd letter left over and the 42 letters of
  // the long one make 21 entries, one above the limit. The ending .Vel is refused as well: just
  // the two spellings named in the message count. The option --swap, which the position command
  // takes, must be unknown here.
  testing::ExpectUsageErrors("search", {
      {"", "ROOT and PATTERN are missing"},
      {"/tmp", "PATTERN is missing"},
      {"/tmp pd extra", "too many arguments: 'extra'"},
      {"/tmp pdtt", "PATTERN 'pdtt': entry 2 \"tt\""},
      {"/tmp TTpd", "the first entry must be a stone"},
      {"/tmp pdd", "odd number of letters"},
      {"/tmp ''", "the pattern is empty"},
      {"/tmp aabbccddeeffgghhiijjkkllmmnnooppqqrrssaabb", "21 entries; at most 20"},
      {"--jobs 0 /tmp pd", "--jobs needs a whole number of at least 1, not '0'"},
      {"--jobs many /tmp pd", "not 'many'"},
      {"/tmp pd --jobs", "--jobs needs a number"},
      {"-o hits.txt /tmp pd", "the results file 'hits.txt' must end in .vel or .VEL"},
      {"-o hits.Vel /tmp pd", "must end in .vel or .VEL"},
      {"--subfolders /tmp pd", "unknown option '--subfolders'"},
      {"--swap /tmp pd", "unknown option '--swap'"},
  });
  const Ran help = Search("--help");
  EXPECT_EQ(help.Exit, 0);
  EXPECT_NE(help.Out.find("PATTERN"), std::string::npos);
}

TEST(CliSearch, UnreadableRootIsExitTwo) {
  TempTree t;
  t.File("a.sgf");
  // A file given as ROOT gets the same answer as a folder that does not exist.
  for (const std::string& root : {t.Path("missing"), t.Path("a.sgf")}) {
    const Ran r = Search(Quote(root) + " pd");
    EXPECT_EQ(r.Exit, 2) << root;
    EXPECT_NE(r.Err.find("cannot read the folder " + root), std::string::npos) << r.Err;
  }
}

// Pattern pd, dp is found at moves 1..2 (variant 0) or 3..4 (variant 2).
void MakeTree(const TempTree& t) {
  t.File("b.sgf", "(;B[pd];W[dp])");
  // The mirror image from left to right takes pd to dd and dp to pp. The two moves in front, on jj
  // and jk, show that a pattern may start later in the game.
  t.File("A.SGF", "(;B[jj];W[jk];B[dd];W[pp])");
  t.File("a.ig1", "INT 19 0\r\nMOV\r\n Q16 D04 -\r\n");  // pp dd: variant 1 of pd dp
  t.File("miss.sgf", "(;B[pd];W[dd])");
  // The comma, the blank and the letters beyond ASCII reach the hit lines unquoted, so a reader of
  // those lines has to find the path from the right.
  t.File("sub,1/\xe9\xaa\x8a c.sgf", "(;B[pd];W[dp])");
  t.File(".hidden/skipped.sgf", "(;B[pd];W[dp])");
  // Opening a pipe that has no writer blocks, and following the link would lead back into the same
  // folder for good. The expected output has neither, nor the file in the hidden folder.
  t.Fifo("pipe.sgf");
  t.Link("loop", ".");
}

TEST(CliSearch, HitLinesInWalkOrderWithAbsolutePaths) {
  TempTree t;
  MakeTree(t);
  const std::string root = std::filesystem::path(t.Root()).filename().string();
  // The root is given relative to the working folder, yet the hit lines must show absolute paths.
  const Ran r = Search(Quote(root) + " pddp", std::filesystem::path(t.Root()).parent_path());
  EXPECT_EQ(r.Exit, 0) << r.Err;
  // After the path come the variant, the first and last move of the match and the pattern. The IG1
  // file is first, then the SGF files of the folder, then the subfolder.
  EXPECT_EQ(r.Out, t.Path("a.ig1") + ",1,1,2,pddp\n" + t.Path("A.SGF") + ",2,3,4,pddp\n" +
                       t.Path("b.sgf") + ",0,1,2,pddp\n" + t.Path("sub,1/\xe9\xaa\x8a c.sgf") +
                       ",0,1,2,pddp\n");
  EXPECT_EQ(r.Err, "") << "no progress line when stderr is not a terminal";

  const Ran flat = Search("--no-subfolders --jobs 3 " + Quote(t.Root()) + " pddp");
  EXPECT_EQ(flat.Exit, 0);
  EXPECT_EQ(flat.Out.find("sub,1"), std::string::npos);
  // Three of the four hits lie directly in the root; the fourth is in the subfolder that the
  // option leaves out.
  EXPECT_EQ(std::count(flat.Out.begin(), flat.Out.end(), '\n'), 3);

  const Ran none = Search(Quote(t.Root()) + " aass");
  EXPECT_EQ(none.Exit, 1);
  EXPECT_EQ(none.Out, "");
}

TEST(CliSearch, ResultsFileInsteadOfOutput) {
  TempTree t;
  MakeTree(t);
  const std::string vel = t.Path("hits,1.vel");
  const Ran printed = Search(Quote(t.Root()) + " pddp");
  const Ran r = Search("-o " + Quote(vel) + " " + Quote(t.Root()) + " pddp");
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(r.Out, "");
  std::string expected = printed.Out;
  // After the replacement, at points to the carriage return. Stepping by 2 passes the line feed
  // just written; a step of 1 would find it again and never end.
  for (std::size_t at = 0; (at = expected.find('\n', at)) != std::string::npos; at += 2)
    expected.replace(at, 1, "\r\n");
  EXPECT_EQ(Slurp(vel), expected);
  HitList hits;
  ASSERT_TRUE(ReadResultsFile(vel, hits).Ok());
  ASSERT_EQ(hits.size(), 4u);
  // This path holds a comma, which shows that the reader of results files does not split the line
  // at its first comma.
  EXPECT_EQ(hits[3].Path, t.Path("sub,1/\xe9\xaa\x8a c.sgf"));

  // The same file is written again, so the four earlier hits must be gone although the run finds
  // nothing and exits with 1.
  const Ran empty = Search("-o " + Quote(vel) + " " + Quote(t.Root()) + " aass");
  EXPECT_EQ(empty.Exit, 1);
  EXPECT_EQ(Slurp(vel), "") << "no hit: an empty results file";
}

TEST(CliSearch, FileThatCannotBeOpenedIsOneWarningAndTheRunGoesOn) {
  TempTree t;
  t.File("a.sgf", "(;B[pd];W[dp])");
  t.File("z.sgf", "(;B[pd];W[dp])");
  // Larger than any record file: refused whoever runs the test.
  t.File("huge.sgf");
  // 65 MiB is 1 MiB above the limit. Growing the file by resizing writes no content, so the test
  // stays quick.
  std::filesystem::resize_file(t.Path("huge.sgf"), 65u << 20);
  std::string expectedWarnings =
      "velmora-cli search: warning: cannot open " + t.Path("huge.sgf") + ": larger than 64 MiB";
  // Where the user may read files whatever their mode, as root may, chmod 0 blocks nothing and the
  // file would become a third hit.
  if (testing::PermissionsAreEnforced()) {
    t.File("locked.sgf", "(;B[pd];W[dp])");
    ::chmod(t.Path("locked.sgf").c_str(), 0);
  }
  for (const char* jobs : {"1", "4"}) {
    const Ran r = Search(std::string("--jobs ") + jobs + " " + Quote(t.Root()) + " pddp");
    EXPECT_EQ(r.Exit, 0);
    EXPECT_EQ(r.Out, t.Path("a.sgf") + ",0,1,2,pddp\n" + t.Path("z.sgf") + ",0,1,2,pddp\n");
    // rfind with position 0 matches at the start or not at all. The warning about huge.sgf must
    // come first for 1 job and for 4, so the order of warnings does not depend on which job
    // finishes first.
    EXPECT_EQ(r.Err.rfind(expectedWarnings, 0), 0u) << r.Err;
    const std::size_t lines = static_cast<std::size_t>(std::count(r.Err.begin(), r.Err.end(), '\n'));
    if (testing::PermissionsAreEnforced()) {
      EXPECT_EQ(lines, 2u) << r.Err;
      EXPECT_NE(r.Err.find("cannot open " + t.Path("locked.sgf") + ": Permission denied"),
                std::string::npos);
    } else {
      EXPECT_EQ(lines, 1u) << r.Err;
    }
  }
}

// Each warning is one line whatever the names hold: their control characters come escaped.
TEST(CliSearch, WarningsShowTheControlCharactersOfNamesEscaped) {
  TempTree t;
  t.File("a.sgf", "(;B[pd];W[dp])");
  // This file holds the pattern too, but a line break in its path would split the hit line in two.
  // It is skipped with a warning, and a.sgf stays the one hit.
  t.File("two\nlines.sgf", "(;B[pd];W[dp])");
  t.File("\x1b[2J\x1b]0;owned\x07.sgf");
  std::filesystem::resize_file(t.Path("\x1b[2J\x1b]0;owned\x07.sgf"), 65u << 20);
  const Ran r = Search(Quote(t.Root()) + " pddp");
  EXPECT_EQ(r.Exit, 0);
  EXPECT_EQ(r.Out, t.Path("a.sgf") + ",0,1,2,pddp\n");
  // The doubled backslashes stand for one printed backslash: the name's line break appears as the
  // two characters \n and its escape byte as \x1b.
  EXPECT_EQ(r.Err,
            "velmora-cli search: warning: skipped " + t.Path("two\\nlines.sgf") +
                ": its name holds a line break\n"
                "velmora-cli search: warning: cannot open " +
                t.Path("\\x1b[2J\\x1b]0;owned\\x07.sgf") + ": larger than 64 MiB, not a record file\n");
  // The pattern is repeated in the usage message, so it needs the same escaping as file names.
  const Ran pattern = Search(Quote(t.Root()) + " " + Quote("pd\x1b[2J"));
  EXPECT_EQ(pattern.Exit, 2);
  EXPECT_EQ(pattern.Err.find('\x1b'), std::string::npos) << pattern.Err;
  EXPECT_NE(pattern.Err.find("PATTERN 'pd\\x1b[2J'"), std::string::npos) << pattern.Err;
}

TEST(CliSearch, KnownOpeningFindsKnownCorpusFilesAndJobsDoNotChangeTheOutput) {
  const std::string ai = std::string(VELMORA_CORPUS) + "/ai";
  if (!std::filesystem::is_directory(ai)) GTEST_SKIP() << "corpus not found at " << ai;
  // This game opens B[pd];W[pp];B[dd].
  // Hit paths are absolute, with the corpus path's ".." resolved.
  const std::string known = std::filesystem::canonical(ai).string() +
      "/AI/2018 Tencent World AI WEIQI Competition/F 5 Golaxy vs FineArt.SGF,0,1,3,pdppdd\n";
  const Ran one = Search("--jobs 1 " + Quote(ai) + " pdppdd");
  ASSERT_EQ(one.Exit, 0) << one.Err;
  EXPECT_NE(one.Out.find(known), std::string::npos);
  // A long output makes the comparison of jobs below worth something: with few hits, a wrong order
  // could go unnoticed.
  EXPECT_GT(std::count(one.Out.begin(), one.Out.end(), '\n'), 100);
  EXPECT_NE(one.Out.find(" 2.0/"), std::string::npos) << "a folder with a dot";
  for (const char* jobs : {"2", "8"}) {
    const Ran many = Search(std::string("--jobs ") + jobs + " " + Quote(ai) + " pdppdd");
    EXPECT_EQ(many.Exit, 0);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both outputs, which run to more
    // than a hundred lines.
    EXPECT_TRUE(many.Out == one.Out) << "--jobs " << jobs << " differs from --jobs 1";
    EXPECT_EQ(many.Err, one.Err);
  }
}

TEST(CliSearch, TheCacheGivesTheSameLinesAndNoCacheLeavesItAlone) {
  TempTree t;
  MakeTree(t);
  // The cache has a folder of its own, outside the tree that is searched.
  TempTree home;
  const std::string cache = home.Path("cache");
  const std::string env = "VELMORA_CACHE_DIR=" + Quote(cache);
  const Ran plain = Search("--no-cache " + Quote(t.Root()) + " pddp", "/", env);
  EXPECT_EQ(plain.Exit, 0);
  EXPECT_FALSE(std::filesystem::exists(cache)) << "--no-cache does not even create it";
  // Files younger than the file system's clock tick are read, not kept: let them settle.
  ::usleep(100000);
  // The first run can fill the cache and the later ones read from it, so both ways must give the
  // lines of the run without a cache.
  for (const char* jobs : {"1", "4", "4"}) {
    const Ran cached = Search(std::string("--jobs ") + jobs + " " + Quote(t.Root()) + " pddp", "/", env);
    EXPECT_EQ(cached.Out, plain.Out) << "--jobs " << jobs;
    EXPECT_EQ(cached.Err, plain.Err);
    EXPECT_EQ(cached.Exit, 0);
  }
  EXPECT_FALSE(std::filesystem::is_empty(cache + "/openings"));
  // What was kept while searching for pddp has to answer another pattern correctly too, here with
  // no hit.
  const Ran none = Search(Quote(t.Root()) + " aass", "/", env);
  EXPECT_EQ(none.Exit, 1);
  EXPECT_EQ(none.Out, "");
}

TEST(CliSearch, ACacheFolderThatCannotBeUsedIsOneWarning) {
  TempTree t;
  t.File("a.sgf", "(;B[pd];W[dp])");
  t.File("z.sgf", "(;B[pd];W[dp])");
  // A path below a plain file cannot be created by any user, so the cache fails even for root. The
  // file lies in the searched tree as well and must add neither a hit nor a warning.
  t.File("blocker", "not a folder");
  const Ran r = Search(Quote(t.Root()) + " pddp", "/", "VELMORA_CACHE_DIR=" + Quote(t.Path("blocker/cache")));
  EXPECT_EQ(r.Exit, 0);
  EXPECT_EQ(r.Out, t.Path("a.sgf") + ",0,1,2,pddp\n" + t.Path("z.sgf") + ",0,1,2,pddp\n");
  // Two files are read, but the unusable cache is reported once for the run and not once a file.
  EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
  EXPECT_NE(r.Err.find("warning: the opening cache cannot be used"), std::string::npos) << r.Err;
}

TEST(CliSearch, SearchesAtTheSameTimeShareTheCache) {
  const std::string ai = std::string(VELMORA_CORPUS) + "/ai";
  if (!std::filesystem::is_directory(ai)) GTEST_SKIP() << "corpus not found at " << ai;
  TempTree home;
  const std::string env = "VELMORA_CACHE_DIR=" + Quote(home.Path("cache"));
  const Ran plain = Search("--no-cache " + Quote(ai) + " pdppdd");
  // Four searches side by side, twice: the first fill the cache together, the next read it.
  for (int round = 0; round < 2; ++round) {
    TempTree io;
    std::string command;
    for (int i = 0; i < 4; ++i) {
      // The ampersand puts each search in the background so that all four run together, and
      // timeout ends one that hangs. Standard error goes to the same file as the output, so a
      // warning or an error message would also break the comparison with plain.Out.
      command += env + " timeout 120 " + Quote(VELMORA_CLI) + " search --jobs 3 " + Quote(ai) +
                 " pdppdd >" + io.Path("out" + std::to_string(i)) + " 2>&1 & ";
    }
    command += "wait";
    // A bare wait returns 0 whatever the searches returned, so this shows that the shell ran. A
    // search that failed is caught by comparing its output below.
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(Slurp(io.Path("out" + std::to_string(i))) == plain.Out) << "round " << round << ", search " << i;
  }
}

// Pattern pd, dp: the diagonal opening, its own image in the other diagonal (variant 7).
void MakeNextTree(const TempTree& t) {
  // a and b are one game seen in either diagonal but for their players, c and e one game but
  // for their openings: all are different games.
  t.File("a.sgf", "(;PB[Ann]RE[B+R];B[pd];W[dp];B[dd])");
  t.File("b.sgf", "(;PB[Bo]RE[W+R];B[pd];W[dp];B[pp])");  // pp is dd seen in that diagonal
  t.File("c.sgf", "(;B[aa];W[bb];B[pd];W[dp])");
  t.File("e.ig1", "INT 19 0\r\nMOV\r\n Q16 D04 -\r\n");  // pp dd: variant 1, then the end
  // White played the pattern's first move: Black's win is a win for the pattern's White.
  t.File("sub/d.sgf", "(;RE[B+3.5];B[aa];W[pd];B[dp];W[qf])");
  // On a 19-line board tt is a pass, which has a row of its own in the table.
  t.File("Engine 2.0/g.sgf", "(;B[pd];W[dp];B[tt])");
  t.File(".hidden/f.sgf", "(;B[pd];W[dp];B[dd])");
}

TEST(CliNext, OneLinePerContinuationMostFrequentFirst) {
  TempTree t;
  MakeNextTree(t);
  const Ran r = Next(Quote(t.Root()) + " pddp");
  EXPECT_EQ(r.Exit, 0) << r.Err;
  // Six games count. a.sgf goes on at dd and b.sgf at pp, which the diagonal maps to dd, so they
  // share a row with one win for either side. c.sgf and e.ig1 end after the pattern. In sub/d.sgf
  // the move qf is shown as its diagonal image nc, and Black's win goes to the White column since
  // White began the pattern. The pass is from the folder "Engine 2.0".
  EXPECT_EQ(r.Out, "dd 2 1 1\nend 2 0 0\nnc 1 0 1\npass 1 0 0\n");
  EXPECT_EQ(r.Err, "");
  const Ran flat = Next("--no-subfolders --jobs 3 --no-cache " + Quote(t.Root()) + " pddp");
  EXPECT_EQ(flat.Exit, 0);
  // The rows nc and pass came from subfolders and disappear; the four games in the root remain.
  EXPECT_EQ(flat.Out, "dd 2 1 1\nend 2 0 0\n");

  const Ran none = Next(Quote(t.Root()) + " aass");
  EXPECT_EQ(none.Exit, 1);
  EXPECT_EQ(none.Out, "");
  const Ran missing = Next(Quote(t.Path("missing")) + " pd");
  EXPECT_EQ(missing.Exit, 2);
  EXPECT_NE(missing.Err.find("velmora-cli next: cannot read the folder"), std::string::npos);
  // Here -o is refused, since next writes a table and no results file; the other two lack a
  // pattern or have half an entry.
  for (const char* args : {"-o a.vel /tmp pd", "/tmp", "/tmp pdd"}) {
    const Ran usage = Next(args);
    EXPECT_EQ(usage.Exit, 2) << args;
    EXPECT_NE(usage.Err.find("usage: velmora-cli next [--from-start] [--no-subfolders]"),
              std::string::npos)
        << usage.Err;
    EXPECT_EQ(usage.Out, "");
  }
  const Ran help = Next("--help");
  EXPECT_EQ(help.Exit, 0);
  EXPECT_NE(help.Out.find("POINT COUNT BLACK_WINS WHITE_WINS"), std::string::npos);
}

// 4-4 points nowhere: (x, 10) and (x, 11), then (1, 12); "pd" as move count + 1.
std::string SgfWithPdAfter(int count) {
  // The filler moves take row j from a to s, then row k, then the point al. With count 39, the
  // moves 0 to 18 lie on row j, 19 to 37 on row k and 38 on al, so pd is move 40 and White's. A
  // count above 39 would put a second stone on al.
  std::string sgf = "(;GM[1]";
  for (int i = 0; i < count; ++i) {
    const char column = static_cast<char>('a' + (i < 38 ? i % 19 : 0));
    const char row = i < 19 ? 'j' : i < 38 ? 'k' : 'l';
    sgf += std::string(i % 2 == 0 ? ";B[" : ";W[") + column + row + "]";
  }
  return sgf + (count % 2 == 0 ? ";B[pd]" : ";W[pd]") + ";B[dp])";
}

TEST(CliSearch, FromStartTakesOnlyTheGamesThatBeginWithThePattern) {
  TempTree t;
  t.File("a.sgf", SgfWithPdAfter(0));
  t.File("b.sgf", SgfWithPdAfter(39));
  t.File("c.sgf", "(;GM[1];B[dd];W[pp])");
  const std::string a = t.Path("a.sgf"), b = t.Path("b.sgf"), c = t.Path("c.sgf");
  const Ran loose = Search("--no-cache " + Quote(t.Root()) + " pd");
  EXPECT_EQ(loose.Exit, 0) << loose.Err;
  // b.sgf matches at move 40, which the search from the start must leave out. c.sgf begins on dd,
  // the mirror image of pd, and therefore matches in either mode.
  EXPECT_EQ(loose.Out, a + ",0,1,1,pd\n" + b + ",0,40,40,pd\n" + c + ",2,1,1,pd\n");
  const Ran fromStart = Search("--from-start --no-cache " + Quote(t.Root()) + " pd");
  EXPECT_EQ(fromStart.Exit, 0) << fromStart.Err;
  EXPECT_EQ(fromStart.Out, a + ",0,1,1,pd\n" + c + ",2,1,1,pd\n");
  // With the cache the same: an opening kept for one mode serves the other.
  const Ran cached = Search("--from-start " + Quote(t.Root()) + " pd");
  EXPECT_EQ(cached.Out, fromStart.Out);
  EXPECT_EQ(Search(Quote(t.Root()) + " pd").Out, loose.Out);
  EXPECT_EQ(Search("--from-start " + Quote(t.Root()) + " qd").Exit, 1);

  const Ran next = Next("--from-start --no-cache " + Quote(t.Root()) + " pd");
  EXPECT_EQ(next.Exit, 0) << next.Err;
  // In c.sgf the answer pp is dp in the pattern's orientation, so it joins a.sgf in one row.
  // Without the option b.sgf adds a third game. No file has a result, so both win columns stay 0.
  EXPECT_EQ(next.Out, "dp 2 0 0\n");
  const Ran nextLoose = Next("--no-cache " + Quote(t.Root()) + " pd");
  EXPECT_EQ(nextLoose.Out, "dp 3 0 0\n");

  EXPECT_NE(Search("--help").Out.find("--from-start"), std::string::npos);
  EXPECT_NE(Next("--help").Out.find("--from-start"), std::string::npos);
  const Ran position = Search("--from-start /tmp pa:X", "/", "", "position");
  EXPECT_EQ(position.Exit, 2);
  EXPECT_NE(position.Err.find("unknown option '--from-start'"), std::string::npos) << position.Err;
}

// The explorer's numbers add up from the first move: a row's count is the number of games that
// the table of its click counts, three moves deep over the corpus.
TEST(CliNext, FromTheStartARowsCountIsTheGamesOfItsClick) {
  const std::string corpus = VELMORA_CORPUS;
  if (!std::filesystem::is_directory(corpus + "/ai")) GTEST_SKIP() << "corpus not found";
  // Reads the table as groups of four values and keeps the point and the count. Output that is
  // empty gives an empty list, which the caller checks for the first pattern of each step.
  const auto rows = [&](const std::string& pattern) {
    std::vector<std::pair<std::string, long>> out;
    std::istringstream lines(Next("--from-start " + Quote(corpus + "/ai") + " " + pattern).Out);
    std::string point;
    long count = 0, black = 0, white = 0;
    while (lines >> point >> count >> black >> white) out.emplace_back(point, count);
    return out;
  };
  std::vector<std::string> patterns = {"pd"};
  for (int depth = 0; depth < 2; ++depth) {
    std::vector<std::string> deeper;
    for (const std::string& pattern : patterns) {
      const auto table = rows(pattern);
      ASSERT_FALSE(table.empty()) << pattern;
      // Two rows a table keep the number of runs small, as each run goes over the whole corpus.
      for (std::size_t r = 0; r < std::min<std::size_t>(2, table.size()); ++r) {
        const auto& [point, count] = table[r];
        // These two are words, not points, so they cannot be appended to a pattern.
        if (point == "end" || point == "pass") continue;
        long games = 0;
        // The row "end" is part of the sum: games that stop after the longer pattern belong to the
        // row that was clicked.
        for (const auto& row : rows(pattern + point)) games += row.second;
        EXPECT_EQ(games, count) << pattern << " then " << point;
        deeper.push_back(pattern + point);
      }
    }
    patterns = deeper;
  }
}

TEST(CliNext, TheCorpusGivesTheSameTableWhateverTheJobsAndCountsEveryHit) {
  const std::string corpus = VELMORA_CORPUS;
  if (!std::filesystem::is_directory(corpus + "/ai")) GTEST_SKIP() << "corpus not found";
  for (const char* pattern : {"pd", "pdpp", "pdppdd"}) {
    const Ran one = Next("--jobs 1 " + Quote(corpus) + " " + pattern);
    ASSERT_EQ(one.Exit, 0) << one.Err;
    const Ran many = Next("--jobs 8 --no-cache " + Quote(corpus) + " " + pattern);
    EXPECT_TRUE(many.Out == one.Out) << pattern << ": --jobs 8 differs from --jobs 1";
    EXPECT_EQ(many.Err, one.Err);
    // The counts add up to the hits of search, and each line is "POINT COUNT BLACK WHITE" with
    // the wins within the count.
    std::istringstream lines(one.Out);
    std::string point;
    // The -1 marks that no row has been read yet, so the first count is not compared with
    // anything.
    long count = 0, black = 0, white = 0, total = 0, previous = -1;
    while (lines >> point >> count >> black >> white) {
      EXPECT_TRUE(point == "pass" || point == "end" ||
                  (point.size() == 2 && point[0] >= 'a' && point[0] <= 's' && point[1] >= 'a' &&
                   point[1] <= 's'))
          << point;
      // A draw or an unknown result counts as a game but for neither side, so the wins may stay
      // below the count.
      EXPECT_LE(black + white, count) << point;
      if (previous >= 0) {
        EXPECT_LE(count, previous) << point << ": most frequent first";
      }
      previous = count;
      total += count;
    }
    // Each game once: the hits of search less those of a game found before (the groups of
    // duplicates hold the same games, whatever the orientation).
    const Ran hits = Search(Quote(corpus) + " " + pattern);
    std::set<std::string> hitPaths;
    std::istringstream hitLines(hits.Out);
    for (std::string line; std::getline(hitLines, line);) {
      // A path may hold commas, so the four commas after it are counted from the right: before the
      // pattern, the last move, the first move and the variant. For "/x/a,b.sgf,0,1,2,pd" sym is
      // the comma before 0, and the path keeps its own comma.
      const std::size_t sym =
          line.rfind(',', line.rfind(',', line.rfind(',', line.rfind(',') - 1) - 1) - 1);
      std::string path = line.substr(0, sym);
      const std::string field = line.substr(sym + 1, line.find(',', sym + 1) - sym - 1);
      // A "#" part of the variant field is moved to the path, so that the entry can be compared
      // with a line of the duplicates output.
      if (const std::size_t hash = field.find('#'); hash != std::string::npos)
        path += field.substr(hash);
      hitPaths.insert(path);
    }
    long again = 0;
    const Ran groups = RunCli("duplicates", Quote(corpus));
    // A group is added up when a blank line ends it. The extra line break supplies one for the
    // last group, which would be lost without it.
    std::istringstream groupLines(groups.Out + "\n");
    long inGroup = 0;
    for (std::string line; std::getline(groupLines, line);) {
      if (line.empty()) {
        // A group with three of its files among the hits was counted once by next, so two are
        // added. A group with none gives -1, which max turns into 0.
        again += std::max(0L, inGroup - 1);
        inGroup = 0;
      } else {
        inGroup += hitPaths.count(line);
      }
    }
    EXPECT_GT(again, 0) << pattern << ": the corpus holds copies of games";
    // For example, 10 hits of which 3 are copies of one game make a table total of 8, and the 2
    // repeated copies bring it back to 10.
    EXPECT_EQ(total + again, std::count(hits.Out.begin(), hits.Out.end(), '\n')) << pattern;
  }
}

}  // namespace
}  // namespace velmora
