// The board window's engine asked for its judgement: a stream of reports on the window's
// thread, stopped when the request is dropped with the engine left ready, and a whole line
// judged position by position.
#include <gtest/gtest.h>

#include <QTest>

#include "settings/more_settings.h"
#include "tests/gtp/scripted_engine.h"
#include "ui/board/engine_host.h"

namespace velmora {
namespace {

using testing::ScriptedEngine;

gtp::EnginePosition Nine(std::vector<BoardPoint> moves) {
  gtp::EnginePosition p;
  p.BoardSize = 9;
  p.Moves = std::move(moves);
  return p;
}

TEST(EngineAnalysis, ReportsUntilTheRequestIsDroppedThenTheEngineGoesOn) {
  std::string lines;
  for (int k = 1; k <= 500; ++k)
    lines += std::string(k > 1 ? " || " : "") + "info move E5 visits " + std::to_string(k) +
             " winrate 0.25 order 0 pv E5";
  ScriptedEngine engine("knowalso kata-analyze\nkata-analyze stream 10 " + lines +
                        "\ngenmove = C7\n");
  MoreSettings settings;
  EngineHost host(settings, engine.CommandLine());
  std::vector<gtp::AnalysisReport> reports;
  bool answered = false;
  QObject::connect(&host, &EngineHost::AnalysisReported,
                   [&](int, const gtp::AnalysisReport& r) { reports.push_back(r); });
  QObject::connect(&host, &EngineHost::AnalysisAnswered,
                   [&](int, const gtp::AnalysisAnswer&) { answered = true; });
  gtp::AnalysisOptions options;
  options.IntervalCentiseconds = 1;
  const int request = host.RequestAnalysis(Nine({{5, 5}}), options);
  EXPECT_GT(request, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 3; }, 10000));
  // White is to move: White's 25 % is Black's 75 %.
  EXPECT_DOUBLE_EQ(reports.back().Best()->BlackWinRate, 0.75);
  host.CancelRequest();
  const std::size_t seen = reports.size();

  // The next request finds the engine ready, its stream ended.
  gtp::MoveAnswer move;
  QObject::connect(&host, &EngineHost::MoveAnswered,
                   [&](int, const gtp::MoveAnswer& a) { move = a; });
  host.RequestMove(Nine({{5, 5}}));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return move.Move.What == gtp::EngineMove::Kind::Play || move.Error; }, 10000));
  EXPECT_FALSE(move.Error) << move.Error.Detail;
  EXPECT_EQ(move.Move.Point, (BoardPoint{3, 3}));
  EXPECT_EQ(host.State(), EngineHost::Status::Ready);
  EXPECT_FALSE(answered);               // a dropped request is never answered
  EXPECT_LE(reports.size(), seen + 1);  // at most one report was on its way
}

TEST(EngineAnalysis, AWholeLineJudgedPositionByPosition) {
  ScriptedEngine engine(
      "knowalso estimate_score\nestimate_score = W+6.5\nestimate_score = B+1\n"
      "estimate_score = W+2.5\n");
  MoreSettings settings;
  EngineHost host(settings, engine.CommandLine());
  std::vector<std::pair<std::size_t, double>> judged;
  std::optional<gtp::LineAnswer> answer;
  QObject::connect(&host, &EngineHost::LineJudged,
                   [&](int, std::size_t i, const gtp::PositionJudgement& j) {
                     judged.emplace_back(i, *j.BlackScoreLead);
                   });
  QObject::connect(&host, &EngineHost::LineAnswered,
                   [&](int, const gtp::LineAnswer& a) { answer = a; });
  host.RequestLineAnalysis({Nine({}), Nine({{5, 5}}), Nine({{5, 5}, {3, 3}})},
                           gtp::AnalysisOptions{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
  EXPECT_FALSE(answer->Error) << answer->Error.Detail;
  EXPECT_EQ(answer->Mode, gtp::AnalysisMode::Estimate);
  EXPECT_EQ(answer->Done, 3u);
  EXPECT_EQ(judged, (std::vector<std::pair<std::size_t, double>>{{0, -6.5}, {1, 1.0}, {2, -2.5}}));
}

}  // namespace
}  // namespace velmora
