// The client against the scripted engine: the commands it sends, the moves it returns, and the
// faults that switch the engine off.
#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "gtp/client.h"
#include "tests/gtp/scripted_engine.h"

namespace velmora::gtp {
namespace {

using testing::ProcessGone;
using testing::ScriptedEngine;
using Lines = std::vector<std::string>;

// A game on 9 lines; on 9 lines our (5, 5) is E5, (3, 3) is C7, (7, 7) is G3, (3, 7) is C3.
EnginePosition Nine(std::vector<BoardPoint> moves, double komi = 6.5) {
  EnginePosition p;
  p.BoardSize = 9;
  // Komi is a parameter here because a change of komi alone or with the size must set the game up
  // anew.
  p.Komi = komi;
  p.Moves = std::move(moves);
  return p;
}

// The second request holds the engine's own G3 as move 2. The client knows that genmove has
// already placed it, so just the new C7 is sent and nothing is set up again.
TEST(GtpClient, EvenGameFromTheFirstMove) {
  ScriptedEngine engine("genmove = g3\ngenmove = pass\n");
  GtpClient client;
  engine.StartClient(client);
  EXPECT_EQ(client.Identity().Name, "Scripted Engine");
  EXPECT_EQ(client.Identity().Version, "1.0");
  EXPECT_TRUE(client.Identity().Features.Undo);

  MoveAnswer a = client.RequestMove(Nine({{5, 5}}));
  ASSERT_FALSE(a.Error) << a.Error.Detail;
  EXPECT_EQ(a.Move.What, EngineMove::Kind::Play);
  EXPECT_EQ(a.Move.Point, (BoardPoint{7, 7}));  // G3, given in lower case

  a = client.RequestMove(Nine({{5, 5}, {7, 7}, {3, 3}}));
  ASSERT_FALSE(a.Error) << a.Error.Detail;
  EXPECT_EQ(a.Move.What, EngineMove::Kind::Pass);
  EXPECT_EQ(engine.GameCommands(), (Lines{"boardsize 9", "clear_board", "komi 6.5", "play B E5",
                                          "genmove W", "play B C7", "genmove W"}));
  // Received() includes the commands of the start, which GameCommands() leaves out.
  const Lines received = engine.Received();
  ASSERT_GE(received.size(), 3u);
  EXPECT_EQ(received[0], "1 name");  // every command numbered, from 1
  EXPECT_EQ(received[2], "3 list_commands");
  // If the pass were not held, the next record that contains it would seem to have a new move, and
  // the engine would get it twice.
  EXPECT_EQ(client.Mirror().Moves.back(), (PlayedMove{White, {1, 0}}));  // the pass is held too
}

TEST(GtpClient, HandicapGameWithTheComputerAsEitherColour) {
  ScriptedEngine engine("genmove = R4\n");
  GtpClient client;
  engine.StartClient(client);
  const MoveCoords none{};
  // The handicap is written as pairs of letters, column then row from the top: "dp" is (4, 16),
  // which is D4, and "pd" is (16, 4), which is Q16. No moves are taken from the empty lists.
  EnginePosition p = PositionFromRecord(19, "dppd", "0.5", none, none, 0);
  MoveAnswer a = client.RequestMove(p);  // White, the computer, moves first
  ASSERT_FALSE(a.Error) << a.Error.Detail;
  EXPECT_EQ(a.Move.Point, (BoardPoint{17, 16}));

  ScriptedEngine black("genmove = Q3\n");  // the computer plays Black with two stones
  GtpClient second;
  black.StartClient(second);
  // With handicap stones White begins, so the first move of the list goes out as "play W C17" and
  // Black is asked next.
  p.Moves = {{3, 3}};  // the person's White move, C17
  a = second.RequestMove(p);
  ASSERT_FALSE(a.Error) << a.Error.Detail;
  EXPECT_EQ(a.Move.Point, (BoardPoint{16, 17}));
  EXPECT_EQ(engine.GameCommands(), (Lines{"boardsize 19", "clear_board", "komi 0.5",
                                          "set_free_handicap D4 Q16", "genmove W"}));
  EXPECT_EQ(black.GameCommands(), (Lines{"boardsize 19", "clear_board", "komi 0.5",
                                         "set_free_handicap D4 Q16", "play W C17", "genmove B"}));
}

// An engine that lacks set_free_handicap and one that refuses it must reach the same position by
// single plays of Black. The refusal is no fault here: the engine stays on, and its log differs by
// the one refused command.
TEST(GtpClient, HandicapStonesPlayedWhenSetFreeHandicapIsMissingOrRefused) {
  const Lines expected{"boardsize 9", "clear_board", "komi 6.5", "play B C7", "play B G3", "genmove W"};
  const EnginePosition p = PositionFromRecord(9, "ccgg", "", MoveCoords{}, MoveCoords{}, 0);

  ScriptedEngine missing("known name version list_commands boardsize clear_board komi play genmove undo quit\n"
                         "genmove = E5\n");
  GtpClient a;
  missing.StartClient(a);
  EXPECT_FALSE(a.Identity().Features.FreeHandicap);
  ASSERT_FALSE(a.RequestMove(p).Error);
  EXPECT_EQ(missing.GameCommands(), expected);

  ScriptedEngine refusing("set_free_handicap ? invalid handicap\ngenmove = E5\n");
  GtpClient b;
  refusing.StartClient(b);
  const MoveAnswer answer = b.RequestMove(p);
  ASSERT_FALSE(answer.Error) << answer.Error.Detail;
  Lines withRefusal = expected;
  // The refused command stands at index 3, after boardsize, clear_board and komi and before the
  // first stone.
  withRefusal.insert(withRefusal.begin() + 3, "set_free_handicap C7 G3");
  EXPECT_EQ(refusing.GameCommands(), withRefusal);
  EXPECT_TRUE(b.Running());
}

// The client compares the new record with what the engine holds and keeps the common start. Going
// from six moves to four takes two undos, and the cut after move 3 takes one. The last cut would
// need three undos, so clear_board and a replay of one move is shorter.
TEST(GtpClient, TakeBackAndCutUndoOrReplay) {
  ScriptedEngine engine;
  GtpClient client;
  engine.StartClient(client);
  const std::vector<BoardPoint> six{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
  ASSERT_FALSE(client.Sync(Nine(six)));
  // The commands of the first set-up are counted, so that the check below looks at the changes
  // alone.
  const std::size_t setUp = engine.GameCommands().size();
  // Two moves taken back; then a cut after move 3 with a new move 4; then a cut after move 1.
  ASSERT_FALSE(client.Sync(Nine({six.begin(), six.begin() + 4})));
  ASSERT_FALSE(client.Sync(Nine({{1, 1}, {2, 2}, {3, 3}, {9, 9}})));
  ASSERT_FALSE(client.Sync(Nine({{1, 1}, {8, 8}})));
  const Lines all = engine.GameCommands();
  EXPECT_EQ(Lines(all.begin() + static_cast<std::ptrdiff_t>(setUp), all.end()),
            (Lines{"undo", "undo", "undo", "play W J1", "clear_board", "play B A9", "play W H2"}));
}

// Both engines must end at the right position by a replay. The one that refuses is asked once, and
// the client then remembers it; the one that does not list undo is not asked at all. The replay
// begins at clear_board, without boardsize and komi, which have not changed.
TEST(GtpClient, ReplayWhereUndoIsRefusedOrMissing) {
  const EnginePosition three = Nine({{1, 1}, {2, 2}, {3, 3}});
  const EnginePosition two = Nine({{1, 1}, {2, 2}});
  const EnginePosition one = Nine({{1, 1}});
  const Lines after{"boardsize 9", "clear_board", "komi 6.5", "play B A9", "play W B8", "play B C7"};

  ScriptedEngine refusing("undo ? cannot undo\n");
  GtpClient a;
  refusing.StartClient(a);
  ASSERT_FALSE(a.Sync(three));
  // The refused undo costs one command, and the same call to Sync goes on with clear_board and two
  // plays, so the caller sees no error.
  ASSERT_FALSE(a.Sync(two));
  ASSERT_FALSE(a.Sync(one));  // no second try of undo
  Lines expected = after;
  for (const char* c : {"undo", "clear_board", "play B A9", "play W B8", "clear_board", "play B A9"})
    expected.push_back(c);
  EXPECT_EQ(refusing.GameCommands(), expected);
  EXPECT_TRUE(a.Running());

  ScriptedEngine missing("known name version list_commands boardsize clear_board komi play genmove quit\n");
  GtpClient b;
  missing.StartClient(b);
  ASSERT_FALSE(b.Sync(three));
  ASSERT_FALSE(b.Sync(two));
  expected = after;
  for (const char* c : {"clear_board", "play B A9", "play W B8"}) expected.push_back(c);
  EXPECT_EQ(missing.GameCommands(), expected);
}

TEST(GtpClient, AProblemRecordWithItsSetupAndColoursAsWritten) {
  // Black's stones at the start and a White one, White to play twice; a White stone set up
  // after move 2. genmove asks for the side after the last move's colour.
  ScriptedEngine engine("genmove = A1\ngenmove = J9\n");
  GtpClient client;
  engine.StartClient(client);
  EnginePosition p = Nine({{5, 5}, {6, 6}});
  // Each setup entry gives the number of moves before it, the colour and the point. The stone at 0
  // goes in after the handicap and before move 1, the one at 2 after the second move.
  p.Handicap = {{3, 3}, {7, 7}};
  p.FirstColour = White;
  p.Colours = {White, White};
  p.Setup = {{0, White, {3, 7}}, {2, White, {7, 3}}};
  MoveAnswer a = client.RequestMove(p);
  ASSERT_FALSE(a.Error) << a.Error.Detail;
  EXPECT_EQ(a.Move.Point, (BoardPoint{1, 9}));
  // The person takes back move 2 with the stone set up after it and plays Black there.
  p.Moves = {{5, 5}, {8, 8}};
  p.Colours = {White, Black};
  // The stone set up after move 2 has to leave the record together with that move.
  p.Setup.pop_back();
  a = client.RequestMove(p);
  ASSERT_FALSE(a.Error) << a.Error.Detail;
  // Three undos take back, from the last, the engine's own A1, the set-up stone G7 and White's F4,
  // since each was a play to the engine. A1 counts although the person's record never held it.
  // What remains is common to both records, so Black's H2 follows directly.
  EXPECT_EQ(engine.GameCommands(),
            (Lines{"boardsize 9", "clear_board", "komi 6.5", "set_free_handicap C7 G3", "play W C3",
                   "play W E5", "play W F4", "play W G7", "genmove B", "undo", "undo", "undo",
                   "play B H2", "genmove W"}));
}

// The script accepts the first play, A9, and refuses the second, the set-up stone B8. The message
// must name the stone by the move it follows, because "move 2 of the record" would point to a move
// that is not there.
TEST(GtpClient, ARefusedSetupStoneIsNamedAsSuch) {
  ScriptedEngine engine("play =\nplay ? illegal move\n");
  GtpClient client;
  engine.StartClient(client);
  EnginePosition p = Nine({{1, 1}});
  p.Setup = {{1, White, {2, 2}}};
  const EngineError e = client.Sync(p);
  EXPECT_EQ(e.Kind, ErrorKind::Refused);
  EXPECT_NE(e.Detail.find("a stone set up after move 1 ('play W B8'): illegal move"),
            std::string::npos)
      << e.Detail;
}

TEST(GtpClient, NewRecordsOfOtherSizesAndKomi) {
  ScriptedEngine engine;
  GtpClient client;
  engine.StartClient(client);
  ASSERT_FALSE(client.Sync(Nine({{5, 5}})));
  // This position keeps the defaults, 19 lines and komi 6.5.
  EnginePosition big;
  big.Moves = {{16, 4}};
  ASSERT_FALSE(client.Sync(big));
  ASSERT_FALSE(client.Sync(Nine({}, 7.5)));
  // A new size sends the whole set-up again, boardsize first. Without clear_board and komi after
  // it the new game would rest on what the engine made of the old one.
  EXPECT_EQ(engine.GameCommands(),
            (Lines{"boardsize 9", "clear_board", "komi 6.5", "play B E5", "boardsize 19", "clear_board",
                   "komi 6.5", "play B Q16", "boardsize 9", "clear_board", "komi 7.5"}));
}

// The word comes with a capital and with CR LF line ends, and must still be read as a resignation.
// It is an answer of its own kind and no error, so the same engine can be asked again.
TEST(GtpClient, ResignEndsTheGameAndLeavesTheEngineOn) {
  ScriptedEngine engine("genmove raw = Resign\\r\\n\\r\\n\ngenmove = pass\n");
  GtpClient client;
  engine.StartClient(client);
  MoveAnswer a = client.RequestMove(Nine({{5, 5}}));
  ASSERT_FALSE(a.Error) << a.Error.Detail;
  EXPECT_EQ(a.Move.What, EngineMove::Kind::Resign);
  EXPECT_TRUE(client.Running());
  EXPECT_EQ(client.Mirror().Moves.size(), 1u);  // resigning is no move
  // As the resignation was not held as a move, the pass in White's place is new to the engine and
  // is sent as "play W pass" before Black is asked.
  a = client.RequestMove(Nine({{5, 5}, {1, 0}}));  // the window let White pass instead
  ASSERT_FALSE(a.Error) << a.Error.Detail;
  EXPECT_EQ(a.Move.What, EngineMove::Kind::Pass);
  const Lines commands = engine.GameCommands();
  EXPECT_EQ(Lines(commands.end() - 3, commands.end()), (Lines{"genmove W", "play W pass", "genmove B"}));
}

struct FaultCase {
  const char* name;
  std::string script;
  std::vector<BoardPoint> moves;
  ErrorKind kind;
  std::string detailPart;  // a part of the message
  // The default is long enough not to disturb the cases that are not about time; Silence sets 200
  // ms.
  int timeLimitMs = 30000;
};

class FaultTable : public ::testing::TestWithParam<FaultCase> {};

// Every case must end in the same state: the kind and message of its fault, the client off and the
// process reaped. A later request then gives Off with the first message, so the person can still
// read why the engine was switched off.
TEST_P(FaultTable, GivesAMessageAndEndsTheEngine) {
  const FaultCase& c = GetParam();
  ScriptedEngine engine(c.script);
  GtpClient client;
  const pid_t pid = engine.StartClient(client);
  // The limit is set after the start, so a short one applies to the game and not to the engine's
  // start-up.
  client.SetTimeLimit(std::chrono::milliseconds(c.timeLimitMs));
  const MoveAnswer a = client.RequestMove(Nine(c.moves));
  EXPECT_EQ(a.Error.Kind, c.kind) << a.Error.Detail;
  EXPECT_NE(a.Error.Detail.find(c.detailPart), std::string::npos) << a.Error.Detail;
  EXPECT_FALSE(client.Running());
  EXPECT_TRUE(ProcessGone(pid)) << "the engine was left running or as a zombie";
  const MoveAnswer later = client.RequestMove(Nine(c.moves));
  EXPECT_EQ(later.Error.Kind, ErrorKind::Off);
  EXPECT_EQ(later.Error.Detail, a.Error.Detail);
}

// T19 is a point of 19 lines but not of 9, so points are checked against the size in play. For a
// move on a stone the message quotes the engine's own spelling, "e5". In RecordMoveRefused both
// moves are on A9: the client sends the second one and reports the engine's refusal with the
// number of the move. CrashWhileInStep fails at the second play, before genmove is reached.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTable,
    ::testing::Values(
        FaultCase{"OffTheBoard", "genmove = Z9\n", {{5, 5}}, ErrorKind::OffBoard, "'Z9' is not on the board"},
        FaultCase{"OffASmallBoard", "genmove = T19\n", {{5, 5}}, ErrorKind::OffBoard, "of 9 lines"},
        FaultCase{"OnAStone", "genmove = E5\n", {{5, 5}}, ErrorKind::OccupiedPoint, "'E5' is on a stone"},
        FaultCase{"OnAStoneInLowerCase", "genmove = e5\n", {{3, 3}, {5, 5}}, ErrorKind::OccupiedPoint, "'e5' is on a stone"},
        FaultCase{"Refused", "genmove ? cannot think\n", {}, ErrorKind::Refused, "cannot think"},
        FaultCase{"Garbage", "genmove raw hello\\n\\n\n", {}, ErrorKind::BadAnswer, "'hello'"},
        FaultCase{"NoMove", "genmove = banana\n", {}, ErrorKind::BadAnswer, "'banana'"},
        FaultCase{"OutOfStep", "genmove raw =99 C3\\n\\n\n", {}, ErrorKind::BadAnswer, "numbered 99"},
        FaultCase{"Crash", "genmove crash\n", {}, ErrorKind::Exited, "exited with status 3"},
        FaultCase{"CrashWhileInStep", "play =\nplay crash\n", {{1, 1}, {2, 2}}, ErrorKind::Exited,
                  "engine crashed"},
        FaultCase{"Silence", "genmove silent\n", {}, ErrorKind::TimedOut, "within 200 ms", 200},
        FaultCase{"Flood", "genmove flood\n", {}, ErrorKind::AnswerTooLong, "passed 65536 bytes"},
        FaultCase{"RecordMoveRefused", "play =\nplay ? illegal move\n", {{1, 1}, {1, 1}},
                  ErrorKind::Refused, "move 2 of the record ('play W A9'): illegal move"},
        FaultCase{"BoardSizeRefused", "boardsize ? unacceptable size\n", {}, ErrorKind::Refused,
                  "'boardsize 9'"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(GtpClient, EnginesThatCannotBeUsed) {
  GtpClient missing;
  EngineError e = missing.Start("surely-no-such-engine --mode gtp");
  EXPECT_EQ(e.Kind, ErrorKind::CannotStart);
  EXPECT_NE(e.Detail.find("surely-no-such-engine"), std::string::npos);
  // A client whose start failed answers like one that was switched off, so callers need no
  // separate check.
  EXPECT_EQ(missing.RequestMove(Nine({})).Error.Kind, ErrorKind::Off);

  GtpClient unclosed;
  // The command line is split with regard to quotes, and one left open is reported before there is
  // an engine to speak to.
  EXPECT_EQ(unclosed.Start("gnugo 'mode").Kind, ErrorKind::CannotStart);

  GtpClient cat;  // echoes the commands instead of answering them
  e = cat.Start("cat");
  EXPECT_EQ(e.Kind, ErrorKind::BadAnswer);
  // The echoed "1 name" begins with neither = nor ?, so it is no GTP answer; the message quotes it
  // to help find a wrong command line.
  EXPECT_NE(e.Detail.find("'1 name'"), std::string::npos) << e.Detail;

  // The program true exits at once without reading, so the start must notice the end of the
  // process.
  GtpClient ends;
  EXPECT_EQ(ends.Start("true").Kind, ErrorKind::Exited);

  // Without genmove an engine is of no use for play, so Start itself fails, names the missing
  // command and ends the engine.
  ScriptedEngine noGenmove("known name version list_commands boardsize clear_board komi play quit\n");
  GtpClient c;
  e = c.Start(noGenmove.CommandLine());
  EXPECT_EQ(e.Kind, ErrorKind::Unsupported);
  EXPECT_NE(e.Detail.find("'genmove'"), std::string::npos);
  EXPECT_FALSE(c.Running());
}

// When the list is refused, the client asks for the commands one at a time. This engine knows
// neither undo nor set_free_handicap, and those features come out false without failing the start.
TEST(GtpClient, KnownCommandWhenListCommandsIsRefused) {
  ScriptedEngine engine("list_commands ? not here\n"
                        "known name version known_command boardsize clear_board komi play genmove "
                        "final_status_list quit\n");
  GtpClient client;
  engine.StartClient(client);
  ASSERT_TRUE(client.Running());
  EXPECT_FALSE(client.Identity().Features.Undo);
  EXPECT_FALSE(client.Identity().Features.FreeHandicap);
  EXPECT_TRUE(client.Identity().Features.FinalStatusList);
  const Lines received = engine.Received();
  // Three commands, name, version and list_commands, are followed by eight questions, numbered 4
  // to 11.
  ASSERT_EQ(received.size(), 11u);
  EXPECT_EQ(received[3], "4 known_command boardsize");
  EXPECT_EQ(received[10], "11 known_command final_status_list");
}

// Some engines cannot handle numbers before commands. With NumberCommands off the first command is
// the bare "name", and answers must be accepted without a number.
TEST(GtpClient, WithoutIds) {
  ScriptedEngine engine("noids\ngenmove = C3\n");
  ClientOptions options;
  options.NumberCommands = false;
  GtpClient client(options);
  engine.StartClient(client);
  const MoveAnswer a = client.RequestMove(Nine({{5, 5}}));
  ASSERT_FALSE(a.Error) << a.Error.Detail;
  EXPECT_EQ(a.Move.Point, (BoardPoint{3, 7}));
  EXPECT_EQ(engine.Received().front(), "name");
}

TEST(GtpClient, PositionsThatCannotBeSentChangeNothing) {
  ScriptedEngine engine;
  GtpClient client;
  engine.StartClient(client);
  const std::size_t before = engine.Received().size();
  EnginePosition full = Nine({});
  // {1, 0} is a pass, so the list breaks no rule but the length: the engine's answer would be one
  // move more than a record can hold.
  full.Moves.assign(MaxMoves, BoardPoint{1, 0});
  const MoveAnswer noRoom = client.RequestMove(full);
  EXPECT_EQ(noRoom.Error.Kind, ErrorKind::InvalidPosition);
  EXPECT_EQ(noRoom.Error.Detail, "the record holds 10000 moves, the most it can");
  // Column 10 does not exist on 9 lines.
  EXPECT_EQ(client.Sync(Nine({{10, 1}})).Kind, ErrorKind::InvalidPosition);
  // A stone the record takes away cannot be given by a play.
  EnginePosition emptied = Nine({{5, 5}});
  emptied.Setup = {{1, Empty, {5, 5}}};
  const EngineError e = client.Sync(emptied);
  EXPECT_EQ(e.Kind, ErrorKind::InvalidPosition);
  EXPECT_EQ(e.Detail, "a stone taken away (E5 after move 1)");
  // The whole position is checked before the first command goes out. Otherwise a refusal halfway
  // would leave the engine with a part of the record.
  EXPECT_EQ(engine.Received().size(), before);
  EXPECT_TRUE(client.Running());
}

// The first answer runs over two lines and names A9 twice, and the list must hold it once. The
// second names E5, where the record has no stone, so the answer is rejected whole and no stones
// are returned.
TEST(GtpClient, DeadStones) {
  ScriptedEngine engine("final_status_list = A9 B9\\nC7 A9\nfinal_status_list = E5\n");
  GtpClient client;
  engine.StartClient(client);
  const EnginePosition p = Nine({{1, 1}, {3, 3}, {2, 1}});
  const DeadStonesAnswer dead = client.DeadStones(p);
  ASSERT_FALSE(dead.Error) << dead.Error.Detail;
  EXPECT_EQ(dead.Stones, (std::vector<BoardPoint>{{1, 1}, {2, 1}, {3, 3}}));
  const DeadStonesAnswer wrong = client.DeadStones(p);  // E5 holds no stone
  EXPECT_EQ(wrong.Error.Kind, ErrorKind::BadAnswer);
  EXPECT_TRUE(wrong.Stones.empty());

  ScriptedEngine without("known name version list_commands boardsize clear_board komi play genmove quit\n");
  GtpClient other;
  without.StartClient(other);
  EXPECT_EQ(other.DeadStones(p).Error.Kind, ErrorKind::Unsupported);
  // A missing final_status_list costs this one service; the engine can still play.
  EXPECT_TRUE(other.Running());
}

TEST(GtpClient, CloseSendsQuitAndReaps) {
  ScriptedEngine engine;
  // The pid is declared outside the block because it is needed after the client is gone.
  pid_t pid = 0;
  {
    GtpClient client;
    pid = engine.StartClient(client);
    ASSERT_FALSE(client.Sync(Nine({})));
  }  // the destructor closes
  // The engine's log can still be read here, as the engine object lives longer than the client.
  EXPECT_EQ(engine.GameCommands().back(), "quit");
  EXPECT_TRUE(ProcessGone(pid));
}

// Waits on another thread for a genmove that the engine holds until SIGUSR1.
class HeldGenmove : public ::testing::Test {
 protected:
  // The first genmove is held and later gives D4, the second gives C3 at once, so the move
  // returned shows which answer was taken.
  HeldGenmove() : engine_("genmove hold D4\ngenmove = C3\n") { pid_ = engine_.StartClient(client_); }

  MoveAnswer CancelWhileThinking(const EnginePosition& p) {
    MoveAnswer answer;
    std::thread worker([&] { answer = client_.RequestMove(p); });
    // The cancel must come after genmove has reached the engine, otherwise it could fall into the
    // set-up and test something else. The join then makes the answer safe to read on this thread.
    testing::WaitForCommand(engine_, "genmove");
    client_.Cancel();
    worker.join();
    return answer;
  }

  // The order of the members matters: the client is destroyed before the engine it talks to.
  ScriptedEngine engine_;
  GtpClient client_;
  pid_t pid_ = 0;
};

// The cancelled genmove still plays D4 in the engine once it answers. The client has to read that
// late answer, count D4 as a stone on the engine's board and take it back.
TEST_F(HeldGenmove, CancelReturnsAtOnceAndTheLateMoveIsTakenBack) {
  const std::vector<BoardPoint> four{{1, 1}, {2, 2}, {3, 3}, {4, 4}};
  const MoveAnswer cancelled = CancelWhileThinking(Nine(four));
  EXPECT_EQ(cancelled.Error.Kind, ErrorKind::Cancelled);
  EXPECT_TRUE(client_.Running());
  ::kill(pid_, SIGUSR1);  // the engine answers D4 now
  // The person's move 4 was taken back and another played instead.
  const MoveAnswer next = client_.RequestMove(Nine({{1, 1}, {2, 2}, {3, 3}, {5, 5}}));
  ASSERT_FALSE(next.Error) << next.Error.Detail;
  EXPECT_EQ(next.Move.Point, (BoardPoint{3, 7}));
  const Lines commands = engine_.GameCommands();
  // The first undo removes the late D4 and the second the old move 4; then E5 goes in as White's
  // move. With one undo fewer D6 would stay on the engine's board.
  EXPECT_EQ(Lines(commands.end() - 5, commands.end()),
            (Lines{"genmove B", "undo", "undo", "play W E5", "genmove B"}));
}

// No signal is sent in this test, so the engine is still holding its genmove when Close comes. It
// would not read a quit, and waiting for one would hold up the window.
TEST_F(HeldGenmove, CloseAfterCancelKillsWithoutWaiting) {
  EXPECT_EQ(CancelWhileThinking(Nine({})).Error.Kind, ErrorKind::Cancelled);
  client_.Close();
  EXPECT_TRUE(ProcessGone(pid_));
  EXPECT_EQ(engine_.GameCommands().back(), "genmove B");  // no quit to an engine still thinking
  EXPECT_EQ(client_.Sync(Nine({})).Kind, ErrorKind::Off);
}

}  // namespace
}  // namespace velmora::gtp
