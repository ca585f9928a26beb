// A game printed as figures, as books print one: the moves of a line cut into figures of a few
// dozen moves each. A figure shows the position before its first move and every move of it by
// its number on its point; a move played where the figure already shows a number or a stone
// (a ko taken back, a point filled again after a capture) cannot be drawn there and is written
// as a note under the figure ("7 at 3"), as is a pass. Texts stay the record's bytes.
#pragma once

#include <string>
#include <vector>

#include "core/board.h"
#include "core/record.h"
#include "records/game_tree.h"

namespace velmora {

inline constexpr int DefaultMovesPerFigure = 50;

struct FigureOptions {
  int MovesPerFigure = DefaultMovesPerFigure;  // 1 or more
  // A figure also ends at every move that has a comment, so that the comment is read beside the
  // position it speaks of; the comment of the start goes with the first figure.
  bool NewFigureAtComment = false;
};

// A move of the figure that is drawn on its point with its number.
struct FigureStone {
  Int16 X = 0;
  Int16 Y = 0;
  Int16 Color = Black;
  int Number = 0;  // the record's move number
  friend bool operator==(const FigureStone&, const FigureStone&) = default;
};

enum class FigureNoteKind : std::uint8_t {
  AtMove,   // Move played where move AtMove of the same figure is drawn: "Move at AtMove"
  AtStone,  // Move played where a stone of the starting position is drawn: "Move at X Y"
  Pass,     // Move is a pass
};

struct FigureNote {
  FigureNoteKind Kind = FigureNoteKind::AtMove;
  int Move = 0;
  Int16 Color = Black;
  int AtMove = 0;  // AtMove: the number drawn on the point
  Int16 X = 0;     // AtMove, AtStone: the point
  Int16 Y = 0;
  friend bool operator==(const FigureNote&, const FigureNote&) = default;
};

struct FigureComment {
  int Move = 0;      // 0 for the comment of the start
  std::string Text;  // the record's bytes
  friend bool operator==(const FigureComment&, const FigureComment&) = default;
};

struct Figure {
  int FirstMove = 1;  // the numbers of its first and last moves
  int LastMove = 0;
  BoardGrid Start{};  // the colour of every point before the first move (Empty, Black, White)
  std::vector<FigureStone> Stones;  // in the order played
  std::vector<FigureNote> Notes;    // in the order played
  std::vector<FigureComment> Comments;
};

// The record's moves as figures. comments[k] is the comment of move k (comments[0] that of the
// start); missing entries count as none. A record without moves gives one figure of its start.
std::vector<Figure> SplitIntoFigures(const Record& record, const std::vector<std::string>& comments,
                                     const FigureOptions& options);

// The comment of every move of a line of the tree (nodes from the root, as GameWalk::Line),
// indexed by move number; a node without a move adds its comment to the move before it.
std::vector<std::string> CommentsOfLine(const GameTree& tree, const std::vector<NodeId>& line,
                                        Int16 boardSize);

// The game information a printed game opens with, as the root's bytes; empty where the root has
// none.
struct GameHeading {
  std::string GameName, Event, Round, Date, Place;
  std::string Black, BlackRank, White, WhiteRank;
  std::string Komi, Handicap, Result;
};
GameHeading HeadingOfTree(const GameTree& tree);

}  // namespace velmora
