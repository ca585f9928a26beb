/*
 * Finds the folder, name and extension of a path by searching its bytes for the last "/" or ".";
 * DirName builds on FolderOf, and ExtensionOf on FileNamePart.
 */
#include "base/paths.h"

namespace velmora {

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  std::string_view folder = path.substr(0, slash);
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  // Nothing is left when only slashes stood before the name: "/a.sgf" gives "/", while "x//a.sgf"
  // gives "x".
  return folder.empty() ? std::string("/") : std::string(folder);
}

std::string DirName(std::string_view path) {
  std::string folder = FolderOf(path);
  return folder.empty() ? std::string(".") : folder;
}

std::string_view FileNamePart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view ExtensionOf(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // The difference of the sizes is where the file name starts: "/a.b/c" has its dot at 2 and its
  // name at 5, so it has no extension.
  if (dot == std::string_view::npos || dot < path.size() - FileNamePart(path).size()) return {};
  return path.substr(dot);
}

std::string GetDirectoryName(std::string_view path) {
  std::string result(path);
  if (result.empty() || result.back() != '/') result += '/';
  return result;
}

}  // namespace velmora
