// Path names as bytes: UTF-8, "/" the separator, and a name is never cut. Only names are
// looked at here; nothing asks the file system.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The folder part of a path, without its trailing "/" (but "/" itself for the root); empty
// when the path names no folder ("a.sgf"): the open dialog then keeps its own folder.
std::string FolderOf(std::string_view path);
// The folder a file of that path lies in, for the calls that need one: FolderOf, or "." (the
// working folder) when the path names none.
std::string DirName(std::string_view path);
// The part after the last "/": the whole path when there is none, empty after a trailing "/".
std::string_view FileNamePart(std::string_view path);
// The extension: from the last "." after the last "/", inclusive; empty when there is none. A
// plain byte scan: no byte of a multi-byte UTF-8 character is "." or "/".
std::string_view ExtensionOf(std::string_view path);
// GetDirectoryName: path with a "/" appended when it does not end in one.
std::string GetDirectoryName(std::string_view path);

}  // namespace velmora
