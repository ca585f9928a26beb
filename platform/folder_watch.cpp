#include "platform/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora {

namespace {

// What a folder's watch reports: every change of an entry that a listing or an identity shows.
constexpr std::uint32_t WatchedEvents = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE |
                                        IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF |
                                        IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

std::string ParentFolder(std::string_view folder) {
  if (folder.size() <= 1) return {};
  const std::size_t slash = folder.rfind('/', folder.size() - 2);
  if (slash == std::string_view::npos) return {};
  return std::string(folder.substr(0, slash + 1));
}

FolderWatch::FolderWatch(std::size_t maxWatches) : maxWatches_(maxWatches) {
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) startProblem_ = SystemError(errno);
}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) ::close(fd_);
}

FileError FolderWatch::Add(const std::string& folder) {
  if (fd_ < 0) return startProblem_;
  const std::lock_guard lock(mutex_);
  int wd = -1;
  if (folders_.size() >= maxWatches_) {
    errno = ENOSPC;
  } else {
    wd = ::inotify_add_watch(fd_, folder.c_str(), WatchedEvents);
  }
  if (wd < 0) {
    const int err = errno;
    if (err == ENOSPC) limitReached_ = true;
    return SystemError(err);
  }
  // The same folder (inode) watched again under a new name, after a rename, takes that name.
  folders_[wd] = folder;
  return {};
}

bool FolderWatch::LimitReached() const {
  const std::lock_guard lock(mutex_);
  return limitReached_;
}

FolderChanges FolderWatch::TakeChanges() {
  FolderChanges changes;
  if (fd_ < 0) return changes;
  const std::lock_guard lock(mutex_);
  alignas(struct inotify_event) char buffer[64 << 10];
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // EAGAIN: nothing more has come
    for (ssize_t at = 0; at < n;) {
      struct inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      at += static_cast<ssize_t>(sizeof event + event.len);
      if (event.mask & IN_Q_OVERFLOW) {
        changes.Everything = true;
        continue;
      }
      const auto found = folders_.find(event.wd);
      if (found == folders_.end()) continue;
      changes.Folders.push_back(found->second);
      // A folder gone or renamed: its parent's listing changed too (the parent tells it when
      // watched; a root does not have one).
      if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))
        changes.Folders.push_back(ParentFolder(found->second));
      if (event.mask & IN_IGNORED) folders_.erase(found);  // the watch went with its folder
    }
  }
  return changes;
}

}  // namespace velmora
