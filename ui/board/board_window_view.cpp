// Replay through the record (by the commands, the keys and the wheel), the rotation of the
// view, the font and the board colour. A step through the record leaves the position the
// computer player was asked about: the request ends.
#include <cstdlib>

#include "core/replay.h"
#include "ui/board/board_window.h"
#include "ui/common/board_image.h"
#include "ui/common/colours.h"
#include "ui/common/dialogs.h"
#include "ui/common/japanese.h"
#include "ui/common/program_state.h"

namespace velmora {

// A command that takes no step (at the end, at the start) leaves the picture and the status
// line as they are.
void BoardWindow::NextMove() {
  StopComputerThinking();
  if (StepForward(record_, position_)) PaintBoard();
  ShowCurrentMove();
}

void BoardWindow::PreviousMove() {
  StopComputerThinking();
  if (StepBack(record_, position_)) PaintBoard();
  ShowCurrentMove();
}

void BoardWindow::TenForward() {
  StopComputerThinking();
  if (StepForwardTen(record_, position_) > 0) PaintBoard();
  ShowCurrentMove();
}

void BoardWindow::TenBack() {
  StopComputerThinking();
  if (StepBackTen(record_, position_) > 0) PaintBoard();
  ShowCurrentMove();
}

void BoardWindow::FirstMove() {
  ResetBoard();
  SetStartPosition(record_, position_);
  DrawBoard();
  ShowCurrentMove();
}

void BoardWindow::LastMove() {
  StopComputerThinking();
  if (JumpToLastMove(record_, position_) > 0) PaintBoard();
  ShowCurrentMove();
}

void BoardWindow::StepByKey(void (BoardWindow::*command)()) {
  if (!modes_.ScoringMode) (this->*command)();
}

void BoardWindow::TurnWheel(QPoint angleDelta) {
  constexpr int Notch = 120;
  const int turn = angleDelta.y();
  if (modes_.ScoringMode || turn == 0) {
    wheelTurn_ = 0;
    return;
  }
  if ((turn > 0) != (wheelTurn_ > 0)) wheelTurn_ = 0;  // turned the other way: start afresh
  wheelTurn_ += turn;
  if (std::abs(wheelTurn_) >= Notch) StopComputerThinking();
  bool stepped = false;
  for (; wheelTurn_ >= Notch; wheelTurn_ -= Notch) stepped |= StepBack(record_, position_);
  for (; wheelTurn_ <= -Notch; wheelTurn_ += Notch) stepped |= StepForward(record_, position_);
  if (stepped) PaintBoard();
  ShowCurrentMove();
}

void BoardWindow::ShowMoveNumbers(bool on) {
  program_.More.SetFlag(MoveNumbersKey, on);
  canvas_.SetMoveNumbers(on);
  if (!boardReady_) return;
  RedrawBoard();
  ShowCurrentMove();
}

void BoardWindow::SetOrientation(int symmetry) {
  canvas_.View().ViewSymmetry = static_cast<Int16>(symmetry);
  RedrawBoard();
  CheckRotationItem(symmetry);
  ShowCurrentMove();
}

void BoardWindow::ChooseFont() {
  const std::optional<QFont> font = dialogs_.ChooseFont(this, fontDialogFont_);
  if (!font) return;
  fontDialogFont_ = *font;
  fontDialogName_ = NameOfFont(*font);
  ApplyFont();
  RedrawBoard();
}

void BoardWindow::ChooseBoardColour() {
  const std::optional<QColor> colour = dialogs_.ChooseColour(this, program_.BoardColour);
  if (!colour) return;
  program_.Settings.Colour = StoredFromColour(*colour);
  program_.BoardColour = ColourFromStored(program_.Settings.Colour);
  RedrawBoard();
}

}  // namespace velmora
