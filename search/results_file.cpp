#include "search/results_file.h"

namespace velmora {

bool IsResultsFileName(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return false;
  const std::string_view extension = name.substr(dot);
  return extension == ".VEL" || extension == ".vel";
}

std::string ResultsLoad::Message() const {
  if (Io) return Io.Reason;
  if (BadLine != 0) return "line " + std::to_string(BadLine) + ": " + BadLineReason;
  return {};
}

ResultsLoad ReadResultsBytes(std::string_view bytes, HitList& list) {
  ResultsLoad load;
  std::size_t i = 0;
  std::size_t lineNumber = 0;
  while (i < bytes.size()) {
    std::size_t end = i;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    const std::string_view line = bytes.substr(i, end - i);
    ++lineNumber;
    std::string error = AppendHitLine(list, line);
    if (!error.empty()) {
      load.BadLine = lineNumber;
      load.BadLineReason = std::move(error);
      return load;
    }
    ++load.HitsRead;
    if (end == bytes.size()) break;  // a last line without a line end
    i = end + 1;                      // past CR or LF
    if (bytes[end] == '\r' && i < bytes.size() && bytes[i] == '\n') ++i;  // CR LF
  }
  return load;
}

ResultsLoad ReadResultsFile(const std::string& path, HitList& list) {
  std::string bytes;
  ResultsLoad load;
  load.Io = ReadWholeFile(path, bytes);
  if (load.Io) return load;
  return ReadResultsBytes(bytes, list);
}

std::string ResultsFileBytes(const HitList& list) {
  std::string bytes;
  for (const HitEntry& hit : list) {
    bytes += LongHitEntry(hit);
    bytes += "\r\n";
  }
  return bytes;
}

FileError WriteResultsFile(const std::string& path, const HitList& list) {
  return WriteFileAtomically(path, ResultsFileBytes(list));
}

void AddRecentResultFile(RecentFiles& recentResultFiles, const std::string& name) {
  AddRecentFile(recentResultFiles, name);
}

}  // namespace velmora
