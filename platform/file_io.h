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

// The error of a failed system call: the text of err after what ("cannot write: ...").
FileError SystemError(int err, std::string_view what = {});

// Reads the whole regular file (or link to one) into out, reusing out's storage. Refuses files
// larger than maxBytes.
FileError ReadWholeFile(const std::string& path, std::string& out,
                        std::size_t maxBytes = MaxRecordFileBytes);

// Writes bytes to path crash-safe: a temporary file in the same folder, flushed to disk, then
// renamed over path (the real file, when path is a symbolic link). The old file keeps its
// content until the rename; its permissions carry over. On failure the temporary file is removed.
FileError WriteFileAtomically(const std::string& path, const std::string& bytes);

// True when path names an existing regular file (or a link to one).
bool RegularFileExists(const std::string& path);

}  // namespace velmora
