// An engine as a child process of ours, started without a shell. Its standard input and output
// are one local socket, so that a write to an engine that has died fails with an error instead
// of raising SIGPIPE; its error output goes to a pipe of which the last few lines are kept for
// messages. The child leads a process group of its own, and ending it kills the whole group
// (an engine started through a wrapper script takes its real engine along) and reaps it.
// A helper that leaves the group (a session of its own) is ended too: the process that starts
// engines adopts their orphans (a child subreaper), every engine's environment carries a tag of
// its own, and Close ends, with SIGTERM and then SIGKILL, and reaps every process descended
// from the engine or adopted here with its tag.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "gtp/transport.h"

namespace velmora::gtp {

class ProcessTransport final : public Transport {
 public:
  // Starts program (a path, see FindProgram) with the words of arguments, arguments[0] being
  // the name the program sees. On failure returns nothing and sets error to the reason.
  static std::unique_ptr<ProcessTransport> Start(const std::string& program,
                                                 const std::vector<std::string>& arguments,
                                                 std::string& error);
  ~ProcessTransport() override;  // Close with no grace
  ProcessTransport(const ProcessTransport&) = delete;
  ProcessTransport& operator=(const ProcessTransport&) = delete;

  IoStatus WriteAll(std::string_view bytes, Clock::time_point deadline) override;
  IoStatus ReadSome(std::string& out, Clock::time_point deadline) override;
  void Interrupt() override;
  void Close(std::chrono::milliseconds grace) override;
  std::string Diagnostics() const override;

  // The engine's process id while it runs; 0 once it has been reaped.
  pid_t Pid() const { return pid_; }

 private:
  ProcessTransport() = default;
  enum class Wait { Readable, Writable, TimedOut, Interrupted, Exited };
  Wait WaitFor(short events, Clock::time_point deadline);
  void DrainErrorOutput();
  void WaitForExit(Clock::time_point deadline);

  pid_t pid_ = -1;
  int socket_ = -1;      // the engine's standard input and output
  int errorPipe_ = -1;   // the engine's error output
  int wakeRead_ = -1;    // Interrupt writes a byte here; it lives as long as the object
  int wakeWrite_ = -1;
  int exitFd_ = -1;        // readable once the engine has ended (a pidfd); -1 where there is none
  std::string errorTail_;  // the end of the error output, bounded
  std::string exitText_;   // how the engine ended, once it has been reaped
  std::string tag_;        // marks the engine's processes; empty once they have been ended
};

}  // namespace velmora::gtp
