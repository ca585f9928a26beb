/*
 * Pins down the text forms of search hits and the results files made of them. A hit is written as
 * a line of comma-separated fields and parsed back; whole files are built with ResultsFileBytes
 * and read with ReadResultsBytes, which appends to the list it is given and reports the first bad
 * line. Sequence hits and position hits share the line layout except for the last number, so a
 * position file begins with a marker line that tells the reader which kind follows. The cases go
 * from single entries to damaged files and round trips on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "search/hits.h"
#include "search/results_file.h"
#include "temp_tree.h"

namespace velmora {
namespace {

// The fields in order are path, symmetry, first move, last move and pattern text.
const HitEntry Example{"/kifu/GAME01.SGF", 3, 25, 31, "pdqcTTqd", {}};
// Commas, spaces, brackets and UTF-8 (骊龙) in folder and file name.
const HitEntry Awkward{"/k/a,b/2017.01.20 \xe9\xaa\x8a\xe9\xbe\x99, vs x [W],3.SGF", 7, 1, 99,
                       "pd", {}};

// The three entry forms of every hit of a list, in list order.
std::vector<std::string> ShortEntries(const HitList& list) {
  std::vector<std::string> entries;
  for (const HitEntry& hit : list) entries.push_back(ShortHitEntry(hit));
  return entries;
}
std::vector<std::string> Paths(const HitList& list) {
  std::vector<std::string> paths;
  for (const HitEntry& hit : list) paths.push_back(FullPathHitEntry(hit));
  return paths;
}
std::vector<std::string> LongEntries(const HitList& list) {
  std::vector<std::string> entries;
  for (const HitEntry& hit : list) entries.push_back(LongHitEntry(hit));
  return entries;
}

TEST(HitEntries, ThreeFormsOfOneHit) {
  // The short form ends in a comma where the long one goes on with the pattern text, and it leaves
  // the folder out.
  EXPECT_EQ(ShortHitEntry(Example), "GAME01.SGF,3,25,31,");
  EXPECT_EQ(FullPathHitEntry(Example), "/kifu/GAME01.SGF");
  EXPECT_EQ(LongHitEntry(Example), "/kifu/GAME01.SGF,3,25,31,pdqcTTqd");
}

TEST(HitEntries, EntriesReadBackAsWrittenEvenWithCommasInThePath) {
  for (const HitEntry& hit : {Example, Awkward}) {
    HitEntry back;
    // An empty string from the parser means success. Awkward's path has three commas of its own,
    // so a split at the first comma would cut the path short; the fields can only be told apart
    // from the right-hand end.
    ASSERT_EQ(ParseLongHitEntry(LongHitEntry(hit), back), "") << hit.Path;
    EXPECT_EQ(back.Path, hit.Path);
    EXPECT_EQ(back.SearchSymmetry, hit.SearchSymmetry);
    EXPECT_EQ(back.FirstMove, hit.FirstMove);
    EXPECT_EQ(back.LastMove, hit.LastMove);
    EXPECT_EQ(back.PatternText, hit.PatternText);

    // The short entry is the file name part, commas and all, before the numbers.
    const std::string numbers = "," + std::to_string(hit.SearchSymmetry) + "," +
                                std::to_string(hit.FirstMove) + "," +
                                std::to_string(hit.LastMove) + ",";
    EXPECT_EQ(ShortHitEntry(hit), hit.Path.substr(hit.Path.rfind('/') + 1) + numbers);
  }
}

// A hit in a later game of a collection writes the game after the symmetry, "3#2"; a hit in the
// first game writes what every older file holds, and such a line reads as game 1.
TEST(HitEntries, AHitInALaterGameNamesItsGame) {
  HitEntry later = Example;
  later.Game = 2;
  EXPECT_EQ(LongHitEntry(later), "/kifu/GAME01.SGF,3#2,25,31,pdqcTTqd");
  EXPECT_EQ(ShortHitEntry(later), "GAME01.SGF,3#2,25,31,");
  // For a position hit the fourth field is the swap flag, here 1, and the last move 31 does not
  // appear. PositionHitLine stops there, and LongHitEntry adds the pattern text.
  HitEntry position = later;
  position.Kind = HitKind::Position;
  position.Game = 117;
  position.Swapped = true;
  EXPECT_EQ(PositionHitLine(position), "/kifu/GAME01.SGF,3#117,25,1");
  EXPECT_EQ(LongHitEntry(position), "/kifu/GAME01.SGF,3#117,25,1,pdqcTTqd");
  HitEntry first = Example;
  first.Game = 1;
  EXPECT_EQ(LongHitEntry(first), "/kifu/GAME01.SGF,3,25,31,pdqcTTqd");

  // Read back, with a path that holds "#" and commas of its own.
  HitEntry awkward = Awkward;
  awkward.Path = "/k/#1,2#3/games #4,5.sgf";
  // 40000 is above 32767, the most a signed 16-bit number can hold, so the game number needs a
  // wider type than the move numbers.
  awkward.Game = 40000;
  for (const HitEntry& hit : {later, awkward, first}) {
    HitEntry back;
    ASSERT_EQ(ParseLongHitEntry(LongHitEntry(hit), back), "") << LongHitEntry(hit);
    EXPECT_EQ(back.Path, hit.Path);
    EXPECT_EQ(back.Game, hit.Game);
    EXPECT_EQ(back.SearchSymmetry, hit.SearchSymmetry);
    EXPECT_EQ(back.FirstMove, hit.FirstMove);
    EXPECT_EQ(back.LastMove, hit.LastMove);
  }
  HitEntry back;
  // The line itself does not say its kind, and read as a sequence hit the 1 would be a last move,
  // so the caller has to pass HitKind::Position.
  ASSERT_EQ(ParseLongHitEntry(LongHitEntry(position), back, HitKind::Position), "");
  EXPECT_EQ(back.Game, 117);
  EXPECT_TRUE(back.Swapped);
  // An older line: game 1, and the line kept as it was written.
  HitList list;
  ASSERT_TRUE(ReadResultsBytes("/K/A.SGF,2,10,14,pdqc\r\n/K/B.SGF,5#3,1,3,pd\r\n", list).Ok());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Game, 1);
  EXPECT_EQ(list[1].Game, 3);
  EXPECT_EQ(list[1].SearchSymmetry, 5);
  EXPECT_EQ(ResultsFileBytes(list), "/K/A.SGF,2,10,14,pdqc\r\n/K/B.SGF,5#3,1,3,pd\r\n");
}

TEST(ResultsFile, LinesLoadAsHitsWithTheLineKeptWhole) {
  HitList list;
  // The four lines end in CR LF, a lone CR, a lone LF and nothing, and each still counts as one
  // line. The second has leading zeros: its numbers become 2, 10 and 14 in the short entry, while
  // the long entry and the written file repeat the line as it came. Writing ends each line in CR
  // LF.
  const ResultsLoad load = ReadResultsBytes(
      "/K/A.SGF,2,10,14,pdqc\r\n/K/B.SGF,02,010,014,pd\r/K/C.SGF,0,1,1,\n/K/D.SGF,1,5,7,dd", list);
  ASSERT_TRUE(load.Ok()) << load.Message();
  EXPECT_EQ(load.HitsRead, 4u);
  EXPECT_EQ(ShortEntries(list), (std::vector<std::string>{"A.SGF,2,10,14,", "B.SGF,2,10,14,",
                                                          "C.SGF,0,1,1,", "D.SGF,1,5,7,"}));
  EXPECT_EQ(Paths(list),
            (std::vector<std::string>{"/K/A.SGF", "/K/B.SGF", "/K/C.SGF", "/K/D.SGF"}));
  EXPECT_EQ(list[1].FirstMove, 10);  // the numbers as numbers, the line as it was written
  EXPECT_EQ(LongEntries(list),
            (std::vector<std::string>{"/K/A.SGF,2,10,14,pdqc", "/K/B.SGF,02,010,014,pd",
                                      "/K/C.SGF,0,1,1,", "/K/D.SGF,1,5,7,dd"}));
  EXPECT_EQ(ResultsFileBytes(list),
            "/K/A.SGF,2,10,14,pdqc\r\n/K/B.SGF,02,010,014,pd\r\n/K/C.SGF,0,1,1,\r\n"
            "/K/D.SGF,1,5,7,dd\r\n");
}

TEST(ResultsFile, MalformedLineStopsTheLoadAndKeepsTheHitsBefore) {
  // A line needs four commas, so "/K/C.SGF,1,2,3" is short by one, while an empty pattern after a
  // fourth comma is fine. Games count from 1, which makes "1#0" bad, and 99999 is refused because
  // it does not fit a 16-bit move number.
  const struct {
    const char* line;
    const char* says;
  } cases[] = {
      {"/K/C.SGF,1,2", "fewer than four comma-ended fields"},
      {"/K/C.SGF,1,2,3", "fewer than four comma-ended fields"},
      {" ,", "fewer than four comma-ended fields"},
      {"/K/C.SGF,x,2,3,pd", "the symmetry field \"x\" is not a decimal integer"},
      {"/K/C.SGF,1#,2,3,pd", "the symmetry field \"1#\" is not a decimal integer"},
      {"/K/C.SGF,1#0,2,3,pd", "the symmetry field \"1#0\" is not a decimal integer"},
      {"/K/C.SGF,#2,2,3,pd", "the symmetry field \"#2\" is not a decimal integer"},
      {"/K/C.SGF,1#2#3,2,3,pd", "the symmetry field \"1#2#3\" is not a decimal integer"},
      {"/K/C.SGF,1,2.5,3,pd", "the first move field \"2.5\" is not a decimal integer"},
      {"/K/C.SGF,1,2,,pd", "the last move field \"\" is not a decimal integer"},
      {"/K/C.SGF,1,2,99999,pd", "the last move field \"99999\" is not a decimal integer"},
  };
  for (const auto& c : cases) {
    // The list starts with one hit to show that loading appends: with two good lines before the
    // bad third it ends at three, and the good line after the bad one is not read.
    HitList list{Example};
    const std::string bytes =
        "/K/A.SGF,2,10,14,pdqc\r\n/K/B.SGF,0,1,3,pd\r\n" + std::string(c.line) + "\r\n/K/D.SGF,0,1,1,pd\r\n";
    const ResultsLoad load = ReadResultsBytes(bytes, list);
    EXPECT_EQ(load.BadLine, 3u) << c.line;
    EXPECT_EQ(load.Message(), std::string("line 3: ") + c.says) << c.line;
    EXPECT_EQ(load.HitsRead, 2u);
    EXPECT_EQ(list.size(), 3u) << "the hit before the load and two from the file";
    EXPECT_EQ(Paths(list).size(), 3u);
    EXPECT_EQ(LongHitEntry(list.back()), "/K/B.SGF,0,1,3,pd");
  }
}

// An editor's empty last line, or lines between the hits: they hold no hit and stop nothing.
TEST(ResultsFile, BlankLinesAreSkippedAndStillCounted) {
  HitList list;
  const ResultsLoad load = ReadResultsBytes(
      "\r\n/K/A.SGF,2,10,14,pdqc\r\n\r\n  \t\r\n/K/B.SGF,0,1,3,pd\n\n\r\r/K/C.SGF,1\r\n", list);
  EXPECT_EQ(load.HitsRead, 2u);
  EXPECT_EQ(load.BadLine, 9u) << "the line number counts the blank lines";
  EXPECT_EQ(LongEntries(list), (std::vector<std::string>{"/K/A.SGF,2,10,14,pdqc", "/K/B.SGF,0,1,3,pd"}));
  HitList again;
  EXPECT_TRUE(ReadResultsBytes("/K/A.SGF,2,10,14,pdqc\r\n\r\n", again).Ok());
  EXPECT_EQ(again.size(), 1u);
}

TEST(ResultsFile, AFileTooLargeIsNamedForWhatItIs) {
  testing::TempTree t;
  t.File("huge.vel");
  std::filesystem::resize_file(t.Path("huge.vel"), MaxRecordFileBytes + 1);
  t.Folder("folder.vel");
  HitList none;
  EXPECT_EQ(ReadResultsFile(t.Path("huge.vel"), none).Message(), "larger than 64 MiB, not a results file");
  EXPECT_EQ(ReadResultsFile(t.Path("folder.vel"), none).Message(), "is a folder, not a results file");
}

TEST(ResultsFile, FileRoundTripKeepsEveryPathByte) {
  testing::TempTree t;
  const HitList list{Example, Awkward};
  const std::string name = t.Path("results.vel");
  ASSERT_FALSE(WriteResultsFile(name, list));
  HitList back;
  const ResultsLoad load = ReadResultsFile(name, back);
  ASSERT_TRUE(load.Ok()) << load.Message();
  EXPECT_EQ(ShortEntries(back), ShortEntries(list));
  EXPECT_EQ(Paths(back), Paths(list));
  EXPECT_EQ(LongEntries(back), LongEntries(list));

  // Writing again replaces the file, here with zero bytes. An empty file loads as no hits without
  // an error, while a missing one is an error.
  ASSERT_FALSE(WriteResultsFile(name, HitList{}));
  EXPECT_TRUE(ReadResultsFile(name, back).Ok());
  EXPECT_EQ(ResultsFileBytes(HitList{}), "");
  HitList none;
  EXPECT_TRUE(ReadResultsFile(name, none).Ok());
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(ReadResultsFile(t.Path("missing.vel"), none).Ok());
}

TEST(ResultsFile, ExtensionTestIsExact) {
  // Only the all-lower and all-upper spellings count, and only at the end of the name.
  const struct {
    const char* name;
    bool results;
  } cases[] = {{"/k/a.vel", true},      {"/k/a.VEL", true},    {"/k/.vel", true},
               {"/k/a.Vel", false},     {"/k/a.vEL", false},   {"/k/a.vel.bak", false},
               {"/k/x.vel/a", false},   {"/k/a", false},       {"a.vel", true}};
  for (const auto& c : cases) EXPECT_EQ(IsResultsFileName(c.name), c.results) << c.name;
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

HitEntry PositionHit(const char* path, Int16 t, Int16 move, bool swapped) {
  // The one move fills both FirstMove and LastMove, as a position stands at a single move.
  HitEntry hit{path, t, move, move, "pa:..../..../.O../X...", {}};
  hit.Kind = HitKind::Position;
  hit.Swapped = swapped;
  return hit;
}

TEST(ResultsFile, APositionFileReopensAsPositionHitsAndASequenceFileAsSequenceHits) {
  const HitList positions{PositionHit("/k/a,1.sgf", 2, 31, true), PositionHit("/k/b.sgf", 0, 0, false)};
  const std::string bytes = ResultsFileBytes(positions, HitKind::Position);
  EXPECT_EQ(bytes, std::string(PositionResultsMarker) +
                       "\r\n/k/a,1.sgf,2,31,1,pa:..../..../.O../X...\r\n"
                       "/k/b.sgf,0,0,0,pa:..../..../.O../X...\r\n");
  HitList back;
  ResultsLoad load = ReadResultsBytes(bytes, back);
  ASSERT_TRUE(load.Ok()) << load.Message();
  EXPECT_EQ(load.Kind, HitKind::Position);
  EXPECT_EQ(ShortEntries(back), (std::vector<std::string>{"a,1.sgf,2,31,1,", "b.sgf,0,0,0,"}));
  EXPECT_TRUE(back[0].Swapped);
  // The file holds one move number for a position hit, since the field after it is the swap flag,
  // so the reader has to set LastMove from the same 31.
  EXPECT_EQ(back[0].LastMove, 31);
  EXPECT_EQ(back[1].Kind, HitKind::Position);
  EXPECT_EQ(ResultsFileBytes(back, HitKind::Position), bytes);

  // No hits: the marker alone still says what the file holds.
  HitList none;
  load = ReadResultsBytes(ResultsFileBytes({}, HitKind::Position), none);
  EXPECT_TRUE(load.Ok());
  EXPECT_EQ(load.Kind, HitKind::Position);
  EXPECT_TRUE(none.empty());

  // A sequence file is the same bytes as ever, and reads as sequence hits.
  const HitList sequence{Example};
  EXPECT_EQ(ResultsFileBytes(sequence), "/kifu/GAME01.SGF,3,25,31,pdqcTTqd\r\n");
  HitList seq;
  load = ReadResultsBytes(ResultsFileBytes(sequence), seq);
  EXPECT_EQ(load.Kind, HitKind::Sequence);
  EXPECT_EQ(seq[0].Kind, HitKind::Sequence);
  EXPECT_EQ(seq[0].LastMove, 31);
}

TEST(ResultsFile, AReaderOfSequenceHitsStopsAtTheMarkerAndADamagedMarkerIsAnError) {
  HitList list;
  // What a reader that knows only sequence hits does with every line.
  EXPECT_EQ(AppendHitLine(list, PositionResultsMarker).Reason(), "fewer than four comma-ended fields");
  const struct {
    std::string bytes;
    const char* says;
  } cases[] = {
      {"#Velmora position search results 2\r\n/k/a.sgf,0,3,0,pa:X\r\n",
       "line 1: \"#Velmora position search results 2\" is not a kind of results this program reads"},
      {"#Velmora positon search results 1\r\n", "is not a kind of results this program reads"},
      {"Velmora position search results 1\r\n", "line 1: fewer than four comma-ended fields"},
      {"/k/a.sgf,0,3,5,pd\r\n" + std::string(PositionResultsMarker) + "\r\n",
       "line 2: fewer than four comma-ended fields"},
      {std::string(PositionResultsMarker) + "\r\n/k/a.sgf,0,3,2,pa:X\r\n",
       "line 2: the swap field \"2\" is neither 0 nor 1"},
      {std::string(PositionResultsMarker) + "\r\n/k/a.sgf,0,x,0,pa:X\r\n",
       "line 2: the move field \"x\" is not a decimal integer"},
  };
  for (const auto& c : cases) {
    HitList hits;
    const ResultsLoad load = ReadResultsBytes(c.bytes, hits);
    EXPECT_FALSE(load.Ok()) << c.bytes;
    EXPECT_NE(load.Message().find(c.says), std::string::npos) << load.Message();
  }
}

}  // namespace
}  // namespace velmora
