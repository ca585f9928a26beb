// diagram, moves and convert: a record read as the board window reads it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "cli/commands.h"
#include "core/notation.h"
#include "core/replay.h"
#include "records/exports.h"
#include "records/message_text.h"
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

const char* UnusableReason(Unusable why) {
  switch (why) {
    case Unusable::TooManyMoves:
      return "more than 500 moves, more than a record holds";
    case Unusable::BoardSize:
      return "a board size outside 2..19";
    case Unusable::None:
    case Unusable::NotARecord:
      break;
  }
  return "not a readable record (malformed content)";
}

// A record whose SGF stream ran out before its ")" (cut short, or no record at all) is read only
// in part.
enum class Partial { Refuse, Warn };

// Reads path; false, with a message, when the record cannot be used. A record read only in
// part is said on stderr, with the number of moves read, and refused unless partial is Warn.
bool Load(const std::string& path, LoadedRecord& loaded, Partial partial) {
  const ReaderContext context{&loaded.views, nullptr, false, nullptr};
  const LoadResult result =
      LoadRecord(path, loaded.record, loaded.position, ReadMode::Board, context);
  const std::string shown = EscapedForMessage(path);
  if (result.State == LoadResult::Status::CannotOpen) {
    std::fprintf(stderr, "velmora-cli: %s: %s\n", shown.c_str(), result.Error.Reason.c_str());
    return false;
  }
  if (result.State == LoadResult::Status::Failed) {
    std::fprintf(stderr, "velmora-cli: %s: %s\n", shown.c_str(),
                 UnusableReason(WhyUnusable(result, loaded.record)));
    return false;
  }
  if (result.StreamRanOut) {
    const int moves = loaded.record.MoveCount;
    std::fprintf(stderr, "velmora-cli: %s: the record ends early (no closing \")\"); %d %s read%s\n",
                 shown.c_str(), moves, moves == 1 ? "move" : "moves",
                 partial == Partial::Refuse ? "; not converted (--partial converts what was read)"
                                            : "");
    if (partial == Partial::Refuse) return false;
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

int OutputStatus() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return ExitOk;
  const int err = errno;
  std::fprintf(stderr, "velmora-cli: cannot write the output: %s\n",
               err != 0 ? std::strerror(err) : "write error");
  return ExitFailed;
}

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
  if (!Load(argv[1], loaded, Partial::Warn)) return ExitFailed;
  NullPainter none;
  const Record& r = loaded.record;
  Position& p = loaded.position;
  if (target >= r.MoveCount) {
    JumpToLastMove(r, p, none);
  } else {
    while (p.CurrentMove < target) StepForward(r, p, none);
  }
  PrintLines(TextDiagramLines(r, p));
  return OutputStatus();
}

int RunMovesCommand(int argc, char** argv) {
  if (argc != 2) return UsageError("moves takes one FILE");
  LoadedRecord loaded;
  if (!Load(argv[1], loaded, Partial::Warn)) return ExitFailed;
  PrintLines(MoveListLines(loaded.record));
  return OutputStatus();
}

int RunConvertCommand(int argc, char** argv) {
  bool partial = false;
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (!optionsEnded && a == "--partial") {
      partial = true;
    } else if (!optionsEnded && a == "--") {
      optionsEnded = true;
    } else {
      operands.emplace_back(a);
    }
  }
  if (operands.size() != 2) return UsageError("convert takes IN and OUT, and an optional --partial");
  LoadedRecord loaded;
  if (!Load(operands[0], loaded, partial ? Partial::Warn : Partial::Refuse)) return ExitFailed;
  const std::string& target = operands[1];
  const std::string shown = EscapedForMessage(target);
  const SaveResult saved = WriteRecordFile(target, loaded.record, loaded.views);
  if (saved.Error) {
    std::fprintf(stderr, "velmora-cli: %s: %s\n", shown.c_str(), saved.Error.Reason.c_str());
    return ExitFailed;
  }
  if (saved.HandicapMessage) {  // an IG1 target that cannot hold the stones
    std::fprintf(stderr, "velmora-cli: %s: %s\n", shown.c_str(), Ig1HandicapMessage.data());
    return ExitFailed;
  }
  return ExitOk;
}

}  // namespace velmora::cli
