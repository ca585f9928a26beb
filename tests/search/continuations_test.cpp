// The continuation table on records read and matched as a run reads and matches them: the
// point seen through the inverse of every variant, the fold under the pattern's own symmetries,
// passes and ends, the colours of the pattern's sides as the records write them, the results,
// and the order of the rows.
#include "search/continuations.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/notation.h"
#include "core/symmetry.h"
#include "temp_tree.h"

namespace velmora {
namespace {

SearchPattern Pattern(const char* text) {
  SearchPattern p;
  EXPECT_EQ(ParsePatternText(text, p), "");
  BuildPatternVariants(p);
  return p;
}

// An SGF record of the letter pairs in moves, Black first.
std::string Sgf(const std::string& moves, const std::string& properties = "") {
  std::string sgf = "(;GM[1]" + properties;
  for (std::size_t i = 0; i + 1 < moves.size(); i += 2)
    sgf += std::string(i % 4 == 0 ? ";B[" : ";W[") + moves.substr(i, 2) + "]";
  return sgf + ")";
}

FileOutcome Outcome(const SearchPattern& pattern, const std::string& bytes,
                    RecordForm form = RecordForm::SGF) {
  RecordOpening opening;
  ReadRecordOpening(bytes, form, OpeningMoves, opening);
  return MatchOpening(pattern, opening);
}

std::string Letters(BoardPoint p) {
  const auto l = LettersOfPoint(p.x, p.y);
  return std::string(l.data(), 2);
}

TEST(Continuations, ThePointIsSeenAsThePatternWasEnteredUnderEveryVariant) {
  // qd, oc has no symmetry of its own: a record holding variant t of it and then T_t(cp) is
  // found under t alone, and goes on at cp as the pattern was entered.
  const SearchPattern pattern = Pattern("qdoc");
  ASSERT_EQ(PatternSymmetries(pattern), 1);
  for (int t = 0; t < SymmetryCount; ++t) {
    std::string moves;
    for (BoardPoint p : {BoardPoint{17, 4}, BoardPoint{15, 3}, BoardPoint{3, 16}})
      moves += Letters(PatternVariant(t, p.x, p.y));
    const FileOutcome hit = Outcome(pattern, Sgf(moves));
    ASSERT_EQ(hit.State, FileOutcome::Result::Hit) << t;
    EXPECT_EQ(hit.SearchSymmetry, t);
    EXPECT_EQ(ContinuationText(ContinuationOf(hit, 1)), "cp") << "variant " << t;
  }
  // The variants mirror around line 10 whatever the record's size: cp under variant 1 is cd on
  // 13 lines, and the reply dc there is dq on the search board, not dk.
  const FileOutcome small = Outcome(Pattern("cp"), Sgf("cddc", "SZ[13]"));
  ASSERT_EQ(small.SearchSymmetry, 1);
  EXPECT_EQ(ContinuationText(ContinuationOf(small, 1)), "dq");
}

TEST(Continuations, AnswersThePatternsOwnSymmetriesMakeEquivalentAreCountedAsOne) {
  const struct {
    const char* pattern;
    std::uint8_t symmetries;
    const char* moves;  // of the record
    const char* continuation;
  } cases[] = {
      // A 4-4 point is its own image in the diagonal through it (variant 4).
      {"dd", 0b00010001, "ddpd", "dp"},
      {"dd", 0b00010001, "dddp", "dp"},
      // Found under variant 3 (pp), the reply qd is cp as entered, and stays cp: (3, 16) comes
      // before its mirror (16, 3).
      {"dd", 0b00010001, "ppqd", "cp"},
      // The centre point is its own image under all eight.
      {"jj", 0b11111111, "jjqd", "cd"},
      // A 3-4 point has no symmetry.
      {"qd", 0b00000001, "qddd", "dd"},
      // The diagonal opening pd, dp is its own image in the other diagonal (variant 7).
      {"pddp", 0b10000001, "pddppp", "dd"},
      {"pddp", 0b10000001, "pddpdd", "dd"},
      // pd, dd is not: the mirror of Black's pd is the point White took.
      {"pddd", 0b00000001, "pdddpp", "pp"},
      // Passes and the end are never moved.
      {"jj", 0b11111111, "jjtt", "pass"},
      {"pddp", 0b10000001, "pddp", "end"},
  };
  for (const auto& c : cases) {
    const SearchPattern pattern = Pattern(c.pattern);
    EXPECT_EQ(PatternSymmetries(pattern), c.symmetries) << c.pattern;
    const FileOutcome hit = Outcome(pattern, Sgf(c.moves));
    ASSERT_EQ(hit.State, FileOutcome::Result::Hit) << c.moves;
    EXPECT_EQ(ContinuationText(ContinuationOf(hit, PatternSymmetries(pattern))), c.continuation)
        << c.pattern << " in " << c.moves;
  }
  // Entries taken after the last click are not searched, and do not break a symmetry.
  SearchPattern entered = Pattern("ddpd");
  entered.PatternLength = 1;
  EXPECT_EQ(PatternSymmetries(entered), 0b00010001);
}

TEST(Continuations, APassAndTheEndOfTheRecord) {
  const SearchPattern pattern = Pattern("pddp");
  const struct {
    std::string record;
    Continuation expected;
  } cases[] = {
      {Sgf("pddptt"), PassContinuation},
      {Sgf("pddp"), EndContinuation},
      {"(;B[pd];W[dp];B[])", PassContinuation},  // an empty value is a pass
      // A move off the board ends the record before it, as DecodeMoves cuts it.
      {Sgf("pddpzz"), EndContinuation},
  };
  for (const auto& c : cases) {
    const FileOutcome hit = Outcome(pattern, c.record);
    ASSERT_EQ(hit.State, FileOutcome::Result::Hit) << c.record;
    EXPECT_EQ(ContinuationOf(hit, PatternSymmetries(pattern)), c.expected) << c.record;
  }
}

TEST(Continuations, WinsAreCountedForThePatternsSides) {
  using W = PatternWinner;
  const struct {
    std::string record;
    W winner;
  } cases[] = {
      {Sgf("pddpdd", "RE[B+R]"), W::PatternBlack},
      {Sgf("pddpdd", "RE[W+2.5]"), W::PatternWhite},
      {Sgf("pddpdd", "RE[b+3.5]"), W::PatternBlack},
      {Sgf("pddpdd", "RE[ W+T]"), W::PatternWhite},      // spaces dropped
      {Sgf("pddpdd", "RE[ ]RE[B+R]"), W::PatternBlack},  // the first value that is not empty
      {Sgf("pddpdd", "CA[UTF-8]RE[黒中押し勝ち]"), W::PatternBlack},
      {Sgf("pddpdd", "CA[UTF-8]RE[白3目半勝ち]"), W::PatternWhite},
      // 黒中押し勝ち and 白中押し勝ち in Shift-JIS.
      {Sgf("pddpdd", "CA[Shift_JIS]RE[\x8D\x95\x92\x86\x89\x9F\x82\xB5\x8F\x9F\x82\xBF]"),
       W::PatternBlack},
      {Sgf("pddpdd", "CA[Shift_JIS]RE[\x94\x92\x92\x86\x89\x9F\x82\xB5\x8F\x9F\x82\xBF]"),
       W::PatternWhite},
      {Sgf("pddpdd", "RE[Draw]"), W::Unknown},
      {Sgf("pddpdd", "RE[0]"), W::Unknown},
      {Sgf("pddpdd"), W::Unknown},
      // White played the first pattern move (move 2 of an even game): the record's White is
      // the pattern's Black.
      {Sgf("aapddpdd", "RE[W+R]"), W::PatternBlack},
      {Sgf("aapddpdd", "RE[B+R]"), W::PatternWhite},
      // The colours are those the record writes: after handicap stones White plays move 1.
      {"(;HA[2]AB[dd][pp]RE[W+R];W[pd];B[dp];W[jj])", W::PatternBlack},
      {"(;HA[2]AB[dd][pp]RE[B+R];W[pd];B[dp];W[jj])", W::PatternWhite},
      {"(;HA[2]AB[dd][pp]RE[B+R];W[aa];B[pd];W[dp];B[jj])", W::PatternBlack},
      {"(;AB[dd][pp]RE[W+R];W[pd];B[dp];W[jj])", W::PatternBlack},
      // A record that writes Black's move after handicap stones is read as it writes it.
      {Sgf("pddpjj", "HA[2]AB[dd][pp]RE[W+R]"), W::PatternWhite},
      // White first in an even game, and two moves of one colour in a row.
      {"(;RE[W+R];W[pd];B[dp];W[dd])", W::PatternBlack},
      {"(;RE[B+R];B[aa];B[pd];W[dp];B[dd])", W::PatternBlack},
      {"(;RE[B+R];B[aa];W[bb];W[pd];B[dp];W[dd])", W::PatternWhite},
  };
  const SearchPattern pattern = Pattern("pddp");
  for (const auto& c : cases) {
    const FileOutcome hit = Outcome(pattern, c.record);
    ASSERT_EQ(hit.State, FileOutcome::Result::Hit) << c.record;
    EXPECT_EQ(WinnerOf(hit), c.winner) << c.record;
  }
  // IG1 records have no result.
  const FileOutcome ig1 = Outcome(pattern, "INT 19 0\r\nMOV\r\n Q16 D04 -\r\n", RecordForm::IG1);
  ASSERT_EQ(ig1.State, FileOutcome::Result::Hit);
  EXPECT_EQ(WinnerOf(ig1), W::Unknown);
}

// A game that opens at the 4-4 point dd and then pd holds the pattern pd at move 1 (under the
// variant that mirrors left and right) before move 2 (as entered): it counts the answer to move 1,
// seen as the pattern was entered, and the side of move 1.
TEST(Continuations, TheAnswerToTheEarliestMatchCounts) {
  const FileOutcome hit = Outcome(Pattern("pd"), "(;RE[W+R];B[dd];W[pd];B[cp])");
  ASSERT_EQ(hit.State, FileOutcome::Result::Hit);
  EXPECT_EQ(hit.FirstMove, 1);
  EXPECT_EQ(hit.SearchSymmetry, 2);
  EXPECT_EQ(ContinuationText(ContinuationOf(hit, PatternSymmetries(Pattern("pd")))), "dd");
  EXPECT_EQ(WinnerOf(hit), PatternWinner::PatternWhite);
}

TEST(Continuations, RowsByFrequencyThenByTheirTextInByteOrder) {
  ContinuationTable table;
  StartContinuations(table, Pattern("pddp"));
  const Continuation pa{16, 1};
  const Continuation dd{4, 4};
  const Continuation s19{19, 19};
  CountContinuation(table, dd, PatternWinner::PatternBlack);
  CountContinuation(table, PassContinuation, PatternWinner::Unknown);
  CountContinuation(table, pa, PatternWinner::PatternWhite);
  CountContinuation(table, EndContinuation, PatternWinner::PatternBlack);
  CountContinuation(table, dd, PatternWinner::PatternWhite);
  CountContinuation(table, PassContinuation, PatternWinner::PatternWhite);
  CountContinuation(table, EndContinuation, PatternWinner::Unknown);
  CountContinuation(table, dd, PatternWinner::PatternBlack);
  CountContinuation(table, pa, PatternWinner::PatternWhite);
  CountContinuation(table, s19, PatternWinner::Unknown);
  EXPECT_EQ(table.Hits, 10);
  std::string rows;
  for (const ContinuationCount& r : ContinuationRows(table))
    rows += ContinuationText(r.Move) + ' ' + std::to_string(r.Count) + ' ' +
            std::to_string(r.BlackWins) + ' ' + std::to_string(r.WhiteWins) + '\n';
  EXPECT_EQ(rows, "dd 3 2 1\nend 2 1 0\npa 2 0 2\npass 2 0 1\nss 1 0 0\n");

  // A new run starts from nothing, with the symmetries of its own pattern.
  StartContinuations(table, Pattern("jj"));
  EXPECT_EQ(table.Hits, 0);
  EXPECT_TRUE(ContinuationRows(table).empty());
  EXPECT_EQ(table.Symmetries, 0xFF);
}

// The continuation table of a whole run over root, as the explorer counts it.
ContinuationTable Tally(const std::string& root, const SearchPattern& pattern,
                        const std::string& cache) {
  PipelineOptions options;
  options.Jobs = 4;
  options.CacheFolder = cache;
  SearchPipeline pipeline(pattern, options);
  ContinuationTable table;
  StartContinuations(table, pattern);
  EXPECT_FALSE(pipeline.StartWalk(root, true));
  Delivery d;
  while (pipeline.Next(d)) {
    if (!d.IsProblem && d.Outcome.State == FileOutcome::Result::Hit)
      AddContinuation(table, d.Outcome);
  }
  return table;
}

SearchPattern Extended(SearchPattern pattern, Continuation move) {
  const int k = pattern.PatternLength + 1;
  SetPatternEntry(pattern, k, move.X, move.Y);
  pattern.PatternEntryCount = pattern.PatternLength = static_cast<Int16>(k);
  BuildPatternVariants(pattern);
  return pattern;
}

// From the start, the count of a point is the number of hits of the pattern followed by that
// point: the explorer's click finds exactly the games its row counted.
void ExpectRowsAreTheHitsOfTheExtendedPattern(const std::string& root, const char* text,
                                              std::size_t rowsChecked, const std::string& cache) {
  SearchPattern pattern = Pattern(text);
  pattern.FromStart = true;
  const ContinuationTable table = Tally(root, pattern, cache);
  const std::vector<ContinuationCount> rows = ContinuationRows(table);
  ASSERT_FALSE(rows.empty()) << text;
  std::size_t checked = 0;
  for (const ContinuationCount& row : rows) {
    if (!IsPointContinuation(row.Move) || checked == rowsChecked) continue;
    ++checked;
    const ContinuationTable extended = Tally(root, Extended(pattern, row.Move), cache);
    EXPECT_EQ(extended.Hits, row.Count) << text << " + " << ContinuationText(row.Move);
  }
  EXPECT_GT(checked, 0u) << text;
}

TEST(Continuations, FromTheStartEachRowIsTheHitsOfThePatternExtendedByIt) {
  testing::TempTree t;
  t.File("a.sgf", Sgf("pddpdd"));
  t.File("b.sgf", Sgf("ddpppd"));    // the pattern in another corner
  t.File("c.sgf", Sgf("dppddd"));    // and in a third
  t.File("d.sgf", Sgf("jjkjpddp"));  // pd as move 3: no hit from the start
  t.File("e.sgf", Sgf("pd"));        // ends with the pattern
  t.File("f.sgf", Sgf("pdttdd"));    // a pass
  t.File("g/h.sgf", Sgf("pdqpdd"));
  t.File("g/i.sgf", Sgf("qdpd"));

  SearchPattern pattern = Pattern("pd");
  pattern.FromStart = true;
  const ContinuationTable table = Tally(t.Root(), pattern, "");
  EXPECT_EQ(table.Hits, 6);
  std::string rows;
  for (const ContinuationCount& row : ContinuationRows(table))
    rows += ContinuationText(row.Move) + " " + std::to_string(row.Count) + "\n";
  // h answers qp, counted as dc: its image under the diagonal that leaves pd in place.
  EXPECT_EQ(rows, "dp 3\ndc 1\nend 1\npass 1\n");
  // The loose search also finds d, but not e and i, whose pd is their last move.
  pattern.FromStart = false;
  EXPECT_EQ(Tally(t.Root(), pattern, "").Hits, 6);

  ExpectRowsAreTheHitsOfTheExtendedPattern(t.Root(), "pd", 10, "");
  ExpectRowsAreTheHitsOfTheExtendedPattern(t.Root(), "pddp", 10, "");
  ExpectRowsAreTheHitsOfTheExtendedPattern(t.Root(), "pdTT", 10, "");
}

TEST(Continuations, FromTheStartTheCorpusRowsAreTheHitsOfTheExtendedPattern) {
  const std::string root = std::string(VELMORA_CORPUS) + "/ai";
  if (!std::filesystem::is_directory(root)) GTEST_SKIP() << "corpus not found at " << root;
  testing::TempTree cache;
  for (const char* text : {"pd", "pddp"})
    ExpectRowsAreTheHitsOfTheExtendedPattern(root, text, 5, cache.Root());
}

}  // namespace
}  // namespace velmora
