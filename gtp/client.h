// A computer opponent over the Go Text Protocol: starts an engine, keeps it in step with the
// record and asks it for moves. The client never changes a record; it returns the engine's move
// for the caller to append.
//
// Threads: every call but Cancel belongs to one thread, which may be a worker, so that a window
// stays responsive while the engine thinks. Cancel may come from any thread while the client
// exists. Closing a window: Cancel, wait for the worker's call to return, then Close.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gtp/analysis.h"
#include "gtp/command_line.h"
#include "gtp/error.h"
#include "gtp/protocol.h"
#include "gtp/sync.h"
#include "gtp/transport.h"

namespace velmora::gtp {

struct ClientOptions {
  std::chrono::milliseconds TimeLimit = DefaultTimeLimit;  // for each answer
  // Send ids, so that an answer out of step is noticed: one numbered otherwise is refused, one
  // without a number taken (some engines drop them).
  bool NumberCommands = true;
  std::size_t MaxAnswerBytes = DefaultMaxAnswerBytes;
};

struct EngineIdentity {
  std::string Name;     // the engine's answers to name and version, printable, maybe empty
  std::string Version;
  EngineFeatures Features;
};

struct EngineMove {
  enum class Kind { Play, Pass, Resign };
  Kind What = Kind::Pass;
  BoardPoint Point{1, 0};  // Play: an empty point of the board; Pass: (1, 0)
};

struct MoveAnswer {
  EngineError Error;  // when set, Move means nothing
  EngineMove Move;
};

struct DeadStonesAnswer {
  EngineError Error;
  std::vector<BoardPoint> Stones;  // points that hold stones in the position, in the engine's order
};

struct AnalysisAnswer {
  // A fault, Unsupported, InvalidPosition, or Cancelled after a Cancel stopped the stream
  // cleanly (the engine stays on and in step).
  EngineError Error;
  AnalysisReport Last;  // the last report read; no candidates when none came
  int Reports = 0;      // how many reports came
};

// Called on the client's thread with each report as it comes; returning false stops the
// analysis.
using AnalysisReceiver = std::function<bool(const AnalysisReport&)>;

struct ScoreAnswer {
  EngineError Error;
  double BlackLead = 0;  // Black's points ahead
};

struct TopMovesAnswer {
  EngineError Error;
  std::vector<ValuedMove> Moves;  // the engine's order; empty when it would pass
};

class GtpClient {
 public:
  explicit GtpClient(ClientOptions options = {});
  ~GtpClient();  // Close
  GtpClient(const GtpClient&) = delete;
  GtpClient& operator=(const GtpClient&) = delete;

  // Starts the engine of a command line (see SplitCommandLine and FindProgram; PATH is taken
  // from the environment) and asks its name, version and commands.
  EngineError Start(std::string_view commandLine);
  // The same over a transport the caller made.
  EngineError Start(std::unique_ptr<Transport> transport);

  // For the answers from now on; a window's settings may change it while the engine runs.
  void SetTimeLimit(std::chrono::milliseconds limit) { options_.TimeLimit = limit; }

  // Started, and not switched off by a fault since.
  bool Running() const { return state_ == State::Running; }
  const EngineIdentity& Identity() const { return identity_; }
  // What the engine holds as far as the client knows; for tests and diagnostics.
  const EngineState& Mirror() const { return mirror_; }

  // Brings the engine to the position with the fewest commands (see PlanSync).
  EngineError Sync(const EnginePosition& position);
  // Sync, then genmove for SideToMove(position); the answer must be pass, resign or an empty
  // point of the position. A position of MaxMoves moves has no room for another.
  MoveAnswer RequestMove(const EnginePosition& position);
  // Sync, then final_status_list dead. Unsupported when the engine lacks the command.
  DeadStonesAnswer DeadStones(const EnginePosition& position);

  // Sync, then kata-analyze (or lz-analyze) for the side to move, reading the stream of reports
  // into each until the budget is spent, each returns false or Cancel comes; then the stream
  // is stopped with an empty line and read to its end, so the engine is ready for the next
  // command. The stream's bounds (options) are faults: a line too long (AnswerTooLong), too
  // many lines that are no report (BadAnswer), no line within the stall limit or no end within
  // the stop limit (TimedOut) end the engine, as its crash does (Exited). Unsupported without
  // either command. The win rates and scores are Black's (see gtp/analysis.h).
  AnalysisAnswer Analyze(const EnginePosition& position, const AnalysisOptions& options,
                         const AnalysisReceiver& each = {});
  // Sync, then estimate_score: Black's points ahead. Unsupported without the command.
  ScoreAnswer EstimateScore(const EnginePosition& position);
  // Sync, reg_genmove for the side to move (which plays nothing), then top_moves: the moves the
  // engine weighed with their values. Unsupported without both commands.
  TopMovesAnswer TopMoves(const EnginePosition& position);

  // Makes the call in progress return Cancelled soon. The engine's answer to the command it was
  // waiting for is read by the next call, before anything else, and counted in the mirror (a
  // cancelled genmove's move is then taken back by that call's sync, if the position lacks it).
  // Each call starts uncancelled, so a Cancel that comes before the call has begun is lost: a
  // window drops the result of any request it has cancelled.
  void Cancel();

  // Sends quit when the engine is idle, then ends it; an engine that does not end within a
  // short grace is killed. Idempotent.
  void Close();

 private:
  enum class State { NotStarted, Running, Off };
  struct Pending;  // the command whose answer has not been read yet
  struct Reply {
    EngineError Error;
    Answer Result;
  };

  EngineError Handshake();
  EngineError BeginCall();
  Reply Call(const std::string& command, std::unique_ptr<Pending> pending);
  Reply AwaitAnswer();
  void Account(const Pending& pending, const Answer& answer);
  EngineError SyncSteps(const EnginePosition& position);
  EngineError Fault(ErrorKind kind, std::string detail);
  enum class LineStatus { Line, TimedOut, Closed, Interrupted, TooLong };
  LineStatus NextLine(std::string& line, Clock::time_point deadline, std::size_t maxBytes);
  Reply Ask(const std::string& command);

  ClientOptions options_;
  State state_ = State::NotStarted;
  EngineError offReason_;
  std::unique_ptr<Transport> transport_;
  std::atomic<Transport*> wakeTarget_{nullptr};  // transport_, for Cancel from other threads
  std::atomic<bool> cancelled_{false};
  std::unique_ptr<Pending> pending_;
  AnswerReader reader_;
  std::string unread_;  // bytes read but not yet part of an answer
  int nextId_ = 1;
  EngineIdentity identity_;
  EngineState mirror_;
};

}  // namespace velmora::gtp
