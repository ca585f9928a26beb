// diagram, moves and convert: a record read as the board window reads it.
#include <cstdio>
#include <string>
#include <vector>

#include "base/text.h"
#include "cli/commands.h"
#include "core/notation.h"
#include "core/replay.h"
#include "records/exports.h"
#include "records/record_load.h"
#include "records/writer.h"

namespace velmora::cli {
namespace {

// A record at its start position, with the views the writer needs.
struct LoadedRecord {
  Record record;
  Position position;
  RecordViews views;
};

bool Load(const std::string& path, LoadedRecord& loaded) {
  const ReaderContext context{&loaded.views, nullptr, false, nullptr};
  const LoadResult result =
      LoadRecord(path, loaded.record, loaded.position, ReadMode::Board, context);
  if (result.State == LoadResult::Status::CannotOpen) {
    std::fprintf(stderr, "velmora-cli: %s: %s\n", path.c_str(), result.Error.Reason.c_str());
    return false;
  }
  if (result.State == LoadResult::Status::Failed) {
    // The board window shows such a record empty; here the user learns why nothing shows.
    std::fprintf(stderr, "velmora-cli: %s: not a readable record (malformed content)\n",
                 path.c_str());
    return false;
  }
  return true;
}

void PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
}

int UsageError(const char* message) {
  std::fprintf(stderr, "velmora-cli: %s (see velmora-cli --help)\n", message);
  return ExitUsage;
}

}  // namespace

int RunDiagramCommand(int argc, char** argv) {
  if (argc < 2 || argc > 3) return UsageError("diagram takes FILE and an optional MOVE");
  Int16 target = MaxMoves;
  if (argc == 3) {
    std::int32_t move = 0;
    if (!ParseInt32(argv[2], move) || move < 0)
      return UsageError("MOVE must be a move number, 0 or more");
    target = static_cast<Int16>(move > MaxMoves ? MaxMoves : move);
  }
  LoadedRecord loaded;
  if (!Load(argv[1], loaded)) return ExitFailed;
  NullPainter none;
  const Record& r = loaded.record;
  Position& p = loaded.position;
  if (target >= r.MoveCount) {
    JumpToLastMove(r, p, none);
  } else {
    while (p.CurrentMove < target) StepForward(r, p, none);
  }
  PrintLines(TextDiagramLines(r, p));
  return ExitOk;
}

int RunMovesCommand(int argc, char** argv) {
  if (argc != 2) return UsageError("moves takes one FILE");
  LoadedRecord loaded;
  if (!Load(argv[1], loaded)) return ExitFailed;
  PrintLines(MoveListLines(loaded.record));
  return ExitOk;
}

int RunConvertCommand(int argc, char** argv) {
  if (argc != 3) return UsageError("convert takes IN and OUT");
  LoadedRecord loaded;
  if (!Load(argv[1], loaded)) return ExitFailed;
  const std::string target = argv[2];
  const SaveResult saved = IG1_save(target, loaded.record, loaded.views);
  if (saved.Error) {
    std::fprintf(stderr, "velmora-cli: %s: %s\n", target.c_str(), saved.Error.Reason.c_str());
    return ExitFailed;
  }
  if (saved.HandicapMessage && !saved.Written) {
    std::fprintf(stderr, "velmora-cli: %s: %s\n", target.c_str(), Ig1HandicapMessage.data());
    return ExitFailed;
  }
  if (saved.HandicapMessage)
    std::fprintf(stderr, "velmora-cli: %s: %s (written as SGF all the same)\n", target.c_str(),
                 Ig1HandicapMessage.data());
  return ExitOk;
}

}  // namespace velmora::cli
