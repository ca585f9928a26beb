// What the engine should hold: the board size, the komi, Black's stones at the start, the
// moves up to the one shown with their colours, and the stones the record sets up on the way. A
// plain description, built from whatever record type the caller keeps.
//
// The engine learns the position through plays. Black's stones at the start are handicap
// stones (set_free_handicap, or play B each). Every other stone set up, White's at the start and
// either colour after a move, is a play of its colour at its place in the game, which gives the
// engine the position the record shows only when the point is empty and the stone captures
// nothing and keeps a liberty: a position that needs anything else (a stone taken away, a stone
// set up on one of the other colour, a setup stone without a liberty or one that would capture)
// cannot be sent (PositionProblem). A stone set up where one of its colour stands, or a point
// emptied that is empty already, changes nothing and sends nothing.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"
#include "core/symmetry.h"

namespace velmora {
struct Record;
}

namespace velmora::gtp {

inline constexpr double DefaultKomi = 6.5;

// A point that the record sets up outside its moves: a stone put down, or the point emptied.
struct SetupPoint {
  int AfterMove = 0;     // once move AfterMove stands; 0 at the start, after Black's stones
  Int16 Colour = White;  // Black, White, or Empty for a point emptied
  BoardPoint Point;
  friend bool operator==(const SetupPoint&, const SetupPoint&) = default;
};

struct EnginePosition {
  int BoardSize = 19;
  double Komi = DefaultKomi;
  std::vector<BoardPoint> Handicap;  // Black stones set before move 1, in list order, no repeats
  // The side to move at the start: colour of move 1, and the colour the moves alternate from
  // where Colours gives none.
  Int16 FirstColour = Black;
  std::vector<BoardPoint> Moves;  // moves 1..current in order; a pass is (1, 0)
  // The colour of move k + 1 at k, as the record writes it; moves past its end alternate from
  // the last colour given (from FirstColour when it is empty).
  std::vector<Int16> Colours;
  std::vector<SetupPoint> Setup;  // in the record's order, AfterMove never decreasing
  friend bool operator==(const EnginePosition&, const EnginePosition&) = default;
};

// The komi of a record's KM text: a decimal number with optional sign and surrounding blanks.
// Some servers write hundredths (KM[650] for 6.5); a value of 100 or more is read so, since no
// board has that many points to give. Anything else, or no text, gives DefaultKomi.
double KomiFromText(std::string_view km);

// The position a record shows at move currentMove. handicapStones is the record's letter-pair
// list ("a" = line 1, column first); pairs off the board are passed over and a repeated point
// is one stone, as the replay places them. moveX and moveY are indexed by move number (entry
// 0 unused), as the record keeps them; a row of 0 or a point off the board is a pass. Move 1
// is White's when the list is not empty, as in the replay; the colours alternate.
EnginePosition PositionFromRecord(int boardSize, std::string_view handicapStones,
                                  std::string_view komiText, std::span<const Int16> moveX,
                                  std::span<const Int16> moveY, int currentMove);
// The same from a record, with each move's colour as the replay plays it and the stones set up
// up to move currentMove (points off the board passed over, as the replay does).
EnginePosition PositionFromRecord(const Record& record, std::string_view komiText, int currentMove);

// Colour of move index + 1 (see Colours).
Int16 ColourOfMove(const EnginePosition& position, std::size_t index);
// Colour of the next move: the other colour than the last move's, FirstColour before move 1.
Int16 SideToMove(const EnginePosition& position);

// One play that brings the engine to the position: a handicap stone is none of them.
struct EnginePlay {
  Int16 Colour = Black;
  BoardPoint Point{1, 0};  // a pass is (1, 0)
  int MoveNumber = 0;      // the record's move, or the move after which the stone is set up
  bool SetUp = false;      // a stone set up, not a move
};

// The plays of the position in order: the stones set up at the start, then each move and the
// stones set up after it, leaving out the setup that changes nothing. Empty when the position
// has a problem (PositionProblem).
std::vector<EnginePlay> PlaysOf(const EnginePosition& position);

// Why the position cannot be sent (a size outside 2..19, a point off the board, a handicap
// stone given twice, more than MaxMoves moves or MaxSetupStones stones set up, a komi that is
// no number, a colour that is neither, or setup that plays cannot give, see above); empty when
// it can.
std::string PositionProblem(const EnginePosition& position);

// The board after the position's moves and setup under our replay rules (Black 1, White -1,
// Empty 0). The position must have no problem.
BoardGrid BoardOf(const EnginePosition& position);

}  // namespace velmora::gtp
