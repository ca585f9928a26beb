// Play mode: a left press on the board adds a move after the one shown, a right press takes the
// current move back, パス adds a pass. There is no separate playing state: a press while a record
// is shown continues the game from the move shown and drops the record's later moves.
#include "core/replay.h"
#include "ui/board/board_image.h"
#include "ui/board/board_press.h"
#include "ui/board/goban_window.h"

namespace velmora {

void TfrmGOBAN::imgGOBANMouseDown(Qt::MouseButton button, QPoint pos) {
  if (button == Qt::RightButton) {
    if (!game_.ScoringMode) {
      StepBack(game_, canvas_);
      imgGOBAN_->RepaintNow();
    }
    return;
  }
  if (button != Qt::LeftButton) return;
  const std::optional<BoardPoint> point = PressedPoint(game_, pos.x(), pos.y());
  if (!point) return;
  if (game_.ScoringMode) {
    MarkDeadChainAt(point->x, point->y);
    return;
  }
  // No ko and no suicide rule: an occupied point is the only move refused.
  if (game_.Board[point->x][point->y] != Empty) return;
  if (!AppendMove(static_cast<Int16>(point->x), static_cast<Int16>(point->y))) return;
  MarkRecordModified();
  if (game_.ComputerSides == 1) ComputerReply();
  imgGOBAN_->RepaintNow();
}

bool TfrmGOBAN::AppendMove(Int16 x, Int16 y) {
  // Move 501 has no entry in the move arrays: a record at its 500th move takes no further move.
  if (game_.CurrentMove >= MaxMoves) return false;
  const int k = game_.CurrentMove + 1;
  game_.MoveX[static_cast<std::size_t>(k)] = x;
  game_.MoveY[static_cast<std::size_t>(k)] = y;
  game_.MoveCount = static_cast<Int16>(k);
  StepForward(game_, canvas_);
  return true;
}

void TfrmGOBAN::K22Click() {
  if (!AppendMove(1, 0)) return;  // row 0 is a pass
  MarkRecordModified();
  imgGOBAN_->RepaintNow();
}

void TfrmGOBAN::K19Click() {
  if (game_.ComputerSides == 1) ComputerReply();
  imgGOBAN_->RepaintNow();
}

// The built-in computer player, offered only through controls that are created disabled. Its
// choice is a placeholder: Black answers on column 1, White on column 19, in the row of the
// number of the move being played.
void TfrmGOBAN::ComputerReply() {
  const bool blackToMove = game_.LastColor == White;
  if ((blackToMove ? game_.BlackPlayer : game_.WhitePlayer) != 1) return;
  const int x = blackToMove ? 1 : 19;
  const int y = game_.CurrentMove + 1;
  // Every move, a computer's too, goes to an empty point of the board; the placeholder's point
  // may lie beyond the last line or hold a stone, and then the computer does not answer.
  if (!OnBoard(game_.BoardSize, x, y) || game_.Board[x][y] != Empty) return;
  AppendMove(static_cast<Int16>(x), static_cast<Int16>(y));
}

}  // namespace velmora
