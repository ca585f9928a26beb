// The hits of a search, written out: as one SGF collection of the games that matched, or as a
// table with a line a hit.
//
// The collection holds every game once (hits of the same game of the same file are one), in
// the order of the hits. An SGF game is copied as its file holds it, byte for byte, from its
// "(" to its ")"; the only change is a comment at its root naming the file it came from
// ("C[path]", or "C[path (game 2)]" for a game of a file that holds several): put right after
// the root's ";" when the root has no C, else at the start of the root's first C value with a
// blank line after it, the rest of the value as it was. An IG1 or UGF game becomes a game tree
// through the record writer's SGF layout (SgfOutput), with the same comment. A game that its
// file cuts short is written as far as it reads (the whole reader's tree of it), and said.
//
// Charsets: every game keeps its own bytes, so games from files in different charsets sit in
// one file. A game without CA whose file was read as another charset than UTF-8 gets
// CA[<the charset read>] at its root beside the comment, so that a reader that takes each game
// tree's CA reads it right. A reader that takes one charset for the whole file (this program's
// reader follows the first CA of a file) reads the texts of later games of other charsets in
// that one: their moves read back right as long as no double-byte character of one charset
// ends in "]" or "\" where the other takes it for a single byte.
//
// The table (tab-separated, UTF-8, a header line first) has a line a hit, in the order of the
// hits: path, game, black, black rank, white, white rank, date, result, first move, next move.
// The first move is the record move of the pattern's first move (for a position hit the move
// after which the position matched, 0 for the start); the next move is the record move after
// the last matched one (for a position hit: the first move after the position), as two letters
// a..s, column first, as SGF writes it, "pass", or "end" when the record ends there. The game's
// texts come from the hit's details when it has them, else from the file; tabs and line breaks
// inside a value become spaces. Paths are written as their bytes.
//
// A file that cannot be read, or a game that is not in it, is no silent gap: the other hits are
// written, and the problems come back for the caller to say.
#pragma once

#include <string>
#include <vector>

#include "platform/file_io.h"
#include "search/hits.h"

namespace velmora {

struct ExportProblem {
  std::string Path;
  int Game = 1;
  std::string Reason;  // in English: "No such file or directory", "the file has 2 games"
};

// "path: reason", or "path (game 2): reason" for a later game.
std::string ExportProblemText(const ExportProblem& problem);

struct HitExport {
  std::string Bytes;                    // what is written
  std::vector<ExportProblem> Problems;  // hits left out or written in part, in hit order
  int Games = 0;                        // collection: the games written; table: the lines
  FileError WriteError;                 // the target could not be written; the old file stays
};

// The collection's bytes and problems (WriteError unset).
HitExport HitCollection(const HitList& hits);
// The table's bytes; a hit whose file cannot be read has its line with the texts and the next
// move empty, and a problem.
HitExport HitReport(const HitList& hits);

// The same, written to target crash-safe (WriteFileAtomically).
HitExport WriteHitCollection(const std::string& target, const HitList& hits);
HitExport WriteHitReport(const std::string& target, const HitList& hits);

}  // namespace velmora
