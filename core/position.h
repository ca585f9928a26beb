// The position a replay stands at: the board arrays, the capture log that takes moves back, the
// prisoners and the source of chain labels. The record it belongs to (its moves and board size)
// is passed beside it.
#pragma once

#include <array>
#include <string>

#include "core/board.h"
#include "core/record.h"

namespace velmora {

struct Position {
  Int16 CurrentMove = 0;        // moves executed on Board; 0 is the start position
  Int16 LastColor = 0;          // colour of move CurrentMove; -1 at an even start
  BoardGrid Board{};            // colour of each point, OffBoard on the ring
  BoardGrid BoardMoveNo{};      // chain label of each stone, 0 where there is none
  Int16 BlackPrisoners = 0;     // stones removed by Black's moves
  Int16 WhitePrisoners = 0;     // stones removed by White's moves
  MoveCoords CaptureCount{};    // stones removed by move k
  std::array<Int16, CaptureLogCapacity> CaptureLog{};  // removed points as x*19 + y, in order
  Int16 CaptureLogLength = 0;   // used entries of CaptureLog
  Int16 ChainLabelCounter = 0;  // source of labels that are not move numbers
  // What each setup stone replaced, in the order set up, so that a step back restores it: the
  // point as x*19 + y, the colour and the label it held.
  struct Replaced {
    Int16 Point;
    Int16 Color;
    Int16 Label;
  };
  std::array<Replaced, MaxSetupStones> SetupLog{};
  Int16 SetupLogLength = 0;     // used entries of SetupLog
};

// Resets a board for a new replay on boardSize lines: empties lines 1..N, draws the OffBoard
// ring, LastColor := -1, CurrentMove := 0, prisoners := 0. The capture log is left alone; the
// board window runs SetStartPosition right after.
void ResetPosition(Position& position, Int16 boardSize);

// Debug check of the invariants that hold between commands (ring intact, colours and labels
// consistent, log length and prisoners matching the capture counts). Returns an empty string
// when they hold, otherwise a description of the first one broken.
std::string CheckInvariants(const Record& record, const Position& position);

}  // namespace velmora
