/*
 * Checks that AddRecentFile keeps a newest-first list of five names, with empty strings filling
 * the unused slots at the end.
 */
#include <gtest/gtest.h>

#include "settings/recent_files.h"

namespace velmora {
namespace {

// Adds the names from left to right, so the last one given ends up in front.
RecentFiles Opened(std::initializer_list<const char*> names) {
  RecentFiles list;
  for (const char* n : names) AddRecentFile(list, n);
  return list;
}

TEST(RecentFiles, NameAlreadyListedMovesToTheFrontWithoutADuplicate) {
  EXPECT_EQ(Opened({"A", "B", "C", "A"}), (RecentFiles{"A", "C", "B", "", ""}));
  EXPECT_EQ(Opened({"A", "B", "B"}), (RecentFiles{"B", "A", "", "", ""}));
}

TEST(RecentFiles, SixthNameDropsTheOldest) {
  EXPECT_EQ(Opened({"1", "2", "3", "4", "5", "6"}), (RecentFiles{"6", "5", "4", "3", "2"}));
}

TEST(RecentFiles, ComparisonIsExactAndCaseSensitive) {
  EXPECT_EQ(Opened({"/k/a.sgf", "/k/A.sgf"}), (RecentFiles{"/k/A.sgf", "/k/a.sgf", "", "", ""}));
}

TEST(RecentFiles, ThirdEntryReopenedMovesToTheFront) {
  // C moves from the third slot, so only E and D shift down; B and A stay put.
  RecentFiles list{"E", "D", "C", "B", "A"};
  AddRecentFile(list, "C");
  EXPECT_EQ(list, (RecentFiles{"C", "E", "D", "B", "A"}));
}

}  // namespace
}  // namespace velmora
