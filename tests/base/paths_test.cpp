// Path names: folder, file name and extension parts.
#include <gtest/gtest.h>

#include "base/paths.h"

namespace velmora {
namespace {

TEST(Paths, FolderAndFileNameParts) {
  EXPECT_EQ(FolderOf("/games/pro/a.sgf"), "/games/pro");
  EXPECT_EQ(FolderOf("/a.sgf"), "/");
  EXPECT_EQ(FolderOf("a.sgf"), "");
  EXPECT_EQ(FolderOf("games//a.sgf"), "games");
  EXPECT_EQ(FileNamePart("/games/pro/a.sgf"), "a.sgf");
  EXPECT_EQ(FileNamePart("a.sgf"), "a.sgf");
  EXPECT_EQ(FileNamePart("/games/"), "");
  // A name without a folder part has none; the folder a file of it is created in is ".".
  for (const char* name : {"", "a.sgf", "."}) {
    EXPECT_EQ(FolderOf(name), "") << name;
    EXPECT_EQ(DirName(name), ".") << name;
  }
  EXPECT_EQ(DirName("/a.sgf"), "/");
  EXPECT_EQ(DirName("games//a.sgf"), "games");
  EXPECT_EQ(FolderOf("./a.sgf"), ".");
}

TEST(Paths, DirectoryNameEndsInOneSlash) {
  EXPECT_EQ(GetDirectoryName("/k"), "/k/");
  EXPECT_EQ(GetDirectoryName("/k/"), "/k/");
  EXPECT_EQ(GetDirectoryName("/"), "/");
}

}  // namespace
}  // namespace velmora
