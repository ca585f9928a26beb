#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/notation.h"
#include "core/symmetry.h"
#include "records/opening_reader.h"
#include "search/position_continuations.h"
#include "search/position_matcher.h"
#include "search/position_pattern.h"
#include "tests/search/position_reference.h"

namespace velmora {
namespace {

std::string Letters(BoardPoint p) {
  const std::array<char, 2> l = LettersOfPoint(p.x, p.y);
  return std::string(l.data(), 2);
}

// An SGF record on 19 lines: head (properties of the root), then the moves, Black first.
std::string Sgf(const std::vector<std::string>& moves, const std::string& head = "") {
  std::string s = "(;SZ[19]" + head;
  for (std::size_t i = 0; i < moves.size(); ++i) s += std::string(i % 2 == 0 ? ";B[" : ";W[") + moves[i] + "]";
  return s + ")";
}

std::string Repeated(const std::string& part, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += part;
  return s;
}

PositionSearch Search(const char* pattern, bool swap = false) {
  PositionSearch search;
  EXPECT_EQ(ParsePositionPattern(pattern, search.Pattern), "") << pattern;
  search.Swap = swap;
  PreparePositionSearch(search);
  return search;
}

FileOutcome Match(const PositionSearch& search, const std::string& sgf) {
  RecordOpening opening;
  ReadRecordOpening(sgf, RecordForm::SGF, MaxMoves, opening);
  return MatchPosition(search, opening);
}

// "t 3 move 2" or "t 3 move 2 swapped"; "none" without a hit.
std::string Hit(const FileOutcome& o) {
  if (o.State != FileOutcome::Result::Hit) return "none";
  return "t " + std::to_string(o.SearchSymmetry) + " move " + std::to_string(o.FirstMove) +
         (o.Swapped ? " swapped" : "");
}

TEST(PositionPattern, MalformedPatternsSayWhatIsWrong) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"", "the pattern is empty"},
      {"pa..../X...", "needs its top-left point, a colon and its rows"},
      {"p:X", "the top-left point \"p\" is not two letters a to s"},
      {"ta:X", "the top-left point \"ta\" is not two letters a to s"},
      {"Pa:X", "the top-left point \"Pa\""},
      {"pa:", "no rows after the colon"},
      {"pa:X.//..", "row 2 is empty"},
      {"pa:X./...", "row 2 has 3 points, row 1 has 2: the rows are of one length"},
      {"pa:X./x.", "row 2 has 'x' at point 1: a point is X (black), O (white), . (empty) or * (any)"},
      {"pa:X\t", "row 1 has '\\x09' at point 2"},
      {"qa:X...", "the rows are 4 points long: from column q they reach column 20, past the 19th line"},
      {"aq:X/./././.", "there are 5 rows: from row q they reach row 21, past the 19th line"},
      {"pa:..../.*../....", "the pattern has no stone"},
  };
  for (const auto& c : cases) {
    PositionPattern p;
    p.PatternWidth = 7;
    const std::string error = ParsePositionPattern(c.text, p);
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
    EXPECT_EQ(p.PatternWidth, 7) << c.text << ": the pattern is left alone";
  }
}

TEST(PositionPattern, TheTextReadsBackAndPlacesEveryPoint) {
  PositionPattern p;
  ASSERT_EQ(ParsePositionPattern("pa:..../..../.O../X..*", p), "");
  EXPECT_EQ(p.PatternLeft, 16);
  EXPECT_EQ(p.PatternTop, 1);
  EXPECT_EQ(p.PatternWidth, 4);
  EXPECT_EQ(p.PatternHeight, 4);
  EXPECT_EQ(p.Points[16][4], PointContent::BlackPoint);
  EXPECT_EQ(p.Points[17][3], PointContent::WhitePoint);
  EXPECT_EQ(p.Points[19][4], PointContent::AnyPoint);
  EXPECT_EQ(p.Points[19][1], PointContent::EmptyPoint);
  EXPECT_EQ(PositionPatternText(p), "pa:..../..../.O../X..*");
  ASSERT_EQ(ParsePositionPattern("ss:O", p), "");
  EXPECT_EQ(PositionPatternText(p), "ss:O");
}

// Black on (16, 4), White on (18, 3): no variant maps the shape onto itself.
constexpr const char* Lopsided = "pa:..../..../..O./X...";

TEST(PositionMatcher, TheShapeIsFoundInEachOfTheEightOrientationsAndWithColoursExchanged) {
  const PositionSearch plain = Search(Lopsided);
  const PositionSearch swap = Search(Lopsided, true);
  for (int t = 0; t < 8; ++t) {
    const std::string black = Letters(PatternVariant(t, 16, 4));
    const std::string white = Letters(PatternVariant(t, 18, 3));
    const std::string normal = Sgf({"jj", "kk", black, white});
    const std::string exchanged = Sgf({white, black});
    const std::string want = "t " + std::to_string(t) + " move 4";
    EXPECT_EQ(Hit(Match(plain, normal)), want);
    EXPECT_EQ(Hit(Match(swap, normal)), want);
    EXPECT_EQ(Hit(Match(plain, exchanged)), "none") << t;
    EXPECT_EQ(Hit(Match(swap, exchanged)), "t " + std::to_string(t) + " move 2 swapped");
  }
}

TEST(PositionMatcher, WhichPositionCounts) {
  const struct {
    const char* name;
    const char* pattern;
    std::string record;
    const char* hit;
  } cases[] = {
      // Black captures the white stone on aa by playing ab: the region {aa, ba, ca} holds the
      // pattern only through the capture (under t 4 it would hold through the move at ab).
      {"a capture empties the region again", "aa:.X.", Sgf({"jj", "aa", "ba", "pp", "ab"}),
       "t 0 move 5"},
      {"a stone put on an occupied point replaces it", "pd:X", Sgf({"jj", "pd", "pd"}),
       "t 0 move 3"},
      {"the start position with handicap stones", "pa:..../..../..../X...",
       Sgf({"qc"}, "HA[2]AB[pd][dp]"), "t 0 move 0"},
      {"after handicap stones White's move is White's", "pa:..../..../..../O...",
       "(;SZ[19]HA[2]AB[dd][pp];W[pd])", "t 0 move 1"},
      {"and a Black move written after them Black's", "pa:..../..../..../O...",
       "(;SZ[19]HA[2]AB[dd][pp];B[pd])", "none"},
      {"White first in an even game", "pc:.X/O.", "(;SZ[19];W[pd];B[qc])", "t 0 move 2"},
      {"two black moves in a row", "pc:.X/X.", "(;SZ[19];B[pd];B[qc])", "t 0 move 2"},
      {"White's stones at the start", "pd:O", "(;SZ[19]AW[pd];B[jj])", "t 0 move 0"},
      {"a stone set up in a node of its own after move 2 stands from move 2 on", "pd:X",
       "(;SZ[19];B[jj];W[kk];AB[pd];B[ll])", "t 0 move 2"},
      {"a setup in a move's node stands before the move", "pc:O",
       "(;SZ[19];B[jj];W[kk];B[qc]AW[pc];W[ll])", "t 0 move 2"},
      {"and with it", "pc:OX", "(;SZ[19];B[jj];W[kk];B[qc]AW[pc];W[ll])", "t 0 move 3"},
      {"an emptied point", "pc:O/.", "(;SZ[19];B[pd];W[pc];B[jj];AE[pd];W[ll])", "t 0 move 3"},
      {"an emptied handicap stone", "pc:../.O", "(;SZ[19]AB[pd];W[qd];B[jj];AE[pd];W[kk])",
       "t 0 move 2"},
      {"a setup stone captures nothing", "aa:XO", "(;SZ[19];B[aa];W[jj];B[kk];AW[ba][ab];W[ll])",
       "t 0 move 3"},
      {"a stone set up after a pass", "pd:O", "(;SZ[19];B[jj];W[];AW[pd];B[kk])", "t 0 move 2"},
      {"an any point holds a stone", "pa:*.../..../.O../X...", Sgf({"pa", "jj", "pd", "qc"}),
       "t 0 move 4"},
      {"an empty point does not", "pa:..../..../.O../X...", Sgf({"pa", "jj", "pd", "qc"}), "none"},
      {"the first position wins over later ones", "pd:X.", Sgf({"pd", "qd", "jj", "pp"}),
       "t 0 move 1"},
      {"the lowest variant of a position wins", "pd:X", Sgf({"dd"}), "t 2 move 1"},
      {"a pass changes nothing but the colour of the next move", "pd:X", Sgf({"jj", "tt", "pd"}),
       "t 0 move 3"},
      {"a stone without liberties stays", "aa:O", Sgf({"ba", "jj", "ab", "aa"}), "t 0 move 4"},
      {"records of other sizes never match", "pd:X", "(;SZ[13];B[pd])", "none"},
      {"the last move of a record of 10,000 moves", "pd:O",
       "(;SZ[19]" + Repeated(";B[];W[]", MaxMoves / 2 - 1) + ";B[];W[pd])", "t 0 move 10000"},
      {"a record of 10,001 moves is no record", "pd:O",
       "(;SZ[19]" + Repeated(";B[];W[]", MaxMoves / 2 - 1) + ";B[];W[pd];B[])", "none"},
      {"nor does a failed read", "pd:X", "(;SZ[nine];B[pd])", "none"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Hit(Match(Search(c.pattern), c.record)), c.hit) << c.name;
}

// Records of stones set up at the start and on the way, moves written in any colour order, and
// collections: the matcher finds what the board window's replay and a plain comparison of every
// position find, in every game.
TEST(PositionMatcher, SetupColoursAndGamesAsTheReplayShowsThem) {
  const std::string records[] = {
      "(;SZ[19]AB[pd][dp]AW[qc][dd]AE[dp];W[qd];B[pc];W[rc];AB[qb];B[jj];AW[pc]AE[qd];W[ob];B[])",
      "(;SZ[19];W[pd];W[qc];B[dd];B[cc];W[];AW[dc];B[pc]AE[qc])"
      "(;SZ[19]AW[aa:ss]AE[pd:ss];B[pd];W[qc];AE[aa:ss];B[pc];W[qd])"
      "(;SZ[19]AB[qc];W[pd];B[pc]AW[qd];W[rb];B[qb]AE[pc][pd];W[pc])",
      "(;SZ[19]PL[W];AB[cc]AW[dd];B[pd];W[qc];B[qd];W[pc](;B[dc])(;B[cd]))",
      "(;SZ[19];B[aa];W[ab];B[ba]AW[bb];W[jj];B[ac]AW[ca];W[kk])",
  };
  const char* patterns[] = {
      "pa:..../..../.O../X...", "pc:.X/O.", "qb:X/./.", "pd:X", "pc:O/.", "aa:X/O", "ob:*O/.X"};
  std::vector<testing::ReferenceSearch> plain;
  std::vector<PositionSearch> fast;
  for (const char* text : patterns)
    for (const bool swap : {false, true}) {
      fast.push_back(Search(text, swap));
      plain.push_back({fast.back().Pattern, swap});
    }
  const auto describe = [](const FileOutcome& o) {
    return Hit(o) + " next " + std::to_string(o.NextColour) + "@" + std::to_string(o.NextX) + "," +
           std::to_string(o.NextY);
  };
  int hits = 0;
  for (const std::string& bytes : records) {
    RecordOpening opening;
    ForEachRecordOpening(bytes, RecordForm::SGF, MaxMoves, opening, [&](const RecordOpening& o) {
      const std::vector<FileOutcome> want =
          testing::ReferencePositionOutcomes(plain, bytes, RecordForm::SGF, o.Game);
      for (std::size_t i = 0; i < fast.size(); ++i) {
        const FileOutcome got = MatchPosition(fast[i], o);
        hits += got.State == FileOutcome::Result::Hit;
        EXPECT_EQ(got.Game, o.Game);
        EXPECT_EQ(describe(got), describe(want[i]))
            << PositionPatternText(fast[i].Pattern) << (fast[i].Swap ? " swapped, " : ", ")
            << "game " << o.Game << " of " << bytes;
      }
    });
  }
  EXPECT_GT(hits, 20);
}

TEST(PositionPattern, ASymmetricShapeMapsOntoItselfUnderTheDiagonal) {
  PositionVariants v;
  PositionPattern p;
  ASSERT_EQ(ParsePositionPattern("pa:..../..../.O../X...", p), "");
  BuildPositionVariants(p, v);
  EXPECT_EQ(v.Symmetries, 1u | 1u << 7);  // T_7 (20 - y, 20 - x) keeps the top-right corner
  EXPECT_EQ(FoldPatternPoint(v, {17, 4}), (BoardPoint{16, 3}));
  EXPECT_EQ(FoldPatternPoint(v, {16, 3}), (BoardPoint{16, 3}));
  ASSERT_EQ(ParsePositionPattern(Lopsided, p), "");
  BuildPositionVariants(p, v);
  EXPECT_EQ(v.Symmetries, 1u);
  EXPECT_EQ(FoldPatternPoint(v, {17, 4}), (BoardPoint{17, 4}));
  ASSERT_EQ(ParsePositionPattern("jj:X", p), "");  // tengen: every variant keeps it
  BuildPositionVariants(p, v);
  EXPECT_EQ(v.Symmetries, 0xffu);
}

// The continuation table of hits, as velmora-cli position --next prints it.
std::string Table(const PositionSearch& search, const std::vector<std::string>& records) {
  PositionContinuations table;
  for (const std::string& r : records) {
    const FileOutcome o = Match(search, r);
    if (o.State == FileOutcome::Result::Hit) table.Add(o);
  }
  return ContinuationTableText(table.Rows());
}

TEST(PositionContinuations, TheFirstLaterMoveInTheRegionFoldedAndInThePatternsColours) {
  const PositionSearch corner = Search("pa:..../..../.O../X...", true);
  // Under t 2 (left-right) the shape stands at dd and cc; Black then blocks at dc or cd, the
  // images of pc and qd, which the shape's own diagonal folds into one key.
  const std::string a = Sgf({"dd", "cc", "jj", "pp", "dc"}, "RE[B+R]");
  const std::string b = Sgf({"dd", "cc", "cd"}, "RE[W+3.5]");
  // Moves elsewhere first, then White in the region.
  const std::string c = Sgf({"pd", "qc", "jj", "dd", "pp", "qa"}, "RE[B+R]");
  // No later move in the region.
  const std::string d = Sgf({"pd", "qc", "jj"}, "RE[0]");
  // Colours exchanged: White's 4-4 and Black's 3-3; Black's block is the pattern's white.
  const std::string e = Sgf({"cc", "dd", "dc"}, "RE[B+2.5]");
  EXPECT_EQ(Table(corner, {a, b, c, d, e}), "Bpc 2 1 1\nWpc 1 0 1\nWqa 1 1 0\nend 1 0 0\n");
  // A key of the same count comes in byte order, and "end" after the letters.
  EXPECT_EQ(Table(corner, {d, c}), "Wqa 1 1 0\nend 1 0 0\n");
}

// The key's colour is that of the move as the record writes it: White answers twice in a row.
TEST(PositionContinuations, TheColourOfTheNextMoveIsTheRecords) {
  const PositionSearch corner = Search("pa:..../..../.O../X...");
  EXPECT_EQ(Table(corner, {"(;SZ[19];B[pd];W[qc];W[qd])", "(;SZ[19];B[pd];W[qc];B[jj];B[pc])"}),
            "Bpc 1 0 0\nWpc 1 0 0\n");
}

TEST(PositionContinuations, KeysOfTheLopsidedShapeAreNotFolded) {
  const PositionSearch search = Search(Lopsided);
  const std::string toQd = Sgf({"pd", "rc", "qd"});
  const std::string toPc = Sgf({"pd", "rc", "pc"});
  EXPECT_EQ(Table(search, {toQd, toPc, toQd}), "Bqd 2 0 0\nBpc 1 0 0\n");
}

}  // namespace
}  // namespace velmora
