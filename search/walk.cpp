/*
 * Collects the record files below a root into one flat list whose order does not depend on how the
 * file system returns entries. FindFile empties the result and hands the root to ListFolder, which
 * gets one sorted folder from ListOneFolder, appends its files, then calls WalkDirectory for each
 * subfolder, which leads back to ListFolder. A root that cannot be opened is returned as an error;
 * the same failure further down becomes an entry in Problems and the walk goes on.
 */
#include "search/walk.h"

#include <algorithm>

#include "base/paths.h"
#include "platform/folders.h"

namespace velmora {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// ".", ".." and the hidden folders.
bool IsHidden(std::string_view name) { return name.starts_with('.'); }

struct ListedFile {
  int Mask;
  std::string Name;
};

bool ByteOrder(std::string_view a, std::string_view b) {
  // std::string_view compares through char_traits<char>, which orders bytes as unsigned.
  return a < b;
}

}  // namespace

int FileMaskIndex(std::string_view name) {
  // A bare ".sgf" is just long enough and fits; for a shorter name the unsigned size() - 4 would
  // wrap and substr would throw.
  if (name.size() < 4) return -1;
  const std::string_view tail = name.substr(name.size() - 4);
  for (std::size_t m = 0; m < FileMasks.size(); ++m) {
    bool same = true;
    for (std::size_t i = 0; i < 4 && same; ++i) same = AsciiLower(tail[i]) == FileMasks[m][i];
    if (same) return static_cast<int>(m);
  }
  return -1;
}

FileError ListOneFolder(const std::string& folder, bool subfolders, FolderListing& out) {
  std::vector<ListedFile> files;
  const auto wanted = [&](std::string_view name) {
    // Only the name is at hand here, so both kinds are answered: a folder called "x.sgf" gets File
    // set too, but found files it by its real kind.
    const EntryWanted want{FileMaskIndex(name) >= 0,
                           subfolders && !IsHidden(name)};
    if ((want.File || want.Folder) && name.find_first_of("\r\n") != std::string_view::npos) {
      // A results file holds one hit a line: a path with a line break cannot be kept there.
      out.Problems.push_back({folder + std::string(name), {0, "its name holds a line break"}});
      return EntryWanted{};
    }
    return want;
  };
  const auto found = [&](std::string_view name, EntryKind kind) {
    if (kind == EntryKind::File) files.push_back({FileMaskIndex(name), std::string(name)});
    if (kind == EntryKind::Folder) out.Subfolders.emplace_back(name);
  };
  FileError listError;
  if (FileError error = ListFolderEntries(folder, wanted, found, listError)) return error;
  // Entries found before a listing error are kept: the error is noted and they are still sorted
  // and returned.
  if (listError) out.Problems.push_back({folder, listError});

  // The mask decides first: "b.ig1" (mask 0) comes before "a.sgf" (mask 1).
  std::sort(files.begin(), files.end(), [](const ListedFile& a, const ListedFile& b) {
    return a.Mask != b.Mask ? a.Mask < b.Mask : ByteOrder(a.Name, b.Name);
  });
  out.Files.reserve(files.size());
  for (ListedFile& f : files) out.Files.push_back(std::move(f.Name));
  std::sort(out.Subfolders.begin(), out.Subfolders.end(), ByteOrder);
  return {};
}

namespace {

// Lists one folder into out and walks its subfolders; returns the reason when the folder itself
// cannot be opened (and then adds nothing).
FileError ListFolder(const std::string& folder, bool subfolders, WalkResult& out) {
  FolderListing listing;
  if (FileError error = ListOneFolder(folder, subfolders, listing)) return error;
  for (WalkProblem& p : listing.Problems) out.Problems.push_back(std::move(p));
  std::string path = folder;
  for (const std::string& name : listing.Files) {
    // Cuts the previous file name off again, so one buffer serves the whole folder.
    path.resize(folder.size());
    path += name;
    out.Files.push_back(path);
  }
  for (const std::string& sub : listing.Subfolders) WalkDirectory(folder + sub, subfolders, out);
  return {};
}

}  // namespace

void WalkDirectory(const std::string& directory, bool subfolders, WalkResult& out) {
  const std::string folder = GetDirectoryName(directory);
  if (FileError error = ListFolder(folder, subfolders, out)) out.Problems.push_back({folder, error});
}

FileError FindFile(const std::string& root, bool subfolders, WalkResult& out) {
  out.Files.clear();
  out.Problems.clear();
  return ListFolder(GetDirectoryName(root), subfolders, out);
}

}  // namespace velmora
