// The engine's child process: started without a shell, read with deadlines, interrupted from
// another thread, and always ended and reaped.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <thread>

#include "gtp/command_line.h"
#include "gtp/process_transport.h"
#include "tests/gtp/scripted_engine.h"

namespace velmora::gtp {
namespace {

using testing::ProcessGone;

std::unique_ptr<ProcessTransport> StartWords(const std::vector<std::string>& words) {
  std::string error;
  auto t = ProcessTransport::Start(FindProgram(words.front(), std::getenv("PATH")), words, error);
  EXPECT_NE(t, nullptr) << error;
  return t;
}

Clock::time_point Soon() { return Clock::now() + std::chrono::seconds(30); }

// Reads until the bytes hold text or the transport stops delivering.
IoStatus ReadUntil(ProcessTransport& t, std::string& bytes, const std::string& text) {
  IoStatus s = IoStatus::Ok;
  while (bytes.find(text) == std::string::npos && (s = t.ReadSome(bytes, Soon())) == IoStatus::Ok) {
  }
  return s;
}

TEST(ProcessTransport, TalksToTheChildAndReapsIt) {
  auto t = StartWords({"cat"});
  ASSERT_NE(t, nullptr);
  const pid_t pid = t->Pid();
  ASSERT_EQ(t->WriteAll("1 name\n", Soon()), IoStatus::Ok);
  std::string bytes;
  ReadUntil(*t, bytes, "\n");
  EXPECT_EQ(bytes, "1 name\n");
  t->Close(std::chrono::seconds(5));  // cat ends at the end of its input
  EXPECT_TRUE(ProcessGone(pid));
  EXPECT_EQ(t->Diagnostics(), "exited with status 0");
  EXPECT_EQ(t->ReadSome(bytes, Soon()), IoStatus::Closed);
  EXPECT_EQ(t->WriteAll("x\n", Soon()), IoStatus::Closed);
}

TEST(ProcessTransport, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
  const auto words = SplitCommandLine("printf '%s|' 'a b' '$HOME' '`id`' '*' ';'");
  ASSERT_TRUE(words);
  auto t = StartWords(*words);
  std::string bytes;
  EXPECT_EQ(ReadUntil(*t, bytes, "never"), IoStatus::Closed);
  EXPECT_EQ(bytes, "a b|$HOME|`id`|*|;|");
}

TEST(ProcessTransport, AProgramThatCannotStart) {
  std::string error;
  EXPECT_EQ(ProcessTransport::Start("/nonexistent/engine", {"engine"}, error), nullptr);
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST(ProcessTransport, ASilentChildTimesOutAndIsKilled) {
  auto t = StartWords({"sleep", "1000"});
  const pid_t pid = t->Pid();
  std::string bytes;
  EXPECT_EQ(t->ReadSome(bytes, Clock::now() + std::chrono::milliseconds(50)), IoStatus::TimedOut);
  t.reset();  // destruction ends it without grace
  EXPECT_TRUE(ProcessGone(pid));
}

TEST(ProcessTransport, WritingToAChildThatHasEndedIsNoSignal) {
  // A SIGPIPE would end this test program; the write must fail quietly instead.
  auto t = StartWords({"true"});
  std::string bytes;
  EXPECT_EQ(t->ReadSome(bytes, Soon()), IoStatus::Closed);
  IoStatus s = IoStatus::Ok;
  for (int i = 0; i < 100 && s == IoStatus::Ok; ++i) s = t->WriteAll(std::string(65536, 'x'), Soon());
  EXPECT_EQ(s, IoStatus::Closed);
}

// Runs a shell script as the engine until it ends, and tells how it ended.
std::string HowItEnded(const std::string& script) {
  auto t = StartWords({"sh", "-c", script});
  std::string bytes;
  EXPECT_EQ(ReadUntil(*t, bytes, "never"), IoStatus::Closed);
  t->Close(std::chrono::seconds(5));
  return t->Diagnostics();
}

TEST(ProcessTransport, HowTheChildEndedAndItsLastMessage) {
  EXPECT_EQ(HowItEnded("echo starting >&2; echo 'model file not found' >&2; exit 3"),
            "exited with status 3; its last message: model file not found");
  EXPECT_EQ(HowItEnded("kill -SEGV $$"), "ended by signal 11 (Segmentation fault)");
  // Far more error output than is kept: only its end is.
  EXPECT_EQ(HowItEnded("i=0; while [ $i -lt 3000 ]; do echo \"line $i of noise\" >&2; i=$((i+1)); done; "
                       "echo last >&2"),
            "exited with status 0; its last message: last");
}

TEST(ProcessTransport, InterruptFromAnotherThreadWakesARead) {
  auto t = StartWords({"sleep", "1000"});
  IoStatus status = IoStatus::Ok;
  std::thread reader([&] {
    std::string bytes;
    status = t->ReadSome(bytes, Clock::now() + std::chrono::hours(1));
  });
  t->Interrupt();
  reader.join();
  EXPECT_EQ(status, IoStatus::Interrupted);
}

TEST(ProcessTransport, TheWholeProcessGroupEnds) {
  // A wrapper script whose real engine is its child: both must go.
  auto t = StartWords({"sh", "-c", "sleep 1000 & echo $!; wait"});
  std::string bytes;
  ReadUntil(*t, bytes, "\n");
  const pid_t grandchild = static_cast<pid_t>(std::stol(bytes));
  t->Close(std::chrono::milliseconds(0));
  // Reparented, the grandchild is reaped by whoever adopts it; a zombie of it is dead too. A
  // killed process goes once the kernel next schedules it, so give it a moment.
  const auto alive = [grandchild] {
    if (::kill(grandchild, 0) != 0) return false;
    std::ifstream stat("/proc/" + std::to_string(grandchild) + "/stat");
    std::string pid, name, state;
    stat >> pid >> name >> state;
    return state != "Z" && !state.empty();
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (alive() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(alive());
}

}  // namespace
}  // namespace velmora::gtp
