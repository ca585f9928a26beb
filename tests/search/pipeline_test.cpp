// The search pipeline against the plain road (the walk, the whole reader in search mode,
// DecodeMoves, MatchAnyVariant, one file after the other): the same steps in the same order with
// any number of threads, with and without the opening cache, whatever happened to the files or to
// the cache between two runs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/notation.h"
#include "search/matcher.h"
#include "search/opening_cache.h"
#include "search/pipeline.h"
#include "tests/records/opening_reference.h"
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

// One line per file: "PATH STATE sym first last next handicap result ended". The problems of
// the walk are compared apart: the plain road lists them first, the pipeline at their places.
std::string Line(const std::string& path, const FileOutcome& o) {
  std::ostringstream s;
  s << path << ' ' << static_cast<int>(o.State);
  if (o.State == FileOutcome::Result::CannotOpen) {
    s << ' ' << o.Error.Reason;
  } else {
    if (o.State == FileOutcome::Result::Hit)
      s << ' ' << o.SearchSymmetry << ' ' << o.FirstMove << ' ' << o.LastMove << ' ' << o.NextX
        << ',' << o.NextY;
    s << ' ' << o.HasHandicap << ' ' << static_cast<int>(o.Result) << ' ' << o.EndedNormally;
  }
  return s.str();
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Ran {
  std::vector<std::string> Lines;
  std::vector<std::string> Problems;
  std::size_t Read = 0;
  std::size_t FromCache = 0;
  FileError CacheProblem;
};

// The plain road, with the continuation and the result of the whole reader.
Ran PlainRoad(const std::string& root, const SearchPattern& pattern) {
  WalkResult walk;
  EXPECT_FALSE(FindFile(root, true, walk));
  Ran plain;
  std::vector<std::string>& lines = plain.Lines;
  for (const WalkProblem& p : walk.Problems) plain.Problems.push_back(p.Path + ": " + p.Error.Reason);
  for (std::size_t i = 0; i < walk.Files.size(); ++i) {
    const std::string path(walk.Files[i]);
    std::string bytes;
    FileOutcome o;
    if (FileError e = ReadWholeFile(path, bytes)) {
      o.State = FileOutcome::Result::CannotOpen;
      o.Error = e;
    } else {
      Record record;
      RecordViews views;
      ReaderContext context;
      context.Views = &views;
      const RecordForm form = FormFromExtension(path);
      const LoadResult load = ReadRecordBytes(bytes, form, path, record, ReadMode::Search, context);
      if (load.State != LoadResult::Status::Read) record.MoveCount = 0;
      DecodeMoves(record);
      Int16 symmetry = 0;
      Int16 last = 0;
      o.FirstMove = MatchAnyVariant(pattern, record, symmetry, last);
      o.EndedNormally = load.State == LoadResult::Status::Read && !load.StreamRanOut;
      o.HasHandicap = record.HandicapCount != 0 || !record.HandicapStones.empty();
      if (form == RecordForm::SGF) o.Result = testing::ReferenceResult(views);
      if (o.FirstMove != 0) {
        o.State = FileOutcome::Result::Hit;
        o.SearchSymmetry = symmetry;
        o.LastMove = last;
        if (last < record.MoveCount) {
          o.NextX = record.MoveX[static_cast<std::size_t>(last + 1)];
          o.NextY = record.MoveY[static_cast<std::size_t>(last + 1)];
        }
      }
    }
    lines.push_back(Line(path, o));
  }
  return plain;
}


// Files changed up to an hour from now count as settled: the tests' files are kept at once.
std::int64_t AnHourFromNow() {
  struct timespec t;
  ::clock_gettime(CLOCK_REALTIME, &t);
  return (static_cast<std::int64_t>(t.tv_sec) + 3600) * 1000000000;
}

Ran Pipeline(const std::string& root, const SearchPattern& pattern, unsigned jobs,
             const std::string& cache) {
  PipelineOptions options;
  options.Jobs = jobs;
  options.CacheFolder = cache;
  options.RunStartNs = AnHourFromNow();
  SearchPipeline pipeline(pattern, options);
  Ran run;
  EXPECT_FALSE(pipeline.StartWalk(root, true));
  Delivery d;
  while (pipeline.Next(d)) {
    if (d.IsProblem) {
      run.Problems.push_back(d.Problem.Path + ": " + d.Problem.Error.Reason);
    } else {
      run.Lines.push_back(Line(std::string(d.Folder) + std::string(d.Name), d.Outcome));
    }
  }
  pipeline.Stop();
  run.Read = pipeline.FilesRead();
  run.FromCache = pipeline.FilesFromCache();
  run.CacheProblem = pipeline.CacheProblem();
  return run;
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

// Records of every kind the reads must agree on, in folders of their own.
void MakeTree(const TempTree& t) {
  const std::string head = "(;GM[1]SZ[19]RE[B+R]";
  for (int i = 0; i < 70; ++i)  // more than two chunks in one folder
    t.File("many/g" + std::to_string(100 + i) + ".sgf", head + Moves(150 + i, i) + ")");
  t.File("a/501.sgf", head + Moves(501) + ")");
  t.File("a/offboard300.sgf", head + Moves(299) + ";W[zz]" + Moves(20, 300) + ")");
  t.File("a/offboard50.sgf", head + Moves(49) + ";W[zz]" + Moves(20, 50) + ")");
  t.File("a/sz-late.sgf", head + Moves(250) + "SZ[x])");
  t.File("a/ran-out.sgf", head + Moves(120));
  t.File("a/handicap.sgf", "(;AB[dd][pp]RE[W+2]" + Moves(30) + ")");
  t.File("a/empty.sgf", "");
  t.File("a/b.ig1", "INT 19 0\r\nMOV\r\n Q16 D04 Q04 D16 -\r\n");
  t.File("a/c.ugf", "[Data]\r\npd\r\ndd\r\npp\r\n");
  t.File("a/deeper/x.SGF", "(;B[pd];W[dd];B[pp];W[dp])");
  t.File("a/huge.sgf");
  fs::resize_file(t.Path("a/huge.sgf"), MaxRecordFileBytes + 1);
  t.File("b/line\nbreak.sgf", "(;B[pd])");
  t.File("b/OLD.KIF/x.sgf", "(;B[pd])");
  t.File("b/.hidden/x.sgf", "(;B[pd])");
}

TEST(SearchPipeline, TheSameStepsAsThePlainRoadWithAnyThreadsAndTheCache) {
  TempTree t;
  MakeTree(t);
  TempTree cache;
  for (const char* text : {"pd", "pdddpp", "aaab", "pdTTdd"}) {
    const SearchPattern pattern = Pattern(text);
    const Ran plain = PlainRoad(t.Root(), pattern);
    ASSERT_EQ(plain.Problems.size(), 1u);
    for (const unsigned jobs : {1u, 2u, 8u}) {
      const Ran uncached = Pipeline(t.Root(), pattern, jobs, "");
      EXPECT_EQ(uncached.Lines, plain.Lines) << text << ", jobs " << jobs;
      EXPECT_EQ(uncached.Problems, plain.Problems);
      const Ran cached = Pipeline(t.Root(), pattern, jobs, cache.Root());
      EXPECT_EQ(cached.Lines, plain.Lines) << text << ", jobs " << jobs << ", with the cache";
      EXPECT_FALSE(cached.CacheProblem) << cached.CacheProblem.Reason;
    }
  }
  const Ran again = Pipeline(t.Root(), Pattern("qq"), 4, cache.Root());
  EXPECT_EQ(again.Read, 0u) << "every readable file is in the cache";
  EXPECT_EQ(again.FromCache, 70u + 9u + 1u + 1u) << "many/, a/, a/deeper/ and b/OLD.KIF/";
}

TEST(SearchPipeline, TheCorpusGivesThePlainRoadsStepsWithAndWithoutTheCache) {
  const std::string ai = std::string(VELMORA_CORPUS) + "/ai";
  if (!fs::is_directory(ai)) GTEST_SKIP() << "corpus not found";
  const SearchPattern pattern = Pattern("pdddpp");
  const std::vector<std::string> plain = PlainRoad(ai, pattern).Lines;
  TempTree cache;
  EXPECT_EQ(Pipeline(ai, pattern, 8, "").Lines, plain);
  EXPECT_EQ(Pipeline(ai, pattern, 8, cache.Root()).Lines, plain);
  const Ran cached = Pipeline(ai, pattern, 8, cache.Root());
  EXPECT_EQ(cached.Lines, plain);
  EXPECT_EQ(cached.Read, 0u);
}

// Each way a file can change between two runs is seen by the second.
TEST(SearchPipeline, AChangedFileIsReadAgain) {
  TempTree t;
  TempTree cache;
  const std::string hit = "(;B[pd];W[dd])";
  const std::string miss = "(;B[pd];W[dc])";  // the same size
  t.File("same-size.sgf", hit);
  t.File("deleted.sgf", hit);
  t.File("renamed-over.sgf", hit);
  t.File("kept.sgf", hit);
  const SearchPattern pattern = Pattern("pddd");
  ASSERT_EQ(Pipeline(t.Root(), pattern, 2, cache.Root()).Read, 4u);

  // Rewritten in place with the same size, its old mtime put back.
  struct stat before;
  ASSERT_EQ(::stat(t.Path("same-size.sgf").c_str(), &before), 0);
  t.File("same-size.sgf", miss);
  const struct timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, t.Path("same-size.sgf").c_str(), times, 0), 0);
  fs::remove(t.Path("deleted.sgf"));
  t.File("new.sgf", hit);
  t.File("replacement", miss);
  fs::rename(t.Path("replacement"), t.Path("renamed-over.sgf"));

  const Ran second = Pipeline(t.Root(), pattern, 2, cache.Root());
  EXPECT_EQ(second.Lines, PlainRoad(t.Root(), pattern).Lines);
  EXPECT_EQ(second.Read, 3u) << "same-size, new and renamed-over";
  EXPECT_EQ(second.FromCache, 1u);
  // The entry of the deleted file is gone with the part's rewrite.
  OpeningCachePart part;
  part.Load(cache.Root(), t.Root() + "/");
  ASSERT_TRUE(part.Found());
  EXPECT_EQ(part.size(), 4u);
  EXPECT_EQ(part.Find("deleted.sgf"), -1);
}

TEST(SearchPipeline, ADamagedForeignOrUnreadablePartIsIgnoredAndRebuilt) {
  TempTree t;
  TempTree cache;
  t.File("a.sgf", "(;B[pd];W[dd])");
  t.File("b.sgf", "(;B[dd];W[pd])");
  const SearchPattern pattern = Pattern("pddd");
  const std::vector<std::string> plain = PlainRoad(t.Root(), pattern).Lines;
  ASSERT_EQ(Pipeline(t.Root(), pattern, 1, cache.Root()).Lines, plain);
  const std::string part = cache.Root() + "/openings/" + OpeningCachePartName(t.Root() + "/");
  const std::string sound = Slurp(part);
  ASSERT_GT(sound.size(), 48u);
  std::string otherVersion = sound;
  otherVersion[12] = static_cast<char>(otherVersion[12] + 1);  // the reader's version
  std::string olderFormat = sound;
  olderFormat[8] = static_cast<char>(olderFormat[8] - 1);  // one that kept 195 moves
  std::string otherFolder;
  {
    OpeningCachePart other;
    ASSERT_TRUE(other.Parse(sound, t.Root() + "/"));
    otherFolder = BuildOpeningCachePart("/elsewhere/", {other.Entry(0), other.Entry(1)});
  }
  std::string flipped = sound;
  flipped[sound.size() - 3] = static_cast<char>(flipped[sound.size() - 3] ^ 0x40);
  const struct {
    const char* name;
    std::string bytes;
  } damages[] = {
      {"cut short", sound.substr(0, sound.size() - 5)},
      {"cut in its header", sound.substr(0, 20)},
      {"empty", ""},
      {"garbage", std::string(300, '\x5a')},
      {"a flipped bit", flipped},
      {"another reader's version", otherVersion},
      {"the format before", olderFormat},
      {"another folder's part", otherFolder},
  };
  for (const auto& d : damages) {
    std::ofstream(part, std::ios::binary | std::ios::trunc) << d.bytes;
    const Ran run = Pipeline(t.Root(), pattern, 2, cache.Root());
    EXPECT_EQ(run.Lines, plain) << d.name;
    EXPECT_EQ(run.Read, 2u) << d.name << ": nothing of it trusted";
    EXPECT_FALSE(run.CacheProblem) << d.name;
    EXPECT_EQ(Slurp(part), sound) << d.name << ": rebuilt";
  }
  // A part that cannot be read, nor replaced: the search goes on, with one problem.
  fs::remove(part);
  fs::create_directory(part);
  const Ran blocked = Pipeline(t.Root(), pattern, 2, cache.Root());
  EXPECT_EQ(blocked.Lines, plain);
  EXPECT_TRUE(blocked.CacheProblem);
}

// One entry serves both searches: the position search decodes every move, the sequence search
// only those it can reach.
TEST(SearchPipeline, AnEntryKeepsTheWholeMoveListAndDecodesWhatIsAskedFor) {
  std::string sgf = "(;SZ[19]RE[W+R]";
  for (int k = 1; k <= MaxMoves; ++k)
    sgf += std::string(k % 2 == 1 ? ";B[" : ";W[") + static_cast<char>('a' + k % 19) +
           static_cast<char>('a' + k / 19 % 19) + "]";
  RecordOpening read;
  ReadRecordOpening(sgf + ")", RecordForm::SGF, MaxMoves, read);
  ASSERT_EQ(read.MoveCount, MaxMoves);
  const std::string entry = EncodeOpeningEntry("a.sgf", FileIdentity{}, read);
  RecordOpening whole;
  ASSERT_TRUE(DecodeOpeningEntry(entry, whole));
  EXPECT_EQ(whole.MoveCount, MaxMoves);
  EXPECT_TRUE(whole.MoveX == read.MoveX && whole.MoveY == read.MoveY);
  EXPECT_EQ(whole.Result, GameResult::WhiteWins);
  RecordOpening reach;
  ASSERT_TRUE(DecodeOpeningEntry(entry, reach, 110));
  EXPECT_EQ(reach.MoveCount, 110);
  EXPECT_EQ(reach.MoveX[110], read.MoveX[110]);
  EXPECT_FALSE(DecodeOpeningEntry(entry.substr(0, entry.size() - 1), whole)) << "cut short";
}

TEST(SearchPipeline, ACacheFolderThatCannotBeMadeLeavesTheSearchWithoutIt) {
  TempTree t;
  t.File("a.sgf", "(;B[pd];W[dd])");
  t.File("not-a-folder", "x");
  const SearchPattern pattern = Pattern("pddd");
  const Ran run = Pipeline(t.Root(), pattern, 2, t.Path("not-a-folder/cache"));
  EXPECT_EQ(run.Lines, PlainRoad(t.Root(), pattern).Lines);
  EXPECT_TRUE(run.CacheProblem);
  EXPECT_EQ(run.Read, 1u);
}

// A file changed just before the run may change again within one tick of the file system's
// clock: it is read, not kept.
TEST(SearchPipeline, AFileChangedJustBeforeTheRunIsNotKept) {
  FileIdentity fresh;
  fresh.ChangedNs = 5'000'000'123;
  fresh.ModifiedNs = fresh.ChangedNs;
  EXPECT_FALSE(MayKeepOpening(fresh, fresh.ChangedNs + FreshnessMarginNs - 1));
  EXPECT_TRUE(MayKeepOpening(fresh, fresh.ChangedNs + FreshnessMarginNs));
  EXPECT_FALSE(MayKeepOpening(fresh, fresh.ChangedNs - 1)) << "a ctime ahead of the clock";
  FileIdentity coarse;  // whole seconds: a file system that keeps no more
  coarse.ChangedNs = 5'000'000'000;
  coarse.ModifiedNs = 4'000'000'000;
  EXPECT_FALSE(MayKeepOpening(coarse, coarse.ChangedNs + 2'000'000'000));
  EXPECT_TRUE(MayKeepOpening(coarse, coarse.ChangedNs + CoarseFreshnessMarginNs));
}

TEST(SearchPipeline, RunsSideBySideShareOneCache) {
  TempTree t;
  MakeTree(t);
  TempTree cache;
  const SearchPattern pattern = Pattern("pdddpp");
  const std::vector<std::string> plain = PlainRoad(t.Root(), pattern).Lines;
  std::vector<std::thread> runs;
  std::vector<Ran> results(6);
  for (std::size_t r = 0; r < results.size(); ++r)
    runs.emplace_back([&, r] { results[r] = Pipeline(t.Root(), pattern, 3, cache.Root()); });
  for (std::thread& run : runs) run.join();
  for (const Ran& r : results) {
    EXPECT_EQ(r.Lines, plain);
    EXPECT_FALSE(r.CacheProblem) << r.CacheProblem.Reason;
  }
  EXPECT_EQ(Pipeline(t.Root(), pattern, 3, cache.Root()).Read, 0u);
  for (const auto& e : fs::directory_iterator(cache.Root() + "/openings"))
    EXPECT_EQ(e.path().extension(), ".vop") << "no temporary file left";
}

TEST(SearchPipeline, AListResumedPartWayKeepsTheOtherEntriesOfItsFolder) {
  TempTree t;
  TempTree cache;
  for (int i = 0; i < 5; ++i) t.File("g" + std::to_string(i) + ".sgf", "(;B[pd];W[dd])");
  const SearchPattern pattern = Pattern("pddd");
  ASSERT_EQ(Pipeline(t.Root(), pattern, 2, cache.Root()).Read, 5u);
  WalkResult walk;
  ASSERT_FALSE(FindFile(t.Root(), true, walk));
  t.File("g3.sgf", "(;B[pd];W[dc])");
  PipelineOptions options;
  options.Jobs = 2;
  options.CacheFolder = cache.Root();
  options.RunStartNs = AnHourFromNow();
  SearchPipeline resumed(pattern, options);
  resumed.StartList(walk.Files, 2);
  std::vector<std::string> names;
  Delivery d;
  while (resumed.Next(d)) names.push_back(std::string(d.Name) + " " + std::to_string(int(d.Outcome.State)));
  resumed.Stop();
  EXPECT_EQ(names, (std::vector<std::string>{"g2.sgf 1", "g3.sgf 0", "g4.sgf 1"}));
  EXPECT_EQ(resumed.FilesRead(), 1u);
  OpeningCachePart part;
  part.Load(cache.Root(), t.Root() + "/");
  EXPECT_EQ(part.size(), 5u) << "g0 and g1 were not in the list, and stay";
}

}  // namespace
}  // namespace velmora
