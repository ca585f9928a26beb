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

// The steps go along the line shown in the game tree: the next node, the node before, ten of
// them, the root and the line's end. A command that takes no step (at the end, at the start)
// leaves the picture and the status line as they are.
void BoardWindow::NextMove() {
  if (const auto node = NextOnLine(walk_)) GoToNode(*node);
}

void BoardWindow::PreviousMove() {
  if (const auto node = PreviousOnLine(walk_)) GoToNode(*node);
}

void BoardWindow::TenForward() {
  const std::size_t depth = CurrentDepth(walk_);
  if (depth + 1 < walk_.Line.size())
    GoToNode(walk_.Line[std::min(depth + 10, walk_.Line.size() - 1)]);
}

void BoardWindow::TenBack() {
  const std::size_t depth = CurrentDepth(walk_);
  if (depth > 0) GoToNode(walk_.Line[depth >= 10 ? depth - 10 : 0]);
}

void BoardWindow::FirstMove() {
  ResetBoard();
  GoToNode(RootNode);
  ShowStatusLine(QString());  // the start redrawn: the line is empty, as at a record's opening
}

void BoardWindow::LastMove() {
  if (EndOfLine(walk_) != walk_.Current) GoToNode(EndOfLine(walk_));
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
  if (std::abs(wheelTurn_) < Notch) return;
  NodeId node = walk_.Current;
  std::size_t depth = CurrentDepth(walk_);
  for (; wheelTurn_ >= Notch; wheelTurn_ -= Notch)
    if (depth > 0) node = walk_.Line[--depth];
  for (; wheelTurn_ <= -Notch; wheelTurn_ += Notch)
    if (depth + 1 < walk_.Line.size()) node = walk_.Line[++depth];
  if (node != walk_.Current) GoToNode(node);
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
