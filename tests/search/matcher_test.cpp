/*
 * Tests the search for a move pattern inside a game record under the eight board symmetries. A
 * case gives pattern text and the moves that matter; Pattern parses the text and builds its
 * variants, MakeRecord fills a record, and the matcher returns the first matched move, or 0, and
 * hands back the last move and the variant through reference arguments. Tables cover the loose
 * search, where stones may lie a few moves apart, and the search from move 1. Later tests check
 * single variants, the farthest move read and, on random records, the one-pass search against
 * trying each variant in turn.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/symmetry.h"
#include "search/matcher.h"
#include "search/pattern.h"

namespace velmora {
namespace {

// Record moves not placed by a case are tengen (10, 10), which every variant leaves in place
// and no pattern below uses.
constexpr Int16 Filler = 10;

// Letters count from a = 1, so "qd" is column 17, row 4. "tt" is the pass and becomes (1, 0), a
// point on no board because rows start at 1.
BoardPoint PointOf(std::string_view pair) {
  if (pair == "tt") return {1, 0};
  return {pair[0] - 96, pair[1] - 96};
}

Record MakeRecord(int n, const std::vector<std::pair<int, const char*>>& moves,
                  const char* leftover) {
  Record r;
  r.MoveCount = static_cast<Int16>(n);
  for (int i = 1; i <= MaxMoves; ++i) {
    BoardPoint p{Filler, Filler};
    // Entries above n play the part of what an earlier, longer record left in the arrays. A
    // matcher that read past MoveCount would find them, which is what the cases with a leftover
    // catch.
    if (i > n) p = leftover != nullptr ? PointOf(leftover) : BoardPoint{0, 0};
    r.MoveX[static_cast<std::size_t>(i)] = static_cast<Int16>(p.x);
    r.MoveY[static_cast<std::size_t>(i)] = static_cast<Int16>(p.y);
  }
  // The placed moves go in last, over the filler; their numbers must lie in 1..MaxMoves.
  for (const auto& [i, pair] : moves) {
    const BoardPoint p = PointOf(pair);
    r.MoveX[static_cast<std::size_t>(i)] = static_cast<Int16>(p.x);
    r.MoveY[static_cast<std::size_t>(i)] = static_cast<Int16>(p.y);
  }
  return r;
}

SearchPattern Pattern(const char* text) {
  SearchPattern p;
  EXPECT_EQ(ParsePatternText(text, p), "") << text;
  // The variants have to be built after the parse, because they are made from the parsed entries.
  BuildPatternVariants(p);
  return p;
}

// A = qd (17, 4), B = oc (15, 3), C = re (18, 5): no variant of one equals another or tengen.
struct MatchCase {
  const char* what;
  const char* pattern;
  int moveCount;
  std::vector<std::pair<int, const char*>> moves;  // record move number, letter pair
  const char* leftover;  // what an earlier, longer record left above moveCount
  int first;             // 0: no match
  // last and symmetry are not compared when first is 0.
  int last;
  int symmetry;
};

// clang-format off
const std::vector<MatchCase> MatchCases = {
    {"no moves", "qd", 0, {}, "qd", 0, 0, 0},
    {"one move: the only move is also the last", "qd", 1, {{1, "qd"}}, nullptr, 0, 0, 0},
    {"one-move pattern: first and last are the same", "qd", 50, {{20, "qd"}}, nullptr, 20, 20, 0},
    {"one-move pattern: an earlier move beats a lower variant", "qd", 50,
     {{7, "cp"}, {20, "qd"}}, nullptr, 7, 7, 3},
    {"one-move pattern under variant 3", "qd", 50, {{7, "cp"}}, nullptr, 7, 7, 3},
    {"100 moves, anchor only at move 100", "qd", 100, {{100, "qd"}}, nullptr, 0, 0, 0},
    {"100 moves, anchor at move 99", "qd", 100, {{99, "qd"}}, nullptr, 99, 99, 0},
    {"150 moves, anchor only at move 100", "qd", 150, {{100, "qd"}}, nullptr, 0, 0, 0},
    {"150 moves, anchor only at move 120", "qd", 150, {{120, "qd"}}, nullptr, 0, 0, 0},
    {"99 moves, anchor only at the last move", "qd", 99, {{99, "qd"}}, nullptr, 0, 0, 0},
    {"100 moves, A at 99 and B at 100", "qdoc", 100, {{99, "qd"}, {100, "oc"}}, nullptr, 99,
     100, 0},
    {"B one move after A", "qdoc", 60, {{10, "qd"}, {11, "oc"}}, nullptr, 10, 11, 0},
    {"B three moves after A", "qdoc", 60, {{10, "qd"}, {13, "oc"}}, nullptr, 10, 13, 0},
    {"B five moves after A, the edge of the window", "qdoc", 60, {{10, "qd"}, {15, "oc"}},
     nullptr, 10, 15, 0},
    {"B seven moves after A, outside the window", "qdoc", 60, {{10, "qd"}, {17, "oc"}}, nullptr,
     0, 0, 0},
    {"B two moves after A, the same player", "qdoc", 60, {{10, "qd"}, {12, "oc"}}, nullptr, 0, 0,
     0},
    {"B four moves after A, the same player", "qdoc", 60, {{10, "qd"}, {14, "oc"}}, nullptr, 0,
     0, 0},
    {"the anchor is free of colour: A at an even move", "qdoc", 60, {{10, "qd"}, {11, "oc"}},
     nullptr, 10, 11, 0},
    {"only the first anchor counts", "qdoc", 60, {{10, "qd"}, {30, "qd"}, {31, "oc"}}, nullptr, 0,
     0, 0},
    {"greedy: B at 11 is taken, C at 18 is out of its reach", "qdocre", 60,
     {{10, "qd"}, {11, "oc"}, {13, "oc"}, {18, "re"}}, nullptr, 0, 0, 0},
    {"greedy: C within reach of the first B", "qdocre", 60,
     {{10, "qd"}, {11, "oc"}, {13, "oc"}, {16, "re"}}, nullptr, 10, 16, 0},
    {"wildcard takes move 11, B at 13 is an even step from it", "qdTToc", 60,
     {{10, "qd"}, {13, "oc"}}, nullptr, 0, 0, 0},
    {"wildcard takes move 11, B at 12", "qdTToc", 60, {{10, "qd"}, {12, "oc"}}, nullptr, 10, 12,
     0},
    {"wildcard takes move 11, B at 16", "qdTToc", 60, {{10, "qd"}, {16, "oc"}}, nullptr, 10, 16,
     0},
    {"wildcard takes a pass", "qdTToc", 60, {{10, "qd"}, {11, "tt"}, {12, "oc"}}, nullptr, 10, 12,
     0},
    {"wildcard takes B itself when B is the very next move", "qdTToc", 60,
     {{10, "qd"}, {11, "oc"}, {12, "re"}}, nullptr, 0, 0, 0},
    {"a pass never matches a stone", "qdoc", 60, {{10, "qd"}, {11, "tt"}}, nullptr, 0, 0, 0},
    {"trailing wildcard takes the last move", "qdTT", 50, {{49, "qd"}}, nullptr, 49, 50, 0},
    {"B would lie beyond the record; leftovers hold it", "qdoc", 40, {{39, "qd"}}, "oc", 0, 0, 0},
    {"wildcard would lie beyond the record", "qdocTT", 40, {{38, "qd"}, {40, "oc"}}, "re", 0, 0,
     0},
    {"leftovers hold the anchor", "qd", 50, {}, "qd", 0, 0, 0},
    {"A and B at the last two moves of a short record", "qdoc", 40, {{39, "qd"}, {40, "oc"}},
     "re", 39, 40, 0},
    {"whole pattern under variant 5", "qdoc", 60, {{10, "pq"}, {11, "qo"}}, nullptr, 10, 11, 5},
    {"mixed variants do not combine", "qdoc", 60, {{10, "pq"}, {11, "oc"}}, nullptr, 0, 0, 0},
    {"symmetric under 2: reports 0", "jd", 60, {{5, "jd"}}, nullptr, 5, 5, 0},
    {"found by 2 and 5: reports 2", "dd", 60, {{5, "pd"}}, nullptr, 5, 5, 2},
    {"13 lines: the mirror around line 7 is not a variant", "dc", 60, {{5, "jc"}}, nullptr, 0, 0,
     0},
    {"13 lines: the mirror around line 10 is variant 2", "dc", 60, {{5, "pc"}}, nullptr, 5, 5, 2},
};
// clang-format on

// Of the variants whose match succeeds, the one that starts at the earliest move, and the lowest
// of those that start there.
const std::vector<MatchCase> EarliestMatchCases = {
    {"pd: the 4-4 stone at 1, not pd at 2", "pd", 60, {{1, "dd"}, {2, "pd"}}, nullptr, 1, 1, 2},
    {"earliest", "qdoc", 60, {{10, "pq"}, {11, "qo"}, {20, "qd"}, {21, "oc"}}, nullptr, 10, 11, 5},
    {"failing anchor", "qdoc", 60, {{5, "pq"}, {20, "qd"}, {21, "oc"}}, nullptr, 20, 21, 0},
    {"same start: the lower", "pdqq", 60, {{3, "pd"}, {4, "cc"}, {6, "qq"}}, nullptr, 3, 6, 0},
};

TEST(Matcher, CasesOfAnchorWindowWildcardAndSymmetry) {
  std::vector<MatchCase> cases = MatchCases;
  // When two variants start at the same move, the lower index wins even if the other ends sooner:
  // with pd, cc and qq at moves 3, 4 and 6, the mirror that keeps pd and turns qq into cc would
  // end at 4, yet variant 0, ending at 6, is expected.
  cases.insert(cases.end(), EarliestMatchCases.begin(), EarliestMatchCases.end());
  for (const MatchCase& c : cases) {
    const SearchPattern pattern = Pattern(c.pattern);
    Record record = MakeRecord(c.moveCount, c.moves, c.leftover);
    if (std::string_view(c.what).starts_with("13 lines")) record.BoardSize = 13;
    Int16 symmetry = -1;
    Int16 last = -1;
    // The anchor, the first pattern move, must come at move 99 or earlier and before the record's
    // last move. Each later stone must follow the entry before it by 1, 3 or 5 moves: after an
    // anchor at 10, a stone at 11, 13 or 15 matches, 12 or 14 is the same player's and 17 is too
    // late. The nearest fit is kept with no going back, and a wildcard takes exactly the next
    // move.
    const Int16 first = MatchAnyVariant(pattern, record, symmetry, last);
    EXPECT_EQ(first, c.first) << c.what;
    if (c.first != 0) {
      EXPECT_EQ(last, c.last) << c.what;
      EXPECT_EQ(symmetry, c.symmetry) << c.what;
    }
  }
}

// From the start: pattern move k is record move k.
// clang-format off
const std::vector<MatchCase> FromStartCases = {
    {"a 4-4 stone as move 1", "pd", 50, {{1, "pd"}}, nullptr, 1, 1, 0},
    {"a 4-4 stone as move 40", "pd", 50, {{40, "pd"}}, nullptr, 0, 0, 0},
    {"a 4-4 stone as move 2", "pd", 50, {{2, "pd"}}, nullptr, 0, 0, 0},
    {"the 4-4 stone of another corner: the lowest variant", "pd", 50, {{1, "dd"}}, nullptr, 1, 1,
     2},
    {"dd is found by 2 and 5: reports 2", "dd", 50, {{1, "pd"}}, nullptr, 1, 1, 2},
    {"two moves in order", "qdoc", 50, {{1, "qd"}, {2, "oc"}}, nullptr, 1, 2, 0},
    {"B three moves after A, as the loose search allows", "qdoc", 50, {{1, "qd"}, {3, "oc"}},
     nullptr, 0, 0, 0},
    {"the whole pattern under variant 5", "qdoc", 50, {{1, "pq"}, {2, "qo"}}, nullptr, 1, 2, 5},
    {"mixed variants do not combine", "qdoc", 50, {{1, "pq"}, {2, "oc"}}, nullptr, 0, 0, 0},
    {"a wildcard takes any move", "qdTToc", 50, {{1, "qd"}, {2, "re"}, {3, "oc"}}, nullptr, 1, 3,
     0},
    {"a wildcard takes a pass", "qdTToc", 50, {{1, "qd"}, {2, "tt"}, {3, "oc"}}, nullptr, 1, 3, 0},
    {"a wildcard takes the stone that follows it", "qdTToc", 50, {{1, "qd"}, {2, "oc"}}, nullptr,
     0, 0, 0},
    {"a pass never matches a stone", "qdoc", 50, {{1, "qd"}, {2, "tt"}}, nullptr, 0, 0, 0},
    {"a record as long as the pattern", "qdoc", 2, {{1, "qd"}, {2, "oc"}}, nullptr, 1, 2, 0},
    {"a trailing wildcard takes the last move", "qdTT", 2, {{1, "qd"}}, nullptr, 1, 2, 0},
    {"a pattern longer than the record; leftovers hold the rest", "qdoc", 1, {{1, "qd"}}, "oc", 0,
     0, 0},
    {"a trailing wildcard beyond the record", "qdTT", 1, {{1, "qd"}}, "re", 0, 0, 0},
    {"no moves", "qd", 0, {}, "qd", 0, 0, 0},
};
// clang-format on

TEST(Matcher, FromTheStartThePatternIsTheRecordsFirstMoves) {
  for (const MatchCase& c : FromStartCases) {
    SearchPattern pattern = Pattern(c.pattern);
    // FromStart is set after the variants are built and needs no rebuild. Each pattern move k must
    // then equal record move k, so a match starts at 1 and ends at the pattern's length.
    pattern.FromStart = true;
    const Record record = MakeRecord(c.moveCount, c.moves, c.leftover);
    Int16 symmetry = -1;
    Int16 last = -1;
    EXPECT_EQ(MatchAnyVariant(pattern, record, symmetry, last), c.first) << c.what;
    if (c.first == 0) continue;
    EXPECT_EQ(last, c.last) << c.what;
    EXPECT_EQ(symmetry, c.symmetry) << c.what;
    // The variant found matches on its own, and no lower one does.
    for (Int16 t = 0; t <= c.symmetry; ++t) {
      Int16 variantLast = 0;
      // A lower variant must return 0 and the reported one 1, the only start a match from the
      // first move can have.
      EXPECT_EQ(MatchVariant(pattern, record, t, variantLast), t == c.symmetry ? 1 : 0)
          << c.what << " t=" << t;
    }
  }
}

TEST(Matcher, FromTheStartReachesNoFurtherThanThePattern) {
  SearchPattern pattern = Pattern("qdocTT");
  // The farthest read is an anchor at AnchorLimit - 1 followed by two steps of at most MatchWindow
  // - 1 moves. From the start, three entries reach move 3.
  EXPECT_EQ(MatcherReach(pattern), AnchorLimit - 1 + 2 * (MatchWindow - 1));
  pattern.FromStart = true;
  EXPECT_EQ(MatcherReach(pattern), 3);
}

TEST(Matcher, EachVariantIsFoundOnlyUnderItsOwnIndex) {
  SearchPattern pattern = Pattern("qdocre");
  for (int k = 0; k < 8; ++k) {
    std::vector<std::pair<int, const char*>> moves;
    std::string pairs[3];
    for (int j = 1; j <= 3; ++j) {
      // A row holds one pattern move in its eight variants as x, y pairs side by side, so variant
      // k is at 2k and 2k + 1. Variant 2 of qd (17, 4) is (3, 4), written back as "cd".
      const auto& row = pattern.PatternVariants[static_cast<std::size_t>(j)];
      pairs[j - 1] = {static_cast<char>(96 + row[2 * k]), static_cast<char>(96 + row[2 * k + 1])};
      // moves keeps bare pointers into pairs, so pairs has to live, unchanged, until MakeRecord
      // has read them.
      moves.push_back({20 + j, pairs[j - 1].c_str()});
    }
    const Record record = MakeRecord(80, moves, nullptr);
    for (Int16 t = 0; t < 8; ++t) {
      Int16 last = 0;
      EXPECT_EQ(MatchVariant(pattern, record, t, last), t == k ? 21 : 0) << "k=" << k << " t=" << t;
      if (t == k) {
        EXPECT_EQ(last, 23);
      }
    }
  }
}

TEST(Matcher, ReadsNothingBeyondTheArraysOnTheLongestReach) {
  // Anchor at 99, nineteen further steps of five: move 194 is the farthest ever read.
  std::string text = "qd";
  std::vector<std::pair<int, const char*>> moves{{99, "qd"}};
  for (int j = 2; j <= 20; ++j) {
    text += j % 2 == 0 ? "oc" : "re";
    // Every step uses the full five moves, so entry 20 lands on 99 + 5 * 19 = 194. The record is
    // MaxMoves long so that its end does not cut the reach short.
    moves.push_back({99 + 5 * (j - 1), j % 2 == 0 ? "oc" : "re"});
  }
  const SearchPattern pattern = Pattern(text.c_str());
  const Record record = MakeRecord(MaxMoves, moves, nullptr);
  Int16 symmetry = 0;
  Int16 last = 0;
  EXPECT_EQ(MatchAnyVariant(pattern, record, symmetry, last), 99);
  EXPECT_EQ(last, 194);
}

// MatchAnyVariant finds the anchors of all eight variants in one pass; it must agree with trying
// MatchVariant under each of t = 0..7 and taking the match that starts at the earliest move (the
// lowest t among those that start there) on any record.
TEST(MatchAnyVariant, OnePassMatchAgreesWithTheVariantsInTurn) {
  // The fixed seed gives the same rounds on every run, so a round number in a failure can be found
  // again.
  std::mt19937 random(20240601);
  const char* points = "cdpdqfdpjjcc";  // few points, so that matches are frequent
  for (int round = 0; round < 20000; ++round) {
    SearchPattern pattern;
    const int length = 1 + static_cast<int>(random() % 4);
    for (int j = 1; j <= length; ++j) {
      // The first entry is never a wildcard, as it is the anchor.
      const bool wildcard = j > 1 && random() % 4 == 0;
      const int k = static_cast<int>(random() % 6) * 2;
      SetPatternEntry(pattern, j, wildcard ? 1 : static_cast<Int16>(points[k] - 96),
                      wildcard ? 0 : static_cast<Int16>(points[k + 1] - 96));
    }
    pattern.PatternEntryCount = pattern.PatternLength = static_cast<Int16>(length);
    // Odd rounds search from the start and even rounds loosely, 10000 of each.
    pattern.FromStart = round % 2 == 1;
    BuildPatternVariants(pattern);
    Record record;
    record.MoveCount = static_cast<Int16>(random() % 120);
    // The arrays are filled to the end, beyond MoveCount, so that reading too far would find
    // believable stones.
    for (int i = 1; i <= MaxMoves; ++i) {
      const auto p = static_cast<std::size_t>(random() % 8);  // 0..7: a point's variant, 7 a pass
      const auto k = static_cast<std::size_t>(random() % 6) * 2;
      const auto v = PatternVariant(static_cast<int>(p), points[k] - 96, points[k + 1] - 96);
      record.MoveX[static_cast<std::size_t>(i)] = static_cast<Int16>(p == 7 ? 1 : v.x);
      record.MoveY[static_cast<std::size_t>(i)] = static_cast<Int16>(p == 7 ? 0 : v.y);
    }
    // Without a match the one-pass search is expected to report symmetry 7, and this is compared
    // in every round; last is compared only after a match.
    Int16 expectedSymmetry = 7;
    Int16 expectedLast = 0;
    Int16 expected = 0;
    for (Int16 t = 0; t < 8; ++t) {
      Int16 last = 0;
      const Int16 first = MatchVariant(pattern, record, t, last);
      // Using >= keeps the lower t on a tie: with t = 2 and t = 5 both starting at 9, t = 2 stays,
      // and only a start before 9 replaces it.
      if (first == 0 || (expected != 0 && first >= expected)) continue;
      expected = first;
      expectedSymmetry = t;
      expectedLast = last;
    }
    Int16 symmetry = -1;
    Int16 last = -1;
    ASSERT_EQ(MatchAnyVariant(pattern, record, symmetry, last), expected) << "round " << round;
    ASSERT_EQ(symmetry, expectedSymmetry) << "round " << round;
    if (expected != 0) {
      ASSERT_EQ(last, expectedLast) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace velmora
