/*
 * Builds one shell line per run, sends the program's two streams to files in a temporary folder
 * and reads them back once the shell returns, so that exit status, output and errors can be
 * checked apart.
 */
#include "cli_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "temp_tree.h"

namespace velmora::testing {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  // Nothing can be escaped inside single quotes, so each quote closes the string, adds \' and
  // opens it again: a'b becomes 'a'\''b'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

Ran RunCli(const std::string& command, const std::string& args, const std::string& cwd, std::string env) {
  TempTree io;
  if (env.empty()) env = "VELMORA_CACHE_DIR=" + Quote(io.Path("cache"));
  const std::string line = "cd " + Quote(cwd) + " && " + env + " timeout 120 " + Quote(VELMORA_CLI) +
                           " " + command + " " + args + " </dev/null >" + io.Path("out") + " 2>" +
                           io.Path("err");
  const int status = std::system(line.c_str());
  Ran r;
  // -1 stands for a shell that did not exit normally; a run cut off by timeout shows as its status
  // 124.
  r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.Out = Slurp(io.Path("out"));
  r.Err = Slurp(io.Path("err"));
  return r;
}

void ExpectUsageErrors(const std::string& command, std::initializer_list<UsageCase> cases) {
  for (const UsageCase& c : cases) {
    const Ran r = RunCli(command, c.Args);
    EXPECT_EQ(r.Exit, 2) << c.Args;
    EXPECT_NE(r.Err.find(c.Says), std::string::npos) << c.Args << "\n" << r.Err;
    EXPECT_NE(r.Err.find("usage: velmora-cli " + command), std::string::npos) << c.Args;
    EXPECT_EQ(r.Out, "") << c.Args;
  }
}

}  // namespace velmora::testing
