// The rules of replaying a record: a stone goes down on its point, its chain is labelled, opponent
// chains left without a liberty are removed, counted and logged; taking the move back restores
// them. There is no suicide and no ko test.
#pragma once

#include "core/position.h"
#include "core/record.h"

namespace velmora {

// Number of distinct empty points next to the chain of the stone at (x, y); -1 when (x, y) is
// empty or on the ring. Reads Board only.
Int16 CountLiberties(const BoardGrid& board, int x, int y);

// What executing or undoing a move did to the board besides its own stone: the stones it took
// off (ApplyMove) or put back (UnapplyMove). Their points are the entries
// CaptureLog[LogStart], ..., CaptureLog[LogStart + Logged - 1], in the order of removal; Logged
// falls short of Stones only when the capture log is full.
struct MoveEffect {
  Int16 Stones = 0;
  Int16 LogStart = 0;
  Int16 Logged = 0;
};

// Executes the rules for move CurrentMove of the record. The caller has just incremented
// CurrentMove, set LastColor to the mover and put that colour on the move's point; the move is
// not a pass. Returns the stones it captured, the last entries of CaptureLog.
MoveEffect ApplyMove(const Record& record, Position& position);

// Undoes the rules of move CurrentMove, whose stone the caller has already taken off (colour 0,
// label 0); label is the chain label that stone carried. CurrentMove and LastColor still belong
// to the move taken back; the caller changes them afterwards. Moves must be undone in the
// reverse order of their execution. Returns the stones put back, whose points stay in CaptureLog
// just past its new length.
MoveEffect UnapplyMove(const Record& record, Position& position, Int16 label);

// A new label for a stone that is no move (a setup stone), renumbering first when the labels near
// the top of their range.
Int16 NextChainLabel(Position& position, Int16 boardSize);

// Renumbers the labels from FirstFreeLabel on so that they run FirstFreeLabel,
// FirstFreeLabel + 1, ... in scan order again, keeping
// which stones share a label. Run when ChainLabelCounter nears the top of its 16-bit range, so
// that long sessions of stepping back and forth never wrap a label into the move numbers.
void CompactChainLabels(Position& position, Int16 boardSize);

}  // namespace velmora
