// Runs velmora-cli as a user would, for the tests of its search commands.
#pragma once

#include <initializer_list>
#include <string>

namespace velmora::testing {

struct Ran {
  int Exit = -1;
  std::string Out;
  std::string Err;
};

std::string Slurp(const std::string& path);
// s in single quotes for the shell.
std::string Quote(const std::string& s);

// Runs velmora-cli COMMAND with args (already quoted) in folder cwd, stdin empty, with a time
// limit so that a blocking read fails the test instead of hanging it. env: assignments put
// before the command; without them the run has a cache of its own.
Ran RunCli(const std::string& command, const std::string& args, const std::string& cwd = "/",
           std::string env = "");

// A usage error: what the arguments are, and what the message says.
struct UsageCase {
  const char* Args;
  const char* Says;
};

// Each case exits 2 with its message and the command's usage line, and prints nothing.
void ExpectUsageErrors(const std::string& command, std::initializer_list<UsageCase> cases);

}  // namespace velmora::testing
