// What the engine should hold: the board size, the komi, the handicap stones and the moves up
// to the one shown. A plain description, built from whatever record type the caller keeps.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"
#include "core/symmetry.h"

namespace velmora::gtp {

inline constexpr double DefaultKomi = 6.5;

struct EnginePosition {
  int BoardSize = 19;
  double Komi = DefaultKomi;
  std::vector<BoardPoint> Handicap;  // Black stones set before move 1, in list order, no repeats
  Int16 FirstColour = Black;         // colour of move 1; White when the record has handicap stones
  std::vector<BoardPoint> Moves;     // moves 1..current in order; a pass is (1, 0)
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
// is White's when the list is not empty, as in the replay.
EnginePosition PositionFromRecord(int boardSize, std::string_view handicapStones,
                                  std::string_view komiText, std::span<const Int16> moveX,
                                  std::span<const Int16> moveY, int currentMove);

// Colour of move index + 1; colours alternate from FirstColour, passes included.
Int16 ColourOfMove(const EnginePosition& position, std::size_t index);
// Colour of the next move.
Int16 SideToMove(const EnginePosition& position);

// Why the position cannot be sent (a size outside 2..19, a point off the board, a handicap
// stone given twice, more than MaxMoves moves, a komi that is no number); empty when it can.
std::string PositionProblem(const EnginePosition& position);

// The board after the position's moves under our replay rules (Black 1, White -1, Empty 0).
// The position must have no problem.
BoardGrid BoardOf(const EnginePosition& position);

}  // namespace velmora::gtp
