// The rules of replaying a record: a stone goes down on its point, its chain is labelled, opponent
// chains left without a liberty are removed, counted and logged; taking the move back restores
// them. There is no suicide and no ko test.
#pragma once

#include "core/painter.h"
#include "core/position.h"
#include "core/record.h"

namespace velmora {

// Number of distinct empty points next to the chain of the stone at (x, y); -1 when (x, y) is
// empty or on the ring. Reads Board only.
Int16 CountLiberties(const BoardGrid& board, int x, int y);

// Executes the rules for move CurrentMove of the record. The caller has just incremented
// CurrentMove, set LastColor to the mover and put that colour on the move's point; the move is
// not a pass. Removed stones are erased on screen, also while the jump to the last move skips
// all other drawing.
void ApplyMove(const Record& record, Position& position, BoardPainter& painter);

// Undoes the rules of move CurrentMove, whose stone the caller has already taken off (colour 0,
// label 0, erased); label is the chain label that stone carried. CurrentMove and LastColor still
// belong to the move taken back; the caller changes them afterwards. Moves must be undone in the
// reverse order of their execution.
void UnapplyMove(const Record& record, Position& position, Int16 label, BoardPainter& painter);

// A new label for a stone that is no move (a setup stone), renumbering first when the labels near
// the top of their range.
Int16 NextChainLabel(Position& position, Int16 boardSize);

// Renumbers the labels from FirstFreeLabel on so that they run FirstFreeLabel,
// FirstFreeLabel + 1, ... in scan order again, keeping
// which stones share a label. Run when ChainLabelCounter nears the top of its 16-bit range, so
// that long sessions of stepping back and forth never wrap a label into the move numbers.
void CompactChainLabels(Position& position, Int16 boardSize);

}  // namespace velmora
