#include "search/walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace velmora {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

FileError SystemError(int err) {
  FileError e;
  e.Errno = err;
  e.Reason = std::generic_category().message(err);
  return e;
}

enum class EntryKind { File, Folder, Other };

// What a listed entry is, asking the file system only where the listing does not tell. A link
// counts as a file when it ends at a regular file; a link to a folder is never entered.
EntryKind KindOf(int dirFd, const dirent& entry, bool wantFile, bool wantFolder) {
  unsigned char type = entry.d_type;
  struct stat st;
  if (type == DT_UNKNOWN) {
    if (::fstatat(dirFd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return EntryKind::Other;
    if (S_ISREG(st.st_mode)) return EntryKind::File;
    if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
    if (!S_ISLNK(st.st_mode)) return EntryKind::Other;
    type = DT_LNK;
  }
  if (type == DT_REG) return EntryKind::File;
  if (type == DT_DIR) return wantFolder ? EntryKind::Folder : EntryKind::Other;
  if (type == DT_LNK && wantFile) {
    if (::fstatat(dirFd, entry.d_name, &st, 0) == 0 && S_ISREG(st.st_mode)) return EntryKind::File;
  }
  return EntryKind::Other;
}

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
  if (name.size() < 4) return -1;
  const std::string_view tail = name.substr(name.size() - 4);
  for (std::size_t m = 0; m < FileMasks.size(); ++m) {
    bool same = true;
    for (std::size_t i = 0; i < 4 && same; ++i) same = AsciiLower(tail[i]) == FileMasks[m][i];
    if (same) return static_cast<int>(m);
  }
  return -1;
}

std::string GetDirectoryName(std::string_view path) {
  std::string result(path);
  if (result.empty() || result.back() != '/') result += '/';
  return result;
}

namespace {

// Lists one folder into out and walks its subfolders; returns the reason when the folder itself
// cannot be opened (and then adds nothing).
FileError ListFolder(const std::string& folder, bool subfolders, WalkResult& out) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return SystemError(errno);
  const int dirFd = ::dirfd(dir);
  std::vector<ListedFile> files;
  std::vector<std::string> folders;
  for (;;) {
    errno = 0;  // readdir reports an error only through errno
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    const int mask = FileMaskIndex(name);
    const bool wantFolder = subfolders && name.find('.') == std::string_view::npos;
    if (mask < 0 && !wantFolder) continue;
    if (name.find_first_of("\r\n") != std::string_view::npos) {
      // A results file holds one hit a line: a path with a line break cannot be kept there.
      out.Problems.push_back({folder + std::string(name), {0, "its name holds a line break"}});
      continue;
    }
    const EntryKind kind = KindOf(dirFd, *entry, mask >= 0, wantFolder);
    if (kind == EntryKind::File && mask >= 0) files.push_back({mask, std::string(name)});
    if (kind == EntryKind::Folder && wantFolder) folders.emplace_back(name);
  }
  const int listError = errno;
  ::closedir(dir);
  if (listError != 0) out.Problems.push_back({folder, SystemError(listError)});

  std::sort(files.begin(), files.end(), [](const ListedFile& a, const ListedFile& b) {
    return a.Mask != b.Mask ? a.Mask < b.Mask : ByteOrder(a.Name, b.Name);
  });
  std::string path = folder;
  for (const ListedFile& f : files) {
    path.resize(folder.size());
    path += f.Name;
    out.Files.push_back(path);
  }
  std::sort(folders.begin(), folders.end(), ByteOrder);
  for (const std::string& sub : folders) WalkDirectory(folder + sub, subfolders, out);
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

namespace {

// The working folder as the shell names it, links unresolved, when that name is still right.
std::string WorkingFolder() {
  const char* pwd = std::getenv("PWD");
  struct stat a;
  struct stat b;
  if (pwd != nullptr && pwd[0] == '/' && ::stat(pwd, &a) == 0 && ::stat(".", &b) == 0 &&
      a.st_dev == b.st_dev && a.st_ino == b.st_ino)
    return pwd;
  std::string buffer(256, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

}  // namespace

std::string AbsolutePath(std::string_view path) {
  const std::string joined =
      !path.empty() && path[0] == '/' ? std::string(path) : WorkingFolder() + "/" + std::string(path);
  std::string result;
  std::size_t i = 0;
  while (i < joined.size()) {
    while (i < joined.size() && joined[i] == '/') ++i;
    std::size_t end = joined.find('/', i);
    if (end == std::string::npos) end = joined.size();
    const std::string_view part = std::string_view(joined).substr(i, end - i);
    if (part == "..") {
      // Only the file system knows what ".." means after a symbolic link.
      char* real = ::realpath(joined.c_str(), nullptr);
      if (real == nullptr) return joined;
      std::string resolved(real);
      std::free(real);
      return resolved;
    }
    if (!part.empty() && part != ".") {
      result += '/';
      result += part;
    }
    i = end;
  }
  return result.empty() ? "/" : result;
}

}  // namespace velmora
