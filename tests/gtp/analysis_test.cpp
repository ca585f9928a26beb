// Analysis over GTP: the stream's lines read into Black's view, the scripted engine's
// kata-analyze and lz-analyze sessions stopped cleanly or ended by their faults, GNU Go's
// estimate and weighed moves, and the helpers an engine leaves behind.
#include "gtp/analysis.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "gtp/client.h"
#include "tests/gtp/scripted_engine.h"

namespace velmora::gtp {
namespace {

using testing::ProcessGone;
using testing::ScriptedEngine;

// On 9 lines E5 is our (5, 5), C7 (3, 3), G3 (7, 7).
EnginePosition Nine(std::vector<BoardPoint> moves) {
  EnginePosition p;
  // Komi, first colour and colours stay at their defaults: the commands sent later show komi 6.5
  // and Black moving first. So an empty list leaves Black to move, and {{5, 5}} leaves White to
  // move after "play B E5".
  p.BoardSize = 9;
  p.Moves = std::move(moves);
  return p;
}

// The engine reports from the view of the side to move, so one line is read for both movers. The
// first group carries scoreMean and scoreLead, the second scoreMean alone, and a pass stands
// inside the first variation.
TEST(AnalysisLine, KataAnalyzeForEitherSideToMove) {
  const std::string line =
      "info move E5 visits 30 utility 0.1 winrate 0.6 scoreMean 2.0 scoreStdev 9 scoreLead 1.5 "
      "prior 0.25 lcb 0.55 order 0 pv E5 C7 pass G3 info move C7 visits 5 winrate 0.4 "
      "scoreMean -1.0 prior 0.1 lcb 0.2 order 1 pv C7";
  for (const Int16 mover : {Black, White}) {
    SCOPED_TRACE(mover == Black ? "Black to move" : "White to move");
    const ParsedReport r = ParseAnalysisLine(line, 9, mover, false);
    ASSERT_TRUE(r.IsInfo);
    ASSERT_EQ(r.Problem, "");
    ASSERT_EQ(r.Report.Candidates.size(), 2u);
    const AnalysisCandidate& first = r.Report.Candidates[0];
    EXPECT_EQ(first.Move, (BoardPoint{5, 5}));
    EXPECT_EQ(first.Visits, 30);
    // A rate is turned by taking it from 1, so White's 0.6 is Black's 0.4, while a lead just
    // changes its sign.
    EXPECT_DOUBLE_EQ(first.BlackWinRate, mover == Black ? 0.6 : 0.4);
    EXPECT_DOUBLE_EQ(*first.BlackScoreLead, mover == Black ? 1.5 : -1.5);  // scoreLead first
    // The prior and the lcb are not turned: the same numbers are expected for both movers, so a
    // display in Black's view must not mix MoverLcb with BlackWinRate.
    EXPECT_DOUBLE_EQ(first.Prior, 0.25);
    EXPECT_DOUBLE_EQ(*first.MoverLcb, 0.55);
    // The pass in the pv keeps its place as {1, 0}. Dropping it would give G3 to the wrong colour
    // when the variation is played out.
    EXPECT_EQ(first.Variation, (std::vector<BoardPoint>{{5, 5}, {3, 3}, {1, 0}, {7, 7}}));
    const AnalysisCandidate& second = r.Report.Candidates[1];
    EXPECT_DOUBLE_EQ(*second.BlackScoreLead, mover == Black ? -1.0 : 1.0);  // scoreMean
    EXPECT_EQ(second.Order, 1);
    EXPECT_EQ(r.Report.TotalVisits(), 35);
    // Best() points into the report's own candidates, hence the comparison by address. The pointer
    // is good no longer than the report it came from.
    EXPECT_EQ(r.Report.Best(), &r.Report.Candidates[0]);
  }
}

// The last argument, true, selects the lz scale: 5432 is 5432 / 10000 = 0.5432 for White, hence 1
// - 0.5432 = 0.4568 for Black, while the lcb 5100 stays White's 0.51. The group names no score, so
// the lead must be absent and not 0. The blank at the end of the line must do no harm.
TEST(AnalysisLine, LzAnalyzeRatesAreTenThousandths) {
  const ParsedReport r = ParseAnalysisLine(
      "info move G3 visits 100 winrate 5432 prior 1200 lcb 5100 order 0 pv G3 E5 ", 9, White, true);
  ASSERT_EQ(r.Problem, "");
  ASSERT_EQ(r.Report.Candidates.size(), 1u);
  const AnalysisCandidate& c = r.Report.Candidates[0];
  EXPECT_NEAR(c.BlackWinRate, 0.4568, 1e-9);
  EXPECT_NEAR(c.Prior, 0.12, 1e-9);
  EXPECT_NEAR(*c.MoverLcb, 0.51, 1e-9);
  EXPECT_FALSE(c.BlackScoreLead);
}

// The ownership numbers follow one key without a fixed count known to the line, so the reader has
// to pass over them and still find the next "info", which opens the second candidate.
TEST(AnalysisLine, OwnershipAndOtherLinesAndMalformedGroups) {
  ParsedReport r = ParseAnalysisLine(
      "info move E5 visits 3 winrate 0.5 pv E5 pvVisits 3 ownership 0.1 -0.2 0.3 info move C7 "
      "visits 1 winrate 0.5 pv C7",
      9, Black, false);
  ASSERT_EQ(r.Problem, "");
  EXPECT_EQ(r.Report.Candidates.size(), 2u);
  EXPECT_FALSE(ParseAnalysisLine("= ", 9, Black, false).IsInfo);
  EXPECT_FALSE(ParseAnalysisLine("", 9, Black, false).IsInfo);

  // Problem is a part of the expected message, so the wording around it may change freely.
  struct Case {
    const char* Line;
    const char* Problem;
  };
  const Case bad[] = {
      {"info move Z9 visits 3 winrate 0.5", "no move of the board"},
      {"info move E5 visits 3 winrate 1.5", "win rate out of range"},
      {"info move E5 visits three winrate 0.5", "no number"},
      {"info move E5 visits 3", "no win rate"},
      {"info visits 3 winrate 0.5", "names no move"},
      {"info move E5 visits 3 winrate", "has no value"},
  };
  for (const Case& c : bad) {
    r = ParseAnalysisLine(c.Line, 9, Black, false);
    // A malformed report is still an info line, which tells it apart from chatter, where IsInfo is
    // false. It yields no candidate, so a caller that looks at the list alone gets nothing half
    // read.
    EXPECT_TRUE(r.IsInfo) << c.Line;
    EXPECT_NE(r.Problem.find(c.Problem), std::string::npos) << c.Line << ": " << r.Problem;
    EXPECT_TRUE(r.Report.Candidates.empty());
  }
}

// The colour letter gives the sign in Black's view, in either case: W+12.5 is -12.5. Text after
// the number, such as the bounds, is passed over, and a bare 0 is an even score; an unknown colour
// or a missing number gives no value.
TEST(AnalysisLine, ScoreEstimatesAndTopMoves) {
  const std::pair<const char*, std::optional<double>> scores[] = {
      {"W+12.5", -12.5},
      {"B+3.5 (upper bound: 5.0, lower: 2.0)", 3.5},
      {"0", 0.0},
      {"w+1", -1.0},
      {"X+3", std::nullopt},
      {"B+", std::nullopt},
      {"", std::nullopt},
      {"B+ten", std::nullopt}};
  for (const auto& [text, lead] : scores) EXPECT_EQ(ParseScoreEstimate(text), lead) << text;

  EXPECT_EQ(ParseTopMoves("E5 12.3 C7 11", 9),
            (std::vector<ValuedMove>{{{5, 5}, 12.3}, {{3, 3}, 11.0}}));
  // An empty answer is a valid list without moves, whereas a move without a value, a value that is
  // no number or a point off the board rejects the answer as a whole.
  EXPECT_EQ(ParseTopMoves("", 9), std::vector<ValuedMove>{});
  EXPECT_FALSE(ParseTopMoves("E5", 9));
  EXPECT_FALSE(ParseTopMoves("E5 much", 9));
  EXPECT_FALSE(ParseTopMoves("Z9 1.0", 9));
}

// The features are added without clearing the earlier ones, so each step also proves the rank:
// kata-analyze goes before lz-analyze, which goes before the estimate.
TEST(AnalysisMode, ChosenFromTheEnginesCommands) {
  EngineFeatures f;
  EXPECT_EQ(BestAnalysisMode(f), AnalysisMode::None);
  f.EstimateScore = true;
  EXPECT_EQ(BestAnalysisMode(f), AnalysisMode::Estimate);
  f.LzAnalyze = true;
  EXPECT_EQ(BestAnalysisMode(f), AnalysisMode::LzAnalyze);
  f.KataAnalyze = true;
  EXPECT_EQ(BestAnalysisMode(f), AnalysisMode::KataAnalyze);
}

// A stream of reports whose visits grow: 10, 20, 30...
std::string GrowingStream(int ms, int reports, const char* winrate) {
  std::string lines;
  // The separator goes before every report but the first, so the script has no empty report at its
  // start. Three reports carry 10, 20 and 30 visits; the rate is the mover's and stays the same
  // throughout.
  for (int k = 1; k <= reports; ++k)
    lines += std::string(k > 1 ? " || " : "") + "info move E5 visits " + std::to_string(10 * k) +
             " winrate " + winrate + " scoreLead 2.5 prior 0.5 lcb 0.4 order 0 pv E5 C7";
  return "stream " + std::to_string(ms) + " " + lines;
}

// The stream offers eight reports, up to 80 visits, and the budget is 30. Reports of 10 and 20 are
// below it; the one of 30 reaches it, is still handed to the receiver, and ends the analysis
// without an error.
TEST(Analysis, KataAnalyzeStopsAtTheVisitBudgetAndTheEngineGoesOn) {
  ScriptedEngine engine("knowalso kata-analyze\nkata-analyze " + GrowingStream(5, 8, "0.3") +
                        "\ngenmove = C7\n");
  GtpClient client;
  engine.StartClient(client);
  AnalysisOptions options;
  options.Budget.Visits = 30;
  options.IntervalCentiseconds = 10;
  std::vector<int> seen;
  // White to move after E5: White's 0.3 is Black's 0.7, White's lead of 2.5 Black's -2.5.
  const AnalysisAnswer a = client.Analyze(Nine({{5, 5}}), options, [&](const AnalysisReport& r) {
    seen.push_back(r.TotalVisits());
    // Returning true asks for more, so the budget is what ends this stream and not the receiver.
    return true;
  });
  ASSERT_FALSE(a.Error) << a.Error.Detail;
  EXPECT_EQ(seen, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(a.Reports, 3);
  ASSERT_NE(a.Last.Best(), nullptr);
  EXPECT_DOUBLE_EQ(a.Last.Best()->BlackWinRate, 0.7);
  EXPECT_DOUBLE_EQ(*a.Last.Best()->BlackScoreLead, -2.5);
  // The stream is read to its end: the next command gets its own answer.
  const MoveAnswer m = client.RequestMove(Nine({{5, 5}}));
  ASSERT_FALSE(m.Error) << m.Error.Detail;
  EXPECT_EQ(m.Move.Point, (BoardPoint{3, 3}));
  // The interval of 10 goes out as given in the options. Between the analysis and genmove no
  // set-up command is repeated, because analysing leaves the engine's position as it was.
  EXPECT_EQ(engine.GameCommands(),
            (std::vector<std::string>{"boardsize 9", "clear_board", "komi 6.5", "play B E5",
                                      "kata-analyze W 10", "genmove W"}));
}

// Four lines come before the stop at most: a report, chatter, a group with a point off the board,
// and another report. The middle two count neither as reports nor as errors, so the receiver's
// second call is for C7.
TEST(Analysis, LzAnalyzeForBlackToMoveAndMalformedLinesPassedOver) {
  ScriptedEngine engine(
      "knowalso lz-analyze\nlz-analyze stream 5 info move E5 visits 5 winrate 6100 pv E5 || "
      "some chatter || info move Q99 visits 1 winrate 1 || info move C7 visits 9 winrate 6250 "
      "prior 100 lcb 6000 order 0 pv C7 E5\n");
  GtpClient client;
  engine.StartClient(client);
  AnalysisOptions options;
  int calls = 0;
  const AnalysisAnswer a = client.Analyze(Nine({}), options, [&](const AnalysisReport&) {
    return ++calls < 2;  // the receiver stops the stream after its second report
  });
  ASSERT_FALSE(a.Error) << a.Error.Detail;
  EXPECT_EQ(a.Reports, 2);
  // Last is the latest report by itself and is not merged with the earlier one for E5. With Black
  // to move, 6250 / 10000 = 0.625 needs no turning.
  ASSERT_EQ(a.Last.Candidates.size(), 1u);
  EXPECT_EQ(a.Last.Candidates[0].Move, (BoardPoint{3, 3}));
  EXPECT_DOUBLE_EQ(a.Last.Candidates[0].BlackWinRate, 0.625);
  EXPECT_EQ(engine.GameCommands().back(), "lz-analyze B 50");
  EXPECT_TRUE(client.Running());
}

// The first analysis is cut by its time budget, the second by the engine, whose script ends the
// answer with END after one report. Both are normal ends: no error is given and the engine stays
// on.
TEST(Analysis, ATimeBudgetAndAStreamTheEngineEndsItself) {
  ScriptedEngine engine("knowalso kata-analyze\nkata-analyze " + GrowingStream(20, 400, "0.5") +
                        "\nkata-analyze stream 1 info move E5 visits 1 winrate 0.5 || END\n");
  GtpClient client;
  engine.StartClient(client);
  AnalysisOptions options;
  options.Budget.Time = std::chrono::milliseconds(200);
  AnalysisAnswer a = client.Analyze(Nine({}), options);
  ASSERT_FALSE(a.Error) << a.Error.Detail;
  // How many reports fit into 200 ms depends on the machine, so the test asks just for some
  // reports and fewer than the whole stream of 400.
  EXPECT_GT(a.Reports, 0);
  EXPECT_LT(a.Reports, 400);
  a = client.Analyze(Nine({}), AnalysisOptions{});
  ASSERT_FALSE(a.Error) << a.Error.Detail;
  EXPECT_EQ(a.Reports, 1);
  EXPECT_TRUE(client.Running());
}

TEST(Analysis, CancelFromAnotherThreadStopsCleanly) {
  ScriptedEngine engine("knowalso kata-analyze\nkata-analyze " + GrowingStream(10, 1000, "0.5") +
                        "\ngenmove = E5\n");
  GtpClient client;
  engine.StartClient(client);
  // The count is written by the analysing thread and read by the cancelling one, so it must be
  // atomic.
  std::atomic<int> reports{0};
  std::thread canceller([&] {
    while (reports.load() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    client.Cancel();
  });
  const AnalysisAnswer a = client.Analyze(Nine({}), AnalysisOptions{}, [&](const AnalysisReport&) {
    ++reports;
    return true;
  });
  // The join comes before the checks: an ASSERT that returned with the thread still joinable would
  // end the whole test program.
  canceller.join();
  EXPECT_EQ(a.Error.Kind, ErrorKind::Cancelled);
  // More reports may arrive between the third and the cancel, so there is no upper bound. Unlike a
  // fault, a cancel keeps the engine on, and the late part of the stream must not be taken for the
  // answer to genmove.
  EXPECT_GE(a.Reports, 3);
  EXPECT_TRUE(client.Running());
  const MoveAnswer m = client.RequestMove(Nine({}));
  ASSERT_FALSE(m.Error) << m.Error.Detail;
  EXPECT_EQ(m.Move.Point, (BoardPoint{5, 5}));
}

// Stream is what the scripted engine sends for kata-analyze, and Detail a part of the message
// expected.
struct StreamFault {
  const char* Name;
  const char* Stream;
  ErrorKind Kind;
  const char* Detail;
  int Visits = 1000000;  // the budget: the stream is stopped once it is reached
};

class StreamFaults : public ::testing::TestWithParam<StreamFault> {};

// Each limit is set low so that a fault shows within a fraction of a second. Whatever the fault,
// the client must end the engine itself, since it can no longer tell where the next answer would
// begin.
TEST_P(StreamFaults, GiveAMessageAndEndTheEngine) {
  const StreamFault& f = GetParam();
  ScriptedEngine engine(std::string("knowalso kata-analyze\nkata-analyze stream 5 ") + f.Stream +
                        "\n");
  GtpClient client;
  // The pid is kept here because the process must be looked up after the client has let it go.
  const pid_t pid = engine.StartClient(client);
  AnalysisOptions options;
  options.Budget.Visits = f.Visits;
  options.StallLimit = std::chrono::milliseconds(300);
  options.StopLimit = std::chrono::milliseconds(300);
  options.MaxLineBytes = 4096;
  options.MaxLinesBetweenReports = 20;
  const AnalysisAnswer a = client.Analyze(Nine({}), options);
  EXPECT_EQ(a.Error.Kind, f.Kind) << a.Error.Detail;
  EXPECT_NE(a.Error.Detail.find(f.Detail), std::string::npos) << a.Error.Detail;
  EXPECT_FALSE(client.Running());
  EXPECT_TRUE(ProcessGone(pid));
}

// NoStop has a budget of 1, so its first report makes the client stop the stream, and the engine
// ignores that until StopLimit passes. The other cases keep the budget of 1000000, so their faults
// come while the stream is still wanted. The names become test names, so they must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Analysis, StreamFaults,
    ::testing::Values(
        StreamFault{"Flood", "info move E5 visits 1 winrate 0.5 || FLOOD", ErrorKind::BadAnswer,
                    "lines without a report from 'kata-analyze B 50'; the last: 'junk junk junk'"},
        StreamFault{"EndlessLine", "ENDLESS", ErrorKind::AnswerTooLong, "more than 4096 bytes"},
        StreamFault{"Stall", "info move E5 visits 1 winrate 0.5", ErrorKind::TimedOut,
                    "no line within 300 ms in the stream of 'kata-analyze B 50'"},
        StreamFault{"Crash", "info move E5 visits 1 winrate 0.5 || CRASH", ErrorKind::Exited,
                    "engine crashed"},
        StreamFault{"NoStop", "info move E5 visits 1 winrate 0.5 || DEAF", ErrorKind::TimedOut,
                    "did not end 'kata-analyze B 50' within 300 ms of being stopped", 1}),
    [](const auto& p) { return std::string(p.param.Name); });

// Refused means that the engine got the command and said no, and its reason is passed on.
// Unsupported means that its command list has none of the analysis commands; that engine is left
// running for play.
TEST(Analysis, RefusedOrUnknown) {
  ScriptedEngine engine("knowalso kata-analyze\nkata-analyze ? no network loaded\n");
  GtpClient client;
  engine.StartClient(client);
  AnalysisAnswer a = client.Analyze(Nine({}), AnalysisOptions{});
  EXPECT_EQ(a.Error.Kind, ErrorKind::Refused);
  EXPECT_NE(a.Error.Detail.find("no network loaded"), std::string::npos) << a.Error.Detail;

  ScriptedEngine plain;
  GtpClient other;
  plain.StartClient(other);
  a = other.Analyze(Nine({}), AnalysisOptions{});
  EXPECT_EQ(a.Error.Kind, ErrorKind::Unsupported);
  EXPECT_TRUE(other.Running());
  EXPECT_EQ(other.EstimateScore(Nine({})).Error.Kind, ErrorKind::Unsupported);
}

// The two estimate_score lines answer the first and the second request in turn, so one engine
// shows both a good answer and one that cannot be read.
TEST(Analysis, EstimateScoreAndTopMovesOfAScriptedEngine) {
  ScriptedEngine engine(
      "knowalso estimate_score reg_genmove top_moves\nestimate_score = W+12.5\n"
      "reg_genmove = C7\ntop_moves = C7 14.5 G3 9.25\nestimate_score = nonsense\n");
  GtpClient client;
  engine.StartClient(client);
  const ScoreAnswer s = client.EstimateScore(Nine({{5, 5}}));
  ASSERT_FALSE(s.Error) << s.Error.Detail;
  EXPECT_DOUBLE_EQ(s.BlackLead, -12.5);
  const TopMovesAnswer t = client.TopMoves(Nine({{5, 5}}));
  ASSERT_FALSE(t.Error) << t.Error.Detail;
  EXPECT_EQ(t.Moves, (std::vector<ValuedMove>{{{3, 3}, 14.5}, {{7, 7}, 9.25}}));
  EXPECT_EQ(engine.GameCommands().back(), "top_moves");
  // GNU Go's top_moves lists the moves weighed by the search before it, so reg_genmove must come
  // first; it thinks for White without playing the move.
  EXPECT_EQ(engine.GameCommands()[engine.GameCommands().size() - 2], "reg_genmove W");
  const ScoreAnswer bad = client.EstimateScore(Nine({{5, 5}}));
  EXPECT_EQ(bad.Error.Kind, ErrorKind::BadAnswer);
  EXPECT_NE(bad.Error.Detail.find("'nonsense'"), std::string::npos);
}

pid_t HelperPid(const std::string& log) {
  // The helper writes its pid in its own time, so the file is opened afresh on each try, 500 times
  // 10 ms apart, about 5 seconds. After that -1 makes the caller's ASSERT_GT fail.
  for (int i = 0; i < 500; ++i) {
    std::ifstream in(log);
    long pid = 0;
    if (in >> pid && pid > 0) return static_cast<pid_t>(pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

// A helper in its own session is outside the engine's process group, so a signal to that group
// does not reach it. It must still be gone after Close, whether the engine was closed or had
// crashed before.
TEST(EngineHelpers, AHelperInASessionOfItsOwnEndsWithTheEngine) {
  struct Case {
    const char* Name;
    const char* Script;
    bool CrashFirst;
  };
  const Case cases[] = {
      {"closed", "helper\n", false},
      {"the engine crashed first", "helper\ngenmove crash\n", true},
      // Its crash is told at once although the helper holds the engine's channels.
      {"crashed, the helper holding the channels", "helper keep\ngenmove crash\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ScriptedEngine engine(c.Script);
    GtpClient client;
    const pid_t pid = engine.StartClient(client);
    const pid_t helper = HelperPid(engine.LogPath() + ".helper");
    ASSERT_GT(helper, 0);
    // The helper must be seen alive first, or its absence at the end would prove nothing.
    EXPECT_FALSE(ProcessGone(helper));
    if (c.CrashFirst) {
      const auto start = std::chrono::steady_clock::now();
      const MoveAnswer m = client.RequestMove(Nine({}));
      EXPECT_EQ(m.Error.Kind, ErrorKind::Exited) << m.Error.Detail;
      EXPECT_NE(m.Error.Detail.find("exited with status 3"), std::string::npos) << m.Error.Detail;
      // A pipe reports its end only when the last holder of the writing side closes it, so with
      // the helper holding the channels the crash cannot be learnt from that. The bound of 10
      // seconds fails a client that just waits.
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    }
    client.Close();
    EXPECT_TRUE(ProcessGone(pid));
    EXPECT_TRUE(ProcessGone(helper));
  }
}

}  // namespace
}  // namespace velmora::gtp
