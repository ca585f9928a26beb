// The search pipeline against the plain road (the walk, the whole reader in search mode,
// DecodeMoves, MatchAnyVariant, one file after the other): the same steps in the same order with
// any number of threads, with and without the opening cache, whatever happened to the files or to
// the cache between two runs.
#include "search/pipeline.h"

#include <fcntl.h>
#include <gtest/gtest.h>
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
#include "search/position_matcher.h"
#include "temp_tree.h"
#include "tests/records/opening_reference.h"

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

// One line per game: "PATH GAME STATE sym first last next handicap result ended". The problems
// of the walk are compared apart: the plain road lists them first, the pipeline at their places.
std::string Line(const std::string& path, const FileOutcome& o) {
  std::ostringstream s;
  s << path << ' ' << o.Game << ' ' << static_cast<int>(o.State);
  if (o.State == FileOutcome::Result::CannotOpen) {
    s << ' ' << o.Error.Reason;
  } else {
    if (o.State == FileOutcome::Result::Hit)
      s << ' ' << o.SearchSymmetry << ' ' << o.FirstMove << ' ' << o.LastMove << ' ' << o.NextX
        << ',' << o.NextY << ' ' << o.FirstColour;
    s << ' ' << o.HasHandicap << ' ' << static_cast<int>(o.Result) << ' ' << o.EndedNormally;
  }
  return s.str();
}

// Binary mode, because cache parts are damaged at given offsets and compared byte for byte.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Ran {
  std::vector<std::string> Lines;
  std::vector<std::string> Problems;
  // Pipeline fills this and the two members below from its own totals; PlainRoad leaves them at
  // their defaults.
  std::size_t Read = 0;
  std::size_t FromCache = 0;
  FileError CacheProblem;
};

// The outcome of game `game` of a file's bytes on the plain road; games: the file's games.
FileOutcome PlainOutcome(const std::string& path, const std::string& bytes, int game,
                         const SearchPattern& pattern, int& games) {
  FileOutcome o;
  Record record;
  RecordViews views;
  ReaderContext context;
  context.Views = &views;
  context.Game = game;
  const RecordForm form = FormFromExtension(path);
  const LoadResult load = ReadRecordBytes(bytes, form, path, record, ReadMode::Search, context);
  games = std::max(1, load.GameCount);
  if (load.State != LoadResult::Status::Read) record.MoveCount = 0;
  DecodeMoves(record);
  Int16 symmetry = 0;
  Int16 last = 0;
  o.Game = game;
  o.FirstMove = MatchAnyVariant(pattern, record, symmetry, last);
  o.EndedNormally = load.State == LoadResult::Status::Read && !load.StreamRanOut;
  o.HasHandicap = record.HandicapCount != 0 || !record.HandicapStones.empty();
  if (form == RecordForm::SGF) o.Result = testing::ReferenceResult(views);
  if (o.FirstMove != 0) {
    o.State = FileOutcome::Result::Hit;
    o.SearchSymmetry = symmetry;
    o.LastMove = last;
    o.FirstColour = ColorOfMove(record, o.FirstMove);
    if (last < record.MoveCount) {
      o.NextX = record.MoveX[static_cast<std::size_t>(last + 1)];
      o.NextY = record.MoveY[static_cast<std::size_t>(last + 1)];
    }
  }
  return o;
}

// The plain road, with the continuation and the result of the whole reader: every game of
// every file read on its own.
Ran PlainRoad(const std::string& root, const SearchPattern& pattern) {
  WalkResult walk;
  EXPECT_FALSE(FindFile(root, true, walk));
  Ran plain;
  std::vector<std::string>& lines = plain.Lines;
  for (const WalkProblem& p : walk.Problems) plain.Problems.push_back(p.Path + ": " + p.Error.Reason);
  for (std::size_t i = 0; i < walk.Files.size(); ++i) {
    const std::string path(walk.Files[i]);
    std::string bytes;
    if (FileError e = ReadWholeFile(path, bytes)) {
      FileOutcome o;
      o.State = FileOutcome::Result::CannotOpen;
      o.Error = e;
      lines.push_back(Line(path, o));
      continue;
    }
    int games = 1;
    for (int game = 1; game <= games; ++game)
      lines.push_back(Line(path, PlainOutcome(path, bytes, game, pattern, games)));
  }
  return plain;
}

// Files changed up to an hour from now count as settled: the tests' files are kept at once.
std::int64_t AnHourFromNow() {
  struct timespec t;
  ::clock_gettime(CLOCK_REALTIME, &t);
  // Widened to 64 bits before the multiplication, as nanoseconds since 1970 do not fit in 32. The
  // fraction of a second that is dropped does not matter against an hour.
  return (static_cast<std::int64_t>(t.tv_sec) + 3600) * 1000000000;
}

Ran Pipeline(const std::string& root, std::shared_ptr<const RecordTest> test, unsigned jobs,
             const std::string& cache) {
  PipelineOptions options;
  options.Jobs = jobs;
  options.CacheFolder = cache;
  options.RunStartNs = AnHourFromNow();
  SearchPipeline pipeline(std::move(test), options);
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

Ran Pipeline(const std::string& root, const SearchPattern& pattern, unsigned jobs,
             const std::string& cache) {
  return Pipeline(root, SequenceTest(pattern), jobs, cache);
}

int Get16(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// Writes n moves as SGF, starting at index first. The index sets both colour and point, so a
// record can be continued after a gap with the colours still alternating.
std::string Moves(int n, int first = 0) {
  std::string s;
  for (int k = first; k < first + n; ++k) {
    // 7 and 361 share no factor, so 361 moves in a row fall on different points. For k = 3, p is
    // 21, which gives column c and row b: ";W[cb]".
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
  // Collections: games of every kind above in one file, a failing one among them, the last one
  // cut short in the other.
  t.File("c/games.sgf", head + Moves(40) + ")\n(;AB[dd][pp]RE[W+2]" + Moves(30) + ")\n" + head +
                            Moves(MaxMoves + 1) + ")(;SZ[9]RE[W+R];W[ee];B[cc])\n" +
                            "(;B[pd](;W[dd];B[pp])(;W[dp]))");
  t.File("c/cut.sgf", head + Moves(60, 3) + ")" + head + Moves(20));
  t.File("c/colours.sgf", "(;RE[W+R];W[pd];W[dd];B[pp];B[dp])(;AW[pd];B[dd]AB[pp];W[qq])");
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
  EXPECT_EQ(again.FromCache, 70u + 9u + 1u + 1u + 3u) << "many/, a/, a/deeper/, b/OLD.KIF/ and c/";
}

// The games of a collection are found as the same games written one per file are: the same
// outcomes in the same order, for the sequence and the position search, read or from the cache.
TEST(SearchPipeline, ACollectionGivesTheHitsOfItsGamesWrittenOnePerFile) {
  const std::string head = "(;GM[1]SZ[19]RE[B+R]";
  const std::vector<std::string> games = {
      head + Moves(150) + ")",
      "(;GM[1]RE[W+R];W[pd];B[dd];W[pp];B[dp];W[qc])",
      "(;AB[dd][pp]RE[B+2];W[pd];B[dp];W[jj];B[qc])",
      "(;RE[W+R];B[pd];B[dd];W[pp];W[dp];B[qc])",
      "(;B[pd](;W[dd];B[pp];W[qc])(;W[dp]))",
      "(;SZ[13]RE[B+R];B[dd];W[jj])",
      "(;RE[B+1];B[jj];W[pd];B[qc];AW[dd];W[pp];B[dp]AE[pd])",
      head + Moves(90, 7) + ")",
      "(;B[dd];W[pd];B[cp];W[pp])",
      "(;SZ[25];B[pd])",
      head + Moves(120, 11) + ")",
      "(;AW[qc]AB[pd];W[dd];B[pp])",
      "(;B[qc];W[pd];B[pp];W[dd];B[dp])",
      "()",
      "(;B[pd];W[dd]C[a)b];B[pp];W[dp])",
      head + Moves(200, 3) + ")",
  };
  TempTree together;
  TempTree apart;
  std::size_t g = 0;
  int file = 0;
  for (const std::size_t size : {std::size_t{7}, std::size_t{1}, std::size_t{3}, std::size_t{5}}) {
    std::string collection = "header text\n";
    for (std::size_t j = 0; j < size; ++j, ++g) {
      collection += games[g] + "\n";
      apart.File("c" + std::to_string(file) + "-" + std::to_string(j + 1) + ".sgf", games[g]);
    }
    together.File("c" + std::to_string(file) + ".sgf", collection);
    ++file;
  }
  ASSERT_EQ(g, games.size());
  // A line without its path and game; the path of a game written apart names the game.
  const auto outcomes = [](const Ran& run, bool collected) {
    std::vector<std::string> lines;
    for (const std::string& line : run.Lines) {
      std::istringstream in(line);
      std::string path;
      std::string game;
      in >> path >> game;
      std::string name = path.substr(path.rfind('/') + 1);
      name = name.substr(0, name.size() - 4);
      if (collected) name += "-" + game;
      std::string rest;
      std::getline(in, rest);
      lines.push_back(name + rest);
    }
    return lines;
  };
  PositionSearch position;
  ASSERT_EQ(ParsePositionPattern("pa:..../..../..../X...", position.Pattern), "");
  PreparePositionSearch(position);
  TempTree cache;
  int hits = 0;
  for (const auto& test : {SequenceTest(Pattern("pd")), SequenceTest(Pattern("pddp")),
                           SequenceTest(Pattern("pdTTpp")), PositionTest(position)}) {
    const std::vector<std::string> want = outcomes(Pipeline(apart.Root(), test, 2, ""), false);
    ASSERT_EQ(want.size(), games.size());
    for (const std::string& w : want) hits += w.substr(w.find(' ')).starts_with(" 1 ");
    EXPECT_EQ(outcomes(Pipeline(together.Root(), test, 2, ""), true), want);
    EXPECT_EQ(outcomes(Pipeline(together.Root(), test, 3, cache.Root()), true), want);
    const Ran cached = Pipeline(together.Root(), test, 1, cache.Root());
    EXPECT_EQ(outcomes(cached, true), want) << "from the cache";
    EXPECT_EQ(cached.Read, 0u);
  }
  EXPECT_GT(hits, 20);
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
  // The position search: its hits and continuations from the files, which it replays, are those
  // of the run that fills the cache, which finds the captures for the entries and applies them,
  // and those from the cache; a shape that only captures leave among them.
  for (const char* shape : {"pa:..../..../.O../X...", "ib:*O*/O.O/*O*", "cc:X.O"}) {
    PositionSearch position;
    ASSERT_EQ(ParsePositionPattern(shape, position.Pattern), "");
    position.Swap = true;
    PreparePositionSearch(position);
    const Ran read = Pipeline(ai, PositionTest(position), 8, "");
    // A hit's line: the path (".sgf" or ".SGF" and a space), the game, then state 1.
    const auto hits = std::count_if(read.Lines.begin(), read.Lines.end(), [](std::string l) {
      std::transform(l.begin(), l.end(), l.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      const std::size_t end = l.rfind(".sgf ");
      if (end == std::string::npos) return false;
      std::istringstream in(l.substr(end + 5));
      int game = 0;
      int state = 0;
      in >> game >> state;
      return state == 1;
    });
    EXPECT_GT(hits, 1000) << shape;
    TempTree own;
    const Ran filling = Pipeline(ai, PositionTest(position), 8, own.Root());
    EXPECT_EQ(filling.FromCache, 0u) << shape;
    EXPECT_EQ(filling.Lines, read.Lines) << shape << ", filling the cache";
    const Ran fromCache = Pipeline(ai, PositionTest(position), 8, own.Root());
    EXPECT_EQ(fromCache.Read, 0u) << shape;
    EXPECT_EQ(fromCache.Lines, read.Lines) << shape << ", from the cache";
  }
}

// Each way a file can change between two runs is seen by the second.
TEST(SearchPipeline, AChangedFileIsReadAgain) {
  TempTree t;
  TempTree cache;
  const std::string hit = "(;B[pd];W[dd])";
  // dd has become dc, so the pattern pddd no longer matches. An outdated entry would show as a hit
  // where the plain road has a miss.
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
  // The first element is the access time, left alone by UTIME_OMIT, the second the modification
  // time. The change time cannot be set this way and moves on, so it still tells that the file was
  // rewritten.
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
  // same-size, renamed-over, kept and new.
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
  olderFormat[8] = static_cast<char>(olderFormat[8] - 1);  // one whose games held no captures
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
  OpeningEntryWriter writer;
  writer.Start("a.sgf", FileIdentity{});
  writer.Add(read);
  const std::string entry = writer.Finish({1, false});
  OpeningEntryReader games;
  RecordOpening whole;
  ASSERT_TRUE(games.Start(entry));
  ASSERT_TRUE(games.Next(whole));
  EXPECT_EQ(whole.MoveCount, MaxMoves);
  EXPECT_TRUE(whole.MoveX == read.MoveX && whole.MoveY == read.MoveY);
  EXPECT_EQ(whole.Result, GameResult::WhiteWins);
  EXPECT_FALSE(games.Next(whole)) << "one game";
  RecordOpening reach;
  ASSERT_TRUE(games.Start(entry));
  ASSERT_TRUE(games.Next(reach, 110));
  EXPECT_EQ(reach.MoveCount, 110);
  EXPECT_EQ(reach.MoveX[110], read.MoveX[110]);
  const std::string cut = entry.substr(0, entry.size() - 1);
  ASSERT_TRUE(games.Start(cut));
  EXPECT_FALSE(games.Next(whole)) << "cut short";
}

// An entry keeps the stones each game's moves captured, decodes those of the moves asked for,
// and is not sound when its list of them is damaged.
TEST(SearchPipeline, AnEntryKeepsTheCapturesOfEachGameAndRefusesADamagedList) {
  // No texts: the game's information is its last 8 bytes, and its captures come before them.
  const std::string ko =
      "(;SZ[19];B[dc];W[ec];B[cd];W[fd];B[de];W[ee];B[jj];W[dd];B[ed];W[dd];B[ed])";
  RecordOpening read;
  ReadRecordOpening(ko, RecordForm::SGF, MaxMoves, read);
  OpeningEntryWriter writer;
  writer.Start("ko.sgf", FileIdentity{});
  writer.Add(read);
  const std::string entry = writer.Finish({1, false});
  const std::vector<CapturedStone> want = {{9, 4, 4}, {10, 5, 4}, {11, 4, 4}};
  OpeningEntryReader games;
  RecordOpening o;
  ASSERT_TRUE(games.Start(entry));
  ASSERT_TRUE(games.Next(o));
  EXPECT_TRUE(o.CapturesKnown);
  EXPECT_EQ(o.Captures, want);
  ASSERT_TRUE(games.Start(entry));
  ASSERT_TRUE(games.Next(o, 10));
  EXPECT_EQ(o.Captures, std::vector<CapturedStone>(want.begin(), want.begin() + 2))
      << "those of the moves decoded";
  // Three moves that capture a stone each: a distance, a count and two bytes for each.
  // The information after them: handicap, moves, the key and the bits of the texts (none).
  const std::size_t list = entry.size() - 24 - 12;
  ASSERT_EQ(Get16(entry, list - 2), 12);
  EXPECT_EQ(entry.substr(list, 4), std::string("\x09\x01\x54\x00", 4)) << "9 1 dd";
  const std::size_t flags = 6 + 6 + 40 + 5;  // the game's flags, after the file's head
  const struct {
    const char* name;
    std::size_t at;
    std::string bytes;
  } damages[] = {
      {"an empty list", list - 2, std::string(2, '\0')},
      {"a list longer than the entry", list - 2, "\xff\xff"},
      {"a list that ends inside its last stones", list - 2, std::string("\x0b\x00", 2)},
      {"a move that is no later than the one before", list + 4, std::string(1, '\0')},
      {"a move that the game does not have", list + 8, "\x05"},
      {"no stones", list + 1, std::string(1, '\0')},
      {"more stones than the list holds", list + 9, "\x02"},
      {"a count of more than two bytes", list, "\x81\x81"},
      {"a pass", list + 2, std::string("\x14\x00", 2)},
      {"a point off the board", list + 2, std::string("\x94\x01", 2)},  // x 20, y 4
      {"a point that no code names", list + 2, "\xff\x01"},
  };
  for (const auto& d : damages) {
    std::string damaged = entry;
    damaged.replace(d.at, d.bytes.size(), d.bytes);
    ASSERT_TRUE(games.Start(damaged)) << d.name;
    EXPECT_FALSE(games.Next(o)) << d.name;
  }
  // A game without captures that says it has some, and a game on 9 lines.
  for (const std::string& record :
       {std::string("(;SZ[19];B[dd];W[pp])"), std::string("(;SZ[9];B[ab];W[aa];B[ba])")}) {
    RecordOpening none;
    ReadRecordOpening(record, RecordForm::SGF, MaxMoves, none);
    writer.Start("ko.sgf", FileIdentity{});
    writer.Add(none);
    std::string flagged = writer.Finish({1, false});
    ASSERT_TRUE(games.Start(flagged));
    ASSERT_TRUE(games.Next(o)) << record;
    EXPECT_TRUE(o.Captures.empty()) << record;
    EXPECT_EQ(o.CapturesKnown, none.BoardSize == MaxBoardSize) << record;
    flagged[flags] = static_cast<char>(flagged[flags] | 8);
    ASSERT_TRUE(games.Start(flagged));
    EXPECT_FALSE(games.Next(o)) << record << " flagged";
  }
}

// An entry gives, for a game on 19 lines, every point that each colour ever held: handicap
// stones, stones set up (not points emptied), moves (not passes), captured or not; of the moves
// decoded only.
TEST(SearchPipeline, AnEntryGivesThePointsEachColourEverHeld) {
  const std::string bytes =
      "(;SZ[19]AB[pd][dp]AW[dd];W[ab];B[aa];W[ba];B[];AE[pd]AW[qq];W[jj];AB[kk];B[ll])"
      "(;SZ[13]AB[dd];W[ee])";
  OpeningEntryWriter writer;
  writer.Start("c.sgf", FileIdentity{});
  RecordOpening scratch;
  const std::string entry = writer.Finish(ForEachRecordOpening(
      bytes, RecordForm::SGF, MaxMoves, scratch, [&](const RecordOpening& o) { writer.Add(o); }));
  // The points in (column, row) order, as letters.
  const auto points = [](const BoardBits& bits) {
    std::string t;
    for (int x = 1; x <= MaxBoardSize; ++x)
      for (int y = 1; y <= MaxBoardSize; ++y)
        if (bits.Has(x, y)) {
          const std::array<char, 2> l = LettersOfPoint(x, y);
          t += (t.empty() ? "" : " ") + std::string(l.data(), 2);
        }
    return t;
  };
  for (const int keep : {MaxMoves, 3}) {
    OpeningEntryReader games;
    RecordOpening o;
    ASSERT_TRUE(games.Start(entry));
    ASSERT_TRUE(games.Next(o, keep));
    EXPECT_TRUE(o.PlayedKnown);
    EXPECT_EQ(points(o.BlackPlayed), keep == 3 ? "aa dp pd" : "aa dp kk ll pd") << keep;
    EXPECT_EQ(points(o.WhitePlayed), keep == 3 ? "ab ba dd" : "ab ba dd jj qq") << keep;
    ASSERT_TRUE(games.Next(o, keep));
    EXPECT_FALSE(o.PlayedKnown) << "13 lines";
  }
}

// An entry holds every game of a collection with what the read of each gave: moves, colours as
// written, setup stones at their moves, size, handicap, result and failure; and the file's end.
TEST(SearchPipeline, AnEntryKeepsEveryGameOfACollection) {
  const std::string bytes =
      "(;SZ[9]RE[W+R]AW[cc];W[ee];W[gg]AE[cc];B[cg])"
      "(;AB[dd][pp]RE[B+2];W[pd];B[dp]AW[qq:qr];W[cc])"
      "(;SZ[25];B[aa])"
      "(;B[pd];W[dd];B[pp];W[dp])"
      "(;B[pd";
  OpeningEntryWriter writer;
  writer.Start("c.sgf", FileIdentity{});
  std::vector<std::string> read;
  const auto describe = [](const RecordOpening& o) {
    std::ostringstream d;
    d << o.Game << ' ' << o.BoardSize << ' ' << o.HandicapStones << ' ' << int(o.Result) << ' '
      << o.Failed << ' ' << o.MoveCount << ':';
    for (int k = 1; k <= o.MoveCount; ++k)
      d << ' ' << int(o.MoveColor[k]) << '@' << o.MoveX[k] << ',' << o.MoveY[k];
    for (const SetupStone& s : o.Setup)
      d << " +" << s.AfterMove << ':' << int(s.Color) << '@' << int(s.X) << ',' << int(s.Y);
    return d.str();
  };
  RecordOpening scratch;
  const OpeningFile file =
      ForEachRecordOpening(bytes, RecordForm::SGF, MaxMoves, scratch, [&](const RecordOpening& o) {
        read.push_back(describe(o));
        writer.Add(o);
      });
  ASSERT_EQ(file.Games, 5);
  ASSERT_TRUE(file.StreamRanOut);
  const std::string entry = writer.Finish(file);
  for (const int keep : {MaxMoves, 2}) {
    OpeningEntryReader games;
    ASSERT_TRUE(games.Start(entry));
    EXPECT_EQ(games.File().Games, 5);
    EXPECT_TRUE(games.File().StreamRanOut);
    std::vector<std::string> decoded;
    RecordOpening o;
    while (games.Next(o, keep)) decoded.push_back(describe(o));
    if (keep == MaxMoves) {
      EXPECT_EQ(decoded, read);
    } else {
      ASSERT_EQ(decoded.size(), 5u);
      EXPECT_EQ(decoded[0], "1 9  2 0 2: -1@5,5 -1@7,7 +0:-1@3,3 +1:0@3,3");
      EXPECT_EQ(decoded[1], "2 19 ddpp 1 0 2: -1@16,4 1@4,16 +1:-1@17,17 +1:-1@17,18");
    }
  }
}

TEST(SearchPipeline, ACacheFolderThatCannotBeMadeLeavesTheSearchWithoutIt) {
  TempTree t;
  t.File("a.sgf", "(;B[pd];W[dd])");
  // A plain file, so no folder can be made below it. It has no record extension either, which is
  // why a single file is read.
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
  // The odd 123 nanoseconds show a file system with fine time stamps, so the shorter margin
  // applies. The margin's end is inclusive: one nanosecond less is refused.
  fresh.ChangedNs = 5'000'000'123;
  fresh.ModifiedNs = fresh.ChangedNs;
  EXPECT_FALSE(MayKeepOpening(fresh, fresh.ChangedNs + FreshnessMarginNs - 1));
  EXPECT_TRUE(MayKeepOpening(fresh, fresh.ChangedNs + FreshnessMarginNs));
  EXPECT_FALSE(MayKeepOpening(fresh, fresh.ChangedNs - 1)) << "a ctime ahead of the clock";
  FileIdentity coarse;  // whole seconds: a file system that keeps no more
  // Both times are whole seconds, which calls for the longer margin; two seconds after the change
  // are still too few.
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
  // Sized before the threads start, since each writes its own element through a reference and the
  // vector must not move. The results are read after the joins.
  std::vector<Ran> results(6);
  for (std::size_t r = 0; r < results.size(); ++r)
    runs.emplace_back([&, r] { results[r] = Pipeline(t.Root(), pattern, 3, cache.Root()); });
  for (std::thread& run : runs) run.join();
  for (const Ran& r : results) {
    EXPECT_EQ(r.Lines, plain);
    EXPECT_FALSE(r.CacheProblem) << r.CacheProblem.Reason;
  }
  // After six runs wrote the same parts at once, the cache must still be complete, with no entry
  // lost to a run that finished later.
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
  // Changed after the list was made and the cache filled, to a miss of the same size. The list
  // still names it, and its entry no longer holds.
  t.File("g3.sgf", "(;B[pd];W[dc])");
  PipelineOptions options;
  options.Jobs = 2;
  options.CacheFolder = cache.Root();
  options.RunStartNs = AnHourFromNow();
  SearchPipeline resumed(pattern, options);
  // Begins at index 2 of the list, so g0 and g1 are not delivered.
  resumed.StartList(walk.Files, 2);
  std::vector<std::string> names;
  Delivery d;
  while (resumed.Next(d)) names.push_back(std::string(d.Name) + " " + std::to_string(int(d.Outcome.State)));
  resumed.Stop();
  // The number is the outcome's state, 1 for a hit and 0 for a miss. g3 was read anew, while g2
  // and g4 came from the cache.
  EXPECT_EQ(names, (std::vector<std::string>{"g2.sgf 1", "g3.sgf 0", "g4.sgf 1"}));
  EXPECT_EQ(resumed.FilesRead(), 1u);
  OpeningCachePart part;
  part.Load(cache.Root(), t.Root() + "/");
  EXPECT_EQ(part.size(), 5u) << "g0 and g1 were not in the list, and stay";
}

// The details of the hits, as a run that keeps them delivers them: read from the files, and then
// from the cache (decoded again for each hit, since the test looks at two moves only), with and
// without a filter that reads the information of every game.
TEST(SearchPipeline, HitsBringTheSameDetailsFromTheFilesAndFromTheCache) {
  TempTree t;
  std::string moves;
  for (int k = 0; k < 60; ++k)
    moves += std::string(";") + (k % 2 ? "W[" : "B[") + static_cast<char>('a' + k % 19) +
             static_cast<char>('a' + k / 19) + "]";
  t.File("a.sgf", "(;PB[Lee]BR[9p]PW[Kim]DT[2016-03-09]EV[Match]RE[W+R];B[pd];W[dp]" + moves + ")");
  t.File("b.sgf", "(;PB[Cho]PW[Lee]DT[2017];B[pd];W[dp])(;PB[X];B[aa])");
  const std::string cache = t.Path(".cache");
  SearchPattern pattern;
  ASSERT_EQ(ParsePatternText("pddp", pattern), "");
  BuildPatternVariants(pattern);
  for (const bool filtered : {false, true}) {
    std::vector<std::string> roads;
    for (int run = 0; run < 2; ++run) {
      PipelineOptions options;
      options.CacheFolder = cache;
      options.RunStartNs = AnHourFromNow();
      options.Details = true;
      if (filtered) options.Filter.Player = "lee";
      SearchPipeline pipeline(SequenceTest(pattern), options);
      ASSERT_FALSE(pipeline.StartWalk(t.Root(), true));
      std::string seen;
      Delivery d;
      while (pipeline.Next(d)) {
        if (d.IsProblem || d.Outcome.State != FileOutcome::Result::Hit) continue;
        ASSERT_TRUE(d.Outcome.Details);
        const GameDetails& g = *d.Outcome.Details;
        seen += std::string(d.Name) + " " + g.Info.Black + " " + g.Info.BlackRank + " " +
                g.Info.White + " " + g.Info.Date + " " + g.Info.Event + " " + g.Info.Result + " " +
                std::to_string(g.Info.Moves) + " " + std::to_string(g.Signature.MoveCount) + " " +
                std::to_string(g.Signature.Hash) + "\n";
      }
      if (run == 1) {
        EXPECT_EQ(pipeline.FilesFromCache(), 2u);
      }
      roads.push_back(seen);
    }
    EXPECT_EQ(roads[0], roads[1]) << "filtered " << filtered;
    EXPECT_NE(roads[0].find("a.sgf Lee 9p Kim 2016-03-09 Match W+R 62 50 "), std::string::npos)
        << roads[0];
    EXPECT_NE(roads[0].find("b.sgf Cho  Lee 2017   2 2 "), std::string::npos) << roads[0];
  }
}

}  // namespace
}  // namespace velmora
