// The record forms: small hand-written records in the shapes that real files take (blanks and
// line breaks between nodes, value lists over lines, setup stones, unusual colours, collections,
// long identifiers, escapes, a UGF review section), with what a right reader gives for each: the
// moves, their colours and the final position. Shared by the tests of the moves and positions
// and by those of the colours.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/position.h"
#include "core/record.h"
#include "tests/records/record_support.h"

namespace velmora::testing {

struct FormCase {
  std::string File;     // under fixtures/forms/; a generated record's name in the temp folder
  int Game = 1;         // the game of a collection, from 1
  int Moves = 0;        // moves of the game's main line, passes included
  std::string Colours;  // colour of each move as the file writes it: "B" or "W"
  // The final position drawn a line a row, top row first, "X" Black, "O" White, "." empty;
  // empty: the reference engine's position of the same file is the expected one.
  std::string Board;
  bool Generated = false;  // the long record LongRecordText makes, not a fixture

  bool IsUgf() const { return File.ends_with(".ugf"); }
};

// The case in a failure message: its file and game.
inline void PrintTo(const FormCase& c, std::ostream* out) { *out << c.File << " game " << c.Game; }

// The case's name in test lists: "three-games.sgf" game 2 is "three_games_2".
std::string FormCaseName(const ::testing::TestParamInfo<FormCase>& info);

// Every case, in the order of the fixtures' README.
const std::vector<FormCase>& FormCases();

// A record of moves moves on 19 lines that any engine takes: mostly passes, and a stone of each
// colour every 24 moves, Black's filling columns 1..9 and White's columns 11..19 column by
// column, so no stone is ever captured; the last two moves are stones.
std::string LongRecordText(int moves);

// The file a case reads, written into dir when it is not the fixture itself: the generated
// record, or a later game of a collection alone (the first game is read from the whole file).
std::string RecordPathOf(const FormCase& c, const TempDir& dir);
// The case's game alone as a file of its own, for a reader that takes only the first game.
std::string GameAlonePath(const FormCase& c, const TempDir& dir);

// The position drawn as "X", "O" and ".", a line a row, top row (y = 1) first.
std::string BoardDiagram(const Position& position, int size);

// The final position of a record as the reference engine plays it.
struct EngineBoard {
  int Size = 0;
  std::string Diagram;     // as BoardDiagram draws it
  std::string Complaints;  // what the engine wrote to its error stream (illegal moves)
};
// The reference engine at its fixed path, when it is installed.
bool ReferenceEngineInstalled();
// Loads path into the reference engine and lists its stones; none when the engine did not
// answer or could not load the file (why in failure).
std::optional<EngineBoard> ReferenceBoard(const std::string& path, const TempDir& dir,
                                          std::string& failure);

}  // namespace velmora::testing
