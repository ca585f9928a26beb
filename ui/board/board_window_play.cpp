// Play mode: a left press on the board adds a move after the one shown, a right press takes the
// current move back, パス adds a pass. There is no separate playing state: a press while a record
// is shown continues the game from the move shown and drops the record's later moves. The
// computer player's reply to a press is in board_window_computer.cpp.
#include "core/replay.h"
#include "ui/board/board_press.h"
#include "ui/board/board_window.h"
#include "ui/common/board_image.h"

namespace velmora {

void BoardWindow::PressBoard(Qt::MouseButton button, QPoint pos) {
  if (button == Qt::RightButton) {
    // A request to the engine is cancelled: while it thinks about its move, the person's move is
    // taken back with it; during scoring, its judgement of the dead stones is not waited for.
    const bool scoring = modes_.ScoringMode;
    StopComputerThinking();
    if (!scoring) {
      if (StepBack(record_, position_)) PaintBoard();
      RefreshActions();
      ShowCurrentMove();
    }
    return;
  }
  if (button != Qt::LeftButton) return;
  const std::optional<BoardPoint> point =
      PressedPoint(canvas_.View(), record_.BoardSize, pos.x(), pos.y());
  if (!point) return;
  if (modes_.ScoringMode) {
    MarkDeadChainAt(point->x, point->y);
    return;
  }
  if (ComputerThinking()) return;  // the computer has the move
  // No ko and no suicide rule: an occupied point is the only move refused.
  if (position_.Board[point->x][point->y] != Empty) return;
  if (!AppendMove(static_cast<Int16>(point->x), static_cast<Int16>(point->y))) return;
  MarkRecordModified();
  if (modes_.ComputerSides == 1) ComputerReply();
  RefreshActions();
  ShowCurrentMove();
}

bool BoardWindow::AppendMove(Int16 x, Int16 y) {
  // A record at its last possible move has no entry for another.
  if (position_.CurrentMove >= MaxMoves) return false;
  const int k = position_.CurrentMove + 1;
  record_.MoveX[static_cast<std::size_t>(k)] = x;
  record_.MoveY[static_cast<std::size_t>(k)] = y;
  record_.MoveColor[static_cast<std::size_t>(k)] = static_cast<std::int8_t>(-position_.LastColor);
  record_.MoveCount = static_cast<Int16>(k);
  // What the old line set up after the position shown belongs to that line, not to the new move.
  std::erase_if(record_.Setup, [k](const SetupStone& s) { return s.AfterMove >= k; });
  StepForward(record_, position_);
  PaintBoard();
  return true;
}

// No computer reply follows a pass; 開始 asks for one.
void BoardWindow::Pass() {
  if (ComputerThinking()) return;
  if (!AppendMove(1, 0)) return;  // row 0 is a pass
  MarkRecordModified();
  RefreshActions();
  ShowCurrentMove();
}

}  // namespace velmora
