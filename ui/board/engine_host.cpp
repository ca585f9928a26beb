/*
 * Runs a GTP engine on one worker thread and hands its results back to the window's thread. Calls
 * there put jobs in a queue; RunJobs takes them in order, so a start posted before a request is
 * finished before that request is asked. Results return through Deliver as queued calls, which
 * compare the request or start number with the current one and drop what is stale. The atomics
 * wanted_ and answering_, and client_ under its mutex, let the window's thread interrupt a call in
 * progress. Shutdown must come before destruction of the members, which the destructor sees to.
 */
#include "ui/board/engine_host.h"

#include <QMetaObject>
#include <cstdlib>

#include "settings/more_settings.h"

namespace velmora {
namespace {

bool Blank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

const char* EnvironmentCommand() { return std::getenv(gtp::EngineCommandVariable); }

}  // namespace

// Tests the sources in order of precedence and takes the first that is not blank. An option of two
// spaces therefore counts as not given, and the environment is looked at next.
EngineCommandSource ChosenEngineSource(const std::optional<std::string>& option,
                                       const MoreSettings& settings) {
  if (option && !Blank(*option)) return EngineCommandSource::Option;
  // The null test comes first because getenv gives null for an unset variable, and a string_view
  // must not be made from null.
  if (const char* env = EnvironmentCommand(); env && !Blank(env))
    return EngineCommandSource::Environment;
  if (!Blank(settings.Text(EngineCommandKey))) return EngineCommandSource::Settings;
  return EngineCommandSource::Default;
}

std::string ChosenEngineCommand(const std::optional<std::string>& option,
                                const MoreSettings& settings) {
  std::optional<std::string_view> given;
  if (option) given = *option;
  return gtp::ChooseEngineCommand(given, EnvironmentCommand(), settings.Text(EngineCommandKey));
}

std::chrono::milliseconds EngineTimeLimit(const MoreSettings& settings) {
  const auto fallback = std::chrono::duration_cast<std::chrono::seconds>(gtp::DefaultTimeLimit);
  // Whole seconds convert to milliseconds without loss: a setting of 30 gives 30000 ms.
  return std::chrono::seconds(settings.Number(EngineTimeLimitKey, static_cast<int>(fallback.count()),
                                              MinEngineSeconds, MaxEngineSeconds));
}

std::chrono::milliseconds DeadStonesTimeLimit(std::chrono::milliseconds moveLimit) {
  return moveLimit * 4;
}

EngineHost::EngineHost(const MoreSettings& settings, std::optional<std::string> commandOption)
    : settings_(settings), option_(std::move(commandOption)) {
  // Started in the body, when the queue, mutexes and flags that RunJobs uses have all been
  // constructed.
  thread_ = std::thread([this] { RunJobs(); });
}

EngineHost::~EngineHost() { Shutdown(); }

std::string EngineHost::ChosenCommand() const { return ChosenEngineCommand(option_, settings_); }
EngineCommandSource EngineHost::ChosenSource() const { return ChosenEngineSource(option_, settings_); }
std::chrono::milliseconds EngineHost::TimeLimit() const { return EngineTimeLimit(settings_); }

void EngineHost::Post(std::function<void()> job) {
  {
    const std::lock_guard lock(jobsMutex_);
    // Once stopping_ is set a job is dropped here, so the queue that Shutdown has emptied stays
    // empty.
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  jobsReady_.notify_one();
}

void EngineHost::RunJobs() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(jobsMutex_);
      jobsReady_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) break;  // stopping, and nothing left
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Run without the lock, so that the window's thread can post or begin Shutdown while an answer
    // takes its time.
    job();
  }
  CloseClient();
  {
    const std::lock_guard lock(jobsMutex_);
    finished_ = true;
  }
  finishedReady_.notify_all();
}

void EngineHost::Deliver(std::function<void()> action) {
  // Queued, so the action runs from the event loop of this object's thread. shutDown_ is tested
  // there and needs no lock; results still in the event queue at Shutdown are discarded by that
  // test.
  QMetaObject::invokeMethod(
      this,
      [this, action = std::move(action)] {
        if (!shutDown_) action();
      },
      Qt::QueuedConnection);
}

void EngineHost::CloseClient() {
  std::unique_ptr<gtp::GtpClient> old;
  {
    const std::lock_guard lock(clientMutex_);
    // Taken out under the lock but closed after it is released, so that InterruptClient does not
    // block on the mutex while the engine quits.
    old = std::move(client_);
  }
  old.reset();  // Close: quit, or kill at once when an answer is still outstanding
}

void EngineHost::StartClient(const std::string& command, std::chrono::milliseconds limit, int start) {
  CloseClient();
  limit_ = limit;
  gtp::ClientOptions options;
  options.TimeLimit = limit;
  auto client = std::make_unique<gtp::GtpClient>(options);
  gtp::GtpClient* started = client.get();
  {
    // Published before Start is called, so that InterruptClient can end a start that hangs. The
    // raw pointer stays valid because client_ is replaced on this thread alone.
    const std::lock_guard lock(clientMutex_);
    client_ = std::move(client);
  }
  clientStart_ = start;
  const gtp::EngineError error = started->Start(command);
  const gtp::EngineIdentity identity = started->Identity();
  Deliver([this, start, error, identity] {
    // With starts 1 and 2 asked for in quick succession, the result of 1 arrives when startNumber_
    // is 2 and is ignored; the status stays Starting until 2 reports.
    if (start != startNumber_) return;  // a later start has been asked for
    status_ = error ? Status::Off : Status::Ready;
    identity_ = error ? gtp::EngineIdentity{} : identity;
    problem_ = error;
    emit StatusChanged();
  });
}

void EngineHost::EnsureStarted() {
  if (shutDown_ || status_ != Status::Off) return;
  Restart();
}

void EngineHost::Restart() {
  if (shutDown_) return;
  wanted_.store(0);
  InterruptClient();  // the engine of before may be thinking or starting; it is closed next
  status_ = Status::Starting;
  identity_ = {};
  command_ = ChosenCommand();
  const int start = ++startNumber_;
  // The command and limit are read from the settings here, on the window's thread, and the job
  // works on its own copies.
  Post([this, command = command_, limit = TimeLimit(), start] { StartClient(command, limit, start); });
  emit StatusChanged();
}

void EngineHost::ApplyTimeLimit() {
  // Goes through the queue because limit_ belongs to the engine's thread; the change takes effect
  // between calls.
  Post([this, limit = TimeLimit()] {
    limit_ = limit;
    if (client_) client_->SetTimeLimit(limit);
  });
}

int EngineHost::NextRequest() {
  CancelRequest();  // one request at a time: the one before is no longer wanted
  if (status_ == Status::Off) EnsureStarted();
  const int request = ++lastRequest_;
  // Stored after EnsureStarted, since Restart sets wanted_ to 0 and would wipe out the new number.
  // Numbers begin at 1, which leaves 0 free to mean no request.
  wanted_.store(request);
  return request;
}

void EngineHost::EngineStopped(int start, const gtp::EngineError& why) {
  // A fault of start 3 that arrives after Restart has made start 4 must not turn the new engine
  // Off. When the status is Off already, the first reason is kept in problem_.
  if (start != startNumber_ || status_ == Status::Off) return;
  status_ = Status::Off;
  identity_ = {};
  problem_ = why;
  emit StatusChanged();
}

template <typename Reply>
void EngineHost::PostRequest(int request, std::function<Reply(gtp::GtpClient&)> ask,
                             void (EngineHost::*answered)(int, const Reply&)) {
  Post([this, request, ask = std::move(ask), answered] {
    answering_.store(request);  // before the test, so that a Cancel from now on reaches the call
    if (wanted_.load() != request) {  // cancelled before it began
      answering_.store(0);
      return;
    }
    Reply answer;
    if (client_) {
      answer = ask(*client_);
    } else {
      answer.Error = {gtp::ErrorKind::Off, "the engine has not been started"};
    }
    answering_.store(0);
    const bool running = client_ && client_->Running();
    // clientStart_ is captured while still on the engine's thread, so the fault is tied to the
    // client that gave this answer.
    Deliver([this, request, answer, running, answered, start = clientStart_] {
      // Comes before the test of wanted_: an engine that died during a cancelled request must
      // still be shown as Off.
      if (!running) EngineStopped(start, answer.Error);
      if (request != wanted_.load()) return;
      // Cleared before the signal is emitted, so that a slot may make the next request at once and
      // its number is not overwritten.
      wanted_.store(0);
      (this->*answered)(request, answer);
    });
  });
}

int EngineHost::RequestMove(const gtp::EnginePosition& position) {
  if (shutDown_) return 0;
  const int request = NextRequest();
  PostRequest<gtp::MoveAnswer>(
      request, [position](gtp::GtpClient& client) { return client.RequestMove(position); },
      &EngineHost::MoveAnswered);
  return request;
}

int EngineHost::RequestDeadStones(const gtp::EnginePosition& position) {
  if (shutDown_) return 0;
  const int request = NextRequest();
  PostRequest<gtp::DeadStonesAnswer>(
      request,
      [this, position](gtp::GtpClient& client) {
        // The longer limit holds for this one call; limit_ itself is unchanged and is put back
        // afterwards. A move limit of 10 s gives 40 s here.
        client.SetTimeLimit(DeadStonesTimeLimit(limit_));
        gtp::DeadStonesAnswer answer = client.DeadStones(position);
        client.SetTimeLimit(limit_);
        return answer;
      },
      &EngineHost::DeadStonesAnswered);
  return request;
}

int EngineHost::RequestAnalysis(const gtp::EnginePosition& position,
                                const gtp::AnalysisOptions& options) {
  if (shutDown_) return 0;
  const int request = NextRequest();
  PostRequest<gtp::AnalysisAnswer>(
      request,
      [this, request, position, options](gtp::GtpClient& client) {
        // Each report goes to the window's thread; one that arrives there after the request
        // was dropped is dropped too. A request no longer wanted stops the stream here as well,
        // should its Cancel have come between two calls.
        return client.Analyze(position, options, [this, request](const gtp::AnalysisReport& r) {
          if (wanted_.load() != request) return false;
          Deliver([this, request, r] {
            if (request == wanted_.load()) emit AnalysisReported(request, r);
          });
          return true;
        });
      },
      &EngineHost::AnalysisAnswered);
  return request;
}

int EngineHost::RequestLineAnalysis(std::vector<gtp::EnginePosition> positions,
                                    const gtp::AnalysisOptions& options) {
  if (shutDown_) return 0;
  const int request = NextRequest();
  PostRequest<gtp::LineAnswer>(
      request,
      [this, request, positions = std::move(positions), options](gtp::GtpClient& client) {
        gtp::LineAnswer answer =
            gtp::AnalyzeLine(client, positions, options,
                             [this, request](std::size_t index, const gtp::PositionJudgement& j) {
                               // Tested here before a judgement is queued and again on the
                               // window's thread, as a cancel may come while it waits in the event
                               // queue.
                               if (wanted_.load() != request) return false;
                               Deliver([this, request, index, j] {
                                 if (request == wanted_.load()) emit LineJudged(request, index, j);
                               });
                               return true;
                             });
        return answer;
      },
      &EngineHost::LineAnswered);
  return request;
}

void EngineHost::InterruptClient() {
  const std::lock_guard lock(clientMutex_);
  if (client_) client_->Cancel();
}

void EngineHost::CancelRequest() {
  // Reads and clears in one step. If request 5 is still queued behind a start, answering_ is 0 and
  // nothing is interrupted; its job later finds wanted_ different from 5 and returns without
  // asking.
  const int cancelled = wanted_.exchange(0);
  // Only the call of that request is interrupted: an engine that is starting goes on starting.
  if (cancelled != 0 && answering_.load() == cancelled) InterruptClient();
}

void EngineHost::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  wanted_.store(0);
  std::unique_lock lock(jobsMutex_);
  // Requests not yet begun are thrown away, so the thread has at most its current job to end
  // before it closes the engine.
  jobs_.clear();
  stopping_ = true;
  jobsReady_.notify_one();
  // A Cancel that comes just before a call begins is lost (the call starts uncancelled), so
  // the interruption is repeated until the thread has closed the engine.
  while (!finished_) {
    // Released during the interruption, so that jobsMutex_ and clientMutex_ are not held together
    // and the thread can set finished_.
    lock.unlock();
    InterruptClient();
    lock.lock();
    finishedReady_.wait_for(lock, std::chrono::milliseconds(20), [this] { return finished_; });
  }
  lock.unlock();
  if (thread_.joinable()) thread_.join();
  status_ = Status::Off;
}

}  // namespace velmora
