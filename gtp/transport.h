// How the client reaches an engine: bytes out, bytes in, each with a deadline. The engine's own
// child process (ProcessTransport) is one implementation; a window may supply its own, such as
// one over a QProcess, as long as it keeps these contracts.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace velmora::gtp {

using Clock = std::chrono::steady_clock;

enum class IoStatus {
  Ok,
  Closed,       // the engine has ended or closed its side
  TimedOut,     // the deadline passed first
  Interrupted,  // Interrupt was called
};

class Transport {
 public:
  virtual ~Transport() = default;

  // Writes all of bytes, or returns Closed or TimedOut; never Interrupted, since half a command
  // could not be taken back. Must never raise SIGPIPE when the engine has gone.
  virtual IoStatus WriteAll(std::string_view bytes, Clock::time_point deadline) = 0;

  // Appends what the engine has written to out: at least one byte on Ok. Waits until bytes
  // arrive, the engine closes its output, the deadline passes or Interrupt is called.
  virtual IoStatus ReadSome(std::string& out, Clock::time_point deadline) = 0;

  // The only call allowed from another thread, at any time while the object exists: a ReadSome
  // in progress, or the next one to start, returns Interrupted soon. Spurious wake-ups are
  // allowed; the caller keeps its own record of what it asked for.
  virtual void Interrupt() = 0;

  // Ends the engine: closes its input, waits up to grace for it to end by itself, then kills
  // it and collects its exit, so that no process is left behind. Idempotent; later writes and
  // reads return Closed.
  virtual void Close(std::chrono::milliseconds grace) = 0;

  // What is known about an engine that failed: how it ended, the last line of its error
  // output. Empty when nothing is known.
  virtual std::string Diagnostics() const { return {}; }
};

}  // namespace velmora::gtp
