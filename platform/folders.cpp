#include "platform/folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace velmora {
namespace {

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

FileError ListFolderEntries(const std::string& folder,
                            const std::function<EntryWanted(std::string_view name)>& wanted,
                            const std::function<void(std::string_view name, EntryKind)>& found,
                            FileError& listError) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return SystemError(errno);
  const int dirFd = ::dirfd(dir);
  for (;;) {
    errno = 0;  // readdir reports an error only through errno
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    const EntryWanted want = wanted(name);
    if (!want.File && !want.Folder) continue;
    const EntryKind kind = KindOf(dirFd, *entry, want.File, want.Folder);
    if ((kind == EntryKind::File && want.File) || (kind == EntryKind::Folder && want.Folder))
      found(name, kind);
  }
  const int error = errno;
  ::closedir(dir);
  if (error != 0) listError = SystemError(error);
  return {};
}

std::string AbsolutePath(std::string_view path) {
  const std::string joined = !path.empty() && path[0] == '/'
                                 ? std::string(path)
                                 : WorkingFolder() + "/" + std::string(path);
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
