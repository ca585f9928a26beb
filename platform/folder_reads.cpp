/*
 * Identifies and reads files by name relative to an open folder descriptor, and creates, replaces
 * and clears files beside that. A ReadBuffer tries its kept block first and moves to ReadLarge
 * when that block fills or the caller already knows the file is big. ReadLarge sizes its storage
 * by a grant from a ReadBudget, which readers on several threads may share and to which Release
 * returns the grant. ReplaceFileUnflushed and RemoveStaleTemporaries are tied together only by the
 * suffix of the temporary names. System failures carry their errno in the FileError, while
 * refusals decided here leave it 0.
 */
#include "platform/folder_reads.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace velmora {

namespace {

FileError Refusal(std::string reason) {
  FileError e;
  e.Reason = std::move(reason);
  return e;
}

// Owns a descriptor for one scope and closes it unconditionally, so it must be given one that was
// opened successfully.
class Closer {
 public:
  explicit Closer(int fd) : fd_(fd) {}
  ~Closer() { ::close(fd_); }
  Closer(const Closer&) = delete;
  Closer& operator=(const Closer&) = delete;

 private:
  int fd_;
};

// One read, again when a signal interrupted it; -1 and errno on an error.
ssize_t ReadSome(int fd, char* to, std::size_t n) {
  ssize_t got;
  do {
    got = ::read(fd, to, n);
  } while (got < 0 && errno == EINTR);
  return got;
}

// The cast comes before the multiplication so that the product is 64 bits wide: 2 s and 5 ns give
// 2000000005.
std::int64_t Nanoseconds(const struct timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

FolderHandle::~FolderHandle() {
  if (fd_ >= 0) ::close(fd_);
}

void FolderHandle::Close() {
  if (fd_ >= 0) ::close(fd_);
  // Without the reset the destructor would close the same number again, which by then may belong
  // to another open file.
  fd_ = -1;
}

FileError FolderHandle::Open(const std::string& path) {
  Close();
  do {
    fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  return fd_ < 0 ? SystemError(errno) : FileError{};
}

// A failed fstatfs counts as "no", so a caller never relies on change times that could not be
// confirmed.
bool KeepsChangeTimes(int folderFd) {
  constexpr long MsdosMagic = 0x4d44;
  constexpr long ExfatMagic = 0x2011BAB0;
  struct statfs fs;
  if (::fstatfs(folderFd, &fs) != 0) return false;
  return fs.f_type != MsdosMagic && fs.f_type != ExfatMagic;
}

FileError IdentifyFileAt(int folderFd, const char* name, FileIdentity& identity) {
  bool elsewhere = false;
  return IdentifyEntryAt(folderFd, name, identity, elsewhere);
}

// A folder's times move when entries are added, removed or renamed, not when a file inside is
// rewritten in place, so an equal identity says nothing about the files' contents.
FileError IdentifyFolder(const std::string& path, FileIdentity& identity) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return SystemError(errno);
  if (!S_ISDIR(st.st_mode)) return Refusal("not a folder");
  identity.Size = static_cast<std::uint64_t>(st.st_size);
  identity.ModifiedNs = Nanoseconds(st.st_mtim);
  identity.ChangedNs = Nanoseconds(st.st_ctim);
  identity.Inode = st.st_ino;
  identity.Device = st.st_dev;
  return {};
}

FileError IdentifyEntryAt(int folderFd, const char* name, FileIdentity& identity, bool& elsewhere) {
  struct stat st;
  // A plain file costs one call, as with the link followed.
  if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return SystemError(errno);
  elsewhere = S_ISLNK(st.st_mode);
  // The second call overwrites st with the link's target, so the checks and the identity below
  // describe the file and not the link. A dangling link fails here with ENOENT.
  if (elsewhere && ::fstatat(folderFd, name, &st, 0) != 0) return SystemError(errno);
  if (!S_ISREG(st.st_mode)) return Refusal(NotRegularReason(st.st_mode, "record file"));
  elsewhere = elsewhere || st.st_nlink > 1;
  identity.Size = static_cast<std::uint64_t>(st.st_size);
  identity.ModifiedNs = Nanoseconds(st.st_mtim);
  identity.ChangedNs = Nanoseconds(st.st_ctim);
  identity.Inode = st.st_ino;
  identity.Device = st.st_dev;
  return {};
}

void ReadBudget::Acquire(std::size_t bytes) {
  std::unique_lock lock(mutex_);
  // In the order asked: a large file waiting for the others to finish is not overtaken by
  // smaller ones for ever.
  const std::uint64_t ticket = nextTicket_++;
  released_.wait(lock, [&] {
    // With a capacity of 100 and 70 in use, a request for 40 waits (110 > 100), and a later one
    // for 10 waits behind it although it would fit. The used_ == 0 case lets a request above the
    // whole capacity through; otherwise it would block the queue for ever.
    return ticket == serving_ && (used_ == 0 || used_ + bytes <= capacity_);
  });
  used_ += bytes;
  ++serving_;
  lock.unlock();
  // The next ticket may fit already, and its holder sleeps until told that serving_ moved.
  released_.notify_all();
}

void ReadBudget::Release(std::size_t bytes) {
  {
    // bytes must be the amount acquired earlier; used_ is unsigned and would wrap if more came
    // back.
    const std::lock_guard lock(mutex_);
    used_ -= bytes;
  }
  released_.notify_all();
}

// Ends the life of any view into large_. Zeroing granted_ makes a second call harmless, and the
// swap frees the memory where clear() would keep the capacity.
void ReadBuffer::Release() {
  if (granted_ > 0 && budget_ != nullptr) budget_->Release(granted_);
  granted_ = 0;
  if (large_.capacity() > 0) std::string().swap(large_);
}

FileError ReadBuffer::ReadFileAt(int folderFd, const char* name, std::string_view& bytes,
                                 std::size_t maxBytes, std::size_t knownSize) {
  Release();
  bytes = {};
  int fd;
  // O_NONBLOCK: should the name have become a FIFO since it was listed, the open and the read
  // return at once.
  do {
    fd = ::openat(folderFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return SystemError(errno);
  const Closer closer(fd);
  // SIZE_MAX stands for an unknown size. A known large file skips the kept block, which saves
  // copying its first 64 KiB.
  if (knownSize != SIZE_MAX && knownSize >= KeptBytes) return ReadLarge(fd, 0, maxBytes, bytes);
  if (!kept_) kept_ = std::make_unique_for_overwrite<char[]>(KeptBytes);
  const ssize_t got = ReadSome(fd, kept_.get(), KeptBytes);
  // The error is built before closer's destructor runs, so the close cannot disturb errno.
  if (got < 0) return SystemError(errno);
  // A regular file's read returns less than asked only at its end.
  if (static_cast<std::size_t>(got) < KeptBytes) {
    bytes = std::string_view(kept_.get(), static_cast<std::size_t>(got));
    return {};
  }
  // A file of exactly 65536 bytes comes here too, since a full block cannot show that the file
  // ended. ReadLarge goes on from the descriptor's present offset.
  return ReadLarge(fd, KeptBytes, maxBytes, bytes);
}

FileError ReadBuffer::ReadLarge(int fd, std::size_t first, std::size_t maxBytes,
                                std::string_view& bytes) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return SystemError(errno);
  if (!S_ISREG(st.st_mode)) return Refusal(NotRegularReason(st.st_mode, "record file"));
  const auto size = static_cast<std::size_t>(st.st_size);
  if (size > maxBytes) return Refusal(TooLarge(maxBytes, "record file"));
  // One byte more than the size tells whether the file grew since fstat.
  const auto grant = [&](std::size_t want) {
    if (budget_ != nullptr) {
      // The old grant goes back before waiting: a reader that held on to it could wait for itself,
      // as a request above the capacity needs used_ to be 0.
      if (granted_ > 0) budget_->Release(granted_);
      budget_->Acquire(want);
    }
    granted_ = want;
  };
  grant(std::max(size, first) + 1);
  large_.resize(granted_);
  if (first > 0) std::memcpy(large_.data(), kept_.get(), first);
  std::size_t used = first;
  for (;;) {
    // For a file of 100000 bytes the buffer has 100001, and filling it proves growth. The buffer
    // then becomes maxBytes + 1 long, and filling that too means the file is over the limit.
    if (used == large_.size()) {
      if (used > maxBytes) {
        Release();
        return Refusal(TooLarge(maxBytes, "record file"));
      }
      grant(maxBytes + 1);  // it grew: at most the whole limit, the last time
      large_.resize(granted_);
    }
    const ssize_t got = ReadSome(fd, large_.data() + used, large_.size() - used);
    if (got < 0) {
      // Saved first because Release may make calls that change errno.
      const int err = errno;
      Release();
      return SystemError(err);
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  bytes = std::string_view(large_.data(), used);
  return {};
}

FileError MakeFolders(const std::string& folder, unsigned mode) {
  if (folder.empty()) return SystemError(ENOENT);
  // Starting at 1 keeps a leading slash from yielding an empty part: "/a/b" gives "/a", then
  // "/a/b".
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), static_cast<mode_t>(mode)) == 0 || errno == EEXIST) continue;
    return SystemError(errno, "cannot create " + part + ": ");
  }
  // EEXIST is also what mkdir reports for a plain file of that name, so the end result is checked
  // here.
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0) return SystemError(errno);
  if (!S_ISDIR(st.st_mode)) return Refusal(folder + " is not a folder");
  return {};
}

namespace {

constexpr std::string_view TemporarySuffix = ".tmp";
std::atomic<unsigned> temporaryCounter{0};

}  // namespace

FileError ReplaceFileUnflushed(const std::string& folder, const std::string& name,
                               std::string_view bytes) {
  const std::string target = folder + "/" + name;
  // The process number keeps processes apart and the counter keeps threads and repeated saves
  // apart, as in "name.4711-0.tmp". O_EXCL makes a clash fail instead of writing into another
  // save's file.
  const std::string temporary = target + "." + std::to_string(::getpid()) + "-" +
                                std::to_string(temporaryCounter.fetch_add(1)) +
                                std::string(TemporarySuffix);
  int fd;
  do {
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return SystemError(errno, "cannot create a file in " + folder + ": ");
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  int err = 0;
  while (left > 0 && err == 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : ENOSPC;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // A write error may surface only at close, so the rename waits for its result; an earlier error
  // is kept as the one to report.
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temporary.c_str());
    return SystemError(err, "cannot write " + target + ": ");
  }
  return {};
}

void RemoveStaleTemporaries(const std::string& folder, int maxAgeSeconds) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const int fd = ::dirfd(dir);
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    // The suffix alone decides, so this is for folders where any old regular file ending in ".tmp"
    // may go. With a limit of 3600 and now at 10000, a file modified at 6399 is removed and one at
    // 6400 stays.
    if (!name.ends_with(TemporarySuffix)) continue;
    struct stat st;
    if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_mtime + maxAgeSeconds < now)
      ::unlinkat(fd, entry->d_name, 0);
  }
  ::closedir(dir);
}

// The program's own variable is taken as it stands, even when relative; the other sources count
// only when absolute. The password entry is asked last, and its strings live in storage, so the
// path is copied out before returning.
std::string UserCacheFolder() {
  const char* own = std::getenv("VELMORA_CACHE_DIR");
  if (own != nullptr && own[0] != '\0') return own;
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/velmora";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/velmora";
  struct passwd entry;
  struct passwd* found = nullptr;
  std::vector<char> storage(16384);
  if (::getpwuid_r(::geteuid(), &entry, storage.data(), storage.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/')
    return std::string(found->pw_dir) + "/.cache/velmora";
  return {};
}

}  // namespace velmora
