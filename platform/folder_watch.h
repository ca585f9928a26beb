// Watches folders for changes of their entries through the kernel's notifications (inotify),
// never waiting: a run takes what happened since the last one and learns which folders must be
// looked at again. A file created, written, removed, renamed or given new times tells its folder;
// a subfolder created, removed or renamed tells its parent; a folder removed or renamed itself
// tells itself and its parent; a lost notice (the kernel's queue overflowed) tells everything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/file_io.h"

namespace velmora {

// What changed since the last look.
struct FolderChanges {
  std::vector<std::string> Folders;  // folders (as they were added) whose entries changed
  bool Everything = false;           // notices were lost: any folder may have changed
};

class FolderWatch {
 public:
  // maxWatches bounds the folders watched below the system's own limit (for the tests of a full
  // table); a watch beyond it is refused as the system refuses one beyond its own.
  explicit FolderWatch(std::size_t maxWatches = SIZE_MAX);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Why there is no watch at all (the system gave no notification channel); empty otherwise.
  const FileError& StartProblem() const { return startProblem_; }
  // Watches folder (with its trailing "/"); may be called from many threads at once. The reason
  // when it cannot be watched; a full table of watches (ENOSPC) is also kept for LimitReached.
  FileError Add(const std::string& folder);
  // Whether a watch was refused because the table of watches is full.
  bool LimitReached() const;
  // Takes every notice that came since the last call, without waiting.
  FolderChanges TakeChanges();

 private:
  int fd_ = -1;
  FileError startProblem_;
  std::size_t maxWatches_;
  mutable std::mutex mutex_;
  std::unordered_map<int, std::string> folders_;  // watch descriptor: folder
  bool limitReached_ = false;
};

// The folder above folder (both with their trailing "/"); empty for "/".
std::string ParentFolder(std::string_view folder);

}  // namespace velmora
