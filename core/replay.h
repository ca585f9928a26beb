// Moving through the record: the start position with its handicap stones, one step forward or
// back, ten steps, the jump to the last move, and the status line after a step. The record is
// never changed by navigation; the position is.
#pragma once

#include <string>

#include "core/painter.h"
#include "core/position.h"
#include "core/record.h"

namespace velmora {

// Empties the capture and setup logs, places HandicapStones (labels FirstFreeLabel, ... in list
// order; stones whose point is not on the board are passed over) and the stones set up at the
// start, sets LastColor (ColorBeforeFirstMove) and ChainLabelCounter, and draws all stones. Run
// right after ResetPosition.
void SetStartPosition(const Record& record, Position& position, BoardPainter& painter);

// Executes move CurrentMove + 1 in its colour, then the stones set up after it, and redraws what
// changed; nothing at the end of the record.
void StepForward(const Record& record, Position& position, BoardPainter& painter);
// Takes back the stones set up after move CurrentMove, then the move, and redraws what changed;
// nothing at the start.
void StepBack(const Record& record, Position& position, BoardPainter& painter);

void StepForwardTen(const Record& record, Position& position, BoardPainter& painter);
void StepBackTen(const Record& record, Position& position, BoardPainter& painter);

// Jumps to the last move without drawing each step (SkipDrawing: captured stones are still
// erased, nothing else is drawn and the status line stays), redraws the stones once, then plays
// the last move with its mark and the status line.
void JumpToLastMove(const Record& record, Position& position, BoardPainter& painter);

// "黒25手目  D16     ハマ黒2子：白0子": colour of LastColor, CurrentMove, display notation of
// the current move (pass at move 0), the prisoners.
std::string StatusLineText(const Record& record, const Position& position);

}  // namespace velmora
