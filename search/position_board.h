// The board of the position search: the replay rules of the board window (a stone goes down
// whatever its point held, opponent chains next to it left without a liberty are removed, a
// pass changes nothing; a stone without liberties that captures nothing stays, as there; a
// setup stone only takes its point) on
// fixed arrays, with the stones also as bit sets and the points each move changed, so that a
// matcher tests a region only when something in it changed. Nothing is allocated.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/board.h"
#include "core/board_bits.h"
#include "records/opening_reader.h"

namespace velmora {

struct PositionBoard {
  // Colour of point x * GridSpan + y (Black, White, Empty; OffBoard on the ring).
  std::array<std::int8_t, GridSpan * GridSpan> Colour{};
  BoardBits BlackStones;
  BoardBits WhiteStones;
  // The points the last placement changed: its own point first, then the removed stones.
  std::array<Int16, MaxBoardSize * MaxBoardSize + 1> Changed{};
  int ChangedCount = 0;
  // The work space of the liberty search.
  std::array<std::uint16_t, GridSpan * GridSpan> Seen{};
  std::uint16_t SeenMark = 0;
  std::array<Int16, MaxBoardSize * MaxBoardSize> Stack{};
};

constexpr int BoardIndex(int x, int y) { return x * GridSpan + y; }

// An empty 19-line board.
void ClearPositionBoard(PositionBoard& board);
// The handicap stones of a record (letter pairs; pairs off the board are passed over), as the
// start position holds them.
void PlaceStartStones(PositionBoard& board, std::string_view handicapStones);
// A stone set up outside the moves (or, with Empty, a point emptied) on (x, y), on the board:
// the point takes colour whatever it held, and nothing else changes.
void SetPositionPoint(PositionBoard& board, int colour, int x, int y);
// Puts a stone of colour (Black or White) on (x, y), on the board, and removes the opponent's
// chains next to it that have no liberty left.
void PlayPositionMove(PositionBoard& board, int colour, int x, int y);

// The stones that the moves of a game on 19 lines capture, into out (emptied first) in the
// order of RecordOpening::Captures: the game replayed as the position search replays it, from
// the start position (handicap stones, then the stones set up at the start), each move in its
// colour followed by the stones set up after it. None for a failed game or another size.
void FindCaptures(const RecordOpening& opening, std::vector<CapturedStone>& out);
// The same into opening.Captures, with CapturesKnown set when they are known (on 19 lines, for a
// game that did not fail): for an opening that goes into the cache and is tested as well.
void KeepCaptures(RecordOpening& opening);

}  // namespace velmora
