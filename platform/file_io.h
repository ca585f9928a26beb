// Files are bytes. Reading refuses what is not a regular file, so a FIFO or a device named like
// a record can never block; writing goes to a temporary file beside the target that is renamed
// over it, so an interrupted or failed save never loses the old file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr std::size_t MaxRecordFileBytes = 64u << 20;  // 64 MiB

struct FileError {
  int Errno = 0;        // the system's error number, 0 when the refusal is ours
  std::string Reason;   // a short English reason ("No such file or directory", "not a regular file")
  explicit operator bool() const { return !Reason.empty(); }
};

// Why a name was refused that is not a regular file (mode is its st_mode: "is a folder, not a
// record file"), or a file larger than maxBytes ("larger than 64 MiB, not a record file"); kind
// names what the file should be.
std::string NotRegularReason(unsigned mode, std::string_view kind);
std::string TooLarge(std::size_t maxBytes, std::string_view kind);

// The error of a failed system call: the text of err after what ("cannot write: ...").
FileError SystemError(int err, std::string_view what = {});

// Reads the whole regular file (or link to one) into out, reusing out's storage. Refuses files
// larger than maxBytes. kind names what the file should be, for the reasons of a refusal ("is a
// folder, not a results file").
FileError ReadWholeFile(const std::string& path, std::string& out,
                        std::size_t maxBytes = MaxRecordFileBytes,
                        std::string_view kind = "record file");

// Reads at most the first maxBytes of the regular file (or link to one) into out, whatever
// follows; cut tells whether more followed.
FileError ReadFileHead(const std::string& path, std::string& out, std::size_t maxBytes,
                       bool& cut, std::string_view kind);

// Writes bytes to path crash-safe: a temporary file in the same folder, flushed to disk, then
// renamed over path (the real file, when path is a symbolic link). The old file keeps its
// content until the rename; its permissions carry over. On failure the temporary file is removed,
// and so it is when SIGINT, SIGTERM or SIGHUP ends the process during the save; each save first
// removes the temporary files of the same target that killed saves left behind. A link is
// followed only as the kernel's protected-symlinks rule allows (MayFollowLink); a link that
// another user planted in a shared sticky folder is refused with PlantedLinkReason.
FileError WriteFileAtomically(const std::string& path, const std::string& bytes);

inline constexpr std::string_view PlantedLinkReason =
    "is a symbolic link of another user in a shared folder; not followed";

// The protected-symlinks rule: in a folder that is sticky and writable by all (such as /tmp) a
// link is followed only when it belongs to the follower or to the folder's owner.
bool MayFollowLink(unsigned linkOwner, unsigned folderOwner, unsigned folderMode,
                   unsigned follower);

// The name of the temporary file of a save of target by process pid: in target's folder, short
// whatever target's name ("/k/.velmora-1c2d3e4f-4711-0.tmp"), and tagged with a hash of that name
// so that a later save of target knows the file for its own.
std::string TemporaryFileName(const std::string& target, int pid, int attempt);

// True when path names an existing regular file (or a link to one).
bool RegularFileExists(const std::string& path);

}  // namespace velmora
