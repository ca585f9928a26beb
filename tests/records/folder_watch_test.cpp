// The watch on folders: each change of an entry tells the folders whose listings or identities
// it changes, and only when they are asked; a full table of watches is told.
#include "platform/folder_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "tests/records/record_support.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Taking the changes also clears them, so a second call reports only what happened since. The set
// drops order and repeats, and an answer of Everything fails the test.
std::set<std::string> Told(FolderWatch& watch) {
  const FolderChanges changes = watch.TakeChanges();
  EXPECT_FALSE(changes.Everything);
  return {changes.Folders.begin(), changes.Folders.end()};
}

TEST(FolderWatch, EachChangeTellsTheFoldersItChanges) {
  struct Case {
    const char* What;
    std::function<void(const std::string& root)> Change;
    std::set<std::string> Folders;  // relative to the root, "" the root itself
  };
  // A change to a file names the folder that holds it and not the folders above. Removing or
  // renaming a/sub names two folders, because a/sub is itself watched, while a new subfolder has
  // no watch yet and only its parent is told.
  const std::vector<Case> cases = {
      {"a file made", [](const std::string& r) { std::ofstream(r + "/a/new.sgf") << "x"; }, {"a/"}},
      {"a file written",
       [](const std::string& r) { std::ofstream(r + "/a/f.sgf", std::ios::app) << "x"; },
       {"a/"}},
      {"a file's times set",
       [](const std::string& r) { ::utimensat(AT_FDCWD, (r + "/a/f.sgf").c_str(), nullptr, 0); },
       {"a/"}},
      {"a file removed", [](const std::string& r) { fs::remove(r + "/a/f.sgf"); }, {"a/"}},
      {"a file moved between folders",
       [](const std::string& r) { fs::rename(r + "/a/f.sgf", r + "/b/f.sgf"); },
       {"a/", "b/"}},
      {"a subfolder made",
       [](const std::string& r) { fs::create_directory(r + "/a/new"); },
       {"a/"}},
      {"a subfolder removed",
       [](const std::string& r) { fs::remove_all(r + "/a/sub"); },
       {"a/", "a/sub/"}},
      {"a subfolder renamed",
       [](const std::string& r) { fs::rename(r + "/a/sub", r + "/a/other"); },
       {"a/", "a/sub/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const testing::TempDir dir;
    // Folders are given to the watch with a closing slash and come back in the same form, so the
    // expected names are built from this root. The Change functions get the path without the slash
    // and add their own.
    const std::string root = dir.Path() + "/";
    // The folders and f.sgf are made before the watch starts, otherwise making them would be
    // reported as changes too.
    fs::create_directories(root + "a/sub");
    fs::create_directories(root + "b");
    std::ofstream(root + "a/f.sgf") << "(;)";
    FolderWatch watch;
    ASSERT_FALSE(watch.StartProblem());
    for (const char* folder : {"", "a/", "a/sub/", "b/"}) ASSERT_FALSE(watch.Add(root + folder));
    EXPECT_TRUE(Told(watch).empty()) << "nothing yet";
    // There is no wait between the change and the next Told, so the watch must deliver it on that
    // very call.
    c.Change(dir.Path());
    std::set<std::string> want;
    for (const std::string& f : c.Folders) want.insert(root + f);
    EXPECT_EQ(Told(watch), want);
    EXPECT_TRUE(Told(watch).empty()) << "told once";
  }
}

TEST(FolderWatch, AFullTableIsToldAndWhatIsWatchedStaysWatched) {
  const testing::TempDir dir;
  const std::string root = dir.Path() + "/";
  fs::create_directories(root + "a");
  // The argument limits the table to one watch, which the root takes; adding it does not yet count
  // as reaching the limit, only the refused Add after it does.
  FolderWatch watch(1);
  EXPECT_FALSE(watch.Add(root));
  EXPECT_FALSE(watch.LimitReached());
  const FileError refused = watch.Add(root + "a/");
  EXPECT_EQ(refused.Errno, ENOSPC);
  EXPECT_TRUE(watch.LimitReached());
  EXPECT_EQ(watch.Add(root + "missing/").Errno, ENOSPC) << "the table is full whatever the folder";
  // The refused folders must not disturb the first watch: a new file in the root is still told by
  // name, not as Everything.
  std::ofstream(root + "x.sgf") << "(;)";
  EXPECT_EQ(Told(watch), std::set<std::string>{root});

  // With room in the table the same missing folder gives its own error, ENOENT, and an Add that
  // fails this way does not mark the limit as reached.
  FolderWatch roomy;
  EXPECT_EQ(roomy.Add(root + "missing/").Errno, ENOENT);
  EXPECT_FALSE(roomy.LimitReached());
}

}  // namespace
}  // namespace velmora
