/*
 * Runs the games command of the command-line program, and the next and position commands beside
 * it, and compares what they print with expected lines. The small tests write a folder of SGF
 * files, run one command on it and check output and exit code, so the expected values can be
 * worked out from the SGF text in the same test. The last test has no fixed answers: it reads the
 * corpus through the record library, judges the games with predicates of its own and expects the
 * command to list the same files. That test is skipped where the corpus folder does not exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "core/notation.h"
#include "platform/file_io.h"
#include "records/game_info_fields.h"
#include "records/game_tree.h"
#include "records/reader.h"
#include "records/sgf_tree.h"
#include "records/text_decoding.h"
#include "temp_tree.h"

namespace velmora {
namespace {

using testing::Quote;
using testing::Ran;
using testing::RunCli;
using testing::TempTree;

// The first field (the path) of each line, without root.
std::vector<std::string> ListedFiles(const std::string& out, const std::string& root) {
  // The second field is the game's number in its file. Number 1 gives the bare path, other numbers
  // are appended, so the second game of root/sub/c.sgf becomes "sub/c.sgf#2". A line without a tab
  // ends up as its own text twice with "#" between, which matches no expected name.
  std::vector<std::string> files;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::string path = line.substr(0, line.find('\t'));
    // The extra 1 drops the slash after root, which therefore must not end in one itself.
    if (path.starts_with(root)) path = path.substr(root.size() + 1);
    const std::size_t game = line.find('\t') + 1;
    const std::string number = line.substr(game, line.find('\t', game) - game);
    files.push_back(number == "1" ? path : path + "#" + number);
  }
  return files;
}

TEST(CliGames, EachFilterLetsThroughTheGamesItNames) {
  TempTree t;
  t.File("a.sgf",
         "(;PB[Lee Sedol]BR[9p]PW[Kim]DT[2016-03-09]EV[Google Match]RE[W+R]HA[0]KM[7.5]"
         ";B[pd];W[dp];B[pp];W[dd])");
  // Full-width letters and a blank run in the name; a partial date; a handicap from the stones.
  t.File("b.sgf",
         "(;PB[Cho]PW[\xEF\xBC\xAC\xEF\xBD\x85\xEF\xBD\x85  Sedol]DT[2017]RE[B+3.5]AB[dd][pp]"
         ";W[pd])");
  // Shift-JIS without a CA: 持碁 and a name in kanji; and a second game in the collection.
  t.File("sub/c.sgf",
         "(;PB[\x93\x63\x92\x86]PW[Kim]DT[2017-05-12,13]RE[0]HA[2];B[pd];W[dp];B[pp])"
         "(;PB[Park]PW[Lee]DT[2018-01-02]RE[?];B[qd])");
  t.File("d.sgf", "(;B[pd])");  // no information at all
  const std::string root = t.Root();
  struct Case {
    const char* Args;
    std::vector<std::string> Files;
  };
  // Each list is in byte order, because the output is sorted before the comparison. A game that
  // lacks a property can still pass: d.sgf has neither RE nor HA and counts as unknown and as
  // even. For the range from 2017-05-13, sub/c.sgf is expected to drop out although its date reads
  // "2017-05-12,13".
  const Case cases[] = {
      {"", {"a.sgf", "b.sgf", "d.sgf", "sub/c.sgf", "sub/c.sgf#2"}},
      {"--player sedol", {"a.sgf", "b.sgf"}},  // full-width and half-width alike, either colour
      {"--black 'LEE SEDOL'", {"a.sgf"}},
      {"--white lee", {"b.sgf", "sub/c.sgf#2"}},
      {"--black \xE7\x94\xB0\xE4\xB8\xAD", {"sub/c.sgf"}},  // 田中, read from Shift-JIS
      {"--black \xE4\xB8\xAD\xE6\x9D\x91", {}},
      {"--event google", {"a.sgf"}},
      {"--from 2017", {"b.sgf", "sub/c.sgf", "sub/c.sgf#2"}},
      {"--from 2017-05-13 --to 2017-12", {"b.sgf"}},  // 2017 may lie after 2017-05-13
      {"--to 2016", {"a.sgf"}},
      {"--result B", {"b.sgf"}},
      {"--result W", {"a.sgf"}},
      {"--result draw", {"sub/c.sgf"}},
      {"--result unknown", {"d.sgf", "sub/c.sgf#2"}},
      {"--handicap 2", {"b.sgf", "sub/c.sgf"}},
      {"--even", {"a.sgf", "d.sgf", "sub/c.sgf#2"}},
      {"--min-moves 3", {"a.sgf", "sub/c.sgf"}},
      {"--even --min-moves=4 --player=kim", {"a.sgf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args);
    const Ran r = RunCli("games", std::string(c.Args) + " " + Quote(root));
    std::vector<std::string> files = ListedFiles(r.Out, root);
    // Sorting keeps this test independent of the order in which the folder is walked.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, c.Files) << r.Err;
    // No listed game is exit code 1, not an error; errors in the arguments exit with 2.
    EXPECT_EQ(r.Exit, c.Files.empty() ? 1 : 0);
  }
  // The line's fields, decoded: the kanji of a Shift-JIS record come out in UTF-8.
  const Ran all = RunCli("games", Quote(root));
  // The fields are path, game number, Black, Black's rank, White, White's rank, date, result,
  // event and number of moves. A missing value leaves its field empty, so the two tabs after Kim
  // are White's missing rank and the columns stay in place.
  EXPECT_NE(all.Out.find("/a.sgf\t1\tLee Sedol\t9p\tKim\t\t2016-03-09\tW+R\tGoogle Match\t4\n"),
            std::string::npos)
      << all.Out;
  EXPECT_NE(
      all.Out.find("/sub/c.sgf\t1\t\xE7\x94\xB0\xE4\xB8\xAD\t\tKim\t\t2017-05-12,13\t0\t\t3\n"),
      std::string::npos)
      << all.Out;
  // The filters narrow the sequence search and its table the same way.
  const Ran next = RunCli("next", "--from-start --white kim " + Quote(root) + " pd");
  // White is Kim in a.sgf and in the first game of sub/c.sgf, and both go on with dp: count 2. The
  // result W+R of a.sgf is the one White win; the draw adds to the count and to neither win
  // column.
  EXPECT_EQ(next.Out, "dp 2 0 1\n") << next.Err;
}

TEST(CliGames, UsageErrorsSayWhatIsWrong) {
  // The messages must be about the arguments although /a is just a placeholder folder, so the
  // options have to be checked before the folder is read.
  testing::ExpectUsageErrors("games",
                             {{"", "ROOT is missing"},
                              {"/a /b", "too many arguments: '/b'"},
                              {"--from 2017-5x /a", "--from needs a date"},
                              {"--to nineteen /a", "--to needs a date"},
                              {"--result black /a", "--result needs B, W, draw or unknown"},
                              {"--handicap -1 /a", "--handicap needs a number"},
                              {"--min-moves x /a", "--min-moves needs a whole number"},
                              {"--player", "--player needs a value"},
                              {"--even=1 /a", "--even takes no value"},
                              {"--from-start /a", "unknown option '--from-start'"}});
  testing::ExpectUsageErrors("position", {{"--by-year /a pa:X", "--by-year needs --next"}});
}

// The year rows follow the whole table, in the order of its rows, and split each row's count: dp 3
// is 2 in 2016 plus 1 in 2019. A game found twice keeps the year of the file that counted, here
// 2016 from 2.sgf; had 5.sgf counted as well, dp would have 2 games in 2019.
TEST(CliGames, ByYearCountsEachContinuationsGamesPerYear) {
  TempTree t;
  t.File("1.sgf", "(;DT[2016-01-01];B[pd];W[dp])");
  t.File("2.sgf", "(;DT[2016];B[pd];W[dp];B[pp])");
  t.File("3.sgf", "(;DT[2019-07];B[pd];W[dp];B[jj])");
  t.File("4.sgf", "(;B[pd];W[dd])");
  t.File("5.sgf", "(;DT[2019];B[dp];W[pd];B[pp])");  // 2.sgf turned: the same game, counted once
  const Ran r = RunCli("next", "--from-start --by-year " + Quote(t.Root()) + " pd");
  EXPECT_EQ(r.Out,
            "dp 3 0 0\n"
            "dd 1 0 0\n"
            "dp 2016 2\n"
            "dp 2019 1\n"
            "dd unknown 1\n")
      << r.Err;
  // No later move falls in the corner's rectangle: every game ends there.
  const Ran p =
      RunCli("position", "--next --by-year --fixed " + Quote(t.Root()) + " pa:..../..../..../X...");
  // The pattern's X is the point pd, where Black plays first in files 1 to 4. They all fall under
  // "end", and the game without a date is listed as unknown, ahead of the numbered years.
  EXPECT_EQ(p.Out,
            "end 4 0 0\n"
            "end unknown 1\n"
            "end 2016 2\n"
            "end 2019 1\n")
      << p.Err;
}

// The corpus: each filter's games are those a plain reading of the files' root properties
// (the whole SGF grammar, the texts decoded in the charset the reader detects) lets through.
TEST(CliGames, OnTheCorpusEachFilterAgreesWithAPlainReading) {
  const std::string corpus = std::string(VELMORA_CORPUS) + "/ai/AI";
  if (!std::filesystem::exists(corpus)) GTEST_SKIP() << "no corpus";
  // The paths are compared as strings with those the command prints, which are absolute with ".."
  // resolved, so the root has to be brought to that form first.
  const std::string root = std::filesystem::canonical(corpus).string();
  struct Game {
    std::string Path, Black, White, Date, Event, Result;
    int Handicap = 0;
    int Moves = 0;
  };
  std::vector<Game> games;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::string bytes;
    ASSERT_FALSE(ReadWholeFile(entry.path().string(), bytes));
    // The context holds a plain pointer to views, so views must live as long as the context is
    // used. The reader leaves the detected charset there, and the texts below are decoded with it.
    Record record;
    RecordViews views;
    ReaderContext context;
    context.Views = &views;
    if (ReadRecordBytes(bytes, RecordForm::SGF, entry.path().string(), record, ReadMode::Search,
                        context)
            .State != LoadResult::Status::Read)
      continue;
    DecodeMoves(record);
    SgfTree file;
    ParseSgfTree(bytes, views.Charset, file);
    // The properties come from game 1 of the file alone, so the later comparison is made by file
    // and not by game.
    const std::optional<GameTree> tree = ReadGameTree(file, 1);
    ASSERT_TRUE(tree) << entry.path();
    const GameInfoValues info = ReadGameInfo(tree->Nodes[0].Properties);
    // A missing property and one of nothing but blanks both give an empty string: with no other
    // character found, the first erase removes everything and the second starts at npos + 1, which
    // is 0.
    const auto text = [&](std::string_view id) {
      const std::optional<std::string>& v = info[GameInfoFieldIndex(id)];
      std::string s = v ? DecodedRecordText(*v, views.Charset) : "";
      s.erase(0, s.find_first_not_of(" \t\r\n"));
      s.erase(s.find_last_not_of(" \t\r\n") + 1);
      return s;
    };
    Game g{entry.path().string(), text("PB"), text("PW"), text("DT"), text("EV"), text("RE")};
    // atoi gives 0 for text that does not start with a number, and max turns a negative handicap
    // into 0.
    g.Handicap = std::max(0, std::atoi(text("HA").c_str()));
    // HandicapStones has two entries for a stone, so 4 entries are two stones and handicap 2. A
    // single stone without HA leaves the handicap at 0. A written HA takes precedence over the
    // stones.
    if (text("HA").empty() && record.HandicapStones.size() >= 4)
      g.Handicap = static_cast<int>(record.HandicapStones.size() / 2);
    g.Moves = record.MoveCount;
    games.push_back(std::move(g));
  }
  // A wrong folder or a reader that refuses most files would leave little to compare, and the
  // checks below would then prove nothing.
  ASSERT_GT(games.size(), 7000u);
  const auto lower = [](std::string s) {
    // The cast matters for decoded text: tolower is undefined for negative values, which bytes
    // above 127 have where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const auto has = [&](const std::string& text, const std::string& part) {
    return lower(text).find(lower(part)) != std::string::npos;
  };
  struct Filter {
    std::string Args;
    std::function<bool(const Game&)> Passes;
  };
  // The lambdas hold has and lower by reference, so both must be declared before this list and
  // outlive it.
  const std::vector<Filter> filters = {
      {"--player 'ke jie'",
       [&](const Game& g) { return has(g.Black, "ke jie") || has(g.White, "ke jie"); }},
      {"--black master", [&](const Game& g) { return has(g.Black, "master"); }},
      {"--white zen", [&](const Game& g) { return has(g.White, "zen"); }},
      {"--event 'uec cup'", [&](const Game& g) { return has(g.Event, "uec cup"); }},
      {"--from 2017-05 --to 2017-06",
       [&](const Game& g) {  // "2017.05.11 10:30" is read as well as "2017-05-11"
         // Year and month have a fixed width, so comparing the strings compares the dates:
         // "2017.05.11 10:30" is cut to "2017.05", becomes "2017-05" and passes. The length is
         // tested before d[4] is read, since the date may be empty.
         std::string d = g.Date.substr(0, 7);
         if (d.size() == 7 && (d[4] == '.' || d[4] == '/')) d[4] = '-';
         return d.size() == 7 && d >= "2017-05" && d <= "2017-06" && d[4] == '-';
       }},
      {"--result W",
       [&](const Game& g) {
         return !g.Result.empty() && (g.Result[0] == 'W' || g.Result[0] == 'w');
       }},
      {"--result draw",
       [&](const Game& g) { return g.Result == "0" || lower(g.Result) == "draw"; }},
      {"--handicap 2", [&](const Game& g) { return g.Handicap == 2; }},
      {"--even --min-moves 300", [&](const Game& g) { return g.Handicap < 2 && g.Moves >= 300; }},
  };
  for (const Filter& f : filters) {
    SCOPED_TRACE(f.Args);
    // Sets drop the order and the repeated paths of a file with several listed games.
    std::set<std::string> expected;
    for (const Game& g : games)
      if (f.Passes(g)) expected.insert(g.Path);
    const Ran r = RunCli("games", "--no-cache " + f.Args + " " + Quote(root));
    std::set<std::string> listed;
    std::istringstream lines(r.Out);
    for (std::string line; std::getline(lines, line);)
      listed.insert(line.substr(0, line.find('\t')));
    // Two empty sets would be equal too, so a filter has to let something through to count as
    // tested.
    EXPECT_GT(expected.size(), 0u);
    EXPECT_EQ(listed, expected);
  }
}

}  // namespace
}  // namespace velmora
