// The walk of a search run: the record files of a folder tree, in a fixed order. Per folder:
// the files of each mask in turn (*.ig1, *.sgf, *.mgt, *.nkn, *.ugf, letters matched in either
// case), names in byte order within one mask; then, on request, each subfolder in byte order,
// depth first. Only hidden folders (names that begin with ".", as the file managers of this
// platform hide them) are skipped: "Engine 2.0" is walked. Links to folders are never entered
// (a link cycle cannot hang the walk), and only regular files or links to them are listed (a
// FIFO named like a record would block the reader). No path is ever cut.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"

namespace velmora {

// The extensions of the file masks, in the order the walk takes them.
inline constexpr std::array<std::string_view, 5> FileMasks{".ig1", ".sgf", ".mgt", ".nkn",
                                                           ".ugf"};

// Index of the mask that fits name, or -1.
int FileMaskIndex(std::string_view name);

// The file list of a run: full paths in walk order, stored in one buffer (a tree of 57,000
// records costs a few megabytes).
class FileList {
 public:
  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(bytes_).substr(begin, ends_[i] - begin);
  }
  void push_back(std::string_view path) {
    bytes_ += path;
    ends_.push_back(bytes_.size());
  }
  void clear() {
    bytes_.clear();
    ends_.clear();
  }

 private:
  std::string bytes_;
  std::vector<std::size_t> ends_;
};

// A folder the walk could not open or list, or an entry whose name holds a line break; the walk
// goes on without it.
struct WalkProblem {
  std::string Path;
  FileError Error;
};

struct WalkResult {
  FileList Files;                     // the file list of the run
  std::vector<WalkProblem> Problems;  // what was left out, in walk order
};

// One folder as the walk sees it: its record files in walk order, its subfolders to walk (when
// asked for) in walk order, and what was left out.
struct FolderListing {
  std::vector<std::string> Files;
  std::vector<std::string> Subfolders;
  std::vector<WalkProblem> Problems;
};

// Lists folder (with its trailing "/") alone; returns the reason when it cannot be opened (and
// then fills nothing).
FileError ListOneFolder(const std::string& folder, bool subfolders, FolderListing& out);

// Appends the files of directory (and of its subfolders when subfolders is set) to out.
void WalkDirectory(const std::string& directory, bool subfolders, WalkResult& out);

// Empties out and walks root. Returns the reason when root itself cannot be listed (then out
// stays empty); problems below root are in out.Problems.
FileError FindFile(const std::string& root, bool subfolders, WalkResult& out);

}  // namespace velmora
