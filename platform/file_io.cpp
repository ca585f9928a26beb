#include "platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <system_error>

#include "base/paths.h"

namespace velmora {

FileError SystemError(int err, std::string_view what) {
  FileError e;
  e.Errno = err;
  e.Reason = std::string(what) + std::generic_category().message(err);
  return e;
}

namespace {

FileError OurError(std::string reason) {
  FileError e;
  e.Reason = std::move(reason);
  return e;
}

}  // namespace

std::string NotRegularReason(unsigned mode, std::string_view kind) {
  const std::string notIt = ", not a " + std::string(kind);
  if (S_ISDIR(mode)) return "is a folder" + notIt;
  if (S_ISFIFO(mode)) return "is a FIFO" + notIt;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device" + notIt;
  if (S_ISSOCK(mode)) return "is a socket" + notIt;
  return "not a regular file";
}

std::string TooLarge(std::size_t maxBytes, std::string_view kind) {
  const std::string notIt = ", not a " + std::string(kind);
  return maxBytes >= (1u << 20) ? "larger than " + std::to_string(maxBytes >> 20) + " MiB" + notIt
                                : "larger than " + std::to_string(maxBytes) + " bytes" + notIt;
}

namespace {

// Opens path for reading when it is a regular file (or a link to one). O_NONBLOCK: opening a
// FIFO without a writer must not wait; fstat then refuses it.
FileError OpenRegularFile(const std::string& path, std::string_view kind, int& fd,
                          struct stat& st) {
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return SystemError(errno, "");
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    fd = -1;
    return SystemError(err, "");
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return OurError(NotRegularReason(st.st_mode, kind));
  }
  return {};
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports the result (a deferred write error may only show here).
  int Close() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

// Follows symbolic links from path to the name of the file they end at (which need not exist
// yet), so that saving through a link replaces the linked file and keeps the link. A link is
// followed only where the kernel's protected-symlinks rule would follow it: the create and the
// rename that follow are given the resolved name, which passes by the kernel's own check.
FileError ResolveLinks(const std::string& path, std::string& resolved) {
  resolved = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (::lstat(resolved.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {};
    struct stat folder;
    if (::stat(DirName(resolved).c_str(), &folder) != 0)
      return SystemError(errno, "cannot read the link's folder: ");
    if (!MayFollowLink(st.st_uid, folder.st_uid, folder.st_mode, ::geteuid()))
      return OurError(std::string(PlantedLinkReason));
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
    const ssize_t n = ::readlink(resolved.c_str(), target.data(), target.size());
    if (n < 0) return SystemError(errno, "cannot read the link: ");
    target.resize(static_cast<std::size_t>(n));
    if (target.empty() || target[0] != '/') target = DirName(resolved) + "/" + target;
    resolved = target;
  }
  return SystemError(ELOOP, "");
}

bool WriteAll(int fd, const std::string& bytes, int& err) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    if (n == 0) {  // no progress: report it as a full disk rather than spin
      err = ENOSPC;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// FNV-1a: a short, stable tag of a file name for the names of its temporary files.
std::uint32_t NameTag(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

// ".velmora-TAG-": the start of the names of target's temporary files, TAG the hash of its name.
std::string TemporaryPrefix(const std::string& target) {
  char tag[9];
  std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(NameTag(FileNamePart(target))));
  return ".velmora-" + std::string(tag) + "-";
}

// A number of decimal digits at the front of text, taken off it; false when there is none.
bool TakeNumber(std::string_view& text, long long& value) {
  std::size_t i = 0;
  value = 0;
  for (; i < text.size() && i < 10 && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10 + (text[i] - '0');
  if (i == 0) return false;
  text.remove_prefix(i);
  return true;
}

// The process number in name when name is a temporary file name that starts with one of the
// two stems and goes on "PID-N.tmp"; 0 otherwise.
pid_t TemporaryOwner(std::string_view name, std::string_view stem, std::string_view earlierStem) {
  std::string_view rest;
  if (name.starts_with(stem)) {
    rest = name.substr(stem.size());
  } else if (name.starts_with(earlierStem)) {
    rest = name.substr(earlierStem.size());
  } else {
    return 0;
  }
  long long pid = 0;
  long long attempt = 0;
  if (!TakeNumber(rest, pid) || !rest.starts_with('-')) return 0;
  rest.remove_prefix(1);
  if (!TakeNumber(rest, attempt) || rest != ".tmp") return 0;
  return pid > 0 && pid <= 0x7fffffff ? static_cast<pid_t>(pid) : 0;
}

bool ProcessExists(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes the temporary files of target that saves killed before they could clean up left
// behind, in the present form and in that of earlier versions (".NAME.PID-N.tmp"): files of the
// saver whose process no longer exists and whose lock nobody holds (a process of another
// machine that shares the folder holds its lock while it writes).
void RemoveAbandonedTemporaries(const std::string& target) {
  const std::string stem = TemporaryPrefix(target);
  const std::string earlierStem = "." + std::string(FileNamePart(target)) + ".";
  DIR* dir = ::opendir(DirName(target).c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t owner = TemporaryOwner(entry->d_name, stem, earlierStem);
    if (owner == 0 || owner == ::getpid() || ProcessExists(owner)) continue;
    const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(dirFd, entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(dir);
}

// Creates a new temporary file beside target, locked while this process lives; mode 0666 so
// that the umask applies as for any new file. The name is short whatever target's name is.
int CreateTemporary(const std::string& target, std::string& tempName) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = TemporaryFileName(target, ::getpid(), attempt);
    const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The temporary file of the save in progress, which SIGINT, SIGTERM and SIGHUP remove before
// they end the process. One save at a time: saves are rare and short.
std::mutex saveInProgress;
std::atomic<const char*> pendingTemporary{nullptr};
constexpr int CleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemovePendingTemporary(int sig) {
  const int savedErrno = errno;
  if (const char* name = pendingTemporary.exchange(nullptr)) ::unlink(name);
  // The signal then ends the process as it would have: the disposition was the default one.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
  errno = savedErrno;
}

// While it lives, a signal that would end the process removes the temporary file first. A
// signal that the program ignores or handles itself is left alone: it does not end the save.
class TemporaryFileGuard {
 public:
  explicit TemporaryFileGuard(const std::string& tempName) {
    struct sigaction ours {};
    ours.sa_handler = RemovePendingTemporary;
    sigemptyset(&ours.sa_mask);
    for (const int sig : CleanupSignals) sigaddset(&ours.sa_mask, sig);
    pendingTemporary.store(tempName.c_str());
    for (std::size_t i = 0; i < std::size(CleanupSignals); ++i) {
      struct sigaction current {};
      installed_[i] = ::sigaction(CleanupSignals[i], nullptr, &current) == 0 &&
                      current.sa_handler == SIG_DFL &&
                      ::sigaction(CleanupSignals[i], &ours, nullptr) == 0;
    }
  }
  ~TemporaryFileGuard() {
    pendingTemporary.store(nullptr);
    for (std::size_t i = 0; i < std::size(CleanupSignals); ++i) {
      if (installed_[i]) ::signal(CleanupSignals[i], SIG_DFL);
    }
  }
  TemporaryFileGuard(const TemporaryFileGuard&) = delete;
  TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;

 private:
  bool installed_[std::size(CleanupSignals)] = {};
};

// Reads from fd until out is full or the file ends; out keeps the bytes read (none on an error).
FileError FillFromFile(int fd, std::string& out) {
  std::size_t used = 0;
  while (used < out.size()) {
    const ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      out.clear();
      return SystemError(err);
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  out.resize(used);
  return {};
}

}  // namespace

FileError ReadWholeFile(const std::string& path, std::string& out, std::size_t maxBytes,
                        std::string_view kind) {
  out.clear();
  int fd = -1;
  struct stat st;
  if (FileError e = OpenRegularFile(path, kind, fd, st)) return e;
  FileDescriptor file(fd);
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return OurError(TooLarge(maxBytes, kind));
  out.resize(static_cast<std::size_t>(st.st_size));
  if (FileError e = FillFromFile(fd, out)) return e;  // the file may have shrunk since fstat
  // The file may also have grown since fstat: read on, within the bound.
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      out.clear();
      return SystemError(err);
    }
    if (n == 0) return {};
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      out.clear();
      return OurError(TooLarge(maxBytes, kind));
    }
    out.append(chunk, static_cast<std::size_t>(n));
  }
}

FileError ReadFileHead(const std::string& path, std::string& out, std::size_t maxBytes,
                       bool& cut, std::string_view kind) {
  out.clear();
  cut = false;
  int fd = -1;
  struct stat st;
  if (FileError e = OpenRegularFile(path, kind, fd, st)) return e;
  FileDescriptor file(fd);
  out.resize(maxBytes + 1);  // one byte more tells whether anything follows
  if (FileError e = FillFromFile(fd, out)) return e;
  cut = out.size() > maxBytes;
  out.resize(std::min(out.size(), maxBytes));
  out.shrink_to_fit();
  return {};
}

FileError WriteFileAtomically(const std::string& path, const std::string& bytes) {
  std::string target;
  if (FileError e = ResolveLinks(path, target)) return e;

  struct stat old;
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed && !S_ISREG(old.st_mode)) return OurError(NotRegularReason(old.st_mode, "record file"));

  const std::lock_guard oneSave(saveInProgress);
  RemoveAbandonedTemporaries(target);
  std::string tempName;
  const int fd = CreateTemporary(target, tempName);
  if (fd < 0) return SystemError(errno, "cannot create a file in the folder: ");
  FileDescriptor file(fd);
  const TemporaryFileGuard guard(tempName);

  int err = 0;
  const char* step = nullptr;
  if (existed && ::fchmod(fd, old.st_mode & 07777) != 0) {
    err = errno;
    step = "cannot set the permissions: ";
  } else if (!WriteAll(fd, bytes, err)) {
    step = "cannot write: ";
  } else if (::fsync(fd) != 0) {
    err = errno;
    step = "cannot write: ";
  } else if (file.Close() != 0) {
    err = errno;
    step = "cannot write: ";
  } else if (::rename(tempName.c_str(), target.c_str()) != 0) {
    err = errno;
    step = "cannot replace the file: ";
  }
  if (step != nullptr) {
    ::unlink(tempName.c_str());
    return SystemError(err, step);
  }
  // Make the rename itself durable; the new content is already in place either way.
  const int dir = ::open(DirName(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

bool MayFollowLink(unsigned linkOwner, unsigned folderOwner, unsigned folderMode,
                   unsigned follower) {
  const bool sharedSticky = (folderMode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  return !sharedSticky || linkOwner == follower || linkOwner == folderOwner;
}

std::string TemporaryFileName(const std::string& target, int pid, int attempt) {
  return DirName(target) + "/" + TemporaryPrefix(target) + std::to_string(pid) + "-" +
         std::to_string(attempt) + ".tmp";
}

bool RegularFileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace velmora
