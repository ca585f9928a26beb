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
  std::erase_if(folders_, [&](const auto& f) { return f.first.starts_with(folder); });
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

std::size_t OpeningIndex::Files() const {
  const std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const auto& f : folders_) n += f.second->Files.size();
  return n;
}

}  // namespace velmora
