// The openings of a walked tree kept in memory between runs: per folder the walk's listing (its
// record files and its subfolders in walk order) and per record file its identity and its
// opening-cache entry (the bytes of OpeningEntryWriter), with a mark that tells whether the
// folder may have changed since. A run walks an unchanged folder from memory: no listing, no
// identity, no part read from disk. A folder is unchanged only when everything in it was kept at
// its last run and nothing has told of a change since: a FolderWatch watches it from before its
// files' identities are asked, and a change of its listing before the watch shows in the
// folder's own identity, asked again at the end of its run.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folder_reads.h"
#include "search/walk.h"

namespace velmora {

struct IndexedFile {
  std::string Name;
  FileIdentity Identity;
  std::size_t At = 0;  // where its opening-cache entry lies in its folder's Entries
  std::size_t Bytes = 0;
};

struct IndexedFolder {
  // The entries of its files, in any order: often the bytes of its cache part as read, taken
  // whole.
  std::string Entries;
  std::string_view Entry(const IndexedFile& file) const {
    return std::string_view(Entries).substr(file.At, file.Bytes);
  }
  std::vector<IndexedFile> Files;       // its record files, in walk order
  std::vector<std::string> Subfolders;  // the subfolders to walk, in walk order
  // It must be listed and its files checked again: never seen whole, something in it could not
  // be kept, or a change was told since.
  bool Changed = true;
};

// Folders by their paths with the trailing "/", as the walk names them. A run's threads look up
// and fill folders at once; each folder is filled by the one thread that walks it.
class OpeningIndex {
 public:
  // The folder, or nullptr when it is not known.
  IndexedFolder* Find(const std::string& folder);
  // The folder, made (changed) when it is not known.
  IndexedFolder& Enter(const std::string& folder);
  // Drops folder and every folder below it.
  void Forget(const std::string& folder);
  // Marks folder changed; nothing when it is not known.
  void MarkChanged(const std::string& folder);
  void MarkAllChanged();
  std::size_t Folders() const;

  // Watches a folder (FolderWatch::Add) once it is listed, before its files' identities are
  // asked; false when it cannot be watched, which leaves it changed.
  std::function<bool(const std::string& folder)> WatchFolder;

 private:
  mutable std::mutex mutex_;
  // In byte order, so that a folder and those below it lie together.
  std::map<std::string, std::unique_ptr<IndexedFolder>, std::less<>> folders_;
};

}  // namespace velmora
