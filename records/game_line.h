// One game of an SGF collection read into a record: the walk down the game's main line (its
// first node, then the first variation at every fork) that the reader, the binding of the tree
// to the record and the save share, so that what is read and what is written back are the same
// nodes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/notation.h"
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

// A value with its blanks and line breaks left out.
std::string WithoutSgfBlanks(std::string_view value);

// The points of a point-list value (AB, AW, AE, TR, ...): "dd", or the rectangle "aa:cc" with
// its corners in any order, each point of lines 1..19. Nothing for a value that names no point.
template <typename Each>
void ForEachPointOfValue(std::string_view raw, Each each) {
  const std::string value = WithoutSgfBlanks(raw);
  const auto point = [](std::string_view pair, BoardPoint& p) {
    if (pair.size() != 2) return false;
    p = PointOfLetters(pair[0], pair[1]);
    return p.x >= 1 && p.x <= MaxBoardSize && p.y >= 1 && p.y <= MaxBoardSize;
  };
  BoardPoint a{};
  BoardPoint b{};
  const std::size_t colon = value.find(':');
  if (colon == std::string::npos) {
    if (point(value, a)) each(a.x, a.y);
    return;
  }
  if (!point(std::string_view(value).substr(0, colon), a) ||
      !point(std::string_view(value).substr(colon + 1), b))
    return;
  for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x)
    for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) each(x, y);
}

// The move text the reader makes of a B or W value: blanks and line breaks left out, cut at
// three bytes. Empty when nothing is left.
std::string MoveTextOf(std::string_view value);

}  // namespace velmora
