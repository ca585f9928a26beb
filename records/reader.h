// The record reader: one record file (IG1, UGF, or SGF with MGT and every other extension) into
// a Record's move texts, board size and handicap, and the record views. The moves stay texts;
// DecodeMoves turns them into points. LoadRecord (record_load.h) is the whole road to the start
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
#include "records/record_views.h"

namespace velmora {

inline constexpr int MaxHeaderLines = 100;

enum class ReadMode : std::uint8_t { Board = 0, Search = 1 };

// The extension (ExtensionOf) decides: ".IG1" is IG1, ".UGF" is UGF (letters a..z taken as upper
// case); everything else is SGF.
RecordForm FormFromExtension(std::string_view fileName);
// A name that the program takes for a record file when it comes from outside (a drop, the
// command line, a file manager): the extensions .ig1, .sgf, .mgt, .ugf and .nkn, letters in
// either case.
bool IsRecordFileName(std::string_view fileName);

// Effects of a read on the windows, called back in the order the reader meets them.
class ReaderHooks {
 public:
  virtual ~ReaderHooks() = default;
  // Board mode, before the file is opened: the name goes to the front of the recent files.
  virtual void AddRecentRecordFile(const std::string& /*fileName*/) {}
  // The information window shows its first list again and empties and hides the second.
  virtual void ShowRecordList() {}
  // The record ended normally: place the information window beside the window of the mode,
  // and make folder (the file's folder) the open dialog's folder.
  virtual void RecordEndedNormally(ReadMode /*mode*/, const std::string& /*folder*/) {}
};

struct ReaderContext {
  // Null: nothing is recorded (a search run). A board-mode read starts them empty and, for an
  // SGF record, keeps its game tree in them.
  RecordViews* Views = nullptr;
  ReaderHooks* Hooks = nullptr;  // null: no window effects
  bool SearchActive = false;     // a search run is in progress: the views are emptied, not filled
  std::string* Buffer = nullptr; // optional storage reused from file to file
  int Game = 1;                  // the game of a collection to read, 1 for the first
};

struct LoadResult {
  enum class Status {
    Read,        // the record was read (see StreamRanOut for an SGF stream without its end)
    Failed,      // the content could not be read: the record is empty; Why says why
    CannotOpen,  // the file could not be opened or is not a record file; Error says why.
                 // The move count is 0; the views and the other variables are untouched
  };
  Status State = Status::Read;
  // Why a read Failed.
  enum class Failure { None, TooManyMoves, BoardSize, Malformed, TooManySetupStones, NoSuchGame };
  Failure Why = Failure::None;
  // SGF only: the file ends inside a game tree or a value (of any game of the collection). The
  // moves read so far stay, but the record did not end normally, so the closing steps (window
  // placement, dialog folder) were skipped.
  bool StreamRanOut = false;
  // A move that cannot be read (a point off the board, a text of no notation) ends the record
  // before it: its number (0 when every move was read) and its text as the file writes it.
  Int16 UnreadableMove = 0;
  std::string UnreadableText;
  // UGF: the first line of the sections after the moves ("[ReviewNode]"), which are not read;
  // empty when there are none.
  std::string SkippedSection;
  // SGF: the game trees in the file, and the one read (ReaderContext::Game). Other forms: 1.
  int GameCount = 0;
  int Game = 1;
  FileError Error;

  // The record holds only part of what the file has: the file ends early or a move cannot be
  // read. A window and the command line say so; a save does not overwrite the file.
  bool ReadInPart() const { return State == Status::Read && (StreamRanOut || UnreadableMove != 0); }
};

// Reads fileName into the record's move texts, colours, move count, board size, handicap count,
// handicap stones and setup; MoveX and MoveY are DecodeMoves's, which ends the record before
// the move that UnreadableMove names. Fills the views unless SearchActive; with no
// views the read touches nothing but the record and allocates nothing per move. On Failed the
// move count is 0 (and the board size 19 when the size itself was wrong); what was put into
// the views and the record before the failure stays.
LoadResult ReadRecordFile(const std::string& fileName, Record& record, ReadMode mode,
                          const ReaderContext& context);

// The same on bytes already in memory (the reader's work after the file is read); the fuzzer
// and the tests call it directly.
LoadResult ReadRecordBytes(std::string_view bytes, RecordForm form, const std::string& fileName,
                           Record& record, ReadMode mode, const ReaderContext& context);

// Takes a board size from a record's text (an SZ value, the INT line's size): false when it is
// not a number, and also, with boardSize set to 19, when it lies outside 2..19.
bool TakeBoardSize(std::string_view text, Int16& boardSize);
// Why the board window cannot show a record it read, and so does not bind the file to it: more
// moves than a record holds, a board size outside 2..19, or no record in the file (any other
// failed read, or an SGF stream that ends before its first move). An SGF stream that ends early
// after some moves is a record read in part, which can be shown.
enum class Unusable { None, TooManyMoves, BoardSize, NotARecord, TooManySetupStones, NoSuchGame };
Unusable WhyUnusable(const LoadResult& result, const Record& record);

// The standard handicap stones for count stones on a board of size lines; 0 empties the list,
// other combinations leave it as it is.
void SetStandardHandicapStones(std::string& handicapStones, Int16 handicapCount, Int16 boardSize);

}  // namespace velmora
