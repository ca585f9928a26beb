// Play mode: a left press on the board adds a move after the one shown, a right press takes the
// current move back, パス adds a pass. There is no separate playing state: a press while a record
// is shown continues the game from the move shown and drops the record's later moves.
#include "core/replay.h"
#include "ui/board/board_press.h"
#include "ui/board/goban_window.h"
#include "ui/common/board_image.h"

namespace velmora {

void TfrmGOBAN::imgGOBANMouseDown(Qt::MouseButton button, QPoint pos) {
  if (button == Qt::RightButton) {
    if (!modes_.ScoringMode) {
      StepBack(record_, position_, canvas_);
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
  // No ko and no suicide rule: an occupied point is the only move refused.
  if (position_.Board[point->x][point->y] != Empty) return;
  if (!AppendMove(static_cast<Int16>(point->x), static_cast<Int16>(point->y))) return;
  MarkRecordModified();
  if (modes_.ComputerSides == 1) ComputerReply();
  ShowCurrentMove();
}

bool TfrmGOBAN::AppendMove(Int16 x, Int16 y) {
  // Move 501 has no entry in the move arrays: a record at its 500th move takes no further move.
  if (position_.CurrentMove >= MaxMoves) return false;
  const int k = position_.CurrentMove + 1;
  record_.MoveX[static_cast<std::size_t>(k)] = x;
  record_.MoveY[static_cast<std::size_t>(k)] = y;
  record_.MoveCount = static_cast<Int16>(k);
  StepForward(record_, position_, canvas_);
  return true;
}

void TfrmGOBAN::K22Click() {
  if (!AppendMove(1, 0)) return;  // row 0 is a pass
  MarkRecordModified();
  ShowCurrentMove();
}

void TfrmGOBAN::K19Click() {
  if (modes_.ComputerSides == 1) ComputerReply();
  ShowCurrentMove();
}

// The built-in computer player, offered only through controls that are created disabled. Its
// choice is a placeholder: Black answers on column 1, White on column 19, in the row of the
// number of the move being played.
void TfrmGOBAN::ComputerReply() {
  const bool blackToMove = position_.LastColor == White;
  if ((blackToMove ? modes_.BlackPlayer : modes_.WhitePlayer) != 1) return;
  const int x = blackToMove ? 1 : 19;
  const int y = position_.CurrentMove + 1;
  // Every move, a computer's too, goes to an empty point of the board; the placeholder's point
  // may lie beyond the last line or hold a stone, and then the computer does not answer.
  if (!OnBoard(record_.BoardSize, x, y) || position_.Board[x][y] != Empty) return;
  AppendMove(static_cast<Int16>(x), static_cast<Int16>(y));
}

}  // namespace velmora
