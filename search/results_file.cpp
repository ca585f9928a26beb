/*
 * Reads hit lines from bytes or a file into a hit list and writes a list back in the same form. A
 * marker line ahead of the hits decides their kind on reading, and is put there for position hits
 * on writing. Reading stops at the first bad line and reports it in ResultsLoad.
 */
#include "search/results_file.h"

#include "base/paths.h"
#include "base/text.h"

namespace velmora {

bool IsResultsFileName(std::string_view name) {
  const std::string_view extension = ExtensionOf(name);
  return extension == ".VEL" || extension == ".vel";
}

std::string ResultsLoad::Message() const {
  if (Io) return Io.Reason;
  if (BadLine != 0) return "line " + std::to_string(BadLine) + ": " + BadLineReason;
  return {};
}

namespace {

// A line of nothing but spaces and tabs holds no hit: skipped, as an editor may leave one.
bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

ResultsLoad ReadResultsBytes(std::string_view bytes, HitList& list) {
  ResultsLoad load;
  LineCursor lines(bytes);
  std::string_view line;
  bool first = true;
  // The number advances in the loop header so that lines skipped with continue are counted too.
  for (std::size_t lineNumber = 1; lines.Next(line); ++lineNumber) {
    if (IsBlank(line)) continue;
    // Blank lines leave first set, so the marker may follow them. After a hit or a marker, the
    // same text is treated as a hit line.
    if (first && line == PositionResultsMarker) {
      load.Kind = HitKind::Position;
      first = false;
      continue;
    }
    HitLineProblem problem = AppendHitLine(list, line, load.Kind);
    if (problem) {
      load.BadLine = lineNumber;
      // A first line of "#" is no sequence hit: a marker of a later kind, or a damaged one.
      if (first && line.starts_with('#'))
        problem = {HitLineProblem::Kind::UnknownKind, 0, std::string(line.substr(0, 60)), load.Kind};
      // The reason is taken before problem is moved from.
      load.BadLineReason = problem.Reason();
      load.BadLineProblem = std::move(problem);
      return load;
    }
    first = false;
    ++load.HitsRead;
  }
  return load;
}

ResultsLoad ReadResultsFile(const std::string& path, HitList& list) {
  std::string bytes;
  ResultsLoad load;
  load.Io = ReadWholeFile(path, bytes, MaxRecordFileBytes, "results file");
  // On a read failure list is left untouched and Io carries the error.
  if (load.Io) return load;
  return ReadResultsBytes(bytes, list);
}

std::string ResultsFileBytes(const HitList& list, HitKind kind) {
  std::string bytes;
  if (kind == HitKind::Position) {
    bytes += PositionResultsMarker;
    bytes += "\r\n";
  }
  for (const HitEntry& hit : list) {
    bytes += LongHitEntry(hit);
    bytes += "\r\n";
  }
  return bytes;
}

FileError WriteResultsFile(const std::string& path, const HitList& list, HitKind kind) {
  return WriteFileAtomically(path, ResultsFileBytes(list, kind));
}

}  // namespace velmora
