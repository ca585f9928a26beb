// velmora-cli analyze, run as a user runs it: GNU Go's estimate on every main-line node of a
// short game, a scripted kata-analyze engine's win rates for either side to move, and the runs
// that are refused or fail.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "gtp/command_line.h"
#include "platform/file_io.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

struct CliRun {
  int status = -1;
  std::string err;
};

CliRun RunCli(const std::string& args) {
  const std::string errFile =
      ::testing::TempDir() + "velmora_analyze_stderr_" + std::to_string(getpid()) + ".txt";
  const std::string command = std::string(VELMORA_CLI) + " analyze " + args + " 2>" + errFile;
  CliRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  ReadWholeFile(errFile, run.err);
  return run;
}

std::string Q(const fs::path& path) { return "'" + path.string() + "'"; }

std::string Bytes(const fs::path& path) {
  std::string bytes;
  ReadWholeFile(path.string(), bytes);
  return bytes;
}

// The values of a property, in file order.
std::vector<std::string> Values(const std::string& sgf, const std::string& id) {
  std::vector<std::string> out;
  const std::regex value(id + "\\[([^\\]]*)\\]");
  for (std::sregex_iterator i(sgf.begin(), sgf.end(), value), end; i != end; ++i)
    out.push_back((*i)[1]);
  return out;
}

class Analyze : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("velmora_analyze_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "in");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / "in" / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  fs::path dir_;
};

// Twenty moves on 9 lines, with a variation that gets nothing.
const std::string TwentyMoves =
    "(;GM[1]SZ[9]KM[6.5]PB[Black]PW[White]\r\n;B[ee];W[cc];B[gc];W[cg];B[gg];W[ec];B[fd];W[dd]"
    ";B[eg];W[ce];B[gf];W[dh];B[eh];W[di];B[hd];W[fb];B[gb];W[ei];B[fi];W[cb]\r\n(;B[ff])(;B[hh]))";

TEST_F(Analyze, GnuGoPutsItsEstimateOnEveryMainLineNode) {
  if (gtp::FindProgram("gnugo", std::getenv("PATH")).empty()) GTEST_SKIP() << "no GNU Go";
  const fs::path input = Write("club/game.sgf", TwentyMoves);
  const CliRun run = RunCli("-o " + Q(dir_ / "out") + " " + Q(dir_ / "in"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("analysed club/game.sgf: 1 game, 22 positions"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("1 analysed, 0 skipped, 0 failed of 1 records"), std::string::npos);
  EXPECT_EQ(Bytes(input), TwentyMoves);  // the input is never written

  const std::string out = Bytes(dir_ / "out/club/game.sgf");
  // The root, twenty moves and the main line's last move; the second variation has none.
  const std::vector<std::string> leads = Values(out, "VMSC");
  EXPECT_EQ(leads.size(), 22u) << out;
  for (const std::string& v : leads)
    EXPECT_TRUE(std::regex_match(v, std::regex("-?[0-9]+\\.[0-9]")));
  EXPECT_EQ(leads.front(), "-6.5");          // an empty board: White's komi
  EXPECT_TRUE(Values(out, "SBKV").empty());  // GNU Go gives no win rate
  EXPECT_NE(out.find(";B[hh])"), std::string::npos);

  // Once written, an output is kept unless --force.
  const CliRun again = RunCli("-o " + Q(dir_ / "out") + " " + Q(dir_ / "in"));
  EXPECT_EQ(again.status, 0);
  EXPECT_NE(again.err.find("skipped club/game.sgf"), std::string::npos) << again.err;
  fs::remove(dir_ / "out/club/game.sgf");
  std::ofstream(dir_ / "out/club/game.sgf") << "(;)";
  EXPECT_EQ(RunCli("--force -o " + Q(dir_ / "out") + " " + Q(input)).status, 0);
  EXPECT_EQ(Values(Bytes(dir_ / "out/game.sgf"), "VMSC").size(), 22u);
}

// The --engine value of a scripted engine whose script is the file name in dir.
std::string ScriptedEngine(const fs::path& dir, const std::string& script,
                           const std::string& name = "script") {
  std::ofstream(dir / name) << script;
  return "\"'" + std::string(VELMORA_SCRIPT_ENGINE) + "' '" + (dir / name).string() + "' '" +
         (dir / (name + ".log")).string() + "'\"";
}

TEST_F(Analyze, AKataAnalyzeEngineGivesBlacksWinRateForEitherSideToMove) {
  // Each position's stream says the side to move wins 30 % and leads by 2.5 points.
  std::string script = "knowalso kata-analyze\n";
  for (int k = 0; k < 8; ++k)
    script +=
        "kata-analyze stream 1 info move E5 visits 50 winrate 0.3 scoreLead 2.5 order 0 pv E5\n";
  const std::string engine = ScriptedEngine(dir_, script);
  Write("a.sgf", "(;SZ[9];B[ee];W[cc])");
  Write("sub/b.sgf", "(;SZ[9];B[aa])(;SZ[9]PL[W];W[bb])");
  const CliRun run = RunCli("--engine " + engine + " --visits 50 --no-subfolders -o " +
                            Q(dir_ / "out") + " " + Q(dir_ / "in"));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string a = Bytes(dir_ / "out/a.sgf");
  EXPECT_EQ(a, "(;SZ[9]SBKV[30.0]VMSC[2.5];B[ee]SBKV[70.0]VMSC[-2.5];W[cc]SBKV[30.0]VMSC[2.5])\r\n")
      << a;
  EXPECT_FALSE(fs::exists(dir_ / "out/sub/b.sgf"));  // --no-subfolders

  // Every game of a collection; White to move at the start of the second.
  const CliRun sub = RunCli("--engine " + engine + " --visits 50 -o " + Q(dir_ / "out2") + " " +
                            Q(dir_ / "in/sub/b.sgf"));
  ASSERT_EQ(sub.status, 0) << sub.err;
  EXPECT_EQ(Values(Bytes(dir_ / "out2/b.sgf"), "SBKV"),
            (std::vector<std::string>{"30.0", "70.0", "70.0", "30.0"}));
}

TEST_F(Analyze, RefusedRunsAndFailedRecords) {
  Write("good.sgf", "(;SZ[9];B[ee])");
  Write("bad.sgf", "(;SZ[30];B[ee])");
  struct Case {
    std::string Args;
    int Status;
    const char* Says;
  };
  const Case cases[] = {
      {"-o " + Q(dir_ / "in") + " " + Q(dir_ / "in"), 2, "OUT must lie outside INPUT"},
      {"-o " + Q(dir_ / "in/out") + " " + Q(dir_ / "in"), 2, "OUT must lie outside INPUT"},
      {"-o " + Q(dir_ / "out") + " " + Q(dir_ / "missing"), 2, "no such record or folder"},
      {"--visits 5 --seconds 1 -o x y", 2, "exclude each other"},
      {Q(dir_ / "in"), 2, "-o OUT is required"},
      {"--engine '/nonexistent/engine' -o " + Q(dir_ / "out") + " " + Q(dir_ / "in/good.sgf"), 1,
       "the engine cannot start"},
      {"--engine " + ScriptedEngine(dir_, "") + " -o " + Q(dir_ / "out") + " " +
           Q(dir_ / "in/good.sgf"),
       1, "knows none of 'kata-analyze', 'lz-analyze' and 'estimate_score'"},
      {"--engine " +
           ScriptedEngine(dir_,
                          "knowalso estimate_score\nestimate_score = 0\n"
                          "estimate_score = W+1.5\n",
                          "estimating") +
           " -o " + Q(dir_ / "out") + " " + Q(dir_ / "in"),
       1, "FAILED bad.sgf: a board size outside 2..19"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.Args);
    EXPECT_EQ(run.status, c.Status) << c.Args << "\n" << run.err;
    EXPECT_NE(run.err.find(c.Says), std::string::npos) << c.Args << "\n" << run.err;
  }
  // The good record of the last run was written all the same, the bad one not at all.
  EXPECT_EQ(Bytes(dir_ / "out/good.sgf"), "(;SZ[9]VMSC[0.0];B[ee]VMSC[-1.5])\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "out/bad.sgf"));
  EXPECT_FALSE(fs::exists(dir_ / "out/bad.sgf.writing"));
}

}  // namespace
}  // namespace velmora
