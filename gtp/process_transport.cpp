#include "gtp/process_transport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "gtp/protocol.h"

extern char** environ;

namespace velmora::gtp {
namespace {

constexpr std::size_t ErrorTailBytes = 4096;  // enough for the last lines of a failing engine

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

int MillisecondsUntil(Clock::time_point deadline) {
  const auto now = Clock::now();
  if (deadline <= now) return 0;
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
  return ms > INT_MAX / 2 ? INT_MAX / 2 : static_cast<int>(ms);
}

std::string ExitText(int status) {
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    const char* what = ::sigdescr_np(sig);
    return "ended by signal " + std::to_string(sig) + (what != nullptr ? std::string(" (") + what + ")" : "");
  }
  return "ended";
}

// The child's start: standard input and output on the socket, error output on the pipe, no
// other descriptor of ours, default signal handling and an empty signal mask whatever this
// process has set, and a process group of its own.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnSetup(int socketFd, int errorFd) {
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, socketFd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, socketFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGALRM, SIGUSR1, SIGUSR2})
      sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                              POSIX_SPAWN_SETPGROUP);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// The variable that marks an engine's processes: every process it starts inherits it, also one
// that leaves the engine's session.
constexpr std::string_view TagVariable = "VELMORA_ENGINE_TAG=";

// This process adopts the orphans of its engines' processes, so that a helper whose engine has
// ended can still be found, ended and reaped here.
void BecomeSubreaper() {
  static std::once_flag once;
  std::call_once(once, [] { ::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0); });
}

std::string NextTag() {
  static std::atomic<unsigned> count{0};
  return std::to_string(::getpid()) + "." + std::to_string(++count);
}

// The parent of every process that can be seen, from /proc/PID/stat.
std::map<pid_t, pid_t> ParentsOfProcesses() {
  std::map<pid_t, pid_t> parents;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    std::getline(in, stat);
    const std::size_t close = stat.rfind(')');  // the name in parentheses may hold anything
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 1));
    std::string state;
    long parent = 0;
    if (rest >> state >> parent)
      parents[static_cast<pid_t>(std::stol(name))] = static_cast<pid_t>(parent);
  }
  return parents;
}

bool HoldsTag(pid_t pid, const std::string& tag) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
  const std::string wanted = std::string(TagVariable) + tag;
  for (std::string entry; std::getline(in, entry, '\0');)
    if (entry == wanted) return true;
  return false;
}

// The processes of an engine besides itself: those descended from it, and those of ours (the
// orphans this process adopted) that carry its tag.
std::vector<pid_t> EngineDescendants(pid_t engine, const std::string& tag) {
  const std::map<pid_t, pid_t> parents = ParentsOfProcesses();
  const pid_t self = ::getpid();
  std::vector<pid_t> found;
  for (const auto& [pid, parent] : parents) {
    if (pid == engine || pid == self) continue;
    bool fromEngine = false;
    bool ours = false;
    pid_t at = parent;
    for (int depth = 0; depth < 64 && at > 1; ++depth) {
      if (at == engine) fromEngine = true;
      if (at == self) {
        ours = true;
        break;
      }
      const auto up = parents.find(at);
      if (up == parents.end()) break;
      at = up->second;
    }
    if (ours && (fromEngine || HoldsTag(pid, tag))) found.push_back(pid);
  }
  return found;
}

bool Gone(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, WNOHANG) == pid) return true;
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Ends the processes: SIGTERM, a moment, SIGKILL for those left; then reaps those that become
// ours, within a bounded wait.
void EndProcesses(std::vector<pid_t> pids) {
  if (pids.empty()) return;
  for (pid_t p : pids) ::kill(p, SIGTERM);
  const auto termEnd = Clock::now() + std::chrono::milliseconds(300);
  const auto reapEnd = termEnd + std::chrono::milliseconds(2000);
  bool killed = false;
  while (!pids.empty() && Clock::now() < reapEnd) {
    std::erase_if(pids, Gone);
    if (pids.empty()) break;
    if (!killed && Clock::now() >= termEnd) {
      for (pid_t p : pids) ::kill(p, SIGKILL);
      killed = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

std::unique_ptr<ProcessTransport> ProcessTransport::Start(const std::string& program,
                                                          const std::vector<std::string>& arguments,
                                                          std::string& error) {
  std::unique_ptr<ProcessTransport> t(new ProcessTransport);
  int sv[2] = {-1, -1};
  int ep[2] = {-1, -1};
  int wp[2] = {-1, -1};
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0 || ::pipe2(ep, O_CLOEXEC) != 0 ||
      ::pipe2(wp, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("cannot make the engine's channels: ") + std::strerror(errno);
    for (int* fd : {&sv[0], &sv[1], &ep[0], &ep[1], &wp[0], &wp[1]}) CloseFd(*fd);
    return nullptr;
  }
  t->socket_ = sv[0];
  t->errorPipe_ = ep[0];
  t->wakeRead_ = wp[0];
  t->wakeWrite_ = wp[1];

  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  BecomeSubreaper();
  t->tag_ = NextTag();
  const std::string tagEntry = std::string(TagVariable) + t->tag_;
  std::vector<char*> envp;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string_view(*e).rfind(TagVariable, 0) != 0) envp.push_back(*e);
  envp.push_back(const_cast<char*>(tagEntry.c_str()));
  envp.push_back(nullptr);
  int rc = 0;
  {
    SpawnSetup setup(sv[1], ep[1]);
    rc = ::posix_spawn(&t->pid_, program.c_str(), &setup.actions, &setup.attributes, argv.data(),
                       envp.data());
  }
  CloseFd(sv[1]);
  CloseFd(ep[1]);
  if (rc != 0) {
    t->pid_ = -1;
    error = "cannot start " + Printable(program) + ": " + std::strerror(rc);
    return nullptr;
  }
  // Through syscall: the C library's header of this call lacks C linkage in C++.
  t->exitFd_ = static_cast<int>(::syscall(SYS_pidfd_open, t->pid_, 0));
  ::fcntl(t->socket_, F_SETFL, ::fcntl(t->socket_, F_GETFL) | O_NONBLOCK);
  ::fcntl(t->errorPipe_, F_SETFL, ::fcntl(t->errorPipe_, F_GETFL) | O_NONBLOCK);
  return t;
}

ProcessTransport::~ProcessTransport() {
  Close(std::chrono::milliseconds(0));
  CloseFd(wakeRead_);
  CloseFd(wakeWrite_);
  CloseFd(exitFd_);
}

ProcessTransport::Wait ProcessTransport::WaitFor(short events, Clock::time_point deadline) {
  for (;;) {
    // The engine's exit counts as the end of its output even while a helper of its keeps the
    // channel open.
    pollfd fds[4] = {{socket_, events, 0},
                     {wakeRead_, POLLIN, 0},
                     {exitFd_, POLLIN, 0},
                     {errorPipe_, POLLIN, 0}};
    const nfds_t count = errorPipe_ >= 0 ? 4 : 3;
    const int n = ::poll(fds, count, MillisecondsUntil(deadline));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Wait::TimedOut;
    if (fds[1].revents != 0) {
      char sink[64];
      while (::read(wakeRead_, sink, sizeof sink) > 0) {
      }
      return Wait::Interrupted;
    }
    if (count == 4 && fds[3].revents != 0) DrainErrorOutput();
    if (fds[0].revents != 0) return events == POLLIN ? Wait::Readable : Wait::Writable;
    if (fds[2].revents != 0) return Wait::Exited;
  }
}

void ProcessTransport::DrainErrorOutput() {
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(errorPipe_, chunk, sizeof chunk);
    if (n > 0) {
      errorTail_.append(chunk, static_cast<std::size_t>(n));
      if (errorTail_.size() > ErrorTailBytes) errorTail_.erase(0, errorTail_.size() - ErrorTailBytes);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno != EAGAIN) CloseFd(errorPipe_);
    return;
  }
}

IoStatus ProcessTransport::WriteAll(std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    if (socket_ < 0) return IoStatus::Closed;
    const ssize_t n = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return IoStatus::Closed;
    // An interruption matters only to reads, and the caller checks its own flag before it reads.
    const Wait w = WaitFor(POLLOUT, deadline);
    if (w == Wait::TimedOut) return IoStatus::TimedOut;
    if (w == Wait::Exited) return IoStatus::Closed;
  }
  return IoStatus::Ok;
}

IoStatus ProcessTransport::ReadSome(std::string& out, Clock::time_point deadline) {
  for (;;) {
    if (socket_ < 0) return IoStatus::Closed;
    char chunk[4096];
    const ssize_t n = ::recv(socket_, chunk, sizeof chunk, 0);
    if (n > 0) {
      out.append(chunk, static_cast<std::size_t>(n));
      return IoStatus::Ok;
    }
    if (n == 0) return IoStatus::Closed;
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return IoStatus::Closed;
    const Wait w = WaitFor(POLLIN, deadline);
    if (w == Wait::TimedOut) return IoStatus::TimedOut;
    if (w == Wait::Interrupted) return IoStatus::Interrupted;
    if (w == Wait::Exited) {
      // What it wrote before it ended is in the channel already.
      const ssize_t last = ::recv(socket_, chunk, sizeof chunk, 0);
      if (last <= 0) return IoStatus::Closed;
      out.append(chunk, static_cast<std::size_t>(last));
      return IoStatus::Ok;
    }
  }
}

void ProcessTransport::Interrupt() {
  // A full pipe already holds a wake-up; the result does not matter.
  [[maybe_unused]] const ssize_t n = ::write(wakeWrite_, "x", 1);
}

void ProcessTransport::Close(std::chrono::milliseconds grace) {
  const auto deadline = Clock::now() + grace;
  if (socket_ >= 0) {
    ::shutdown(socket_, SHUT_WR);  // the engine reads the end of its input
    // Wait for the end of its output, discarding what it still says.
    for (std::string discard; grace.count() > 0 && Clock::now() < deadline;) {
      discard.clear();
      const IoStatus s = ReadSome(discard, deadline);
      if (s != IoStatus::Ok) break;
    }
  }
  // The engine's own processes are found while it still stands at the head of their chain.
  std::vector<pid_t> helpers;
  if (!tag_.empty()) helpers = EngineDescendants(pid_, tag_);
  if (pid_ > 0 && grace.count() > 0) WaitForExit(deadline);
  if (pid_ > 0) {
    ::kill(-pid_, SIGKILL);  // the whole group; nothing happens to one that has ended
    int status = 0;
    pid_t r;
    do {
      r = ::waitpid(pid_, &status, 0);
    } while (r < 0 && errno == EINTR);
    // Our own kill says nothing about the engine; an exit of its own does.
    if (r == pid_ && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) exitText_ = ExitText(status);
    pid_ = 0;  // reaped: never signalled again
  }
  if (!tag_.empty()) {
    // Helpers started while it quit, and orphans of it that were adopted here meanwhile.
    for (pid_t p : EngineDescendants(0, tag_))
      if (std::find(helpers.begin(), helpers.end(), p) == helpers.end()) helpers.push_back(p);
    EndProcesses(std::move(helpers));
    tag_.clear();
  }
  if (errorPipe_ >= 0) DrainErrorOutput();
  CloseFd(socket_);
  CloseFd(errorPipe_);
}

// A program may close its output a moment before it exits; its own exit status is worth that
// moment.
void ProcessTransport::WaitForExit(Clock::time_point deadline) {
  // Through syscall: the C library's header of this call lacks C linkage in C++.
  const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
  if (fd < 0) return;
  pollfd exited{fd, POLLIN, 0};
  while (::poll(&exited, 1, MillisecondsUntil(deadline)) < 0 && errno == EINTR) {
  }
  ::close(fd);
}

std::string ProcessTransport::Diagnostics() const {
  std::string text = exitText_;
  std::string_view tail = errorTail_;
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' '))
    tail.remove_suffix(1);
  const std::size_t lineStart = tail.find_last_of('\n');
  if (lineStart != std::string_view::npos) tail.remove_prefix(lineStart + 1);
  if (!tail.empty()) {
    if (!text.empty()) text += "; ";
    text += "its last message: " + Printable(tail);
  }
  return text;
}

}  // namespace velmora::gtp
