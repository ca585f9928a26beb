// The record writer: a record as an IG1 or an SGF file, by the target's extension. The moves
// are written from MoveX and MoveY, converted here into the notation of the form (EncodeMovesIg1,
// EncodeMovesSgf). Output is CR LF text; values are written back as the bytes they were read as,
// never re-encoded. What is written reads back as the same record:
// - an SGF record read to be shown is written as its game tree, whole (record_tree.h): as it
//   was when the record is unchanged, with the change grafted on when it is not (a tree whose
//   main line the record's moves do not match goes whole after the record's own game tree);
// - other records are written in the fixed SGF layout, every single-byte "]" and "\" escaped
//   in the charset of the record read; the AB line lists the stones that are pairs of letters,
//   and is left out without one;
// - an SGF file whose values hold other than ASCII names their charset in CA when the file
//   named it or its detection is certain (charset.h), and says nothing when it was a guess; a
//   record read from UTF-16 is written in UTF-8 and says CA[UTF-8];
// - an IG1 header holds at most MaxHeaderLines - 1 lines and none that begins with "INT"; that
//   of a record read from IG1 is its own header, so a read and a save give the same file.
#pragma once

#include <optional>
#include <string>

#include "core/record.h"
#include "platform/file_io.h"
#include "records/reader.h"

namespace velmora {

// Handicap count 100: the stones are not a standard set, so IG1 cannot express them.
inline constexpr Int16 NotExpressibleInIg1 = 100;
inline constexpr std::string_view Ig1HandicapMessage = "この置き碁はIG1形式には変換できません";
// IG1 writes no colours: a record where one side plays twice, White begins an even game or
// stones are set up on the way cannot be written as IG1.
inline constexpr std::string_view Ig1TurnMessage =
    "手番が交互でない手や途中で置かれた石は、IG1形式には変換できません";

// Recomputes handicapCount from the stone list: n for a standard set of n stones (in any order),
// 100 for any other set on 19, 13 or 9 lines, 0 on other sizes; an empty list leaves it alone.
// Returns true when the count became 100: IG1 cannot hold the stones.
bool RecountHandicap(const std::string& handicapStones, Int16& handicapCount, Int16 boardSize);

// The refusal of a record whose file would exceed MaxRecordFileBytes, which the reader refuses.
inline constexpr std::string_view RecordTooLargeToWrite =
    "would be larger than 64 MiB, more than the reader reads; nothing written";

struct SaveResult {
  bool Written = false;            // the result flag: the file was written
  bool HandicapMessage = false;    // show Ig1HandicapMessage: an IG1 target was refused
  bool TurnMessage = false;        // show Ig1TurnMessage: an IG1 target was refused
  Int16 HandicapCount = 0;         // the count RecountHandicap gave, written or not; the record
                                   // that was saved takes it as its own
  FileError Error;                 // set when writing failed; the old file is untouched
  // The game tree written, when it is not the one the views hold (a change grafted on, a
  // charset declared): the views take it once the file is written.
  std::optional<RecordTree> Tree;
};

// Writes the record to target, with the handicap count recomputed by RecountHandicap whatever the
// form. The caller updates the recent files after a successful write. A file that would be
// larger than MaxRecordFileBytes is refused (Error, RecordTooLargeToWrite). An IG1 target is
// refused (nothing written, HandicapMessage set) when the handicap stones are not a standard
// set, also on a board of other than 19, 13 or 9 lines, where IG1 cannot state them, and
// (TurnMessage set) when its colours do not alternate as IG1 reads them or it sets up stones
// on the way; an SGF target is written with any stones and colours and without the messages.
SaveResult WriteRecordFile(const std::string& target, const Record& record,
                           const RecordViews& views);

// True when the record's colours are those an IG1 reader gives the moves of its IG1 lines
// (Ig1MoveLines, with the record's HandicapCount): Black first, White first when the count
// names a standard set of stones, then alternating.
bool ColorsAlternateAsIg1ReadsThem(const Record& record);

// The lines of an IG1 record from "INT" on: "INT size count", "MOV", the moves in lines of 19
// cells and the end mark " -", each line ended by CR LF. The clipboard's move list is the same.
std::string Ig1MoveLines(const Record& record);

// The outputs as bytes, with the record's handicap count as it stands, for the writer and the
// tests. SgfOutput is the fixed SGF layout; SgfSaveOutput what a save writes, with the tree it
// wrote when that is not the views' tree.
std::string Ig1Output(const Record& record, const RecordViews& views);
std::string SgfOutput(const Record& record, const RecordViews& views);
std::string SgfSaveOutput(const Record& record, const RecordViews& views,
                          std::optional<RecordTree>& written);

}  // namespace velmora
