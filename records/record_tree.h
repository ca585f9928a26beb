// The game tree of an SGF record bound to the record shown: which node of the main line of the
// record's game holds each move, and what a save of the record writes (every game of the file). The record's moves
// come from the reader; the tree keeps everything else of the file.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/record.h"
#include "records/sgf_tree.h"

namespace velmora {

inline constexpr std::size_t NoNode = static_cast<std::size_t>(-1);

struct TreeMove {
  std::size_t Node;    // the node that holds the move
  std::size_t Parent;  // the main-line node before that node; NoNode for the root
};

struct RecordTree {
  SgfTree Tree;
  int Game = 1;  // the game of the collection that the record is, 1 for the first
  // The main line of the record's game holds the moves the reader read (and, after a move that
  // could not be read, more); only then can a changed record be grafted onto the tree.
  bool InStep = false;
  Record AsRead;               // the record the file gives: the moves as texts, before DecodeMoves
  std::size_t Root = NoNode;   // the first node of the record's game
  std::size_t Leaf = NoNode;   // the last node of its main line
  std::vector<TreeMove> Moves;  // move k at k - 1, when in step
};

// The tree of a file bound to the record the reader made of game of the same file.
RecordTree BindRecordTree(SgfTree tree, const Record& read, int game = 1);

// The first move in which record differs from the record as read, both converted by DecodeMoves;
// 0 when they are the same. A record that stops before the record as read differs at the move
// after its last.
int FirstChangedMove(const RecordTree& tree, const Record& record);

// The node of main-line move k (the root for 0) while record still holds that move as read;
// NoNode when the move was changed, lies beyond the record's or the tree's moves, or the tree
// is not in step.
std::size_t NodeOfMove(const RecordTree& tree, const Record& record, int k);
// The comment (C) of that node, in the record's charset, the values of several C joined by
// line feeds; empty when there is none.
std::string MoveComment(const RecordTree& tree, const Record& record, int k);

// The tree of a changed record, for a tree in step: the record's moves become the main line
// from the node of the first changed move on, and the old continuation from that node stays as
// the next variation at its parent; moves beyond the tree's end follow its main line. A node
// holding several moves goes to the new line whole. Moves get the record's colours. None when
// the record is unchanged or the tree is not in step. The other games stay as they are.
std::optional<SgfTree> GraftRecord(const RecordTree& tree, const Record& record);

// The tree as the held tree after record was saved with it: its main line is the record.
RecordTree RebindAfterSave(SgfTree tree, const Record& saved, int game = 1);

}  // namespace velmora
