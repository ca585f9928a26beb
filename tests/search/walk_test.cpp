#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <string>
#include <vector>

#include "platform/folders.h"
#include "search/walk.h"
#include "temp_tree.h"

namespace velmora {
namespace {

using testing::TempTree;

std::vector<std::string> Relative(const TempTree& tree, const FileList& files) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string_view p = files[i];
    EXPECT_TRUE(p.starts_with(tree.Root() + "/")) << p;
    p.remove_prefix(tree.Root().size() + 1);
    out.emplace_back(p);
  }
  return out;
}

// A folder with every kind of entry the walk must tell apart.
void MakeMixedTree(const TempTree& t) {
  for (const char* name : {"b.ig1", "Z.IG1", "a.sgf", "GAME.SGF", "c.Sgf", "B.sgf", "d.mgt",
                           "e.nkn", "f.ugf", "g.txt", "h.sgf.bak", "sgf", ".hidden.sgf",
                           "\xe9\xaa\x8a\xe9\xbe\x99 vs x.sgf"})
    t.File(name);
  t.File("Sub1/y.ugf");
  t.File("Sub1/x.sgf");
  t.File("sub2/x.sgf");
  t.File("OLD.KIF/x.sgf");           // a dot inside a folder's name does not hide it
  t.File("Engine 2.0/x.sgf");
  t.File(".git/skipped.sgf");        // a leading one does
  t.File("..skipped/x.sgf");
  t.File("folder.sgf/x.sgf");        // a folder named like a record is no file, but is walked
  t.Link("ln.sgf", "a.sgf");         // a link to a file is listed
  t.Link("dead.sgf", "missing.sgf"); // a link to nothing is not
  t.Link("linkdir", "sub2");         // a link to a folder is not entered
  t.Link("sub2/loop", "..");         // nor is a link cycle
  t.Fifo("pipe.sgf");                // a FIFO would block the reader
}

TEST(Walk, MasksInOrderNamesInByteOrderThenSubfolders) {
  TempTree t;
  MakeMixedTree(t);
  WalkResult result;
  ASSERT_FALSE(FindFile(t.Root(), true, result));
  EXPECT_EQ(Relative(t, result.Files),
            (std::vector<std::string>{
                "Z.IG1", "b.ig1", ".hidden.sgf", "B.sgf", "GAME.SGF", "a.sgf", "c.Sgf", "ln.sgf",
                "\xe9\xaa\x8a\xe9\xbe\x99 vs x.sgf", "d.mgt", "e.nkn", "f.ugf", "Engine 2.0/x.sgf",
                "OLD.KIF/x.sgf", "Sub1/x.sgf", "Sub1/y.ugf", "folder.sgf/x.sgf", "sub2/x.sgf"}));
  for (const WalkProblem& p : result.Problems) ADD_FAILURE() << p.Path << ": " << p.Error.Reason;
}

TEST(Walk, NamesWithALineBreakAreLeftOutAndReported) {
  // A hit is one line of a results file: such a path could not be kept there.
  TempTree t;
  t.File("a.sgf");
  t.File("two\nlines.sgf");
  t.File("odd\rfolder/x.sgf");
  WalkResult result;
  ASSERT_FALSE(FindFile(t.Root(), true, result));
  EXPECT_EQ(Relative(t, result.Files), (std::vector<std::string>{"a.sgf"}));
  ASSERT_EQ(result.Problems.size(), 2u);
  for (const WalkProblem& p : result.Problems)
    EXPECT_EQ(p.Error.Reason, "its name holds a line break") << p.Path;
}

TEST(Walk, WithoutSubfoldersOnlyTheRootFiles) {
  TempTree t;
  MakeMixedTree(t);
  WalkResult result;
  ASSERT_FALSE(FindFile(t.Root() + "/", false, result));
  EXPECT_EQ(result.Files.size(), 12u);
  EXPECT_EQ(Relative(t, result.Files).back(), "f.ugf");
}

TEST(Walk, LongPathsAreNeverCut) {
  TempTree t;
  const std::string deep = std::string(40, 'a') + "/" + std::string(40, 'b') + "/" +
                           std::string(40, 'c') + "/game.sgf";
  t.File(deep);
  WalkResult result;
  ASSERT_FALSE(FindFile(t.Root(), true, result));
  ASSERT_EQ(result.Files.size(), 1u);
  EXPECT_EQ(result.Files[0], t.Path(deep));
}

TEST(Walk, RootThatCannotBeListedIsAnErrorFolderBelowItAProblem) {
  TempTree t;
  t.File("a.sgf");
  t.File("plain.sgf");
  WalkResult result;
  EXPECT_EQ(FindFile(t.Path("missing"), true, result).Reason, "No such file or directory");
  EXPECT_TRUE(FindFile(t.Path("plain.sgf"), true, result));
  EXPECT_TRUE(result.Files.empty());

  if (!testing::PermissionsAreEnforced()) GTEST_SKIP() << "running as root: folders stay readable";
  t.File("locked/hidden.sgf");
  t.File("open/seen.sgf");
  ::chmod(t.Path("locked").c_str(), 0);
  ASSERT_FALSE(FindFile(t.Root(), true, result));
  EXPECT_EQ(Relative(t, result.Files), (std::vector<std::string>{"a.sgf", "plain.sgf", "open/seen.sgf"}));
  ASSERT_EQ(result.Problems.size(), 1u);
  EXPECT_EQ(result.Problems[0].Path, t.Path("locked/"));
  EXPECT_EQ(result.Problems[0].Error.Reason, "Permission denied");
}

TEST(Walk, AbsolutePathKeepsLinksAndDropsDotComponents) {
  EXPECT_EQ(AbsolutePath("/a/./b//c/"), "/a/b/c");
  EXPECT_EQ(AbsolutePath("/"), "/");
  TempTree t;
  t.Folder("real/inner");
  t.Folder("other");
  t.Link("alias", "real");
  // ".." after a link leads where the file system says, not where the text says.
  const std::string real = std::filesystem::canonical(t.Path("real")).string();
  EXPECT_EQ(AbsolutePath(t.Path("alias/inner/..")), real);
  EXPECT_EQ(AbsolutePath(t.Path("other/../real/inner")), real + "/inner");
  const std::string old = std::filesystem::current_path().string();
  const char* oldPwd = std::getenv("PWD");
  const std::string savedPwd = oldPwd ? oldPwd : "";
  ASSERT_EQ(::chdir(t.Path("alias").c_str()), 0);
  ::setenv("PWD", t.Path("alias").c_str(), 1);
  EXPECT_EQ(AbsolutePath("inner"), t.Path("alias/inner"));
  EXPECT_EQ(AbsolutePath("."), t.Path("alias"));
  ::setenv("PWD", "/nonexistent", 1);  // a stale PWD is not trusted
  EXPECT_EQ(AbsolutePath("inner"), std::filesystem::canonical(t.Path("real")).string() + "/inner");
  ASSERT_EQ(::chdir(old.c_str()), 0);
  ::setenv("PWD", savedPwd.c_str(), 1);
}

}  // namespace
}  // namespace velmora
