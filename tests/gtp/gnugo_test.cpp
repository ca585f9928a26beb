// The real GNU Go, when it is installed: ten moves of a game, the handicap, the dead stones, the
// score estimate and the weighed moves.
#include <gtest/gtest.h>

#include "gtp/client.h"

namespace velmora::gtp {
namespace {

// The first empty point of a fixed walk over the board: the person's moves.
BoardPoint PersonMove(const EnginePosition& p) {
  const BoardGrid board = BoardOf(p);
  for (int i = 0; i < p.BoardSize * p.BoardSize; ++i) {
    const int x = (i * 5) % p.BoardSize + 1;
    const int y = (i * 5 / p.BoardSize + i) % p.BoardSize + 1;
    if (board[x][y] == Empty) return {x, y};
  }
  return {1, 0};
}

class GnuGo : public ::testing::Test {
 protected:
  void SetUp() override {
    if (FindProgram("gnugo", std::getenv("PATH")).empty()) GTEST_SKIP() << "GNU Go is not installed";
    const EngineError e = client_.Start(DefaultEngineCommand);
    ASSERT_FALSE(e) << e.Detail;
  }
  // The engine's move, appended as the window appends it.
  void EngineMoves(EnginePosition& p) {
    const MoveAnswer a = client_.RequestMove(p);
    ASSERT_FALSE(a.Error) << a.Error.Detail;
    ASSERT_NE(a.Move.What, EngineMove::Kind::Resign);
    p.Moves.push_back(a.Move.Point);
  }
  GtpClient client_;
};

TEST_F(GnuGo, TenMovesOnNineLinesWithATakeBack) {
  EXPECT_EQ(client_.Identity().Name, "GNU Go");
  EXPECT_TRUE(client_.Identity().Features.Undo);
  EnginePosition p;
  p.BoardSize = 9;
  for (int turn = 0; turn < 5; ++turn) {
    p.Moves.push_back(PersonMove(p));
    ASSERT_NO_FATAL_FAILURE(EngineMoves(p));
    if (turn == 2) {  // the person takes back both moves and plays elsewhere
      p.Moves.resize(p.Moves.size() - 2);
      p.Moves.push_back({9 - turn, 9});
      ASSERT_NO_FATAL_FAILURE(EngineMoves(p));
    }
  }
  EXPECT_EQ(p.Moves.size(), 10u);
  ASSERT_EQ(client_.Mirror().Moves.size(), 10u);
  for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(client_.Mirror().Moves[k].Point, p.Moves[k]);
}

TEST_F(GnuGo, DeadStonesOfAFinishedGame) {
  // Black walls off columns 1..2, White columns 6..9; a White stone in Black's area is dead.
  EnginePosition p;
  p.BoardSize = 9;
  for (int y = 1; y <= 9; ++y) {
    p.Moves.push_back({3, y});
    p.Moves.push_back({5, y});
  }
  p.Moves.push_back({1, 0});
  p.Moves.push_back({1, 5});
  const DeadStonesAnswer dead = client_.DeadStones(p);
  ASSERT_FALSE(dead.Error) << dead.Error.Detail;
  EXPECT_EQ(dead.Stones, (std::vector<BoardPoint>{{1, 5}}));
}

TEST_F(GnuGo, BlackWithTwoHandicapStonesOnNineteenLines) {
  const MoveCoords none{};
  EnginePosition p = PositionFromRecord(19, "dppd", "0.5", none, none, 0);
  p.Moves.push_back({3, 3});  // White, the person, first
  ASSERT_NO_FATAL_FAILURE(EngineMoves(p));
  EXPECT_EQ(ColourOfMove(p, 1), Black);
  EXPECT_EQ(client_.Mirror().Handicap, p.Handicap);
}

TEST_F(GnuGo, AProblemWithStonesSetUpAndBlackPlayingTwice) {
  EnginePosition p;
  p.BoardSize = 9;
  p.Handicap = {{3, 3}, {7, 7}};
  p.Setup = {{0, White, {3, 7}}, {2, White, {5, 3}}};
  p.Moves = {{5, 5}, {6, 6}};
  p.Colours = {Black, Black};
  ASSERT_EQ(PositionProblem(p), "");
  ASSERT_NO_FATAL_FAILURE(EngineMoves(p));
  EXPECT_EQ(ColourOfMove(p, 2), White);
  const std::vector<EnginePlay> plays = PlaysOf(p);
  ASSERT_EQ(client_.Mirror().Moves.size(), plays.size());
  for (std::size_t k = 0; k < plays.size(); ++k)
    EXPECT_EQ(client_.Mirror().Moves[k], (PlayedMove{plays[k].Colour, plays[k].Point}));
  EXPECT_EQ(client_.Mirror().Handicap, p.Handicap);
}

}  // namespace
}  // namespace velmora::gtp

namespace velmora::gtp {
namespace {

TEST_F(GnuGo, EstimateScoreAndTopMovesOfAnOpening) {
  const EngineFeatures& f = client_.Identity().Features;
  EXPECT_EQ(BestAnalysisMode(f), AnalysisMode::Estimate);
  ASSERT_TRUE(f.TopMoves && f.RegGenmove);
  // Black holds the lower half of a 9-line board, White two stones at the top: Black leads.
  EnginePosition p;
  p.BoardSize = 9;
  p.Komi = 0.5;
  p.Moves = {{3, 7}, {3, 2}, {7, 7}, {7, 2}, {5, 6}};
  const ScoreAnswer s = client_.EstimateScore(p);
  ASSERT_FALSE(s.Error) << s.Error.Detail;
  EXPECT_GT(s.BlackLead, 0);
  const TopMovesAnswer t = client_.TopMoves(p);
  ASSERT_FALSE(t.Error) << t.Error.Detail;
  ASSERT_FALSE(t.Moves.empty());
  for (const ValuedMove& m : t.Moves) EXPECT_EQ(BoardOf(p)[m.Point.x][m.Point.y], Empty);
  EXPECT_EQ(client_.Mirror().Moves.size(), 5u);  // reg_genmove played nothing
}

}  // namespace
}  // namespace velmora::gtp
