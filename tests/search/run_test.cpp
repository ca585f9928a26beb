#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "search/run.h"
#include "temp_tree.h"

namespace velmora {
namespace {

using testing::TempTree;

SearchPattern Pattern(const char* text) {
  SearchPattern p;
  // EXPECT, since ASSERT returns without a value and so cannot stand in a function that returns
  // one.
  EXPECT_EQ(ParsePatternText(text, p), "");
  return p;
}

// Pattern pd, dp: found in "hit" files (under variant 0 at moves 1 and 2, or under variant 2
// mirrored at 3 and 4), not in "miss" files.
const char* const Hit = "(;GM[1]SZ[19];B[pd];W[dp];B[dd])\n";
// Left-right mirroring turns pd into dd and dp into pp, here Black's move 3 and White's move 4.
const char* const HitMirrored = "(;GM[1];B[jj];W[jk];B[dd];W[pp])\n";
// Both points are played, but both by Black and with another move between them.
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
  s.FoldDuplicates = false;  // 1.sgf and 5.sgf are the same game
  ASSERT_FALSE(StartSearch(s, pattern, t.Root(), true));
  EXPECT_TRUE(s.SearchBusy);
  EXPECT_TRUE(s.SearchActive);
  EXPECT_EQ(s.PatternText, "pddp");
  ASSERT_EQ(s.Walk.Files.size(), 5u);

  ASSERT_EQ(CheckAfterFile(s), RunState::Running);
  FileStep step = TestNextFile(s);
  EXPECT_EQ(step.Index, 0u);
  ASSERT_EQ(step.Outcome.State, FileOutcome::Result::Hit);
  ASSERT_EQ(step.Hits.size(), 1u);
  EXPECT_EQ(LongHitEntry(step.Hits[0].Hit), t.Path("1.sgf") + ",0,1,2,pddp");
  ASSERT_EQ(CheckAfterFile(s), RunState::Running);
  step = TestNextFile(s);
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
  EXPECT_EQ(s.HitCount, 1) << "the hits before the pause still count";
  EXPECT_EQ(s.Continuations.Hits, 1);
  EXPECT_FALSE(s.SearchPaused);
  ASSERT_EQ(CheckAfterFile(s), RunState::Running);
  step = TestNextFile(s);
  EXPECT_EQ(step.Index, 2u);
  EXPECT_EQ(step.Outcome.State, FileOutcome::Result::CannotOpen);
  EXPECT_EQ(step.Outcome.Error.Reason, "No such file or directory");
  ASSERT_EQ(CheckAfterFile(s), RunState::Running);
  step = TestNextFile(s);
  EXPECT_EQ(step.Outcome.State, FileOutcome::Result::NoHit) << "unparsable";
  EXPECT_FALSE(step.Outcome.EndedNormally) << "an SGF stream without its end";
  ASSERT_EQ(CheckAfterFile(s), RunState::Running);
  step = TestNextFile(s);
  EXPECT_EQ(step.Outcome.State, FileOutcome::Result::Hit);
  EXPECT_TRUE(step.Outcome.EndedNormally);
  EXPECT_EQ(CheckAfterFile(s), RunState::Finished);
  EXPECT_FALSE(s.SearchActive);
  EXPECT_TRUE(s.SearchBusy) << "only the clear leaves the run";
  EXPECT_EQ(s.HitCount, 2);
  // Both hits went on with dd, Black's third move.
  const std::vector<ContinuationCount> rows = ContinuationRows(s.Continuations);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(ContinuationText(rows[0].Move), "dd");
  EXPECT_EQ(rows[0].Count, 2);

  ClearSearch(s);
  EXPECT_FALSE(s.SearchBusy);
  EXPECT_TRUE(s.Walk.Files.empty());
  EXPECT_EQ(s.Continuations.Hits, 0);
  // A new start walks again (0.sgf is found now) and counts from nothing.
  ASSERT_FALSE(StartSearch(s, pattern, t.Root(), true));
  while (CheckAfterFile(s) == RunState::Running) TestNextFile(s);
  EXPECT_EQ(s.HitCount, 3);
  EXPECT_EQ(s.Continuations.Hits, 3);
}

TEST(SearchRun, MirroredHitAndPauseAtTheLastFile) {
  TempTree t;
  t.File("a.sgf", HitMirrored);
  SearchPattern pattern = Pattern("pddp");
  SearchSession s;
  ASSERT_FALSE(StartSearch(s, pattern, t.Root(), true));
  const FileStep step = TestNextFile(s);
  ASSERT_EQ(step.Outcome.State, FileOutcome::Result::Hit);
  ASSERT_EQ(step.Hits.size(), 1u);
  EXPECT_EQ(ShortHitEntry(step.Hits[0].Hit), "a.sgf,2,3,4,");
  RequestPause(s);
  EXPECT_EQ(CheckAfterFile(s), RunState::Paused);
  ASSERT_FALSE(StartSearch(s, pattern, t.Root(), true));
  EXPECT_EQ(CheckAfterFile(s), RunState::Finished) << "nothing left to resume";
}

// A collection is one file of the run and a record per game: one step gives the hits of all its
// games, each naming its game, and the counter and the continuations count games.
TEST(SearchRun, EveryGameOfACollectionIsTestedInTheStepOfItsFile) {
  TempTree t;
  t.File("a.sgf", std::string(Miss) + Hit + Miss + HitMirrored);
  t.File("b.sgf", Hit);
  SearchPattern pattern = Pattern("pddp");
  SearchSession s;
  s.FoldDuplicates = false;  // the games are copies of one another
  ASSERT_FALSE(StartSearch(s, pattern, t.Root(), true));
  ASSERT_EQ(s.Walk.Files.size(), 2u);
  FileStep step = TestNextFile(s);
  EXPECT_EQ(step.Outcome.State, FileOutcome::Result::Hit);
  EXPECT_EQ(step.Outcome.Game, 2) << "the file's first hit";
  ASSERT_EQ(step.Hits.size(), 2u);
  EXPECT_EQ(LongHitEntry(step.Hits[0].Hit), t.Path("a.sgf") + ",0#2,1,2,pddp");
  EXPECT_EQ(LongHitEntry(step.Hits[1].Hit), t.Path("a.sgf") + ",2#4,3,4,pddp");
  EXPECT_EQ(s.HitCount, 2);
  ASSERT_EQ(CheckAfterFile(s), RunState::Running);
  step = TestNextFile(s);
  EXPECT_EQ(step.Index, 1u);
  ASSERT_EQ(step.Hits.size(), 1u);
  EXPECT_EQ(step.Hits[0].Hit.Game, 1);
  EXPECT_EQ(CheckAfterFile(s), RunState::Finished);
  EXPECT_EQ(s.HitCount, 3);
  EXPECT_EQ(s.Continuations.Hits, 3);
}

TEST(SearchRun, TheSameGameFoundAgainCountsOnceAndNamesItsFirst) {
  TempTree t;
  t.File("1.sgf", "(;PB[Lee]PW[Kim];B[pd];W[dp];B[dd])");
  t.File("2.sgf", "(;PB[lee ]PW[Kim];B[dp];W[pd];B[pp])");  // 1.sgf turned, names as compared
  t.File("3.sgf", "(;PB[Cho]PW[Kim];B[pd];W[dp];B[dd])");   // the moves of 1.sgf, other players
  t.File("4.sgf", "(;B[pd];W[dp];B[dd])");                  // no names: the same game as 1.sgf
  t.File("5.sgf", "(;PB[Lee]PW[Kim];B[pd];W[dp];B[dd];W[pp])");  // one move more
  SearchPattern pattern = Pattern("pddp");
  SearchSession s;
  // A second run starts afresh: its folding owes nothing to the first.
  for (const char* run : {"first", "second"}) {
    SCOPED_TRACE(run);
    ClearSearch(s);
    ASSERT_FALSE(StartSearch(s, pattern, t.Root(), true));
    std::vector<std::pair<int, int>> seen;  // (DuplicateOf, First) of each hit
    while (CheckAfterFile(s) == RunState::Running)
      for (const GameHit& hit : TestNextFile(s).Hits) {
        seen.emplace_back(hit.DuplicateOf, hit.First);
        ASSERT_TRUE(hit.Hit.Details);
        EXPECT_EQ(hit.Hit.Details->Info.White, hit.Hit.Path.ends_with("4.sgf") ? "" : "Kim");
      }
    const std::vector<std::pair<int, int>> expected = {{-1, 0}, {0, -1}, {-1, 1}, {0, -1}, {-1, 2}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(s.HitCount, 3);
    EXPECT_EQ(s.HitsFound, 5);
    EXPECT_EQ(s.Continuations.Hits, 3);
  }

  // A filter: only the games it lets through are tested, and the details tell who played.
  s.Filter.Black = "LEE";
  ClearSearch(s);
  ASSERT_FALSE(StartSearch(s, pattern, t.Root(), true));
  std::vector<std::string> blacks;
  while (CheckAfterFile(s) == RunState::Running)
    for (const GameHit& hit : TestNextFile(s).Hits) blacks.push_back(hit.Hit.Details->Info.Black);
  EXPECT_EQ(blacks, (std::vector<std::string>{"Lee", "lee", "Lee"}));
  EXPECT_EQ(s.HitCount, 2);
}

TEST(SearchRun, EmptyOrUnreadableRootEndsAtOnce) {
  TempTree t;
  // The walk does not list a .txt file, so the run has nothing to test.
  t.File("notes.txt");
  SearchPattern pattern = Pattern("pd");
  SearchSession s;
  ASSERT_FALSE(StartSearch(s, pattern, t.Root(), true));
  EXPECT_TRUE(s.Walk.Files.empty());
  EXPECT_EQ(CheckAfterFile(s), RunState::Finished);
  EXPECT_FALSE(s.SearchActive);
  // The session is finished but not cleared or paused, so this start walks the new root and
  // reports that it is missing.
  EXPECT_TRUE(StartSearch(s, pattern, t.Path("missing"), true));
  EXPECT_EQ(CheckAfterFile(s), RunState::Finished);
}

TEST(SearchRun, GaugeBeforeEachFile) {
  EXPECT_EQ(ProgressPercent(0, 3), 33);
  EXPECT_EQ(ProgressPercent(1, 3), 66);
  EXPECT_EQ(ProgressPercent(2, 3), 100);
  EXPECT_EQ(ProgressPercent(56999, 57000), 100);
}

}  // namespace
}  // namespace velmora
