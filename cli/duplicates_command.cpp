// velmora-cli duplicates: the games under a folder tree that are the same game, group by group.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "core/notation.h"
#include "platform/file_io.h"
#include "platform/folder_reads.h"
#include "platform/folders.h"
#include "records/message_text.h"
#include "records/reader.h"
#include "search/duplicates.h"
#include "search/walk.h"

namespace velmora::cli {
namespace {

// Walks a folder, reads each record file into one candidate per game, lets DuplicateGroups compare
// the candidates and prints the groups. AddGames does the reading and appends to a list that
// RunDuplicatesCommand then sorts by path and game number. The candidates are taken from the
// sorted list, so a group's indices lead straight back to the games and, through them, to the
// paths. Files that cannot be read cost a warning on stderr and the run goes on.
constexpr const char* Synopsis = "[--no-subfolders] ROOT";

constexpr const char* DuplicatesUsage =
    "usage: velmora-cli duplicates [--no-subfolders] ROOT\n"
    "\n"
    "Reads the record files under the folder ROOT as 'velmora-cli search' walks them (*.ig1,\n"
    "*.sgf, *.mgt, *.nkn, *.ugf, in either case; folders whose names begin with \".\" are left\n"
    "out; every game of a collection on its own) and prints the games that are the same game,\n"
    "one line per game: the file's absolute path, followed for a later game of a collection by\n"
    "# and the game's number (PATH#2). A group is followed by an empty line before the next.\n"
    "\n"
    "Two games are the same game when they are played on the same board size, their first 50\n"
    "moves (all moves of a shorter game, and then both have as many) are the same points in the\n"
    "same colours in one of the eight orientations of the board, and the names of Black and of\n"
    "White (PB, PW; blanks at either end left out, ASCII letters in either case) are the same\n"
    "where both records give them. A game that is the same game as one game of a group is in\n"
    "that group; a record without moves is in none. The groups stand in the order of their\n"
    "first game, the games of a group in the byte order of their paths, then by game.\n"
    "\n"
    "  --no-subfolders  read only the files directly in ROOT\n"
    "\n"
    "Exit status: 0 success, 1 the output could not be written, 2 usage error or unreadable "
    "ROOT.\n";

// Escapes the whole message, so callers can put an argument into it as typed. It returns the exit
// status, which lets them end with a single return.
int UsageError(const std::string& what) {
  std::fprintf(stderr,
               "velmora-cli duplicates: %s\n"
               "usage: velmora-cli duplicates %s\n"
               "Try 'velmora-cli duplicates --help' for more.\n",
               EscapedForMessage(what).c_str(), Synopsis);
  return ExitUsage;
}

void Warn(const std::string& line) {
  std::fprintf(stderr, "velmora-cli duplicates: warning: %s\n", EscapedForMessage(line).c_str());
}

// A game read: where it is, and what the comparison needs of it.
struct ReadGame {
  // An index is enough because the file list is left unchanged after the walk; sorting the games
  // does not disturb it.
  std::size_t File = 0;  // index into the walk's file list
  int Game = 1;
  DuplicateCandidate Candidate;
};

// Every game of the file's bytes that the reader in search mode reads as a record.
void AddGames(std::size_t file, const std::string& path, std::string_view bytes, Record& record,
              RecordViews& views, std::vector<ReadGame>& games) {
  const RecordForm form = FormFromExtension(path);
  ReaderContext context;
  context.Views = &views;
  context.SearchActive = true;
  // The number of games is known only from a read, so the loop has no bound here and tests it at
  // the end. Every file is therefore tried at least once, even when the reader reports no games.
  for (int game = 1;; ++game) {
    context.Game = game;
    // The views are shared by all files and games. Without the reset, a game that names no players
    // would be compared under the names of the one read before it.
    views.GameInfo = {};  // a search-mode read keeps them otherwise
    const LoadResult result = ReadRecordBytes(bytes, form, path, record, ReadMode::Search, context);
    // A game that does not read as a record is passed over without a warning, and the later games
    // of the file are still tried under their own numbers.
    if (result.State == LoadResult::Status::Read) {
      DecodeMoves(record);
      ReadGame g;
      g.File = file;
      g.Game = game;
      g.Candidate.Signature = SignatureOfRecord(record);
      g.Candidate.Black = views.GameInfo[PB];
      g.Candidate.White = views.GameInfo[PW];
      games.push_back(std::move(g));
    }
    if (game >= result.GameCount) break;
  }
}

}  // namespace

int RunDuplicatesCommand(int argc, char** argv) {
  bool subfolders = true;
  std::vector<std::string_view> operands;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // A lone "-" is taken as a folder name, not as an option; after "--" any argument is.
    if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
      operands.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      std::fputs(DuplicatesUsage, stdout);
      return OutputStatus();
    } else if (a == "--no-subfolders") {
      subfolders = false;
    } else {
      return UsageError("unknown option '" + std::string(a) + "'");
    }
  }
  if (operands.empty()) return UsageError("ROOT is missing");
  if (operands.size() > 1)
    return UsageError("too many arguments: '" + std::string(operands[1]) + "'");
  if (operands[0].empty()) return UsageError("ROOT is empty");

  // Made absolute before the walk, so the printed paths do not depend on the folder the command
  // was started in.
  const std::string root = AbsolutePath(operands[0]);
  WalkResult walk;
  if (FileError error = FindFile(root, subfolders, walk)) {
    std::fprintf(stderr, "velmora-cli duplicates: cannot read the folder %s: %s\n",
                 EscapedForMessage(root).c_str(), error.Reason.c_str());
    return ExitUsage;
  }
  for (const WalkProblem& problem : walk.Problems)
    Warn("skipped " + problem.Path + ": " + problem.Error.Reason);
  if (walk.Files.empty())
    std::fprintf(stderr, "velmora-cli duplicates: no record files found in %s\n",
                 EscapedForMessage(root).c_str());

  // Each file is read as the search reads it: by name in its folder, opened once.
  auto record = std::make_unique<Record>();
  RecordViews views;
  FolderHandle folder;
  std::string folderPath;
  FileError folderError;
  ReadBuffer buffer;
  std::vector<ReadGame> games;
  for (std::size_t i = 0; i < walk.Files.size(); ++i) {
    const std::string path(walk.Files[i]);
    const std::size_t slash = path.rfind('/');
    // Keeps the slash, so a file directly under the root folder still has the parent "/". For
    // /g/a/x.sgf the parent is /g/a/ and the name handed to the read is x.sgf.
    const std::string_view parent = std::string_view(path).substr(0, slash + 1);
    // The folder is opened again only when the parent changes, so neighbouring files of one folder
    // share a handle. If the opening failed, the error is kept and each of those files gets its
    // own warning without another attempt.
    if (i == 0 || parent != folderPath) {
      // Copied, because parent points into path, which ends with this turn of the loop.
      folderPath = parent;
      folder.Close();
      folderError = folder.Open(folderPath);
    }
    std::string_view bytes;
    FileError error = folderError;
    if (!error) error = buffer.ReadFileAt(folder.Fd(), path.c_str() + slash + 1, bytes);
    if (error) {
      Warn("cannot open " + path + ": " + error.Reason);
      continue;
    }
    AddGames(i, path, bytes, *record, views, games);
  }

  // In the order of the paths, so that the groups and their games come out in it.
  std::sort(games.begin(), games.end(), [&](const ReadGame& a, const ReadGame& b) {
    const std::string_view pa = walk.Files[a.File];
    const std::string_view pb = walk.Files[b.File];
    return pa != pb ? pa < pb : a.Game < b.Game;
  });
  std::vector<DuplicateCandidate> candidates;
  candidates.reserve(games.size());
  // Must follow the sort and keep its order: candidate i is game i, and the output loop relies on
  // that when it uses a group's numbers as indices into games.
  for (const ReadGame& g : games) candidates.push_back(g.Candidate);

  // On a terminal the lines are read, not parsed: a name's escape sequences are shown escaped.
  const bool terminal = ::isatty(STDOUT_FILENO) == 1;
  std::string line;
  bool first = true;
  for (const std::vector<std::size_t>& group : DuplicateGroups(candidates)) {
    // The empty line goes before every group but the first, so none trails after the last.
    if (!first) std::fputc('\n', stdout);
    first = false;
    for (const std::size_t i : group) {
      line = walk.Files[games[i].File];
      // The first game is printed as the bare path even in a collection, so a file holding games 1
      // and 2 can appear as PATH and PATH#2.
      if (games[i].Game >= 2) line += "#" + std::to_string(games[i].Game);
      // Output to a file or pipe keeps the path's own bytes, so a script can open what it reads.
      // The newline is added after the escaping, as it ends the line and is not part of the name.
      if (terminal) line = EscapedForMessage(line);
      line += '\n';
      std::fwrite(line.data(), 1, line.size(), stdout);
    }
  }
  // The writes above are not checked one by one; a failure shows in the status returned here.
  return OutputStatus();
}

}  // namespace velmora::cli
