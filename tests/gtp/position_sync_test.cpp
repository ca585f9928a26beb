// The position the engine should hold, and the commands that bring it there from what it holds.
#include <gtest/gtest.h>

#include <cmath>

#include "core/record.h"
#include "gtp/position.h"
#include "gtp/sync.h"

namespace velmora::gtp {
namespace {

// Pins down how a game record becomes engine commands, with no engine process involved. Text and
// arrays from a record turn into an EnginePosition; PositionProblem says whether it can be sent,
// PlaysOf flattens its moves and setup stones into one ordered list, and BoardOf replays it with
// captures. PlanSync compares the position with an EngineState, the mirror of what the engine
// holds, and ApplyStep advances that mirror step by step, so a plan must leave nothing more to
// plan once applied. Points are one-based with y counted from the top, and {1, 0} is a pass.
TEST(KomiFromText, NumbersHundredthsAndTheDefault) {
  // A large whole number is read as hundredths, so "750" gives 7.5 and "-650" gives -6.5, while
  // "99.5" stays as written. Text that is not a plain decimal throughout (a comma, an exponent,
  // trailing words) falls back to 6.5 instead of yielding its leading digits: "5,5" must not
  // become 5. "99999" falls back as well.
  const std::pair<const char*, double> cases[] = {
      {"6.5", 6.5},  {" 7.5 ", 7.5}, {"0", 0},       {"-3.5", -3.5}, {"+5.5", 5.5},
      {"7.50", 7.5}, {"7.500000", 7.5}, {"99.5", 99.5}, {"750", 7.5}, {"650", 6.5},
      {"-650", -6.5}, {"-0", 0},     {"", 6.5},    {"6目半", 6.5}, {"5,5", 6.5},   {"abc", 6.5},
      {"inf", 6.5},  {"nan", 6.5},  {"1e3", 6.5},  {"99999", 6.5}, {"5.5 points", 6.5}};
  for (const auto& [text, komi] : cases) EXPECT_EQ(KomiFromText(text), komi) << text;
  // Negative zero compares equal to zero, so the table above cannot tell them apart; the sign bit
  // has to be looked at separately.
  EXPECT_FALSE(std::signbit(KomiFromText("-0")));
}

// Handicap text is a run of letter pairs, column then row with a = 1: "dp" is (4, 16) and "pd" is
// (16, 4). The order of the text is kept in the list.
TEST(PositionFromRecord, HandicapStonesAsTheReplayPlacesThem) {
  const MoveCoords none{};
  EnginePosition p = PositionFromRecord(19, "dppd", "", none, none, 0);
  EXPECT_EQ(p.Handicap, (std::vector<BoardPoint>{{4, 16}, {16, 4}}));
  EXPECT_EQ(p.FirstColour, White);
  EXPECT_EQ(SideToMove(p), White);
  EXPECT_EQ(p.Komi, 6.5);

  // On 9 lines "dp" and "pd" fall outside and are dropped, and "cc" gives (3, 3). The repeat must
  // not survive here, because PositionProblem rejects a position that names a handicap stone
  // twice.
  p = PositionFromRecord(9, "dppdccCC", "0.5", none, none, 0);  // off a 9-line board; a repeat
  EXPECT_EQ(p.Handicap, (std::vector<BoardPoint>{{3, 3}}));
  EXPECT_EQ(p.Komi, 0.5);

  p = PositionFromRecord(19, "", "", none, none, 0);
  EXPECT_TRUE(p.Handicap.empty());
  EXPECT_EQ(p.FirstColour, Black);
  // A list that places nothing still gives White the first move, as the replay does.
  EXPECT_EQ(PositionFromRecord(19, "d", "", none, none, 0).FirstColour, White);
}

TEST(PositionFromRecord, MovesUpToTheCurrentOneWithPasses) {
  MoveCoords x{};
  // Slot 0 of the coordinate arrays is unused; move 1 sits at index 1, hence the k + 1 below.
  MoveCoords y{};
  const BoardPoint moves[] = {{3, 3}, {1, 0}, {7, 7}, {12, 12}, {5, 5}};  // (12, 12) is off 9 lines
  for (std::size_t k = 0; k < 5; ++k) {
    x[k + 1] = static_cast<Int16>(moves[k].x);
    y[k + 1] = static_cast<Int16>(moves[k].y);
  }
  // The fourth move is off the board and becomes a pass instead of vanishing. That keeps the turns
  // right: four moves from Black leave Black to play, whereas dropping one would leave White. The
  // fifth move lies after the current one and stays out.
  EnginePosition p = PositionFromRecord(9, "", "", x, y, 4);
  EXPECT_EQ(p.Moves, (std::vector<BoardPoint>{{3, 3}, {1, 0}, {7, 7}, {1, 0}}));
  EXPECT_EQ(SideToMove(p), Black);
  // ColourOfMove counts from zero, so index 1 is the second move.
  EXPECT_EQ(ColourOfMove(p, 1), White);
  // A current move beyond the arrays stops at their end.
  const Int16 shortX[] = {0, 3};
  // Two entries hold just move 1, since slot 0 is not a move; a current move of 400 is therefore
  // cut to 1.
  const Int16 shortY[] = {0, 3};
  EXPECT_EQ(PositionFromRecord(9, "", "", shortX, shortY, 400).Moves.size(), 1u);
}

// An empty string means the position can be sent; otherwise the string is the reason it cannot.
TEST(PositionProblem, ReasonsAPositionCannotBeSent) {
  EnginePosition p;
  EXPECT_EQ(PositionProblem(p), "");
  p.BoardSize = 21;
  EXPECT_NE(PositionProblem(p), "");
  p = EnginePosition{};
  p.Moves = {{20, 1}};
  EXPECT_NE(PositionProblem(p), "");
  // (1, 0) is accepted as a move because it is a pass. A handicap stone has no such exception and
  // must lie on the board, as the (0, 4) below shows.
  p.Moves = {{1, 0}, {19, 19}};
  EXPECT_EQ(PositionProblem(p), "");
  p.Handicap = {{0, 4}};
  EXPECT_NE(PositionProblem(p), "");
  p.Handicap = {{4, 4}, {16, 16}, {4, 4}};
  EXPECT_EQ(PositionProblem(p), "a handicap stone given twice");
  p = EnginePosition{};
  // Passes fill the list to the limit without occupying points, so the length alone decides:
  // exactly MaxMoves is accepted and one more is refused.
  p.Moves.assign(MaxMoves, BoardPoint{1, 0});
  EXPECT_EQ(PositionProblem(p), "");
  p.Moves.assign(MaxMoves + 1, BoardPoint{1, 0});
  EXPECT_EQ(PositionProblem(p), "more than 10000 moves");
}

// A record of 9 lines for the positions below: moves as (x, y, colour), setup as SetupStone.
Record NineLineRecord(std::initializer_list<std::array<int, 3>> moves,
                      std::vector<SetupStone> setup, std::string handicap = {}) {
  Record r;
  r.BoardSize = 9;
  r.HandicapStones = std::move(handicap);
  for (const auto& [x, y, colour] : moves) {
    // The count is raised before it is used as the index, so the first move lands in slot 1 and
    // MoveCount ends as the number of the last move.
    const auto k = static_cast<std::size_t>(++r.MoveCount);
    r.MoveX[k] = static_cast<Int16>(x);
    r.MoveY[k] = static_cast<Int16>(y);
    r.MoveColor[k] = static_cast<std::int8_t>(colour);
  }
  r.Setup = std::move(setup);
  return r;
}

TEST(PositionFromRecord, ColoursAsWrittenAndTheSetupUpToTheMoveShown) {
  // White's stones at the start beside Black's, White to play first (PL), two White moves in a
  // row, a stone taken away after move 1 and one set up after move 2; (12, 12) is off 9 lines.
  Record r = NineLineRecord(
      {{3, 3, White}, {4, 4, White}, {5, 5, Black}},
      {{0, White, 7, 7}, {0, White, 12, 12}, {1, Empty, 3, 3}, {2, Black, 6, 6}}, "cg");
  r.FirstPlayer = White;
  // At move 0 just the setup stones marked 0 belong to the position. The one at (12, 12) is
  // dropped, unlike a move off the board, which is kept as a pass. With no move shown, the side to
  // play comes from FirstPlayer.
  EnginePosition p = PositionFromRecord(r, "", 0);
  EXPECT_EQ(p.Handicap, (std::vector<BoardPoint>{{3, 7}}));
  EXPECT_EQ(p.Setup, (std::vector<SetupPoint>{{0, White, {7, 7}}}));
  EXPECT_TRUE(p.Moves.empty());
  EXPECT_EQ(SideToMove(p), White);

  // The limit includes the move shown: the setup made after move 2 is already part of the position
  // at move 2.
  p = PositionFromRecord(r, "", 2);
  EXPECT_EQ(p.Moves, (std::vector<BoardPoint>{{3, 3}, {4, 4}}));
  EXPECT_EQ(p.Colours, (std::vector<Int16>{White, White}));
  EXPECT_EQ(p.Setup,
            (std::vector<SetupPoint>{{0, White, {7, 7}}, {1, Empty, {3, 3}}, {2, Black, {6, 6}}}));
  // Once moves carry colours, the side to play is the opposite of the last mover. Move 2 was
  // White's, so Black is next, although strict alternation from White would give White.
  EXPECT_EQ(SideToMove(p), Black);
  p = PositionFromRecord(r, "", 3);
  EXPECT_EQ(SideToMove(p), White);  // after Black's move 3

  // Without written colours the record alternates after PL, and with no move either the side
  // to move is PL's.
  Record plain = NineLineRecord({}, {});
  plain.FirstPlayer = White;
  EXPECT_EQ(SideToMove(PositionFromRecord(plain, "", 0)), White);
  plain.FirstPlayer = Empty;
  EXPECT_EQ(SideToMove(PositionFromRecord(plain, "", 0)), Black);
}

// Setup stones reach the engine as ordinary plays, so a setup that a play cannot reproduce must be
// refused: emptying an occupied point, replacing a stone, capturing, or placing a stone without
// liberties. Setup that changes nothing on the board is accepted.
TEST(PositionProblem, SetupThatPlaysCannotGive) {
  // On 9 lines: Black at A9 (1, 1) and B8 (2, 2) as handicap stones, then moves and setup.
  struct Case {
    const char* name;
    // Each entry holds the number of the move it follows (0 for the start), the colour and the
    // point.
    std::vector<SetupPoint> setup;
    std::string problem;  // a part of the reason; empty: the position can be sent
  } cases[] = {
      {"white stones at the start", {{0, White, {5, 5}}, {0, White, {6, 6}}}, ""},
      {"a stone where one of its colour stands", {{0, Black, {1, 1}}}, ""},
      {"a point emptied that is empty", {{1, Empty, {8, 8}}}, ""},
      {"a stone taken away", {{1, Empty, {1, 1}}}, "a stone taken away (A9 after move 1)"},
      {"a stone on one of the other colour",
       {{0, White, {2, 2}}},
       "on a stone of the other colour (B8 at the start)"},
      {"a stone on the move's stone", {{1, Black, {9, 9}}}, "on a stone of the other colour"},
      {"a setup stone that would capture",
       {{0, White, {1, 2}}, {0, White, {2, 1}}},
       "would take stones as a play (B9 at the start)"},
      {"a setup stone without a liberty",
       {{0, Black, {1, 3}}, {0, White, {1, 2}}},
       "without a liberty (A8 at the start)"},
      {"after a move the position lacks",
       {{2, White, {5, 5}}},
       "after move 2, which the position lacks"},
      {"out of order", {{1, White, {5, 5}}, {0, White, {6, 6}}}, "out of the order"},
      {"off the board", {{0, White, {10, 1}}}, "off the board"},
  };
  // In the capture case White at A8 (1, 2) takes one of A9's two liberties and White at B9 (2, 1)
  // the other, so the reason names B9, the second stone. In the case without a liberty, White at
  // A8 has Black at A9, B8 and A7 around it and captures none of them.
  for (const Case& c : cases) {
    EnginePosition p;
    p.BoardSize = 9;
    p.Handicap = {{1, 1}, {2, 2}};
    p.FirstColour = White;
    p.Moves = {{9, 9}};  // White's move 1 at J1
    // Setup is judged against the board as it stands after the given move: Black at (9, 9) after
    // move 1 meets the White stone that move has just placed.
    p.Setup = c.setup;
    const std::string problem = PositionProblem(p);
    if (c.problem.empty()) {
      EXPECT_EQ(problem, "") << c.name;
      EXPECT_FALSE(PlaysOf(p).empty()) << c.name;
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
      // A refused position yields no plays at all, so PlaysOf and PositionProblem have to agree on
      // what is refused. An accepted one here has at least White's move.
      EXPECT_TRUE(PlaysOf(p).empty()) << c.name;
    }
  }
  EnginePosition p;
  p.Colours = {Black, Empty};
  p.Moves = {{1, 1}, {2, 2}};
  // The reason counts moves from 1, so the colour at index 1 is reported as move 2.
  EXPECT_EQ(PositionProblem(p), "move 2 of no colour");
}

// Handicap stones are not part of the list. The three moves and two of the four setup entries make
// five plays: Black at (1, 1) already stands there and (7, 7) is already empty, so both are left
// out.
TEST(PlaysOf, SetupStonesAtTheirPlaceAndWhatChangesNothingLeftOut) {
  EnginePosition p;
  p.BoardSize = 9;
  p.Handicap = {{1, 1}};
  p.Moves = {{3, 3}, {4, 4}, {1, 0}};
  p.Colours = {Black, Black, White};
  p.Setup = {{0, White, {5, 5}}, {0, Black, {1, 1}}, {2, White, {6, 6}}, {2, Empty, {7, 7}}};
  const std::vector<EnginePlay> plays = PlaysOf(p);
  ASSERT_EQ(plays.size(), 5u);
  const auto is = [](const EnginePlay& e, Int16 colour, BoardPoint point, int number, bool setUp) {
    return e.Colour == colour && e.Point == point && e.MoveNumber == number && e.SetUp == setUp;
  };
  EXPECT_TRUE(is(plays[0], White, {5, 5}, 0, true));
  EXPECT_TRUE(is(plays[1], Black, {3, 3}, 1, false));
  EXPECT_TRUE(is(plays[2], Black, {4, 4}, 2, false));
  // A setup stone carries the number of the move it follows, so number 2 appears twice, and SetUp
  // tells the stone from the move.
  EXPECT_TRUE(is(plays[3], White, {6, 6}, 2, true));
  EXPECT_TRUE(is(plays[4], White, {1, 0}, 3, false));
}

TEST(BoardOf, SetupAndColoursAsTheReplayPlacesThem) {
  EnginePosition p;
  p.BoardSize = 9;
  p.Moves = {{1, 2}, {2, 1}};
  // The corner stone at (1, 1) has the liberties (1, 2) and (2, 1). Both Black moves are needed to
  // take it, which alternating colours would not give.
  p.Colours = {Black, Black};  // Black twice takes the White stone set up at the corner
  p.Setup = {{0, White, {1, 1}}, {1, White, {5, 5}}};
  const BoardGrid board = BoardOf(p);
  EXPECT_EQ(board[1][1], Empty);
  EXPECT_EQ(board[1][2], Black);
  EXPECT_EQ(board[2][1], Black);
  EXPECT_EQ(board[5][5], White);
}

TEST(BoardOf, ReplaysWithCaptures) {
  EnginePosition p;
  p.BoardSize = 9;
  p.Handicap = {{2, 1}};
  // A position built by hand does not derive this from its handicap. If Black were first, (1, 1)
  // would be a Black stone and nothing would be captured.
  p.FirstColour = White;
  p.Moves = {{1, 1}, {1, 2}};  // White at the corner, Black takes it
  const BoardGrid board = BoardOf(p);
  EXPECT_EQ(board[1][1], Empty);
  EXPECT_EQ(board[2][1], Black);
  EXPECT_EQ(board[1][2], Black);
}

// Positions of the plans below: moves on 19 lines, each a different point.
std::vector<BoardPoint> Moves(int count, int offset = 0) {
  std::vector<BoardPoint> moves;
  // Points run along the top line first: k = 0 is A19, k = 5 is F19 and k = 19 starts the second
  // line. An offset moves the whole run, so Moves(1) and Moves(1, 5) have no point in common.
  for (int k = 0; k < count; ++k) moves.push_back({(k + offset) % 19 + 1, (k + offset) / 19 % 19 + 1});
  return moves;
}

EnginePosition Position(std::vector<BoardPoint> moves, int size = 19, double komi = 6.5,
                        std::vector<BoardPoint> handicap = {}) {
  EnginePosition p;
  p.BoardSize = size;
  p.Komi = komi;
  p.Handicap = std::move(handicap);
  // Mirrors the rule of PositionFromRecord: with a handicap White plays first.
  p.FirstColour = p.Handicap.empty() ? Black : White;
  p.Moves = std::move(moves);
  return p;
}

struct PlanCase {
  const char* name;
  std::optional<EnginePosition> before;  // what the engine was brought to first
  EnginePosition after;
  EngineFeatures features;
  std::vector<std::string> commands;
};

class PlanTable : public ::testing::TestWithParam<PlanCase> {};

// The board size is needed because GTP counts rows from the bottom: (3, 3) is C7 on 9 lines but
// C17 on 19. Column names skip the letter I, so x = 9 is J.
std::vector<std::string> Commands(const std::vector<SyncStep>& steps, int size) {
  std::vector<std::string> out;
  for (const SyncStep& s : steps) out.push_back(CommandText(s, size));
  return out;
}

// The mirror is first brought to the earlier position by the planner itself, then the commands for
// the later one are compared in exact order. Planning again after applying them must give nothing,
// which shows that ApplyStep records what PlanSync looks at.
TEST_P(PlanTable, FewestCommandsAndTheMirrorReachesThePosition) {
  const PlanCase& c = GetParam();
  EngineState state;
  if (c.before)
    for (const SyncStep& s : PlanSync(state, *c.before, c.features)) ApplyStep(state, s);
  const std::vector<SyncStep> steps = PlanSync(state, c.after, c.features);
  EXPECT_EQ(Commands(steps, c.after.BoardSize), c.commands);
  for (const SyncStep& s : steps) ApplyStep(state, s);
  EXPECT_TRUE(PlanSync(state, c.after, c.features).empty()) << "the mirror did not reach the position";
  const std::vector<EnginePlay> plays = PlaysOf(c.after);
  // The mirror keeps handicap stones apart from moves even when they were sent as plain plays:
  // without free handicap, D4 and Q16 are played, yet one move, W C3, is counted.
  ASSERT_EQ(state.Moves.size(), plays.size());
  for (std::size_t k = 0; k < state.Moves.size(); ++k)
    EXPECT_EQ(state.Moves[k], (PlayedMove{plays[k].Colour, plays[k].Point}));
}

// The flags are set by position: the first is undo and the second is free handicap, so reordering
// the fields of EngineFeatures would silently change these constants.
const EngineFeatures All{true, true, true};
const EngineFeatures NoUndo{false, true, true};
const EngineFeatures NoFreeHandicap{true, false, true};
const std::vector<BoardPoint> TwoStones{{4, 16}, {16, 4}};

// The cases fix the choice between undoing and replaying. Cutting 10 moves to 8 and adding one
// costs 3 commands by undo against 10 by clearing, so it undoes; cutting to 2 costs 9 against 4,
// so it clears. On a tie, as in EqualCostClears with 2 against 2, it clears. A new board size
// brings clear_board and komi with it even when the komi is unchanged, while a changed komi alone
// leaves the stones in place.
INSTANTIATE_TEST_SUITE_P(
    Plans, PlanTable,
    ::testing::Values(
        PlanCase{"FirstEvenGame", std::nullopt, Position({{4, 16}, {16, 4}, {1, 0}}), All,
                 {"boardsize 19", "clear_board", "komi 6.5", "play B D4", "play W Q16", "play B pass"}},
        PlanCase{"FirstHandicapGame", std::nullopt, Position({{3, 17}}, 19, 0.5, TwoStones), All,
                 {"boardsize 19", "clear_board", "komi 0.5", "set_free_handicap D4 Q16", "play W C3"}},
        PlanCase{"HandicapWithoutFreeHandicap", std::nullopt, Position({{3, 17}}, 19, 0.5, TwoStones),
                 NoFreeHandicap, {"boardsize 19", "clear_board", "komi 0.5", "play B D4", "play B Q16", "play W C3"}},
        PlanCase{"OneHandicapStoneIsPlayed", std::nullopt, Position({}, 9, 6.5, {{5, 5}}), All,
                 {"boardsize 9", "clear_board", "komi 6.5", "play B E5"}},
        PlanCase{"NothingToDo", Position(Moves(5)), Position(Moves(5)), All, {}},
        PlanCase{"NextMoveOnly", Position(Moves(5)), Position(Moves(6)), All, {"play W F19"}},
        PlanCase{"TakeBackByUndo", Position(Moves(5)), Position(Moves(4)), All, {"undo"}},
        PlanCase{"CutByUndo",
                 Position(Moves(10)), [] { auto m = Moves(8); m.push_back({10, 10}); return Position(m); }(),
                 All, {"undo", "undo", "play B K10"}},
        PlanCase{"CutFarBackReplays",
                 Position(Moves(10)), [] { auto m = Moves(2); m.push_back({10, 10}); return Position(m); }(),
                 All, {"clear_board", "play B A19", "play W B19", "play B K10"}},
        PlanCase{"EqualCostClears", Position(Moves(1)), Position(Moves(1, 5)), All, {"clear_board", "play B F19"}},
        PlanCase{"TakeBackWithoutUndo", Position(Moves(3)), Position(Moves(2)), NoUndo,
                 {"clear_board", "play B A19", "play W B19"}},
        PlanCase{"TakeBackReplaysTheHandicap", Position(Moves(3), 19, 6.5, TwoStones),
                 Position(Moves(2), 19, 6.5, TwoStones), NoUndo,
                 {"clear_board", "set_free_handicap D4 Q16", "play W A19", "play B B19"}},
        PlanCase{"NewRecordSameSize", Position(Moves(4)), Position(Moves(2, 7), 19, 7.5), All,
                 {"clear_board", "komi 7.5", "play B H19", "play W J19"}},
        PlanCase{"NewRecordOtherSize", Position(Moves(4)), Position({{3, 3}}, 9), All,
                 {"boardsize 9", "clear_board", "komi 6.5", "play B C7"}},
        PlanCase{"NewRecordWithHandicap", Position(Moves(4)), Position({}, 19, 6.5, TwoStones), All,
                 {"clear_board", "set_free_handicap D4 Q16"}},
        PlanCase{"KomiOnly", Position(Moves(3)), Position(Moves(3), 19, 0), All, {"komi 0"}},
        PlanCase{"ColoursCountAsMuchAsPoints", Position(Moves(2)),
                 [] { auto p = Position(Moves(2)); p.FirstColour = White; return p; }(), All,
                 {"clear_board", "play W A19", "play B B19"}},
        PlanCase{"ColoursAsWritten", std::nullopt,
                 [] { auto p = Position(Moves(3)); p.Colours = {Black, Black, White}; return p; }(),
                 All, {"boardsize 19", "clear_board", "komi 6.5", "play B A19", "play B B19", "play W C19"}},
        PlanCase{"WhiteStonesAtTheStartAfterTheHandicap", std::nullopt,
                 [] {
                   auto p = Position({{3, 3}}, 19, 6.5, TwoStones);
                   // Setup stones do not use up a turn. White's two stones come after the handicap
                   // and White still plays move 1, which makes three White plays in a row.
                   p.Setup = {{0, White, {10, 10}}, {0, White, {16, 16}}};
                   return p;
                 }(),
                 All, {"boardsize 19", "clear_board", "komi 6.5", "set_free_handicap D4 Q16", "play W K10",
                       "play W Q4", "play W C17"}},
        PlanCase{"SetupAfterAMoveIsUndoneAndPlayedAgain",
                 [] { auto p = Position(Moves(3)); p.Setup = {{2, White, {10, 10}}}; return p; }(),
                 [] { auto p = Position(Moves(2)); p.Setup = {{2, Black, {11, 11}}}; return p; }(),
                 All, {"undo", "undo", "play B L9"}},
        PlanCase{"SetupMovedFarBackReplays",
                 [] { auto p = Position(Moves(4)); p.Setup = {{1, White, {10, 10}}}; return p; }(),
                 [] { auto p = Position(Moves(4)); p.Setup = {{1, White, {11, 11}}}; return p; }(),
                 All, {"clear_board", "play B A19", "play W L9", "play W B19", "play B C19", "play W D19"}}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Leaving out the refused step keeps the mirror honest: it has the size, the cleared board and the
// komi, but no stones. The second plan therefore adds the two stones by play and does not clear
// again.
TEST(PlanSync, AfterARefusedFreeHandicapTheStonesArePlayedOnTheClearedBoard) {
  const EnginePosition p = Position({}, 19, 6.5, TwoStones);
  EngineState state;
  for (const SyncStep& s : PlanSync(state, p, All))
    if (s.What != SyncStep::Kind::FreeHandicap) ApplyStep(state, s);  // the one refused
  EXPECT_EQ(Commands(PlanSync(state, p, NoFreeHandicap), 19),
            (std::vector<std::string>{"play B D4", "play B Q16"}));
}

// With BoardKnown false the stones in the mirror cannot be built on, so the plan starts from
// clear_board. Size and komi are still taken as known and are not sent again.
TEST(PlanSync, AnUnknownBoardIsClearedFirst) {
  EngineState state;
  for (const SyncStep& s : PlanSync(state, Position(Moves(3)), All)) ApplyStep(state, s);
  state.BoardKnown = false;  // a cancelled genmove answered something we could not read
  EXPECT_EQ(Commands(PlanSync(state, Position(Moves(1)), All), 19),
            (std::vector<std::string>{"clear_board", "play B A19"}));
}

}  // namespace
}  // namespace velmora::gtp
