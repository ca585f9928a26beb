// Moving through the record: the start position with its handicap stones, one step forward or
// back, ten steps, the jump to the last move, the replay to a given move, and the status line of
// the move reached. The record is never changed by navigation; the position is. Nothing here
// draws: the board window paints its picture from the position after a step.
#pragma once

#include <string>

#include "core/position.h"
#include "core/record.h"

namespace velmora {

// Empties the capture and setup logs, places HandicapStones (labels FirstFreeLabel, ... in list
// order; stones whose point is not on the board are passed over) and the stones set up at the
// start, and sets LastColor (ColorBeforeFirstMove) and ChainLabelCounter. Run right after
// ResetPosition.
void SetStartPosition(const Record& record, Position& position);

// Executes move CurrentMove + 1 in its colour, then the stones set up after it. False, with
// nothing changed, at the end of the record.
bool StepForward(const Record& record, Position& position);
// Takes back the stones set up after move CurrentMove, then the move. False, with nothing
// changed, at the start.
bool StepBack(const Record& record, Position& position);

// Up to ten steps; the number of steps taken.
int StepForwardTen(const Record& record, Position& position);
int StepBackTen(const Record& record, Position& position);

// Steps forward to the last move; the number of steps taken.
int JumpToLastMove(const Record& record, Position& position);

// The position after move k of the record (its last move when k is beyond it, the start
// position for k <= 0), replayed from the start: ResetPosition, SetStartPosition and the steps
// forward. Works in place, without allocating.
void ReplayTo(const Record& record, Position& position, int k);

// "黒25手目  D16     ハマ黒2子：白0子": colour of LastColor, CurrentMove, display notation of
// the current move (pass at move 0), the prisoners.
std::string StatusLineText(const Record& record, const Position& position);

}  // namespace velmora
