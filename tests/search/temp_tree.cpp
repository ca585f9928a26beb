/*
 * Builds real files, folders, links and pipes under a fresh folder in the system's temporary
 * directory and deletes them when the object goes. It also probes whether file permissions bind
 * this process.
 */
#include "temp_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace velmora::testing {

namespace fs = std::filesystem;

TempTree::TempTree() {
  std::string pattern = (fs::temp_directory_path() / "velmora-search-XXXXXX").string();
  // mkdtemp writes the final name over the X characters in place, so root_ is set only afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

TempTree::~TempTree() {
  // The error_code overloads keep a failed cleanup from throwing out of the destructor.
  std::error_code ec;
  // Give back every permission taken away by a test so that the tree can be removed.
  for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // Runs before the iterator descends, so a locked folder is opened in time. Links are skipped
    // because permissions would change their target.
    if (!it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(root_, ec);
}

void TempTree::File(const std::string& relative, const std::string& bytes) const {
  const fs::path p = Path(relative);
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

void TempTree::Folder(const std::string& relative) const { fs::create_directories(Path(relative)); }

void TempTree::Link(const std::string& relative, const std::string& target) const {
  fs::create_directories(fs::path(Path(relative)).parent_path());
  fs::create_symlink(target, Path(relative));
}

void TempTree::Fifo(const std::string& relative) const {
  // Unlike File, this needs the parent folder to exist.
  if (::mkfifo(Path(relative).c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
}

bool PermissionsAreEnforced() {
  TempTree tree;
  tree.File("probe");
  ::chmod(tree.Path("probe").c_str(), 0);
  const int fd = ::open(tree.Path("probe").c_str(), O_RDONLY);
  if (fd >= 0) ::close(fd);
  return fd < 0;
}

}  // namespace velmora::testing
