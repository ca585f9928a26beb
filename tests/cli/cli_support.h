// What the tests of velmora-cli share: a run of the program as a user runs it, and a folder of
// files of its own for each test.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_io.h"

namespace velmora {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// velmora-cli with args (shell words), its environment preceded by environment ("NAME=value ").
inline CliRun RunCli(const std::string& args, const std::string& environment = "") {
  const std::string errFile =
      ::testing::TempDir() + "velmora_cli_stderr_" + std::to_string(getpid()) + ".txt";
  const std::string command = environment + std::string(VELMORA_CLI) + " " + args + " 2>" + errFile;
  CliRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char chunk[4096];
  std::size_t n = 0;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) run.out.append(chunk, n);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  ReadWholeFile(errFile, run.err);
  return run;
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

class CliFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("velmora_cli_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path dir_;
};

}  // namespace velmora
