/*
 * Finds, makes, drops and marks the folders kept in memory, with one mutex guarding the map; the
 * lock ends with each call, so a pointer or reference handed out is used without it and holds
 * until Forget erases that folder.
 */
#include "search/opening_index.h"

namespace velmora {

IndexedFolder* OpeningIndex::Find(const std::string& folder) {
  const std::lock_guard lock(mutex_);
  const auto found = folders_.find(folder);
  return found == folders_.end() ? nullptr : found->second.get();
}

IndexedFolder& OpeningIndex::Enter(const std::string& folder) {
  const std::lock_guard lock(mutex_);
  std::unique_ptr<IndexedFolder>& f = folders_[folder];
  if (!f) f = std::make_unique<IndexedFolder>();
  return *f;
}

void OpeningIndex::Forget(const std::string& folder) {
  const std::lock_guard lock(mutex_);
  // Byte order puts the keys that begin with folder side by side from here on; the trailing "/"
  // keeps "/a/" from also dropping "/ab/".
  auto f = folders_.lower_bound(folder);
  while (f != folders_.end() && f->first.starts_with(folder)) f = folders_.erase(f);
}

void OpeningIndex::MarkChanged(const std::string& folder) {
  const std::lock_guard lock(mutex_);
  if (const auto found = folders_.find(folder); found != folders_.end())
    found->second->Changed = true;
}

void OpeningIndex::MarkAllChanged() {
  const std::lock_guard lock(mutex_);
  for (auto& f : folders_) f.second->Changed = true;
}

std::size_t OpeningIndex::Folders() const {
  const std::lock_guard lock(mutex_);
  return folders_.size();
}

}  // namespace velmora
