// Folders as the file system lists them: the entries of one folder and what each one is, and a
// path made absolute against the working folder. The walk of a search run builds on this.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/file_io.h"

namespace velmora {

enum class EntryKind { File, Folder, Other };

// What a caller wants of an entry, told from its name alone, so that the file system is asked
// what an entry is only when its listing does not say and the answer matters.
struct EntryWanted {
  bool File = false;    // a regular file, or a link to one
  bool Folder = false;  // a folder; a link to a folder never counts, so a cycle cannot hang
};

// Lists folder in the order the file system lists it (".", ".." and hidden entries included):
// wanted(name) tells what counts of each entry, and found(name, kind) gets every entry that is
// a file or a folder that was wanted. Returns the reason when the folder cannot be opened
// (nothing is listed); an error part way through ends the listing and goes to listError.
FileError ListFolderEntries(const std::string& folder,
                            const std::function<EntryWanted(std::string_view name)>& wanted,
                            const std::function<void(std::string_view name, EntryKind)>& found,
                            FileError& listError);

// path made absolute against the working folder without resolving links: the shell's logical
// working folder ($PWD) when it names the same folder as ".", "." components and repeated "/"
// dropped. A path with ".." is resolved by the file system, which alone knows where ".." leads
// after a link.
std::string AbsolutePath(std::string_view path);

}  // namespace velmora
