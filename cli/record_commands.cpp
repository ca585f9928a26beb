// diagram, moves and convert: a record read as the board window reads it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "cli/commands.h"
#include "cli/loaded_record.h"
#include "core/notation.h"
#include "core/replay.h"
#include "records/exports.h"
#include "records/message_text.h"
#include "records/record_load.h"
#include "records/writer.h"

namespace velmora::cli {
namespace {

// Has no default case, so a compiler that checks enum switches can point out a new Unusable value.
// NotARecord and None share the general text at the end. For game 3 of a file with one game it
// gives "no game 3 in the file, which holds 1 game".
std::string UnusableReason(Unusable why, const LoadResult& result) {
  switch (why) {
    case Unusable::TooManyMoves:
      return "more than " + std::to_string(MaxMoves) + " moves, more than a record holds";
    case Unusable::BoardSize:
      return "a board size outside 2..19";
    case Unusable::TooManySetupStones:
      return "more than " + std::to_string(MaxSetupStones) +
             " stones set up, more than a record holds";
    case Unusable::NoSuchGame:
      return "no game " + std::to_string(result.Game) + " in the file, which holds " +
             std::to_string(result.GameCount) + (result.GameCount == 1 ? " game" : " games");
    case Unusable::None:
    case Unusable::NotARecord:
      break;
  }
  return "not a readable record (malformed content)";
}

// What stopped a read that holds only part of the record.
std::string PartialReason(const LoadResult& result) {
  // UnreadableMove is 0 when no move was at fault, which leaves the early end as the reason.
  if (result.UnreadableMove != 0)
    return "move " + std::to_string(result.UnreadableMove) + " \"" +
           EscapedForMessage(result.UnreadableText) + "\" cannot be read";
  return "the record ends early (no closing \")\")";
}

// The options of the record commands: "--game K" anywhere before "--", and for convert
// "--partial"; every other argument is an operand. False, with a usage message, for a --game
// without a game number.
struct RecordOptions {
  int Game = 0;  // 0: none given, the first game is read
  bool Partial = false;
  std::vector<std::string> Operands;
};

// problem is set only when the result is false, and points to a string literal, so it stays valid
// after the return. Where allowPartial is false, "--partial" is an ordinary operand and counts as
// one.
bool ParseRecordOptions(int argc, char** argv, bool allowPartial, RecordOptions& out,
                        const char*& problem) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (!optionsEnded && allowPartial && a == "--partial") {
      out.Partial = true;
    } else if (!optionsEnded && a == "--game") {
      std::int32_t game = 0;
      // Refusing 0 keeps it free to mean that no game was asked for.
      if (i + 1 >= argc || !ParseInt32(argv[i + 1], game) || game < 1) {
        problem = "--game takes a game number, 1 or more";
        return false;
      }
      out.Game = game;
      ++i;
    } else if (!optionsEnded && a == "--") {
      optionsEnded = true;
    } else {
      out.Operands.emplace_back(a);
    }
  }
  return true;
}

void PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    // Written by length, so the text is never read as a format. Failures are not checked line by
    // line; the stream remembers them for OutputStatus.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
}

int UsageError(const char* message) {
  std::fprintf(stderr, "velmora-cli: %s (see velmora-cli --help)\n", message);
  return ExitUsage;
}

}  // namespace

// Prints every message about the read itself, so callers only turn the result into a status. The
// two unusable states return before anything is said about the contents; the remaining notes can
// appear together with a usable record.
Loaded Load(const std::string& path, int game, LoadedRecord& loaded, Partial partial) {
  ReaderContext context{&loaded.views, nullptr, false, nullptr};
  // The reader counts from 1, while game keeps its 0 for the notice about further games below.
  context.Game = game == 0 ? 1 : game;
  const LoadResult result =
      LoadRecord(path, loaded.record, loaded.position, ReadMode::Board, context);
  const std::string shown = EscapedForMessage(path);
  if (result.State == LoadResult::Status::CannotOpen) {
    std::fprintf(stderr, "velmora-cli: %s: %s\n", shown.c_str(), result.Error.Reason.c_str());
    return Loaded::No;
  }
  if (result.State == LoadResult::Status::Failed) {
    std::fprintf(stderr, "velmora-cli: %s: %s\n", shown.c_str(),
                 UnusableReason(WhyUnusable(result, loaded.record), result).c_str());
    return Loaded::No;
  }
  if (!result.SkippedSection.empty())
    std::fprintf(stderr, "velmora-cli: %s: what follows the moves (%s) is not read\n",
                 shown.c_str(), EscapedForMessage(result.SkippedSection).c_str());
  // Said only when the user did not choose: an explicit --game 1 reads the same game without this
  // line.
  if (result.GameCount > 1 && result.Game == 1 && game == 0)
    std::fprintf(stderr, "velmora-cli: %s: game 1 of %d (--game K reads another)\n", shown.c_str(),
                 result.GameCount);
  // For a file cut short after 37 moves the message ends in "37 moves read", and with Refuse also
  // names --partial. Refuse turns the result into No, so convert stops before it writes.
  if (result.ReadInPart()) {
    const int moves = loaded.record.MoveCount;
    std::fprintf(
        stderr, "velmora-cli: %s: %s; %d %s read%s\n", shown.c_str(), PartialReason(result).c_str(),
        moves, moves == 1 ? "move" : "moves",
        partial == Partial::Refuse ? "; not converted (--partial converts what was read)" : "");
    return partial == Partial::Refuse ? Loaded::No : Loaded::InPart;
  }
  return Loaded::Whole;
}

// Must run after the last write to stdout. Output is buffered, so a full disk may show only at the
// flush, and ferror catches a write that failed earlier.
int OutputStatus() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return ExitOk;
  // Saved at once, because the calls that follow may change errno.
  const int err = errno;
  std::fprintf(stderr, "velmora-cli: cannot write the output: %s\n",
               err != 0 ? std::strerror(err) : "write error");
  return ExitFailed;
}

// Prints the board after MOVE, or after the last move when MOVE is missing or past the end.
int RunDiagramCommand(int argc, char** argv) {
  RecordOptions options;
  const char* problem = nullptr;
  if (!ParseRecordOptions(argc, argv, false, options, problem)) return UsageError(problem);
  if (options.Operands.empty() || options.Operands.size() > 2)
    return UsageError("diagram takes FILE and an optional MOVE");
  Int16 target = MaxMoves;
  if (options.Operands.size() == 2) {
    std::int32_t move = 0;
    if (!ParseInt32(options.Operands[1], move) || move < 0)
      return UsageError("MOVE must be a move number, 0 or more");
    // Limited before the cast: 70000 does not fit in 16 bits and would otherwise turn into 4464.
    target = static_cast<Int16>(move > MaxMoves ? MaxMoves : move);
  }
  LoadedRecord loaded;
  const Loaded read = Load(options.Operands[0], options.Game, loaded, Partial::Warn);
  if (read == Loaded::No) return ExitFailed;
  const Record& r = loaded.record;
  Position& p = loaded.position;
  // Load leaves the position at the start, so a smaller target is reached by playing forward.
  if (target >= r.MoveCount) {
    JumpToLastMove(r, p);
  } else {
    while (p.CurrentMove < target) StepForward(r, p);
  }
  PrintLines(TextDiagramLines(r, p));
  // Asked for even when the read was partial, so that a failed write is still reported; the
  // partial read then decides the status.
  const int status = OutputStatus();
  return read == Loaded::InPart ? ExitFailed : status;
}

// Needs no replay: the list comes from the record alone, and the position that Load fills is not
// used.
int RunMovesCommand(int argc, char** argv) {
  RecordOptions options;
  const char* problem = nullptr;
  if (!ParseRecordOptions(argc, argv, false, options, problem)) return UsageError(problem);
  if (options.Operands.size() != 1) return UsageError("moves takes one FILE");
  LoadedRecord loaded;
  const Loaded read = Load(options.Operands[0], options.Game, loaded, Partial::Warn);
  if (read == Loaded::No) return ExitFailed;
  PrintLines(MoveListLines(loaded.record));
  const int status = OutputStatus();
  return read == Loaded::InPart ? ExitFailed : status;
}

// The only command here that accepts --partial, and the only one that refuses a partial record
// without it.
int RunConvertCommand(int argc, char** argv) {
  RecordOptions options;
  const char* problem = nullptr;
  if (!ParseRecordOptions(argc, argv, true, options, problem)) return UsageError(problem);
  if (options.Operands.size() != 2)
    return UsageError("convert takes IN and OUT, and an optional --partial");
  LoadedRecord loaded;
  // Warn lets a partial record through as InPart, while Refuse makes Load return No, so OUT is not
  // touched.
  const Loaded read = Load(options.Operands[0], options.Game, loaded,
                           options.Partial ? Partial::Warn : Partial::Refuse);
  if (read == Loaded::No) return ExitFailed;
  const std::string& target = options.Operands[1];
  const std::string shown = EscapedForMessage(target);
  // The views go along with the record because the writer needs them. The result can report three
  // separate problems, and each of them ends the command with a message.
  const SaveResult saved = WriteRecordFile(target, loaded.record, loaded.views);
  if (saved.Error) {
    std::fprintf(stderr, "velmora-cli: %s: %s\n", shown.c_str(), saved.Error.Reason.c_str());
    return ExitFailed;
  }
  if (saved.HandicapMessage) {  // an IG1 target that cannot hold the stones
    std::fprintf(stderr, "velmora-cli: %s: %s\n", shown.c_str(), Ig1HandicapMessage.data());
    return ExitFailed;
  }
  if (saved.TurnMessage) {  // an IG1 target that cannot hold the colours or the setup
    std::fprintf(stderr, "velmora-cli: %s: %s\n", shown.c_str(), Ig1TurnMessage.data());
    return ExitFailed;
  }
  // With --partial the file has been written, yet the status is 1, so a script can tell it from a
  // whole conversion.
  return read == Loaded::InPart ? ExitFailed : ExitOk;
}

}  // namespace velmora::cli
