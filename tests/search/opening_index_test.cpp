// The openings of a tree kept in memory between runs, with the watch on its folders: a run over
// an unchanged tree asks the file system nothing and delivers what a run from disk delivers, and
// every change made between two runs is seen by the second, whether the watch told it, lost it
// in an overflow, or could not watch at all.
#include "search/opening_index.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/folder_watch.h"
#include "search/opening_cache.h"
#include "search/pipeline.h"
#include "search/position_matcher.h"
#include "search/run.h"
#include "temp_tree.h"

namespace velmora {
namespace {

using testing::TempTree;
namespace fs = std::filesystem;

SearchPattern Pattern(const char* text) {
  SearchPattern p;
  EXPECT_EQ(ParsePatternText(text, p), "");
  BuildPatternVariants(p);
  return p;
}

// Files changed up to an hour from now count as settled: the tests' files are kept at once.
std::int64_t AnHourFromNow() {
  struct timespec t;
  ::clock_gettime(CLOCK_REALTIME, &t);
  return (static_cast<std::int64_t>(t.tv_sec) + 3600) * 1000000000;
}

std::string Moves(int n, int first = 0) {
  std::string s;
  for (int k = first; k < first + n; ++k) {
    const int p = (k * 7) % 361;
    s += k % 2 == 0 ? ";B[" : ";W[";
    s += static_cast<char>('a' + p % 19);
    s += static_cast<char>('a' + p / 19);
    s += ']';
  }
  return s;
}

// One line per delivery, with everything a window takes from it.
std::string Line(const Delivery& d) {
  std::ostringstream s;
  if (d.IsProblem) return "problem " + d.Problem.Path + ": " + d.Problem.Error.Reason;
  const FileOutcome& o = d.Outcome;
  s << d.Folder << d.Name << ' ' << o.Game << '/' << d.Games << ' ' << static_cast<int>(o.State)
    << ' ' << o.Error.Reason << ' ' << o.SearchSymmetry << ' ' << o.FirstMove << ' ' << o.LastMove
    << ' ' << o.FirstColour << ' ' << o.NextX << ',' << o.NextY << ' ' << o.NextColour << ' '
    << o.PlaceX << ',' << o.PlaceY << ' ' << o.Swapped << ' ' << o.HasHandicap << ' '
    << static_cast<int>(o.Result) << ' ' << o.EndedNormally;
  if (o.Details)
    s << ' ' << o.Details->Info.Black << " " << o.Details->Info.Date << " "
      << o.Details->Info.Moves;
  return s.str();
}

struct Ran {
  std::vector<std::string> Lines;
  std::size_t Read = 0;
  std::size_t FromCache = 0;
  std::size_t Checked = 0;
  std::size_t Parts = 0;
};

Ran Walk(const std::string& root, std::shared_ptr<const RecordTest> test, unsigned jobs,
         const std::string& cache, OpeningIndex* index, std::int64_t runStart = AnHourFromNow()) {
  PipelineOptions options;
  options.Jobs = jobs;
  options.CacheFolder = cache;
  options.RunStartNs = runStart;
  options.Details = true;
  options.Index = index;
  SearchPipeline pipeline(std::move(test), options);
  Ran run;
  EXPECT_FALSE(pipeline.StartWalk(root, true));
  Delivery d;
  while (pipeline.Next(d)) run.Lines.push_back(Line(d));
  pipeline.Stop();
  run.Read = pipeline.FilesRead();
  run.FromCache = pipeline.FilesFromCache();
  run.Checked = pipeline.FilesChecked();
  run.Parts = pipeline.PartsLoaded();
  return run;
}

// Records of several kinds in several folders, every one of them to be kept.
void MakeTree(const TempTree& t) {
  const std::string head = "(;GM[1]SZ[19]PB[Kuro]DT[2001-02-03]RE[B+R]";
  for (int i = 0; i < 40; ++i)  // more than one chunk in one folder
    t.File("many/g" + std::to_string(100 + i) + ".sgf", head + Moves(60 + i, i) + ")");
  t.File("top.sgf", "(;B[pd];W[dd];B[pp])");
  t.File("a/handicap.sgf", "(;AB[dd][pp]RE[W+2]" + Moves(30) + ")");
  t.File("a/ran-out.sgf", head + Moves(120));
  t.File("a/b.ig1", "INT 19 0\r\nMOV\r\n Q16 D04 Q04 D16 -\r\n");
  t.File("a/deeper/x.SGF", "(;B[pd];W[dd];B[pp];W[dp])");
  t.File("a/empty/deepest/y.sgf", "(;B[dd];W[pd])");
  t.File("c/games.sgf", head + Moves(40) + ")\n(;B[pd](;W[dd];B[pp])(;W[dp]))(;SZ[9];W[ee])");
}

TEST(OpeningIndex, AnUnchangedTreeIsWalkedFromMemoryWithTheSameDeliveries) {
  TempTree t;
  MakeTree(t);
  PositionSearch position;
  ASSERT_EQ(ParsePositionPattern("pa:..../..../..../X...", position.Pattern), "");
  PreparePositionSearch(position);
  for (const auto& test : {SequenceTest(Pattern("pddd")), PositionTest(position)}) {
    for (const unsigned jobs : {1u, 3u, 8u}) {
      for (const bool disk : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "jobs " << jobs << (disk ? ", disk cache" : ""));
        TempTree cache;
        const std::string folder = disk ? cache.Root() : "";
        const Ran plain = Walk(t.Root(), test, jobs, "", nullptr);
        ASSERT_EQ(plain.Lines.size(), 40u + 1 + 3 + 1 + 1 + 3) << "c/games.sgf has three games";
        // The disk cache filled first: the index then fills from it.
        if (disk) Walk(t.Root(), test, jobs, folder, nullptr);
        OpeningIndex index;
        const Ran first = Walk(t.Root(), test, jobs, folder, &index);
        EXPECT_EQ(first.Lines, plain.Lines);
        EXPECT_EQ(first.Read, disk ? 0u : 47u);
        EXPECT_EQ(first.Checked, 47u);
        EXPECT_EQ(index.Folders(), 7u) << "the root, many/, a/ and the three below it, c/";
        for (int again = 0; again < 2; ++again) {
          const Ran second = Walk(t.Root(), test, jobs, folder, &index);
          EXPECT_EQ(second.Lines, plain.Lines);
          EXPECT_EQ(second.Checked, 0u);
          EXPECT_EQ(second.Parts, 0u);
          EXPECT_EQ(second.Read, 0u);
          EXPECT_EQ(second.FromCache, 47u);
        }
      }
    }
  }
}

// What cannot be kept leaves its folder to be looked at again, and only its folder.
TEST(OpeningIndex, AFolderWithSomethingNotKeptIsCheckedAgain) {
  TempTree t;
  MakeTree(t);
  t.File("a/huge.sgf");
  fs::resize_file(t.Path("a/huge.sgf"), MaxRecordFileBytes + 1);
  t.File("c/line\nbreak.sgf", "(;B[pd])");
  const auto test = SequenceTest(Pattern("pddd"));
  TempTree cache;
  OpeningIndex index;
  const Ran first = Walk(t.Root(), test, 4, cache.Root(), &index);
  const Ran second = Walk(t.Root(), test, 4, cache.Root(), &index);
  EXPECT_EQ(second.Lines, first.Lines);
  EXPECT_EQ(second.Lines, Walk(t.Root(), test, 4, "", nullptr).Lines);
  EXPECT_EQ(second.Checked, 4u + 1u) << "a/ with its file that cannot be read, c/ with a problem";
  EXPECT_EQ(second.Parts, 2u);

  // Files changed just before the run are read, not kept: their folder is checked next time.
  TempTree fresh;
  fresh.File("x.sgf", "(;B[pd];W[dd])");
  fresh.File("sub/y.sgf", "(;B[pd];W[dd])");
  struct stat st;
  ASSERT_EQ(::stat(fresh.Path("sub/y.sgf").c_str(), &st), 0);
  const std::int64_t changed = st.st_ctim.tv_sec * 1'000'000'000LL + st.st_ctim.tv_nsec;
  OpeningIndex later;
  EXPECT_EQ(Walk(fresh.Root(), test, 2, "", &later, changed + 1000).Checked, 2u);
  EXPECT_EQ(Walk(fresh.Root(), test, 2, "", &later).Checked, 2u) << "nothing was kept";
  EXPECT_EQ(Walk(fresh.Root(), test, 2, "", &later).Checked, 0u);
}

// A run of the session, one line per file as the window takes it.
struct SessionRan {
  std::vector<std::string> Lines;
  ReadCounts Reads;
};

SessionRan RunSession(SearchSession& s, const std::string& root, bool subfolders = true) {
  SearchPattern pattern = Pattern("pddd");
  SessionRan r;
  EXPECT_FALSE(StartSearch(s, pattern, root, subfolders));
  while (CheckAfterFile(s) == RunState::Running) {
    const FileStep step = TestNextFile(s);
    r.Lines.push_back(std::string(s.Walk.Files[step.Index]) + " " +
                      std::to_string(static_cast<int>(step.Outcome.State)) + " " +
                      std::to_string(step.Hits.size()));
  }
  r.Reads = s.LastReads;
  return r;
}

// A session that keeps nothing: what the runs must give.
std::vector<std::string> Reference(const std::string& root, bool subfolders = true) {
  SearchSession s;
  s.KeepOpenings = false;
  s.UseCache = false;
  return RunSession(s, root, subfolders).Lines;
}

void KeepingSession(SearchSession& s) {
  s.UseCache = false;  // the memory alone
  s.Jobs = 3;
  s.RunStartNs = AnHourFromNow();
}

const std::string Hit = "(;B[pd];W[dd];B[pp])";
const std::string Miss = "(;B[pd];W[dc];B[pp])";  // the same size

void Tree(const TempTree& t) {
  t.File("top.sgf", Hit);
  t.File("a/1.sgf", Hit);
  t.File("a/2.sgf", Miss);
  t.File("a/same.sgf", Hit);
  t.File("a/deep/3.sgf", Hit);
  t.File("b/4.sgf", Miss);
  t.File("gone/5.sgf", Hit);
}

// Rewrites a file with other bytes of the same size, and puts its mtime back.
void RewriteKeepingTimes(const std::string& path, const std::string& bytes) {
  struct stat before;
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  const struct timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(OpeningIndex, EveryChangeBetweenRunsIsSeenByTheNext) {
  struct Change {
    const char* What;
    std::vector<std::function<void(const TempTree&)>> Steps;  // a run after each
  };
  const std::vector<Change> changes = {
      {"a file added", {[](const TempTree& t) { t.File("a/new.sgf", Hit); }}},
      {"a file rewritten with its size and its mtime",
       {[](const TempTree& t) { RewriteKeepingTimes(t.Path("a/same.sgf"), Miss); },
        [](const TempTree& t) { RewriteKeepingTimes(t.Path("top.sgf"), Miss); }}},
      {"a file removed", {[](const TempTree& t) { fs::remove(t.Path("a/1.sgf")); }}},
      {"a file renamed",
       {[](const TempTree& t) { fs::rename(t.Path("a/1.sgf"), t.Path("a/0.sgf")); }}},
      {"a file renamed over another",
       {[](const TempTree& t) { fs::rename(t.Path("a/2.sgf"), t.Path("a/same.sgf")); }}},
      {"a file moved to another folder",
       {[](const TempTree& t) { fs::rename(t.Path("a/1.sgf"), t.Path("b/1.sgf")); }}},
      {"a folder added with a record",
       {[](const TempTree& t) { t.File("c/6.sgf", Hit); },
        [](const TempTree& t) { t.File("c/d/e/7.sgf", Hit); },
        [](const TempTree& t) { t.File("c/d/e/8.sgf", Hit); }}},
      {"a folder removed", {[](const TempTree& t) { fs::remove_all(t.Path("gone")); }}},
      {"a folder renamed, a file in it rewritten, the folder named back",
       {[](const TempTree& t) { fs::rename(t.Path("a"), t.Path("z")); },
        [](const TempTree& t) { RewriteKeepingTimes(t.Path("z/deep/3.sgf"), Miss); },
        [](const TempTree& t) { fs::rename(t.Path("z"), t.Path("a")); }}},
      {"a folder removed and made again",
       {[](const TempTree& t) {
          fs::remove_all(t.Path("b"));
          t.File("b/4.sgf", Hit);
        },
        [](const TempTree& t) { RewriteKeepingTimes(t.Path("b/4.sgf"), Miss); }}},
      {"the root's only record replaced by a folder", {[](const TempTree& t) {
         fs::remove(t.Path("top.sgf"));
         t.File("top.sgf/9.sgf", Hit);
       }}},
  };
  // Without the disk cache the memory holds the entries of the reads; with it, the parts read
  // and the entries of the files read again beside them.
  TempTree cache;
  ::setenv("VELMORA_CACHE_DIR", cache.Root().c_str(), 1);
  for (const bool disk : {false, true})
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(change.What) + (disk ? ", with the disk cache" : ""));
      TempTree t;
      Tree(t);
      SearchSession s;
      KeepingSession(s);
      s.UseCache = disk;
      RunSession(s, t.Root());
      const SessionRan unchanged = RunSession(s, t.Root());
      EXPECT_EQ(unchanged.Lines, Reference(t.Root()));
      EXPECT_EQ(unchanged.Reads.Checked, 0u);
      for (std::size_t k = 0; k < change.Steps.size(); ++k) {
        change.Steps[k](t);
        const SessionRan after = RunSession(s, t.Root());
        EXPECT_EQ(after.Lines, Reference(t.Root())) << "after step " << k + 1;
        EXPECT_GT(after.Reads.Checked, 0u);
        EXPECT_EQ(RunSession(s, t.Root()).Reads.Checked, 0u) << "settled again";
      }
    }
  ::unsetenv("VELMORA_CACHE_DIR");
}

// A folder is watched once it is listed: what changed between the listing and the watch, which
// the watch cannot tell, shows in the identities asked under it.
TEST(OpeningIndex, AChangeBetweenTheListingAndTheWatchIsSeen) {
  const std::vector<std::pair<const char*, std::function<void(const TempTree&)>>> changes = {
      {"a file rewritten with its size and its mtime",
       [](const TempTree& t) { RewriteKeepingTimes(t.Path("a/same.sgf"), Miss); }},
      {"a file added", [](const TempTree& t) { t.File("a/new.sgf", Hit); }},
      {"a file removed", [](const TempTree& t) { fs::remove(t.Path("a/1.sgf")); }},
      {"a folder added", [](const TempTree& t) { t.File("a/sub/x.sgf", Hit); }},
  };
  const auto test = SequenceTest(Pattern("pddd"));
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    TempTree t;
    Tree(t);
    FolderWatch watch;
    OpeningIndex index;
    std::atomic<bool> changed{false};  // the hook is called on the run's threads
    index.WatchFolder = [&, change = change](const std::string& folder) {
      if (folder == t.Root() + "/a/" && !changed.exchange(true)) change(t);
      return !watch.Add(folder);
    };
    Walk(t.Root(), test, 2, "", &index);
    ASSERT_TRUE(changed);
    const FolderChanges told = watch.TakeChanges();
    for (const std::string& folder : told.Folders) index.MarkChanged(folder);
    const Ran second = Walk(t.Root(), test, 2, "", &index);
    EXPECT_EQ(second.Lines, Walk(t.Root(), test, 2, "", nullptr).Lines);
    EXPECT_EQ(Walk(t.Root(), test, 2, "", &index).Checked, 0u) << "settled";
  }
}

// A link's file, or a file with a second name, may change where no watch of its folder sees it.
TEST(OpeningIndex, AFileThatMayChangeUnderAnotherNameIsCheckedEveryRun) {
  TempTree t;
  Tree(t);
  t.File(".store/target.sgf", Hit);  // a hidden folder: neither walked nor watched
  t.File(".store/twin.sgf", Hit);
  t.Link("l/linked.sgf", t.Path(".store/target.sgf"));
  t.Folder("h");
  ASSERT_EQ(::link(t.Path(".store/twin.sgf").c_str(), t.Path("h/twin.sgf").c_str()), 0);
  SearchSession s;
  KeepingSession(s);
  RunSession(s, t.Root());
  EXPECT_EQ(RunSession(s, t.Root()).Reads.Checked, 2u) << "l/ and h/";
  RewriteKeepingTimes(t.Path(".store/target.sgf"), Miss);
  RewriteKeepingTimes(t.Path(".store/twin.sgf"), Miss);
  const SessionRan after = RunSession(s, t.Root());
  EXPECT_EQ(after.Lines, Reference(t.Root()));
  EXPECT_EQ(after.Reads.Checked, 2u);
}

TEST(OpeningIndex, ARunOfAnotherRootOrOptionStartsAgain) {
  TempTree t;
  Tree(t);
  TempTree other;
  other.File("o.sgf", Hit);
  SearchSession s;
  KeepingSession(s);
  RunSession(s, t.Root());
  EXPECT_EQ(RunSession(s, t.Root(), false).Lines, Reference(t.Root(), false));
  EXPECT_EQ(RunSession(s, t.Root(), false).Reads.Checked, 0u);
  EXPECT_EQ(RunSession(s, t.Root()).Lines, Reference(t.Root()));
  EXPECT_EQ(RunSession(s, other.Root()).Lines, Reference(other.Root()));
  const SessionRan back = RunSession(s, t.Root());
  EXPECT_EQ(back.Lines, Reference(t.Root()));
  EXPECT_EQ(back.Reads.Checked, 7u) << "the other root's run dropped this tree's openings";
}

// The kernel's queue of notices overflows: what it lost is looked at all the same.
TEST(OpeningIndex, AnOverflowOfNoticesChecksEveryFolder) {
  int queued = 0;
  std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> queued;
  if (queued <= 0 || queued > 200000) GTEST_SKIP() << "queue length " << queued;
  TempTree t;
  Tree(t);
  SearchSession s;
  KeepingSession(s);
  RunSession(s, t.Root());
  ASSERT_EQ(RunSession(s, t.Root()).Reads.Checked, 0u);
  // Each file made tells two notices (created, closed after writing): the queue fills up, and
  // the rewrite after it is not told.
  for (int i = 0; i < queued / 2 + 100; ++i) {
    const int fd = ::open(t.Path("b/n" + std::to_string(i) + ".txt").c_str(),
                          O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  RewriteKeepingTimes(t.Path("a/deep/3.sgf"), Miss);
  const SessionRan after = RunSession(s, t.Root());
  EXPECT_EQ(after.Lines, Reference(t.Root()));
  EXPECT_EQ(after.Reads.Checked, 7u);
}

// A watch refused for a full table: the runs check every file, and see every change.
TEST(OpeningIndex, AFullTableOfWatchesFallsBackToCheckingEveryFile) {
  TempTree t;
  Tree(t);
  SearchSession s;
  KeepingSession(s);
  s.WatchLimit = 2;  // the root and one folder
  EXPECT_EQ(RunSession(s, t.Root()).Lines, Reference(t.Root()));
  EXPECT_EQ(s.WatchProblem.Errno, ENOSPC);
  for (int run = 0; run < 2; ++run) {
    RewriteKeepingTimes(t.Path("a/deep/3.sgf"), run == 0 ? Miss : Hit);
    RewriteKeepingTimes(t.Path("top.sgf"), run == 0 ? Miss : Hit);
    const SessionRan after = RunSession(s, t.Root());
    EXPECT_EQ(after.Lines, Reference(t.Root()));
    EXPECT_EQ(after.Reads.Read, 7u) << "without the disk cache, every file read";
    EXPECT_EQ(s.WatchProblem.Errno, ENOSPC) << "kept until the tree is dropped";
  }
  // Dropped, the session tries again, and a table with room watches the tree.
  DropOpeningIndex(s);
  EXPECT_FALSE(s.WatchProblem);
  s.WatchLimit = SIZE_MAX;
  RunSession(s, t.Root());
  EXPECT_FALSE(s.WatchProblem);
  EXPECT_EQ(RunSession(s, t.Root()).Reads.Checked, 0u);
}

}  // namespace
}  // namespace velmora
