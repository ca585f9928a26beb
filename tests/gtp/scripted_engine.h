// The scripted engine of the tests (see script_engine.cpp): its script and log in a folder of
// their own, and a client started on it as a child process.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "gtp/client.h"

namespace velmora::testing {

class ScriptedEngine {
 public:
  explicit ScriptedEngine(const std::string& script = "");
  ~ScriptedEngine();
  ScriptedEngine(const ScriptedEngine&) = delete;
  ScriptedEngine& operator=(const ScriptedEngine&) = delete;

  // The engine's command line, its paths quoted.
  std::string CommandLine() const;
  // The command lines the engine received, as received.
  std::vector<std::string> Received() const;
  // The same without the ids and without the handshake (name, version, list_commands or
  // known_command): the commands of the game.
  std::vector<std::string> GameCommands() const;

  // Starts client on this engine; returns the engine's process id.
  pid_t StartClient(gtp::GtpClient& client) const;
  // The engine's log; the files beside it are named after it.
  std::string LogPath() const { return folder_ + "/log"; }
  // The process id of the engine started last on this script (by anyone), -1 before.
  pid_t LastPid() const;

 private:
  std::string folder_;
};

// True once the process has been reaped: no zombie is left.
bool ProcessGone(pid_t pid);

// Waits until the engine has received a line that starts with command (after its id). Fails
// the test when that never happens.
void WaitForCommand(const ScriptedEngine& engine, const std::string& command);

}  // namespace velmora::testing
