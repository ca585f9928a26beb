#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/notation.h"
#include "core/symmetry.h"
#include "records/opening_reader.h"
#include "search/opening_cache.h"
#include "search/position_board.h"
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

PositionSearch Search(const char* pattern, bool swap = false, bool fixed = false) {
  PositionSearch search;
  EXPECT_EQ(ParsePositionPattern(pattern, search.Pattern), "") << pattern;
  search.Swap = swap;
  search.Fixed = fixed;
  PreparePositionSearch(search);
  return search;
}

FileOutcome Match(const PositionSearch& search, const std::string& sgf) {
  RecordOpening opening;
  ReadRecordOpening(sgf, RecordForm::SGF, MaxMoves, opening);
  return MatchPosition(search, opening);
}

// The openings of every game of an SGF record as the opening cache gives them back, with the
// captures of their moves.
std::vector<RecordOpening> CachedOpenings(const std::string& bytes) {
  OpeningEntryWriter writer;
  writer.Start("r.sgf", FileIdentity{});
  RecordOpening scratch;
  const OpeningFile file = ForEachRecordOpening(bytes, RecordForm::SGF, MaxMoves, scratch,
                                                [&](const RecordOpening& o) { writer.Add(o); });
  const std::string entry = writer.Finish(file);
  std::vector<RecordOpening> out;
  OpeningEntryReader games;
  if (!games.Start(entry)) {
    ADD_FAILURE() << "no entry for " << bytes;
    return out;
  }
  RecordOpening o;
  while (games.Next(o)) out.push_back(o);
  EXPECT_EQ(out.size(), static_cast<std::size_t>(file.Games)) << bytes;
  return out;
}

// "t 3 move 2" or "t 3 move 2 swapped"; "none" without a hit.
std::string Hit(const FileOutcome& o) {
  if (o.State != FileOutcome::Result::Hit) return "none";
  return "t " + std::to_string(o.SearchSymmetry) + " move " + std::to_string(o.FirstMove) +
         (o.Swapped ? " swapped" : "");
}

// Hit and the place: "t 3 move 2 at jj".
std::string PlacedHit(const FileOutcome& o) {
  if (o.State != FileOutcome::Result::Hit) return "none";
  return Hit(o) + " at " + Letters({o.PlaceX, o.PlaceY});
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
  for (const auto& c : cases) {
    const PositionSearch search = Search(c.pattern, false, true);
    EXPECT_EQ(Hit(Match(search, c.record)), c.hit) << c.name;
    const std::vector<RecordOpening> cached = CachedOpenings(c.record);
    ASSERT_EQ(cached.size(), 1u) << c.name;
    EXPECT_EQ(Hit(MatchPosition(search, cached[0])), c.hit) << c.name << ", from the cache";
  }
}

// The stones each move captures, as the cache keeps them for the position search: "move:point"
// in the order the board removes them.
TEST(PositionBoard, TheCapturesOfEachMoveAsTheReplayFindsThem) {
  const struct {
    const char* name;
    std::string record;
    const char* captures;
  } cases[] = {
      {"a stone on the edge", Sgf({"jj", "aa", "ba", "pp", "ab"}), "5:aa"},
      {"a chain of two, from the stone next to the move on", Sgf({"ab", "aa", "bb", "ba", "ca"}),
       "5:ba 5:aa"},
      {"two chains by one move", Sgf({"ab", "aa", "da", "ca", "cb", "jj", "ba"}), "7:ca 7:aa"},
      {"a ko taken and taken back",
       Sgf({"dc", "ec", "cd", "fd", "de", "ee", "jj", "dd", "ed", "dd", "ed"}), "9:dd 10:ed 11:dd"},
      {"a stone without liberties that captures nothing stays", Sgf({"ba", "jj", "ab", "aa"}), ""},
      {"and a move next to it that fills no liberty of its own chain takes nothing",
       Sgf({"ba", "jj", "ab", "aa", "bb"}), ""},
      {"a pass on the way", Sgf({"jj", "aa", "ba", "", "ab"}), "5:aa"},
      {"a handicap stone", "(;SZ[19]HA[2]AB[aa][pp];W[ab];B[jj];W[ba])", "3:aa"},
      {"a stone set up at the start", "(;SZ[19]AB[ab]AW[aa];B[ba])", "1:aa"},
      {"a stone set up after a move, like a played one",
       "(;SZ[19];B[jj];W[kk];AW[aa];B[ab];W[ll];B[ba])", "5:aa"},
      {"a setup stone captures nothing", "(;SZ[19];B[aa];W[jj];B[kk];AW[ba][ab];W[ll])", ""},
      {"a setup in the capturing move's node stands before the move",
       "(;SZ[19];B[ab];W[aa];B[ba]AE[ab];W[bb];B[jj];W[ab])", ""},
      {"and one after it, once the capture is made", "(;SZ[19];B[ab];W[aa];B[ba];AE[ab];W[ab])",
       "3:aa"},
      {"a stone on an occupied point replaces it and captures", Sgf({"ab", "aa", "jj", "jj", "ba"}),
       "5:aa"},
      {"a game on 13 lines keeps none", "(;SZ[13];B[ab];W[aa];B[ba])", ""},
      {"nor does a failed read", "(;SZ[nine];B[ab];W[aa];B[ba])", ""},
  };
  const auto text = [](const std::vector<CapturedStone>& captures) {
    std::string t;
    for (const CapturedStone& c : captures)
      t += (t.empty() ? "" : " ") + std::to_string(c.Move) + ":" + Letters({c.X, c.Y});
    return t;
  };
  for (const auto& c : cases) {
    RecordOpening read;
    ReadRecordOpening(c.record, RecordForm::SGF, MaxMoves, read);
    EXPECT_FALSE(read.CapturesKnown) << c.name << ": a read of the file gives none";
    std::vector<CapturedStone> found;
    FindCaptures(read, found);
    EXPECT_EQ(text(found), c.captures) << c.name;
    const std::vector<RecordOpening> cached = CachedOpenings(c.record);
    ASSERT_EQ(cached.size(), 1u) << c.name;
    EXPECT_EQ(cached[0].CapturesKnown, read.BoardSize == MaxBoardSize && !read.Failed) << c.name;
    EXPECT_EQ(text(cached[0].Captures), c.captures) << c.name << ", from the cache";
  }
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
      // Captures, a ko taken back and forth, a stone left without liberties, captures of stones
      // set up on the way and a capture undone by a setup.
      Sgf({"dc", "ec", "cd", "fd", "de", "ee", "jj", "dd", "ed", "dd", "ed", "qc",
           "pc", "qd", "rc", "pd", "rd", "qe", "re", "qb", "rb", "pb", "ob", "qa"}),
      "(;SZ[19]HA[2]AB[pd][pc];W[qd];B[qc];W[pe];B[re];W[od];B[qe];W[oc];B[rd]AW[pb][qb];W[rc];B["
      "ob];"
      "W[ra];B[qa];W[pa]AE[pa];B[ba];W[aa];B[ab];AW[ca][bb];W[da];B[ac])",
  };
  const char* patterns[] = {"pa:..../..../.O../X...",
                            "pc:.X/O.",
                            "qb:X/./.",
                            "pd:X",
                            "pc:O/.",
                            "aa:X/O",
                            "ob:*O/.X",
                            "cc:.XO/X.X/.XO",  // the ko, Black's stone taken
                            "cc:.XO/XO./.XO",  // and White's
                            "aa:.X/X*"};       // a corner stone captured
  std::vector<testing::ReferenceSearch> plain;
  std::vector<PositionSearch> fast;
  for (const char* text : patterns)
    for (const bool swap : {false, true})
      for (const bool fixed : {false, true}) {
        fast.push_back(Search(text, swap, fixed));
        plain.push_back({fast.back().Pattern, swap, fixed});
      }
  const auto describe = [](const FileOutcome& o) {
    return PlacedHit(o) + " next " + std::to_string(o.NextColour) + "@" + std::to_string(o.NextX) +
           "," + std::to_string(o.NextY);
  };
  int hits = 0;
  for (const std::string& bytes : records) {
    // Each game read from the file, which the matcher replays, and from the cache, whose
    // captures it applies.
    std::vector<RecordOpening> read;
    RecordOpening opening;
    ForEachRecordOpening(bytes, RecordForm::SGF, MaxMoves, opening,
                         [&](const RecordOpening& o) { read.push_back(o); });
    const std::vector<RecordOpening> cached = CachedOpenings(bytes);
    ASSERT_EQ(cached.size(), read.size());
    for (std::size_t g = 0; g < read.size(); ++g) {
      const std::vector<FileOutcome> want =
          testing::ReferencePositionOutcomes(plain, bytes, RecordForm::SGF, read[g].Game);
      for (std::size_t i = 0; i < fast.size(); ++i) {
        for (const RecordOpening* o : std::array<const RecordOpening*, 2>{&read[g], &cached[g]}) {
          const FileOutcome got = MatchPosition(fast[i], *o);
          hits += got.State == FileOutcome::Result::Hit;
          EXPECT_EQ(got.Game, o->Game);
          EXPECT_EQ(describe(got), describe(want[i]))
              << PositionPatternText(fast[i].Pattern) << (fast[i].Swap ? " swapped, " : ", ")
              << (fast[i].Fixed ? "fixed, " : "") << (o == &read[g] ? "read, " : "cached, ")
              << "game " << o->Game << " of " << bytes;
        }
      }
    }
  }
  EXPECT_GT(hits, 40);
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

// An L of Black on (3, 4) and (3, 5) and White on (4, 4), the fourth point of its square empty:
// no variant maps it onto itself, moved or not, so a record that holds it holds one variant at
// one place.
constexpr const char* MiddleL = "cd:XO/X.";
constexpr const char* EdgeL = "ja:XO/X.";    // the same on the top edge
constexpr const char* CornerL = "aa:XO/X.";  // and in the top-left corner

// The L's stones under variant t with its top-left point at (x, y): Black, White, Black.
std::vector<std::string> LAt(int t, int x, int y) {
  return {Letters(PatternVariant(t, x, y)), Letters(PatternVariant(t, x + 1, y)),
          Letters(PatternVariant(t, x, y + 1))};
}

struct PlacedL {
  int t, x, y;
  bool swapped = false;
};

// Ls set up at the start: "AB[..]...AW[..]...".
std::string LSetUp(const std::vector<PlacedL>& ls) {
  std::string black;
  std::string white;
  for (const PlacedL& p : ls) {
    const std::vector<std::string> l = LAt(p.t, p.x, p.y);
    (p.swapped ? white : black) += "[" + l[0] + "][" + l[2] + "]";
    (p.swapped ? black : white) += "[" + l[1] + "]";
  }
  return "AB" + black + "AW" + white;
}

TEST(PositionPattern, ARectangleMovesUnlessItTouchesTwoEdges) {
  const struct {
    const char* pattern;
    bool fixed;
    std::size_t places;
  } cases[] = {
      {MiddleL, false, 18 * 18},  // anywhere on the board
      {MiddleL, true, 1},
      {EdgeL, false, 18},     // along the top edge
      {"sj:X/.", false, 18},  // along the right edge
      {CornerL, false, 1},
      {"aj:X.................X/...................", false, 1},  // the left and right edges
  };
  for (const auto& c : cases) {
    PositionPattern p;
    ASSERT_EQ(ParsePositionPattern(c.pattern, p), "") << c.pattern;
    EXPECT_EQ(PatternShifts(p, c.fixed).size(), c.places) << c.pattern << " fixed " << c.fixed;
  }
}

TEST(PositionMatcher, AMiddleShapeIsFoundWhereverItStandsInEveryOrientation) {
  const PositionSearch sliding = Search(MiddleL);
  const PositionSearch fixed = Search(MiddleL, false, true);
  const struct {
    int t, x, y;
  } places[] = {{0, 3, 4},  {0, 10, 10}, {0, 1, 1},  {0, 18, 18},
                {0, 18, 1}, {5, 3, 4},   {5, 12, 2}, {3, 1, 18}};
  for (const auto& c : places) {
    const std::vector<std::string> l = LAt(c.t, c.x, c.y);
    const std::string record = Sgf({"jj", "aa", l[0], l[1], l[2]});
    if (c.t == 0 && c.x == 10) continue;  // jj stands inside the shape there
    const std::string at = Letters({c.x, c.y});
    EXPECT_EQ(PlacedHit(Match(sliding, record)), "t " + std::to_string(c.t) + " move 5 at " + at);
    // Fixed, only the drawn place.
    EXPECT_EQ(PlacedHit(Match(fixed, record)),
              c.x == 3 && c.y == 4 ? "t " + std::to_string(c.t) + " move 5 at cd" : "none")
        << at;
  }
  // At jj, with the moves elsewhere first.
  const std::vector<std::string> l = LAt(0, 10, 10);
  EXPECT_EQ(PlacedHit(Match(sliding, Sgf({"dd", "pp", l[0], l[1], l[2]}))), "t 0 move 5 at jj");
}

TEST(PositionMatcher, AnEdgeShapeSlidesAlongItsEdgeButNotOffIt) {
  const PositionSearch edge = Search(EdgeL);
  const PositionSearch corner = Search(CornerL);
  const struct {
    int t, x, y;
    const char* edgeHit;
    const char* cornerHit;
  } cases[] = {
      {0, 10, 1, "t 0 move 3 at ja", "none"},
      {0, 3, 1, "t 0 move 3 at ca", "none"},
      {0, 1, 1, "t 0 move 3 at aa", "t 0 move 3 at aa"},
      {0, 18, 1, "t 0 move 3 at ra", "none"},
      {0, 10, 2, "none", "none"},  // one line off the edge
      {0, 2, 2, "none", "none"},
      {0, 10, 10, "none", "none"},
      {6, 7, 1, "t 6 move 3 at ga", "none"},              // on another edge
      {6, 1, 1, "t 6 move 3 at aa", "t 6 move 3 at aa"},  // in another corner
      {6, 7, 2, "none", "none"},
  };
  for (const auto& c : cases) {
    const std::string record = Sgf(LAt(c.t, c.x, c.y));
    EXPECT_EQ(PlacedHit(Match(edge, record)), c.edgeHit) << c.t << " " << c.x << "," << c.y;
    EXPECT_EQ(PlacedHit(Match(corner, record)), c.cornerHit) << c.t << " " << c.x << "," << c.y;
  }
}

TEST(PositionMatcher, OfTheMatchesOfAPositionTheLowestVariantThenTheFirstPlaceThenUnswappedCounts) {
  const PositionSearch swap = Search(MiddleL, true);
  const struct {
    const char* name;
    std::vector<PlacedL> ls;
    const char* hit;
  } cases[] = {
      {"the lower column first", {{0, 15, 3}, {0, 3, 15}}, "t 0 move 0 at co"},
      {"in one column the lower row", {{0, 5, 12}, {0, 5, 4}}, "t 0 move 0 at ed"},
      {"the lower variant before the first place", {{1, 1, 1}, {0, 15, 15}}, "t 0 move 0 at oo"},
      {"the first place before unswapped",
       {{0, 15, 15}, {0, 1, 1, true}},
       "t 0 move 0 swapped at aa"},
      {"the lower variant before unswapped",
       {{3, 1, 1, true}, {4, 9, 9}},
       "t 3 move 0 swapped at aa"},
  };
  for (const auto& c : cases) {
    const std::string record = Sgf({"tt"}, LSetUp(c.ls));
    EXPECT_EQ(PlacedHit(Match(swap, record)), c.hit) << c.name << ": " << record;
  }
  // The L at oo is complete at move 3; the one at aa only at move 6.
  const std::vector<std::string> late = LAt(0, 1, 1);
  const std::vector<std::string> early = LAt(0, 15, 15);
  EXPECT_EQ(
      PlacedHit(Match(swap, Sgf({early[0], early[1], early[2], late[1], late[0], "jj", late[2]}))),
      "t 0 move 3 at oo");
}

TEST(PositionContinuations, ASlidingShapesKeysArePointsOfTheShapeAsDrawn) {
  const PositionSearch sliding = Search(MiddleL);
  std::vector<std::string> records;
  // Black fills the L's empty point, wherever the L stands and however it is turned: its point
  // as drawn is de.
  for (const auto& [t, x, y] : {std::array<int, 3>{0, 10, 10}, {0, 16, 2}, {5, 7, 12}}) {
    std::vector<std::string> moves = LAt(t, x, y);
    moves.push_back("tt");  // White passes
    moves.push_back(Letters(PatternVariant(t, x + 1, y + 1)));
    records.push_back(Sgf(moves));
  }
  EXPECT_EQ(Table(sliding, records), "Bde 3 0 0\n");
}

}  // namespace
}  // namespace velmora
