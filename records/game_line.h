// One game of an SGF collection read into a record: the walk down the game's main line (its
// first node, then the first variation at every fork) that the reader, the binding of the tree
// to the record and the save share, so that what is read and what is written back are the same
// nodes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/record.h"
#include "records/record_tree.h"
#include "records/record_views.h"
#include "records/sgf_tree.h"

namespace velmora {

// The number of game trees in a collection.
int GameCount(const SgfTree& tree);

// What the walk found besides the record.
struct GameLine {
  bool Found = false;         // the collection has that game
  std::size_t Root = NoNode;  // the game's first node
  std::size_t Leaf = NoNode;  // the last node of its main line
  std::vector<TreeMove> Moves;  // move k at k - 1
  bool TooManyMoves = false;    // more moves than a record holds: the walk stopped there
  bool TooManySetupStones = false;
  bool BadBoardSize = false;  // an SZ that is no number or lies outside 2..19
};

// Where the walk puts the game's texts for the windows: lines of the information list and the
// game information. Either may be null.
struct GameTexts {
  InformationLines* Lines = nullptr;
  GameInfoStrings* Info = nullptr;
};

// Reads game (1 for the first) of the tree into record: the move texts and colours as B and W
// write them (every value a move, an empty one a pass), the board size (SZ before the first
// move), Black's stones before the first move as HandicapStones, every other stone set up or
// taken away (AB, AW, AE; point lists and rectangles "aa:cc") as Setup at its place, and PL
// before the first move as FirstPlayer. The setup of a node counts before its move; what is set
// up at one moment is a set (the last word on a point counts), Black's stones first, then
// White's, then the points emptied. MoveX and
// MoveY are left to DecodeMoves; the other fields of record are set as for an empty record
// first. texts gets a line for every SZ, GN, GC, DT, PC, PB, BR, PW, WR, KM, RE and C of the
// line, in order.
GameLine ReadGameLine(const SgfTree& tree, int game, Record& record, const GameTexts& texts);

// The tree bound to the record that ReadGameLine made of its game (then cut by DecodeMoves): in
// step when the line's first moves are the record's.
RecordTree BindGameLine(SgfTree tree, const Record& read, int game, GameLine line);

// The move text the reader makes of a B or W value: blanks and line breaks left out, cut at
// three bytes. Empty when nothing is left.
std::string MoveTextOf(std::string_view value);

}  // namespace velmora
