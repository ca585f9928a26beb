#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/symmetry.h"
#include "search/matcher.h"
#include "search/run.h"
#include "temp_tree.h"

namespace velmora {
namespace {

using testing::TempTree;

SearchPattern Pattern(const char* text) {
  SearchPattern p;
  EXPECT_EQ(ParsePatternText(text, p), "");
  return p;
}

// Pattern pd, dp: found in "hit" files (under variant 0 at moves 1 and 2, or under variant 2
// mirrored at 3 and 4), not in "miss" files.
const char* const Hit = "(;GM[1]SZ[19];B[pd];W[dp];B[dd])\n";
const char* const HitMirrored = "(;GM[1];B[jj];W[jk];B[dd];W[pp])\n";
const char* const Miss = "(;GM[1];B[pd];W[dd];B[dp])\n";

TEST(SearchRun, FilesAreTestedOneAtATimeWithPauseAndResumption) {
  TempTree t;
  t.File("1.sgf", Hit);
  t.File("2.sgf", Miss);
  t.File("3.sgf", HitMirrored);
  t.File("4.sgf", "not a record at all");
  t.File("5.sgf", Hit);
  SearchPattern pattern = Pattern("pddp");
  SearchSession s;
  ASSERT_FALSE(StartSearch(s, pattern, t.Root(), true));
  EXPECT_TRUE(s.SearchBusy);
  EXPECT_TRUE(s.SearchActive);
  EXPECT_EQ(s.PatternText, "pddp");
  ASSERT_EQ(s.Walk.Files.size(), 5u);

  ASSERT_EQ(CheckAfterFile(s), RunState::Running);
  FileStep step = TestNextFile(s, pattern);
  EXPECT_EQ(step.Index, 0u);
  ASSERT_EQ(step.Outcome.State, FileOutcome::Result::Hit);
  EXPECT_EQ(LongHitEntry(step.Hit), t.Path("1.sgf") + ",0,1,2,pddp");
  ASSERT_EQ(CheckAfterFile(s), RunState::Running);
  step = TestNextFile(s, pattern);
  EXPECT_EQ(step.Outcome.State, FileOutcome::Result::NoHit);
  RequestPause(s);  // pressed while the second file was read: it finishes, then the run stops
  EXPECT_EQ(CheckAfterFile(s), RunState::Paused);
  EXPECT_EQ(s.ResumeIndex, 2u);
  EXPECT_FALSE(s.SearchActive);
  EXPECT_EQ(s.HitCount, 1);

  // A file added meanwhile is not in the list of the resumed run; one removed cannot be opened
  // and is reported, and the run goes on.
  t.File("0.sgf", Hit);
  std::filesystem::remove(t.Path("3.sgf"));
  ASSERT_FALSE(StartSearch(s, pattern, "/the/root/is/not/walked/again", true));
  EXPECT_EQ(s.HitCount, 0);
  EXPECT_FALSE(s.SearchPaused);
  ASSERT_EQ(CheckAfterFile(s), RunState::Running);
  step = TestNextFile(s, pattern);
  EXPECT_EQ(step.Index, 2u);
  EXPECT_EQ(step.Outcome.State, FileOutcome::Result::CannotOpen);
  EXPECT_EQ(step.Outcome.Error.Reason, "No such file or directory");
  ASSERT_EQ(CheckAfterFile(s), RunState::Running);
  step = TestNextFile(s, pattern);
  EXPECT_EQ(step.Outcome.State, FileOutcome::Result::NoHit) << "unparsable";
  EXPECT_FALSE(step.Outcome.EndedNormally) << "an SGF stream without its end";
  ASSERT_EQ(CheckAfterFile(s), RunState::Running);
  step = TestNextFile(s, pattern);
  EXPECT_EQ(step.Outcome.State, FileOutcome::Result::Hit);
  EXPECT_TRUE(step.Outcome.EndedNormally);
  EXPECT_EQ(CheckAfterFile(s), RunState::Finished);
  EXPECT_FALSE(s.SearchActive);
  EXPECT_TRUE(s.SearchBusy) << "only the clear leaves the run";
  EXPECT_EQ(s.HitCount, 1);

  ClearSearch(s);
  EXPECT_FALSE(s.SearchBusy);
  EXPECT_TRUE(s.Walk.Files.empty());
}

TEST(SearchRun, MirroredHitAndPauseAtTheLastFile) {
  TempTree t;
  t.File("a.sgf", HitMirrored);
  SearchPattern pattern = Pattern("pddp");
  SearchSession s;
  ASSERT_FALSE(StartSearch(s, pattern, t.Root(), true));
  const FileStep step = TestNextFile(s, pattern);
  ASSERT_EQ(step.Outcome.State, FileOutcome::Result::Hit);
  EXPECT_EQ(ShortHitEntry(step.Hit), "a.sgf,2,3,4,");
  RequestPause(s);
  EXPECT_EQ(CheckAfterFile(s), RunState::Paused);
  ASSERT_FALSE(StartSearch(s, pattern, t.Root(), true));
  EXPECT_EQ(CheckAfterFile(s), RunState::Finished) << "nothing left to resume";
}

TEST(SearchRun, EmptyOrUnreadableRootEndsAtOnce) {
  TempTree t;
  t.File("notes.txt");
  SearchPattern pattern = Pattern("pd");
  SearchSession s;
  ASSERT_FALSE(StartSearch(s, pattern, t.Root(), true));
  EXPECT_TRUE(s.Walk.Files.empty());
  EXPECT_EQ(CheckAfterFile(s), RunState::Finished);
  EXPECT_FALSE(s.SearchActive);
  EXPECT_TRUE(StartSearch(s, pattern, t.Path("missing"), true));
  EXPECT_EQ(CheckAfterFile(s), RunState::Finished);
}

TEST(SearchRun, GaugeBeforeEachFile) {
  EXPECT_EQ(GaugePercent(0, 3), 33);
  EXPECT_EQ(GaugePercent(1, 3), 66);
  EXPECT_EQ(GaugePercent(2, 3), 100);
  EXPECT_EQ(GaugePercent(56999, 57000), 100);
}

// Kensaku3 finds the anchors of all eight variants in one pass; it must agree with trying
// Kensaku1 under t = 0..7 in turn on any record.
TEST(SearchRun, OnePassMatchAgreesWithTheVariantsInTurn) {
  std::mt19937 random(20240601);
  const char* points = "cdpdqfdpjjcc";  // few points, so that matches are frequent
  for (int round = 0; round < 20000; ++round) {
    SearchPattern pattern;
    const int length = 1 + static_cast<int>(random() % 4);
    for (int j = 1; j <= length; ++j) {
      const bool wildcard = j > 1 && random() % 4 == 0;
      const int k = static_cast<int>(random() % 6) * 2;
      SetPatternEntry(pattern, j, wildcard ? 1 : static_cast<Int16>(points[k] - 96),
                      wildcard ? 0 : static_cast<Int16>(points[k + 1] - 96));
    }
    pattern.PatternEntryCount = pattern.PatternLength = static_cast<Int16>(length);
    RotKensaku(pattern);
    Record record;
    record.MoveCount = static_cast<Int16>(random() % 120);
    for (int i = 1; i <= MaxMoves; ++i) {
      const auto p = static_cast<std::size_t>(random() % 8);  // 0..7: a point's variant, 7 a pass
      const auto k = static_cast<std::size_t>(random() % 6) * 2;
      const auto v = PatternVariant(static_cast<int>(p), points[k] - 96, points[k + 1] - 96);
      record.MoveX[static_cast<std::size_t>(i)] = static_cast<Int16>(p == 7 ? 1 : v.x);
      record.MoveY[static_cast<std::size_t>(i)] = static_cast<Int16>(p == 7 ? 0 : v.y);
    }
    Int16 expectedSymmetry = 0;
    Int16 expectedLast = 0;
    Int16 expected = 0;
    for (Int16 t = 0; t < 8 && expected == 0; ++t) {
      expectedSymmetry = t;
      expected = Kensaku1(pattern, record, t, expectedLast);
    }
    Int16 symmetry = -1;
    Int16 last = -1;
    ASSERT_EQ(Kensaku3(pattern, record, symmetry, last), expected) << "round " << round;
    ASSERT_EQ(symmetry, expectedSymmetry) << "round " << round;
    if (expected != 0) {
      ASSERT_EQ(last, expectedLast) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace velmora
