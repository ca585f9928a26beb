#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// What a name that is not a regular file names, for the error.
std::string NotRegularReason(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a record file";
  if (S_ISFIFO(mode)) return "is a FIFO, not a record file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a record file";
  if (S_ISSOCK(mode)) return "is a socket, not a record file";
  return "not a regular file";
}

std::string TooLarge(std::size_t maxBytes) {
  return maxBytes >= (1u << 20) ? "larger than " + std::to_string(maxBytes >> 20) + " MiB, not a record file"
                                : "larger than " + std::to_string(maxBytes) + " bytes, not a record file";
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
// yet), so that saving through a link replaces the linked file and keeps the link.
FileError ResolveLinks(const std::string& path, std::string& resolved) {
  resolved = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (::lstat(resolved.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {};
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

// Creates a new temporary file beside target; mode 0666 so that the umask applies as for
// any new file.
int CreateTemporary(const std::string& target, std::string& tempName) {
  const std::string stem = DirName(target) + "/." + std::string(FileNamePart(target)) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = stem + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
    const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

FileError ReadWholeFile(const std::string& path, std::string& out, std::size_t maxBytes) {
  out.clear();
  // O_NONBLOCK: opening a FIFO without a writer must not wait; fstat then refuses it.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return SystemError(errno);
  FileDescriptor file(fd);
  struct stat st;
  if (::fstat(fd, &st) != 0) return SystemError(errno);
  if (!S_ISREG(st.st_mode)) return OurError(NotRegularReason(st.st_mode));
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return OurError(TooLarge(maxBytes));
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t used = 0;
  while (used < out.size()) {
    const ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      out.clear();
      return SystemError(err);
    }
    if (n == 0) break;  // the file shrank since fstat
    used += static_cast<std::size_t>(n);
  }
  out.resize(used);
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
      return OurError(TooLarge(maxBytes));
    }
    out.append(chunk, static_cast<std::size_t>(n));
  }
}

FileError WriteFileAtomically(const std::string& path, const std::string& bytes) {
  std::string target;
  if (FileError e = ResolveLinks(path, target)) return e;

  struct stat old;
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed && !S_ISREG(old.st_mode)) return OurError(NotRegularReason(old.st_mode));

  std::string tempName;
  const int fd = CreateTemporary(target, tempName);
  if (fd < 0) return SystemError(errno, "cannot create a file in the folder: ");
  FileDescriptor file(fd);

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

bool RegularFileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace velmora
