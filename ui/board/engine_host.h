// EngineHost: the engine of the computer player, run on a thread of its own so that the windows
// stay responsive while it thinks. The windows ask on their own thread and get the answer there,
// by MoveAnswered or DeadStonesAnswered. Every request has a number; only the request still
// wanted is answered: one cancelled, or one made before the engine was restarted, is dropped here.
//
// The engine starts when it is first needed (the game settings dialog asks for it when it is
// shown) and runs until a fault ends it, the engine dialog changes it, or Shutdown.
#pragma once

#include <QObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "gtp/client.h"
#include "gtp/line_analysis.h"
#include "gtp/position.h"

namespace velmora {

class MoreSettings;

// Keys of the second settings file: the engine's command line, and the seconds it may take for
// one answer.
inline constexpr std::string_view EngineCommandKey = "gtp.command";
inline constexpr std::string_view EngineTimeLimitKey = "gtp.timeLimit";
inline constexpr int MinEngineSeconds = 1;
inline constexpr int MaxEngineSeconds = 3600;

// Where the command line in force comes from: the program's --engine option overrides the
// environment's VELMORA_GTP_ENGINE, which overrides the settings, which override the default.
enum class EngineCommandSource { Option, Environment, Settings, Default };
EngineCommandSource ChosenEngineSource(const std::optional<std::string>& option,
                                       const MoreSettings& settings);
std::string ChosenEngineCommand(const std::optional<std::string>& option,
                                const MoreSettings& settings);
std::chrono::milliseconds EngineTimeLimit(const MoreSettings& settings);
// Judging the dead stones looks at the whole board and takes far longer than a move on an
// unfinished position, so it gets four times the limit of a move.
std::chrono::milliseconds DeadStonesTimeLimit(std::chrono::milliseconds moveLimit);

class EngineHost final : public QObject {
  Q_OBJECT
 public:
  enum class Status { Off, Starting, Ready };

  // settings is read at every start, so that a changed command line is taken up by Restart.
  EngineHost(const MoreSettings& settings, std::optional<std::string> commandOption);
  ~EngineHost() override;  // Shutdown

  // The command line the next start would use, and where it comes from.
  std::string ChosenCommand() const;
  EngineCommandSource ChosenSource() const;
  // The command line of the engine running, starting or last started.
  const std::string& CommandInUse() const { return command_; }
  Status State() const { return status_; }
  // Name, version and commands of the engine while it is Ready.
  const gtp::EngineIdentity& Identity() const { return identity_; }
  // Why the engine is Off: it could not start, or a fault ended it; empty before the first start.
  const gtp::EngineError& Problem() const { return problem_; }
  std::chrono::milliseconds TimeLimit() const;

  // Starts the chosen engine in the background unless it is starting or ready.
  void EnsureStarted();
  // Ends the engine, dropping any request, and starts the chosen one.
  void Restart();
  // The settings' time limit, from the next answer on.
  void ApplyTimeLimit();

  // Numbered requests; an engine that is Off is started first. At most one is wanted at a time:
  // a new request replaces the one before.
  int RequestMove(const gtp::EnginePosition& position);
  int RequestDeadStones(const gtp::EnginePosition& position);
  // The engine's judgement (gtp/analysis.h): a stream of kata-analyze or lz-analyze reports on
  // the position, each given by AnalysisReported while the request is wanted, the end by
  // AnalysisAnswered once the budget of options is spent. CancelRequest, or any new request,
  // stops the stream cleanly: the engine stays on, and nothing more of that request comes.
  int RequestAnalysis(const gtp::EnginePosition& position, const gtp::AnalysisOptions& options);
  // Each position of a line in turn (a game's main line, say), with options' budget for each:
  // LineJudged for each as it is judged, LineAnswered at the end. GNU Go gives its estimate.
  int RequestLineAnalysis(std::vector<gtp::EnginePosition> positions,
                          const gtp::AnalysisOptions& options);
  // The request still wanted, 0 for none.
  int WantedRequest() const { return wanted_.load(); }
  // Drops the wanted request and makes the engine's wait end soon (see GtpClient::Cancel).
  void CancelRequest();

  // Cancels, ends the engine and its thread without waiting for an answer. Idempotent; nothing
  // is answered or started afterwards.
  void Shutdown();

 signals:
  void StatusChanged();
  void MoveAnswered(int request, const gtp::MoveAnswer& answer);
  void DeadStonesAnswered(int request, const gtp::DeadStonesAnswer& answer);
  void AnalysisReported(int request, const gtp::AnalysisReport& report);
  void AnalysisAnswered(int request, const gtp::AnalysisAnswer& answer);
  void LineJudged(int request, std::size_t index, const gtp::PositionJudgement& judgement);
  void LineAnswered(int request, const gtp::LineAnswer& answer);

 private:
  // Runs on the engine's thread, in the order posted.
  void Post(std::function<void()> job);
  void RunJobs();
  void StartClient(const std::string& command, std::chrono::milliseconds limit, int start);
  void CloseClient();
  // Runs on the window's thread, unless the host has shut down by then.
  void Deliver(std::function<void()> action);
  // On the window's thread: the engine stopped running (a fault) during start number start.
  void EngineStopped(int start, const gtp::EngineError& why);
  int NextRequest();
  // Posts the request: ask runs on the engine's thread, answered on the window's thread.
  template <typename Reply>
  void PostRequest(int request, std::function<Reply(gtp::GtpClient&)> ask,
                   void (EngineHost::*answered)(int, const Reply&));
  // Ends the wait of whatever call the engine's thread is in, a start included.
  void InterruptClient();

  const MoreSettings& settings_;
  const std::optional<std::string> option_;

  // The window's thread.
  Status status_ = Status::Off;
  gtp::EngineIdentity identity_;
  gtp::EngineError problem_;
  std::string command_;
  int startNumber_ = 0;  // of the latest start; the results of earlier ones are stale
  int lastRequest_ = 0;
  bool shutDown_ = false;

  // Shared: the request wanted, the one the engine's thread is answering (0 while it starts an
  // engine or waits), and the client for Cancel from the window's thread.
  std::atomic<int> wanted_{0};
  std::atomic<int> answering_{0};
  std::mutex clientMutex_;
  std::unique_ptr<gtp::GtpClient> client_;  // replaced on the engine's thread only

  // The engine's thread.
  std::chrono::milliseconds limit_{gtp::DefaultTimeLimit};
  int clientStart_ = 0;  // the start that made client_

  std::mutex jobsMutex_;
  std::condition_variable jobsReady_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  bool finished_ = false;  // the engine's thread has closed the engine and ends
  std::condition_variable finishedReady_;
  std::thread thread_;
};

}  // namespace velmora
