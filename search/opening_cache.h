// The opening cache: what a search read of each record file (the opening of each of its games,
// RecordOpening, with the whole move list, so that one entry serves the sequence and the
// position search, and for a game on 19 lines the stones its moves captured, so that the position
// search places stones without counting liberties), kept per folder in one part file under the
// cache folder, so that a later search of any pattern reads only the files whose identity changed.
// An entry is keyed by the file's name in its folder and its identity (size, mtime and ctime in
// nanoseconds, inode, device) and holds the games of the file in their order; a part is keyed by
// the folder's absolute path, the format and the reader's version. A part that is absent, cut
// short, damaged, of another version or of another folder is empty; parts are replaced whole
// (temporary file and rename), so a reader never sees half of one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"
#include "platform/folder_reads.h"
#include "records/opening_reader.h"
#include "search/duplicates.h"

namespace velmora {

// Bump whenever the layout of a part or of an entry changes.
inline constexpr std::uint32_t OpeningCacheFormat = 6;

// The folder of the parts inside the cache folder.
inline constexpr std::string_view OpeningCacheSubfolder = "openings";

// A file changed this shortly before a run may change again within the same tick of the file
// system's clock without a new ctime: its opening is read, but not kept.
inline constexpr std::int64_t FreshnessMarginNs = 50'000'000;
// Files whose times have no nanoseconds come from file systems that count whole seconds (or
// two of them).
inline constexpr std::int64_t CoarseFreshnessMarginNs = 3'000'000'000;

// Whether the opening of a file of this identity, read in a run that started at runStartNs
// (nanoseconds since the epoch), may be kept.
bool MayKeepOpening(const FileIdentity& identity, std::int64_t runStartNs);

// Writes the entry of a file: Start, Add for every game in its order, then Finish.
class OpeningEntryWriter {
 public:
  void Start(std::string_view name, const FileIdentity& identity);
  void Add(const RecordOpening& opening);
  // The entry; empty when it cannot be kept (a name or a handicap list of more than 64 KiB,
  // which no real record has).
  std::string Finish(const OpeningFile& file);

 private:
  std::string out_;
  std::vector<CapturedStone> captures_;
  std::string captureList_;
  std::uint32_t games_ = 0;
  bool keepable_ = true;
};

// Reads the games of an entry in turn.
class OpeningEntryReader {
 public:
  // Takes the entry's head; false when it is not sound.
  bool Start(std::string_view entry);
  // What the read of the file told beyond its games.
  const OpeningFile& File() const { return file_; }
  // The opening of the next game, its first keep moves at most (only those are decoded, and the
  // setup and the captures once they stand), and its information when asked for (else out.Info
  // is left as it was); false (out half filled) when the game is not sound or the entry holds no
  // more.
  // Without positions, the captures and the points each colour held are passed over (neither
  // known in out).
  bool Next(RecordOpening& out, int keep = MaxMoves, bool information = true,
            bool positions = true);
  // The game that Next read last, read again (with other moves kept, or its information), for
  // the hits of a run that decodes little of every game. False when there is none.
  bool Again(RecordOpening& out, int keep = MaxMoves, bool information = true);
  // The key of the game that Next read last (KeyOfOpening of its whole opening).
  const GameKey& Key() const { return key_; }

 private:
  std::string_view entry_;
  std::size_t at_ = 0;
  std::size_t last_ = 0;  // where the game Next read last begins
  GameKey key_;
  int game_ = 0;
  OpeningFile file_;
};

// Where the part of folder (an absolute path, as the walk names it) lies in cacheFolder.
std::string OpeningCachePartName(std::string_view folder);

// One folder's part, as read.
class OpeningCachePart {
 public:
  // Reads the part of folder into storage (whose capacity is reused); whatever cannot be
  // trusted leaves it empty.
  void Load(const std::string& cacheFolder, const std::string& folder, std::string storage = {});
  // Gives back the storage of the bytes, for the next Load.
  std::string TakeStorage();
  bool Found() const { return found_; }  // a sound part of this folder was read
  std::size_t size() const { return entries_.size(); }
  // The entry of name, or -1; hint is where the name before it was found (names asked for in
  // order are found at once).
  int Find(std::string_view name, int hint = -1) const;
  std::string_view Name(int i) const { return entries_[static_cast<std::size_t>(i)].Name; }
  const FileIdentity& Identity(int i) const { return entries_[static_cast<std::size_t>(i)].Key; }
  std::string_view Entry(int i) const { return entries_[static_cast<std::size_t>(i)].Bytes; }
  // Parses bytes as the part of folder (Load's work; the tests call it directly).
  bool Parse(std::string bytes, std::string_view folder);

 private:
  struct Ref {
    std::string_view Name;
    FileIdentity Key;
    std::string_view Bytes;
  };
  std::string bytes_;
  std::vector<Ref> entries_;
  bool found_ = false;
};

// The bytes of folder's part with these entries (in any order; one per name).
std::string BuildOpeningCachePart(std::string_view folder, std::vector<std::string_view> entries);

// Creates the cache folder and its parts' folder when missing; the reason when it cannot.
FileError PrepareOpeningCache(const std::string& cacheFolder);
// Replaces folder's part with one of these entries; removes it when there are none.
FileError WriteOpeningCachePart(const std::string& cacheFolder, const std::string& folder,
                                std::vector<std::string_view> entries);

}  // namespace velmora
