/*
 * Checks the counting of a finished board: territory, prisoners, dead chains, area totals, komi
 * and the result text. RunScoring fills a Scoring from a game position and reports each territory
 * point to a painter, and marking or reviving a chain then changes that Scoring but leaves the
 * game alone. Territory is counted again by another RunScoring, which keeps the marked board and
 * prisoners while DeadStonesMarked is set. Expected owners come from boards written as text or
 * from a separate flood fill.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/replay.h"
#include "core/scoring.h"
#include "core/symmetry.h"
#include "tests/core/board_text.h"

namespace velmora {
namespace {

using testing::GameFromRows;
using testing::Played;

struct MarkCall {
  int x;
  int y;
  int kind;
  int colour;
  // Compares all four fields, so whole lists of calls can be checked at once, order included.
  friend bool operator==(const MarkCall&, const MarkCall&) = default;
};

// Stands in for the painter that draws and keeps each call in order. Calls pile up over several
// operations, so a test that looks at one of them clears the list first.
class RecordingMarks final : public ScoreMarkPainter {
 public:
  void DrawScoreMark(const Record&, const Position&, Int16 x, Int16 y, Int16 kind,
                     Int16 colour) override {
    Calls.push_back({x, y, kind, colour});
  }
  std::vector<MarkCall> Calls;
};

// Owners of the last count as rows: "b" Black's territory, "w" White's, stones as on the board.
std::vector<std::string> OwnerRows(const Played& g, const Scoring& s) {
  std::vector<std::string> rows;
  for (int y = 1; y <= g.record.BoardSize; ++y) {
    std::string row;
    for (int x = 1; x <= g.record.BoardSize; ++x) {
      // Read from the scoring's own board, not from the game's, so a chain marked dead no longer
      // shows as stones here. A stone is tested before the owner, which matters only for empty
      // points.
      const Int16 stone = s.ScoreBoard[x][y];
      const Int16 owner = TerritoryOwner(s, x, y);
      row += stone == Black ? 'X' : stone == White ? 'O' : owner == Black ? 'b'
                                                       : owner == White   ? 'w'
                                                                          : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(Scoring, TerritoryIsAnEmptyRegionTouchingOneColourOnly) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::string> owners;
  };
  // A region belongs to a colour only if it touches that colour and not the other. In the walls
  // case column 1 touches Black alone and column 5 White alone, while column 3 touches both and
  // stays neutral. The comb opens the last row, which joins all three columns into one neutral
  // region.
  const Case cases[] = {
      {"empty board: one region touching no stone",
       {".....", ".....", ".....", ".....", "....."},
       {".....", ".....", ".....", ".....", "....."}},
      {"a single eye in the corner; the rest touches both colours",
       {".X..O", "XX..O", "....O", "....O", "....O"},
       {"bX..O", "XX..O", "....O", "....O", "....O"}},
      {"walls: a region of each colour and a shared one between them",
       {".X.O.", ".X.O.", ".X.O.", ".X.O.", ".X.O."},
       {"bX.Ow", "bX.Ow", "bX.Ow", "bX.Ow", "bX.Ow"}},
      {"a comb whose teeth join in the last row: one shared region",
       {".X.O.", ".X.O.", ".X.O.", ".X.O.", "....."},
       {".X.O.", ".X.O.", ".X.O.", ".X.O.", "....."}},
      {"a ring: four corner regions, and a centre touching both colours",
       {"..X..", ".X.X.", "X.O.X", ".X.X.", "..X.."},
       {"bbXbb", "bX.Xb", "X.O.X", "bX.Xb", "bbXbb"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Played g = GameFromRows(c.rows);
    Scoring s;
    NullScoreMarkPainter none;
    RunScoring(g.record, g.position, s, none);
    EXPECT_EQ(OwnerRows(g, s), c.owners);
  }
}

// The same owners as a plain flood fill over the empty regions finds them.
std::vector<std::string> ReferenceOwners(const Played& g) {
  const int n = g.record.BoardSize;
  std::vector<std::string> rows(static_cast<std::size_t>(n), std::string(static_cast<std::size_t>(n), '.'));
  BoardGrid seen{};
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const Int16 c = g.position.Board[x][y];
      if (c != Empty) {
        rows[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)] = c == Black ? 'X' : 'O';
        continue;
      }
      if (seen[x][y]) continue;
      std::vector<BoardPoint> region;
      std::vector<BoardPoint> stack{{x, y}};
      // Marked when pushed, not when popped. Otherwise a point reached from two neighbours would
      // enter the region twice.
      seen[x][y] = 1;
      bool black = false;
      bool white = false;
      while (!stack.empty()) {
        const BoardPoint p = stack.back();
        stack.pop_back();
        region.push_back(p);
        for (const Direction& d : Neighbours) {
          const int nx = p.x + d.dx;
          const int ny = p.y + d.dy;
          // Needed because the ring is neither a stone nor an empty point of the region.
          // Neighbours off the board add no colour and are never entered.
          if (!OnBoard(n, nx, ny)) continue;
          black |= g.position.Board[nx][ny] == Black;
          white |= g.position.Board[nx][ny] == White;
          if (g.position.Board[nx][ny] == Empty && !seen[nx][ny]) {
            seen[nx][ny] = 1;
            stack.push_back({nx, ny});
          }
        }
      }
      // Neither flag is set on a board without stones, and both are set for a shared region.
      // Either way the region stays neutral.
      const char owner = black && !white ? 'b' : white && !black ? 'w' : '.';
      // The owner is known only when the whole region has been walked, so its points are collected
      // first and written here. Rows of the text count from 0, points of the board from 1.
      for (const BoardPoint& p : region)
        rows[static_cast<std::size_t>(p.y - 1)][static_cast<std::size_t>(p.x - 1)] = owner;
    }
  }
  return rows;
}

TEST(Scoring, RegionLabellingAgreesWithAFloodFillOnRandomPositions) {
  std::mt19937 random(20240601);
  for (int size : {9, 13, 19}) {
    for (int round = 0; round < 40; ++round) {
      std::vector<std::string> rows(static_cast<std::size_t>(size));
      std::uniform_int_distribution<int> density(5, 60);
      // One percentage for the whole board, from 5 to 60, gives anything from a few wide regions
      // to many small ones. Each point then gets a stone with that chance, and a second roll picks
      // its colour.
      const int percent = density(random);
      std::uniform_int_distribution<int> roll(0, 99);
      for (std::string& row : rows)
        for (int x = 0; x < size; ++x)
          row += roll(random) < percent ? (roll(random) < 50 ? 'X' : 'O') : '.';
      SCOPED_TRACE(::testing::PrintToString(rows));
      // The rows are set without playing moves, so chains without liberties may stand on the
      // board. Counting must cope with them, as it goes by colour and not by life.
      Played g = GameFromRows(rows);
      Scoring s;
      RecordingMarks marks;
      RunScoring(g.record, g.position, s, marks);
      const std::vector<std::string> owners = ReferenceOwners(g);
      ASSERT_EQ(OwnerRows(g, s), owners);
      int black = 0;
      int white = 0;
      for (const std::string& row : owners) {
        black += static_cast<int>(std::count(row.begin(), row.end(), 'b'));
        white += static_cast<int>(std::count(row.begin(), row.end(), 'w'));
      }
      EXPECT_EQ(s.BlackTerritory, black);
      EXPECT_EQ(s.WhiteTerritory, white);
      // One mark for each territory point and none for neutral points or stones.
      EXPECT_EQ(marks.Calls.size(), static_cast<std::size_t>(black + white));
    }
  }
}

TEST(Scoring, MarksAreDrawnOnTerritoryInScanOrderWithTheOwnersColour) {
  Played g = GameFromRows({".X.O.", ".X.O.", ".X.O.", ".X.O.", ".X.O."});
  Scoring s;
  RecordingMarks marks;
  RunScoring(g.record, g.position, s, marks);
  std::vector<MarkCall> expected;
  // Scan order runs down column 1 and then down column 5. The shared middle column gives no call.
  for (int y = 1; y <= 5; ++y) expected.push_back({1, y, ScoreMarkTerritory, Black});
  for (int y = 1; y <= 5; ++y) expected.push_back({5, y, ScoreMarkTerritory, White});
  EXPECT_EQ(marks.Calls, expected);
  EXPECT_EQ(s.BlackTerritory, 5);
  EXPECT_EQ(s.WhiteTerritory, 5);
}

TEST(ScoringResult, SevenLinesWithTotalsAndTheWinner) {
  struct Case {
    int blackTerritory, blackPrisoners, whiteTerritory, whitePrisoners;
    std::vector<std::string> lines;
  };
  // A total is territory plus that colour's prisoners: 10 + 2 = 12 against 8 + 1 = 9 gives Black
  // the win by 3. In the last case 5 + 4 meets 9 + 0, a draw made of unequal parts.
  const Case cases[] = {
      {0, 0, 0, 0, {"黒地 0", "黒ﾊﾏ 0", "黒   0", "白地 0", "白ﾊﾏ 0", "白   0", "盤面持碁"}},
      {10, 2, 8, 1, {"黒地 10", "黒ﾊﾏ 2", "黒   12", "白地 8", "白ﾊﾏ 1", "白   9", "盤面黒 3 目勝ち"}},
      {3, 0, 40, 7, {"黒地 3", "黒ﾊﾏ 0", "黒   3", "白地 40", "白ﾊﾏ 7", "白   47", "盤面白 44 目勝ち"}},
      {5, 4, 9, 0, {"黒地 5", "黒ﾊﾏ 4", "黒   9", "白地 9", "白ﾊﾏ 0", "白   9", "盤面持碁"}},
  };
  for (const Case& c : cases) {
    Scoring s;
    // The counts are set by hand and RunScoring is not called, so only the text made from them is
    // tested.
    s.BlackTerritory = static_cast<Int16>(c.blackTerritory);
    s.ScoreBlackPrisoners = static_cast<Int16>(c.blackPrisoners);
    s.WhiteTerritory = static_cast<Int16>(c.whiteTerritory);
    s.ScoreWhitePrisoners = static_cast<Int16>(c.whitePrisoners);
    EXPECT_EQ(ScoreResultLines(s), c.lines);
    EXPECT_EQ(ScoreResultLine(s), c.lines.back());
  }
}

TEST(Scoring, PrisonersOfTheGameCountAndStonesNever) {
  Played g = GameFromRows({".X..O", "XX..O", "....O", "....O", "....O"});
  // BlackPrisoners are stones that Black has taken. With nothing marked dead, the count starts
  // from the prisoners of the game.
  g.position.BlackPrisoners = 2;
  g.position.WhitePrisoners = 1;
  Scoring s;
  NullScoreMarkPainter none;
  RunScoring(g.record, g.position, s, none);
  EXPECT_EQ(s.ScoreBlackPrisoners, 2);
  EXPECT_EQ(s.ScoreWhitePrisoners, 1);
  EXPECT_EQ(TotalsOf(s).Black, 3);  // the eye and two prisoners; three stones count nothing
  EXPECT_EQ(TotalsOf(s).White, 1);
}

// A White chain of four stones inside Black's area; one White liberty reaches the open board.
const std::vector<std::string> DeadWhiteBlock = {
    "..X...", ".XOOX.", ".XOOX.", "..XX..", "......", "......"};

TEST(DeadChains, MarkingAFourStoneChainErasesItAndTurnsItIntoTerritory) {
  Played g = GameFromRows(DeadWhiteBlock);
  g.position.BlackPrisoners = 1;
  Scoring s;
  NullScoreMarkPainter none;
  RunScoring(g.record, g.position, s, none);
  EXPECT_EQ(s.BlackTerritory, 0);  // the open board touches the White block too
  RecordingMarks marks;
  // Any stone of the chain may be named. This is the lower right one, yet all four are erased, in
  // scan order.
  ASSERT_TRUE(MarkDeadChain(g.record, g.position, s, 4, 3, marks));
  EXPECT_TRUE(s.DeadStonesMarked);
  const std::vector<MarkCall> erased = {{3, 2, ScoreMarkErase, 0},
                                        {3, 3, ScoreMarkErase, 0},
                                        {4, 2, ScoreMarkErase, 0},
                                        {4, 3, ScoreMarkErase, 0}};
  EXPECT_EQ(marks.Calls, erased);
  EXPECT_EQ(s.ScoreBlackPrisoners, 5);  // 1 + 4
  EXPECT_EQ(s.ScoreWhitePrisoners, 0);
  // The rerun keeps the board without the chain and the counts.
  RunScoring(g.record, g.position, s, none);
  // With the four White stones gone, the other points form one region that touches Black alone: 36
  // points less 7 Black stones is 29. Five prisoners bring the total to 34, the margin in the line
  // below.
  EXPECT_EQ(s.BlackTerritory, 36 - 7);
  EXPECT_EQ(s.ScoreBlackPrisoners, 5);
  EXPECT_EQ(ScoreResultLine(s), "盤面黒 34 目勝ち");
  // The game's position is untouched.
  EXPECT_EQ(g.position.Board[3][2], White);
  EXPECT_EQ(testing::RowsOf(g), DeadWhiteBlock);
}

// Area counting takes each colour's stones and territory, never the prisoners; the chains
// marked dead leave the stones counted and join the other colour's area.
TEST(AreaCounting, StonesAndTerritoryCountPrisonersDoNot) {
  // Five neutral points count for nobody, two in the top gap and three in the bottom row: 10 + 10
  // + 5 makes the 25 points of the board.
  Played g = GameFromRows({".X.O.", "XX.OO", "..XO.", "XXXO.", "...O."});
  g.position.BlackPrisoners = 4;
  Scoring s;
  NullScoreMarkPainter none;
  RunScoring(g.record, g.position, s, none);
  // Black: 7 stones and 3 points of territory; the top gap and the bottom row touch both
  // colours. White: 6 stones and 4 points at the right. By territory Black leads 7 to 4.
  EXPECT_EQ(TotalsOf(s).Black, 7);
  // Black's 7 stones and 3 points make 10, and the four prisoners set above are left out. The
  // second argument is the board size.
  EXPECT_EQ(AreaTotalsOf(s, 5).Black, 10);
  EXPECT_EQ(AreaTotalsOf(s, 5).White, 10);
  // The lead is in hundredths of a point: the areas are equal, so the komi of 7.5 remains as 750.
  EXPECT_EQ(WhiteLeadWithKomi(AreaTotalsOf(s, 5), Komi{750}), 750);

  Played dead = GameFromRows(DeadWhiteBlock);
  dead.position.BlackPrisoners = 3;
  Scoring d;
  RunScoring(dead.record, dead.position, d, none);
  ASSERT_TRUE(MarkDeadChain(dead.record, dead.position, d, 4, 3, none));
  // Marking takes the chain off the scoring board, and this second run gives its points an owner
  // before the area is read.
  RunScoring(dead.record, dead.position, d, none);
  EXPECT_EQ(AreaTotalsOf(d, 6).Black, 36);  // 7 stones and every other point
  EXPECT_EQ(AreaTotalsOf(d, 6).White, 0);
  // A negative lead is Black's: (0 - 36) * 100 - 50 = -3650.
  EXPECT_EQ(WhiteLeadWithKomi(AreaTotalsOf(d, 6), Komi{-50}), -3650);
}

TEST(DeadChains, EmptyPointsAndChainsAlreadyDeadChangeNothing) {
  Played g = GameFromRows(DeadWhiteBlock);
  Scoring s;
  NullScoreMarkPainter none;
  RunScoring(g.record, g.position, s, none);
  RecordingMarks marks;
  // A refused call must leave the flag unset, or the next RunScoring would keep the scoring's old
  // board instead of taking the game's.
  EXPECT_FALSE(MarkDeadChain(g.record, g.position, s, 1, 1, marks));  // empty
  EXPECT_FALSE(s.DeadStonesMarked);
  ASSERT_TRUE(MarkDeadChain(g.record, g.position, s, 3, 2, marks));
  marks.Calls.clear();
  // Taken after the first mark, so the comparisons below show that a second mark on the same chain
  // neither counts its prisoners twice nor touches the board.
  const Scoring before = s;
  EXPECT_FALSE(
      MarkDeadChain(g.record, g.position, s, 4, 3, marks));  // another stone of the dead chain
  EXPECT_TRUE(marks.Calls.empty());
  EXPECT_EQ(s.ScoreBlackPrisoners, before.ScoreBlackPrisoners);
  EXPECT_EQ(s.ScoreBoard, before.ScoreBoard);
  // A stone the game's board no longer holds (a step taken during scoring) is no chain.
  g.position.Board[3][1] = Empty;
  // The label is cleared with the stone, since an empty point carries label 0. The scoring board
  // still holds this stone, so the refusal shows that the game's board is consulted too.
  g.position.BoardMoveNo[3][1] = 0;
  EXPECT_FALSE(MarkDeadChain(g.record, g.position, s, 3, 1, marks));
  EXPECT_TRUE(marks.Calls.empty());
  EXPECT_EQ(s.ScoreBoard, before.ScoreBoard);
}

TEST(DeadChains, AChainMarkedDeadCanBeBroughtBack) {
  Played g = GameFromRows(DeadWhiteBlock);
  g.position.BlackPrisoners = 1;
  Scoring s;
  NullScoreMarkPainter none;
  RunScoring(g.record, g.position, s, none);
  const Scoring alive = s;
  EXPECT_FALSE(ReviveDeadChain(g.record, g.position, s, 3, 2));  // not marked
  EXPECT_FALSE(ReviveDeadChain(g.record, g.position, s, 1, 1));  // empty
  ASSERT_TRUE(MarkDeadChain(g.record, g.position, s, 3, 2, none));
  // The stone at (3, 1) touches no other Black stone, so it is a chain of one and adds a single
  // prisoner for White.
  ASSERT_TRUE(MarkDeadChain(g.record, g.position, s, 3, 1, none));  // a Black stone too
  ASSERT_TRUE(ReviveDeadChain(g.record, g.position, s, 4, 3));      // any stone of the chain
  // Reviving gives back only that chain's four prisoners. The one the game began with stays, and
  // so does the Black stone's mark.
  EXPECT_EQ(s.ScoreBlackPrisoners, alive.ScoreBlackPrisoners);
  EXPECT_EQ(s.ScoreWhitePrisoners, alive.ScoreWhitePrisoners + 1);  // the Black stone stays dead
  EXPECT_EQ(s.ScoreBoard[3][1], Empty);
  for (const auto& [x, y] : {std::pair{3, 2}, {4, 2}, {3, 3}, {4, 3}})
    EXPECT_EQ(s.ScoreBoard[x][y], White) << x << "," << y;
  // One chain is still marked dead, so the flag must stay set for the next run to keep it off the
  // board.
  EXPECT_TRUE(s.DeadStonesMarked);
  EXPECT_FALSE(ReviveDeadChain(g.record, g.position, s, 4, 3));  // alive again: nothing to do
  ASSERT_TRUE(ReviveDeadChain(g.record, g.position, s, 3, 1));
  // With both chains back, a new run must reach the same result as before any marking.
  RunScoring(g.record, g.position, s, none);
  EXPECT_EQ(s.BlackTerritory, alive.BlackTerritory);
  EXPECT_EQ(ScoreResultLine(s), ScoreResultLine(alive));
}

TEST(DeadChains, ChainsJoinedByAMoveAreMarkedWhole) {
  // Two Black stones joined by move 3 carry one label; the White stone elsewhere its own.
  Played g;
  g.record.BoardSize = 9;
  ResetPosition(g.position, g.record.BoardSize);
  SetStartPosition(g.record, g.position);
  // Black plays (1, 1) and (3, 1), and the fifth move at (2, 1) links them. White's (5, 5) and (6,
  // 6) touch only at a corner and remain two chains.
  testing::SetMoves(g.record, {"aa", "ee", "ca", "ff", "ba"});
  while (g.position.CurrentMove < g.record.MoveCount) StepForward(g.record, g.position);
  Scoring s;
  NullScoreMarkPainter marks;
  RunScoring(g.record, g.position, s, marks);
  ASSERT_TRUE(MarkDeadChain(g.record, g.position, s, 1, 1, marks));
  // All three Black stones go, though only (1, 1) was named, and they count as prisoners for
  // White.
  EXPECT_EQ(s.ScoreWhitePrisoners, 3);
  EXPECT_EQ(s.ScoreBoard[2][1], Empty);
  EXPECT_EQ(s.ScoreBoard[3][1], Empty);
  EXPECT_EQ(s.ScoreBoard[5][5], White);
  RunScoring(g.record, g.position, s, marks);
  EXPECT_EQ(s.WhiteTerritory, 81 - 2);  // the two White stones own the whole board
}

TEST(Scoring, ASmallBoardAfterALargeOneScoresAsIfAlone) {
  Scoring shared;
  NullScoreMarkPainter none;
  {
    std::vector<std::string> rows(19, std::string(19, '.'));
    rows[15] = "...............XXXX";
    rows[16] = "...............XOO.";
    rows[17] = "...............XO.O";
    Played large = GameFromRows(rows);
    RunScoring(large.record, large.position, shared, none);
    // Leaves the shared Scoring with a marked chain, extra prisoners and the regions of a 19-line
    // board, which must not show in the small count that follows.
    ASSERT_TRUE(MarkDeadChain(large.record, large.position, shared, 17, 17, none));
    RunScoring(large.record, large.position, shared, none);
  }
  std::vector<std::string> rows(13, std::string(13, '.'));
  rows[2] = "..X......O...";
  rows[10] = "XXX..........";
  rows[11] = "..X..........";
  rows[12] = "..X..........";
  Played small = GameFromRows(rows);
  // Without this the next run would keep the scoring board and prisoners of the large game.
  shared.DeadStonesMarked = false;  // a fresh game ends the scoring: nothing marked dead
  Scoring alone;
  RunScoring(small.record, small.position, shared, none);
  RunScoring(small.record, small.position, alone, none);
  EXPECT_EQ(shared.BlackTerritory, alone.BlackTerritory);
  EXPECT_EQ(shared.WhiteTerritory, alone.WhiteTerritory);
  EXPECT_EQ(ScoreResultLines(shared), ScoreResultLines(alone));
  EXPECT_EQ(OwnerRows(small, shared), OwnerRows(small, alone));
  // The wall in rows 11 to 13 closes off columns 1 and 2 of the last two rows, 2 * 2 = 4 points.
  // The lone stones of row 3 make the rest of the board neutral.
  EXPECT_EQ(shared.BlackTerritory, 4);  // the corner behind the wall
  EXPECT_EQ(shared.WhiteTerritory, 0);
}

TEST(Komi, APlainDecimalNumberOrNothing) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"6.5", 650},    {"0", 0},         {"-5.5", -550},   {"7", 700},       {"3.75", 375},
      {"+6.5", 650},   {"6.50", 650},    {"7.500000", 750}, {"361", 36100},
      {"", std::nullopt},      {"6.", std::nullopt},     {".5", std::nullopt},
      {"6½", std::nullopt},    {"6,5", std::nullopt},    {"6.125", std::nullopt},
      {"10000", std::nullopt}, {"--5", std::nullopt},    {"6.5x", std::nullopt},
      {"W+6.5", std::nullopt},
      // More points than 19 lines have: hundredths as some servers write them, not points.
      {"750", std::nullopt},   {"375", std::nullopt},    {"361.5", std::nullopt}};
  for (const auto& [text, hundredths] : cases) {
    SCOPED_TRACE(text);
    const std::optional<Komi> komi = ParseKomi(text, 19);
    // Both must agree on whether there is a value, so the expected number can be read below
    // whenever the parsed one exists.
    ASSERT_EQ(komi.has_value(), hundredths.has_value());
    if (komi) {
      EXPECT_EQ(komi->Hundredths, *hundredths);
    }
  }
}

TEST(Komi, TheResultLineAddsItToWhitesTotal) {
  struct Case {
    int black, white;  // totals
    const char* komi;
    const char* line;
  };
  // The komi is added to White's total before comparing: 47 + 6.5 = 53.5 against 50 gives White
  // 3.5. A negative komi lowers it: 45 - 5.5 = 39.5 against 40 gives Black 0.5.
  const Case cases[] = {
      {50, 47, "6.5", "白 3.5 目勝ち（コミ6.5）"},
      {54, 47, "6.5", "黒 0.5 目勝ち（コミ6.5）"},
      {40, 40, "0", "持碁（コミ0）"},
      {47, 40, "7", "持碁（コミ7）"},
      {40, 45, "-5.5", "黒 0.5 目勝ち（コミ-5.5）"},  // reverse komi goes to Black
      {40, 40, "-5.5", "黒 5.5 目勝ち（コミ-5.5）"},
      {30, 20, "3.75", "黒 6.25 目勝ち（コミ3.75）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Scoring s;
    // Two of Black's points are moved into prisoners, so the line is right only if it uses totals
    // and not territory alone.
    s.BlackTerritory = static_cast<Int16>(c.black - 2);
    s.ScoreBlackPrisoners = 2;
    s.WhiteTerritory = static_cast<Int16>(c.white);
    const std::optional<Komi> komi = ParseKomi(c.komi, 19);
    ASSERT_TRUE(komi);
    EXPECT_EQ(KomiResultLine(s, *komi), c.line);
    EXPECT_EQ(ScoreResultLines(s).size(), 7u);  // the board's result stays as it was
  }
}

}  // namespace
}  // namespace velmora
