/*
 * Runs a GTP engine as a child process for a test and lets the test read what that engine was
 * told. The constructor makes a folder with the script and an empty log, the command line hands
 * both paths to the engine program, and StartClient connects a client to it. What the engine
 * received comes back through files in the folder, so each query opens them anew. The object keeps
 * just the folder's name and deletes the folder when it ends, so it should outlive the engine.
 */
#include "tests/gtp/scripted_engine.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "gtp/process_transport.h"

namespace velmora::testing {
namespace {

// Drops leading digits, then blanks: "12 genmove B" gives "genmove B".
std::string WithoutId(const std::string& line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  while (i < line.size() && line[i] == ' ') ++i;
  return line.substr(i);
}

// The blank added to the name keeps a longer word such as "names" from counting as "name".
bool IsHandshake(const std::string& command) {
  for (const char* h : {"name", "version", "list_commands", "known_command"})
    if (command == h || command.rfind(std::string(h) + " ", 0) == 0) return true;
  return false;
}

}  // namespace

ScriptedEngine::ScriptedEngine(const std::string& script) {
  std::string pattern = ::testing::TempDir() + "velmora_gtp_XXXXXX";
  // mkdtemp writes the chosen name over the X's in pattern itself.
  const char* made = ::mkdtemp(pattern.data());
  EXPECT_NE(made, nullptr);
  folder_ = pattern;
  std::ofstream(folder_ + "/script") << script;
  std::ofstream(folder_ + "/log").flush();
}

ScriptedEngine::~ScriptedEngine() { std::filesystem::remove_all(folder_); }

std::string ScriptedEngine::CommandLine() const {
  return std::string("'") + VELMORA_SCRIPT_ENGINE + "' '" + folder_ + "/script' '" + folder_ + "/log'";
}

std::vector<std::string> ScriptedEngine::Received() const {
  std::vector<std::string> lines;
  std::ifstream in(folder_ + "/log");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> ScriptedEngine::GameCommands() const {
  std::vector<std::string> commands;
  for (const std::string& line : Received()) {
    const std::string command = WithoutId(line);
    if (!IsHandshake(command)) commands.push_back(command);
  }
  return commands;
}

pid_t ScriptedEngine::StartClient(gtp::GtpClient& client) const {
  const auto words = gtp::SplitCommandLine(CommandLine());
  std::string error;
  auto transport = gtp::ProcessTransport::Start(words->front(), *words, error);
  EXPECT_NE(transport, nullptr) << error;
  if (!transport) return -1;
  // Read before the move below empties transport.
  const pid_t pid = transport->Pid();
  const gtp::EngineError e = client.Start(std::move(transport));
  EXPECT_FALSE(e) << e.Detail;
  return pid;
}

pid_t ScriptedEngine::LastPid() const {
  std::ifstream in(folder_ + "/log.pid");
  long pid = -1;
  in >> pid;
  return static_cast<pid_t>(pid);
}

// Signal 0 delivers nothing and just looks the process up. A zombie is still found, so ESRCH means
// it was reaped.
bool ProcessGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Polls the log up to 3000 times, 10 ms apart, so it gives up after some 30 seconds.
void WaitForCommand(const ScriptedEngine& engine, const std::string& command) {
  for (int i = 0; i < 3000; ++i) {
    for (const std::string& line : engine.Received())
      if (WithoutId(line).rfind(command, 0) == 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ADD_FAILURE() << "the engine never received " << command;
}

}  // namespace velmora::testing
