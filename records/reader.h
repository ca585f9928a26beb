// The record reader: one record file (IG1, UGF, or SGF with MGT and every other extension) into
// a Record's move texts, board size and handicap, and the record views. The moves stay texts;
// Henkan turns them into points. LoadRecord (record_load.h) is the whole road to the start
// position.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/record.h"
#include "platform/file_io.h"
#include "records/charset.h"

namespace velmora {

inline constexpr int MaxHeaderLines = 100;

enum class ReadMode : std::uint8_t { Board = 0, Search = 1 };
enum class RecordForm { IG1, UGF, SGF };

// The extension (ExtensionOf) decides: ".IG1" is IG1, ".UGF" is UGF (letters a..z taken as upper
// case); everything else is SGF.
RecordForm FormFromExtension(std::string_view fileName);

// A name that the program takes for a record file when it comes from outside (a drop, the
// command line, a file manager): the extensions .ig1, .sgf, .mgt, .ugf and .nkn, letters in
// either case.
bool IsRecordFileName(std::string_view fileName);

// The nine game-information strings, in this order.
enum GameInfoIndex { GN, GC, DT, PC, PB, BR, PW, WR, KM, GameInfoCount };
inline constexpr std::array<std::string_view, GameInfoCount> GameInfoNames{
    "GN", "GC", "DT", "PC", "PB", "BR", "PW", "WR", "KM"};
using GameInfoStrings = std::array<std::string, GameInfoCount>;

// What a read leaves for the windows to show and for the writer to write back. Byte strings in
// the record's own charset; lines and values are kept whole, whatever their length.
struct RecordViews {
  std::vector<std::string> HeaderText;       // header lines of an IG1 or UGF record
  std::vector<std::string> CommentList;      // those header lines, or the SGF C values
  std::size_t RootCommentCount = 0;          // the first so many of them comment the start:
                                             // all header lines, or the SGF C values before
                                             // the node of the first move
  std::vector<std::string> InformationList;  // file name, then header or "ID : value" lines
  GameInfoStrings GameInfo;                  // set only by SGF, only with non-empty values;
                                             // nothing clears them (also set during a search)
  RecordCharset Charset;                     // charset of the record read last (Shift-JIS at
                                             // first); IG1 and UGF: UTF-8 when valid, else SJIS
};

// Effects of a read on the windows, called back in the order the reader meets them.
class ReaderHooks {
 public:
  virtual ~ReaderHooks() = default;
  // Board mode, before the file is opened: the name goes to the front of the recent files.
  virtual void AddRecentRecordFile(const std::string& /*fileName*/) {}
  // The information window shows its first list again and empties and hides the second.
  virtual void ShowInformationList() {}
  // The record ended normally: place the information window beside the window of the mode,
  // and make folder (the file's folder) the open dialog's folder.
  virtual void RecordEndedNormally(ReadMode /*mode*/, const std::string& /*folder*/) {}
};

struct ReaderContext {
  RecordViews* Views = nullptr;  // null: nothing is recorded (a search run of the command line)
  ReaderHooks* Hooks = nullptr;  // null: no window effects
  bool SearchActive = false;     // a search run is in progress: the views are emptied, not filled
  std::string* Buffer = nullptr; // optional storage reused from file to file
};

struct LoadResult {
  enum class Status {
    Read,        // the record was read (see StreamRanOut for an SGF stream without its end)
    Failed,      // the content could not be read: the record is empty (no message)
    CannotOpen,  // the file could not be opened or is not a record file; Error says why.
                 // The move count is 0; the views and the other variables are untouched
  };
  Status State = Status::Read;
  // SGF only: the stream ended before its ")". The moves read so far stay, but the record did
  // not end normally, so the closing steps (window placement, dialog folder) were skipped.
  bool StreamRanOut = false;
  FileError Error;
};

// Reads fileName into the record's move texts, move count, board size, handicap count and
// handicap stones; MoveX and MoveY are Henkan's. Fills the views unless SearchActive; with no
// views the read touches nothing but the record and allocates nothing per move. On Failed the
// move count is 0 (and the board size 19 when the size itself was wrong); what was put into
// the views and the record before the failure stays.
LoadResult IG1_load(const std::string& fileName, Record& record, ReadMode mode,
                    const ReaderContext& context);

// The same on bytes already in memory (the reader's work after the file is read); the fuzzer
// and the tests call it directly.
LoadResult ReadRecordBytes(std::string_view bytes, RecordForm form, const std::string& fileName,
                           Record& record, ReadMode mode, const ReaderContext& context);

// The standard handicap stones for count stones on a board of size lines; 0 empties the list,
// other combinations leave it as it is.
void SetAddBlack(std::string& handicapStones, Int16 handicapCount, Int16 boardSize);

}  // namespace velmora
