// Choosing, splitting and finding the engine's command line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "gtp/command_line.h"

namespace velmora::gtp {
namespace {

using Words = std::vector<std::string>;

// An absent list of words means the line has to be refused, which differs from a list holding an
// empty word: the pair of quotes in the "xy" row gives one, while an empty or blank line gives no
// list.
struct SplitCase {
  const char* line;
  std::optional<Words> words;
};

class SplitTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTable, SplitsAsAShellWouldWithoutExpanding) {
  EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().words) << GetParam().line;
}

// Quoted and bare pieces that touch form one word, so x''y becomes xy. Inside double quotes a
// backslash disappears before a quote, a backslash or a dollar, but stays before n. A real line
// break is refused even between quotes.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitTable,
    ::testing::Values(
        SplitCase{"gnugo --mode gtp --level 10", Words{"gnugo", "--mode", "gtp", "--level", "10"}},
        SplitCase{"  katago\tgtp  -config  a.cfg ", Words{"katago", "gtp", "-config", "a.cfg"}},
        SplitCase{"'/opt/my engines/lz' -g", Words{"/opt/my engines/lz", "-g"}},
        SplitCase{R"("a \"b\" \\ \$HOME \n")", Words{R"(a "b" \ $HOME \n)"}},
        SplitCase{R"(one\ word two)", Words{"one word", "two"}},
        SplitCase{"x''y \"\"", Words{"xy", ""}},
        SplitCase{"engine; rm -rf ~ $(id) `id` | cat > f *", Words{"engine;", "rm", "-rf", "~", "$(id)",
                                                               "`id`", "|", "cat", ">", "f", "*"}},
        SplitCase{"", std::nullopt}, SplitCase{"   ", std::nullopt},
        SplitCase{"gnugo 'open", std::nullopt}, SplitCase{"gnugo \"open", std::nullopt},
        SplitCase{"gnugo \\", std::nullopt}, SplitCase{"gnugo\n--mode gtp", std::nullopt},
        SplitCase{"gnugo '\n'", std::nullopt}));

// A blank candidate counts as not given, so two blank ones still lead to "c". The null pointer is
// what getenv returns for an unset variable.
TEST(ChooseEngineCommand, OptionThenEnvironmentThenSettingThenDefault) {
  EXPECT_EQ(ChooseEngineCommand("a", "b", "c"), "a");
  EXPECT_EQ(ChooseEngineCommand(std::nullopt, "b", "c"), "b");
  EXPECT_EQ(ChooseEngineCommand("  ", " ", "c"), "c");
  EXPECT_EQ(ChooseEngineCommand(std::nullopt, nullptr, ""), DefaultEngineCommand);
}

class ProgramFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    dir_ = std::filesystem::path(::testing::TempDir()) / ("velmora_gtp_find_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Make(const std::string& name, mode_t mode) {
    const std::string path = (dir_ / name).string();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // mode changes.
    std::ofstream(path) << "#!/bin/sh\n";
    ::chmod(path.c_str(), mode);
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(ProgramFolder, FindsExecutablesInPathAndTakesPathsAsTheyAre) {
  const std::string engine = Make("my-engine", 0755);
  Make("not-executable", 0644);
  std::filesystem::create_directories(dir_ / "a-folder");
  const std::string path = "/nonexistent:" + dir_.string();
  EXPECT_EQ(FindProgram("my-engine", path.c_str()), engine);
  EXPECT_EQ(FindProgram(engine, ""), engine);
  EXPECT_EQ(FindProgram("not-executable", path.c_str()), "");
  // Folders normally carry execute bits too, so a permission check alone would accept this one.
  EXPECT_EQ(FindProgram("a-folder", path.c_str()), "");
  EXPECT_EQ(FindProgram((dir_ / "not-executable").string(), ""), "");
  EXPECT_EQ(FindProgram("surely-no-such-engine", path.c_str()), "");
  EXPECT_EQ(FindProgram("", path.c_str()), "");
}

TEST_F(ProgramFolder, TheCurrentFolderIsNotSearched) {
  Make("here-engine", 0755);
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  // In PATH an empty entry traditionally means the current folder; this value has them at the
  // start, in the middle and at the end.
  const std::string found = FindProgram("here-engine", "::/nonexistent:");
  // The current folder belongs to the whole process, so it is restored before the check and before
  // TearDown deletes the folder.
  std::filesystem::current_path(before);
  EXPECT_EQ(found, "");
}

TEST(FindProgram, LooksInTheGamesFoldersToo) {
  // Debian installs GNU Go as /usr/games/gnugo, a folder that PATH does not always hold.
  if (!std::filesystem::exists("/usr/games/gnugo")) GTEST_SKIP() << "GNU Go is not installed";
  EXPECT_EQ(FindProgram("gnugo", "/nonexistent"), "/usr/games/gnugo");
}

}  // namespace
}  // namespace velmora::gtp
