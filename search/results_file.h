// The results file (".vel"): one line per hit, its long entry (LongHitEntry), each ended by
// CR LF; an empty hit list gives an empty file. The text is Shift-JIS, except that the path
// bytes are written as the file system names them (UTF-8), so that every name reads back and
// opens.
//
// The hits of a position search are written after a first line of their own,
// PositionResultsMarker. It has fewer than four comma-ended fields, so that a reader of
// sequence hits alone stops at line 1 with its error instead of taking position hits for
// sequence hits; a file without it is read as sequence hits, as every older file is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/file_io.h"
#include "search/hits.h"

namespace velmora {

// The results-file test of the open and save commands: the extension (from the last "." after
// the last "/") is exactly ".VEL" or ".vel"; a mixed-case spelling is refused.
bool IsResultsFileName(std::string_view name);

inline constexpr std::string_view PositionResultsMarker = "#Velmora position search results 1";

struct ResultsLoad {
  FileError Io;                 // the file could not be read at all
  std::size_t BadLine = 0;      // 1-based number of the line that stopped the load, 0 if none
  std::string BadLineReason;    // what is wrong with that line
  HitLineProblem BadLineProblem;  // the same, for a window's own words
  std::size_t HitsRead = 0;     // hits appended, the ones before a bad line included
  HitKind Kind = HitKind::Sequence;  // the kind of the file's hits

  bool Ok() const { return !Io && BadLine == 0; }
  // One sentence for the user ("line 3: the first move field "x" is not a decimal integer").
  std::string Message() const;
};

// Appends the hits of the lines of bytes to list. Lines end at CR LF, CR or LF; blank lines
// (nothing but spaces and tabs) are skipped, and counted in the line numbers. A line that does
// not split stops the load: the hits of the lines before it stay. A first line that is
// PositionResultsMarker makes the hits position hits.
ResultsLoad ReadResultsBytes(std::string_view bytes, HitList& list);
// The same on a file of at most MaxRecordFileBytes.
ResultsLoad ReadResultsFile(const std::string& path, HitList& list);

// The file content of a hit list of hits of this kind.
std::string ResultsFileBytes(const HitList& list, HitKind kind = HitKind::Sequence);
// Writes the hit list crash-safe: the old file stays whole until the new one is complete.
FileError WriteResultsFile(const std::string& path, const HitList& list,
                           HitKind kind = HitKind::Sequence);

}  // namespace velmora
