// The reads of a search at the file system's floor: a folder opened once, its files stat'ed and
// read by name relative to it (no path lookup from the root per file), each read with as few
// calls as the file allows: open, one read into a kept buffer, close. Also the memory that large
// files may take while many readers work, and where the user's cache files go.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/file_io.h"

namespace velmora {

// A folder open for the calls below; closed when it goes.
class FolderHandle {
 public:
  FolderHandle() = default;
  ~FolderHandle();
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;
  // Opens the folder at path (links followed); the reason when it cannot be opened.
  FileError Open(const std::string& path);
  void Close();
  int Fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// What tells one version of a file from another without reading it. A file rewritten in place
// keeps its inode but gets a new ctime, which nobody can set back; one replaced by a rename
// gets another inode.
struct FileIdentity {
  std::uint64_t Size = 0;
  std::int64_t ModifiedNs = 0;  // mtime, nanoseconds since the epoch
  std::int64_t ChangedNs = 0;   // ctime
  std::uint64_t Inode = 0;
  std::uint64_t Device = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// False on file systems that keep no ctime of their own (FAT, exFAT: there the ctime is the
// mtime, which anyone can set back), where an identity cannot tell a rewritten file.
bool KeepsChangeTimes(int folderFd);

// The identity of name in the folder, links followed. Refuses what is not a regular file, as
// the reads do ("is a folder, not a record file").
FileError IdentifyFileAt(int folderFd, const char* name, FileIdentity& identity);
// The identity of the folder at path (links followed); refuses what is not a folder.
FileError IdentifyFolder(const std::string& path, FileIdentity& identity);
// IdentifyFileAt, and whether the file may also change under another name (a link, or a file with
// more than one name), where no watch of this folder sees it.
FileError IdentifyEntryAt(int folderFd, const char* name, FileIdentity& identity, bool& elsewhere);

// Shares a bound on the bytes that readers hold in buffers beyond their kept ones: a reader
// waits, in the order asked, until its file fits in what the others leave or, for a file larger
// than the whole bound, until no other reader holds any. So the buffers never hold more than
// the bound or one file.
class ReadBudget {
 public:
  explicit ReadBudget(std::size_t bytes) : capacity_(bytes) {}
  void Acquire(std::size_t bytes);
  void Release(std::size_t bytes);

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  std::size_t capacity_;
  std::size_t used_ = 0;
  std::uint64_t nextTicket_ = 0;  // requests are granted in the order they come
  std::uint64_t serving_ = 0;
};

// A reader's buffer: KeptBytes are kept from file to file; a larger file is read into storage
// granted from the budget (when there is one) and given back by Release or the next read.
class ReadBuffer {
 public:
  static constexpr std::size_t KeptBytes = 64u << 10;
  explicit ReadBuffer(ReadBudget* budget = nullptr) : budget_(budget) {}
  ~ReadBuffer() { Release(); }
  ReadBuffer(const ReadBuffer&) = delete;
  ReadBuffer& operator=(const ReadBuffer&) = delete;

  // Reads the regular file name of the folder (links followed) and returns its bytes, valid
  // until the next read or Release. A file smaller than KeptBytes costs an open, one read and a
  // close; a larger one also a fstat and the reads its size takes. Files larger than maxBytes
  // are refused. knownSize, when the caller has the file's identity, sizes the first read.
  FileError ReadFileAt(int folderFd, const char* name, std::string_view& bytes,
                       std::size_t maxBytes = MaxRecordFileBytes,
                       std::size_t knownSize = SIZE_MAX);
  // Gives back the storage of a large file and its grant.
  void Release();

 private:
  FileError ReadLarge(int fd, std::size_t first, std::size_t maxBytes, std::string_view& bytes);

  ReadBudget* budget_;
  std::unique_ptr<char[]> kept_;
  std::string large_;
  std::size_t granted_ = 0;
};

// Creates folder and the folders above it that are missing, with mode (less the umask).
FileError MakeFolders(const std::string& folder, unsigned mode);

// Replaces folder/name with bytes for readers that check what they read: written to a
// temporary file beside it and renamed over it, so that a reader sees the old file or the new
// one, never a part; not flushed to disk (a file cut short by a crash must be recognised by
// its reader). On failure the temporary file is removed.
FileError ReplaceFileUnflushed(const std::string& folder, const std::string& name,
                               std::string_view bytes);

// Removes the temporary files of ReplaceFileUnflushed in folder that are older than
// maxAgeSeconds: what killed processes left behind.
void RemoveStaleTemporaries(const std::string& folder, int maxAgeSeconds);

// The folder of this program's cache files: $VELMORA_CACHE_DIR when set, else
// $XDG_CACHE_HOME/velmora (an absolute XDG_CACHE_HOME only), else ~/.cache/velmora. Empty when
// there is no home folder to put it in.
std::string UserCacheFolder();

}  // namespace velmora
