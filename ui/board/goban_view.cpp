// Replay through the record, the rotation of the view, the font and the board colour. A step
// through the record leaves the position the computer player was asked about: the request ends.
#include "core/replay.h"
#include "ui/board/goban_window.h"
#include "ui/common/board_image.h"
#include "ui/common/colours.h"
#include "ui/common/dialogs.h"
#include "ui/common/japanese.h"
#include "ui/common/program_state.h"

namespace velmora {

void TfrmGOBAN::K15Click() {
  StopComputerThinking();
  StepForward(record_, position_, canvas_);
  imgGOBAN_->RepaintNow();
}

void TfrmGOBAN::K16Click() {
  StopComputerThinking();
  StepBack(record_, position_, canvas_);
  imgGOBAN_->RepaintNow();
}

void TfrmGOBAN::SpeedButton8Click() {
  StopComputerThinking();
  StepForwardTen(record_, position_, canvas_);
  imgGOBAN_->RepaintNow();
}

void TfrmGOBAN::SpeedButton5Click() {
  StopComputerThinking();
  StepBackTen(record_, position_, canvas_);
  imgGOBAN_->RepaintNow();
}

void TfrmGOBAN::K17Click() {
  ResetBoard();
  SetStartPosition(record_, position_, canvas_);
  DrawBoard();
  imgGOBAN_->RepaintNow();
}

void TfrmGOBAN::K11Click() {
  StopComputerThinking();
  JumpToLastMove(record_, position_, canvas_);
  imgGOBAN_->RepaintNow();
}

void TfrmGOBAN::K12Click(int tag) {
  canvas_.View().ViewSymmetry = static_cast<Int16>(tag);
  DrawBoard();
  if (position_.CurrentMove > 0) {  // the last-move mark and the status line come back
    StepBack(record_, position_, canvas_);
    StepForward(record_, position_, canvas_);
  }
  CheckRotationItem(tag);
  imgGOBAN_->RepaintNow();
}

void TfrmGOBAN::K20Click() {
  const std::optional<QFont> font = dialogs_.ChooseFont(this, fontDialogFont_);
  if (!font) return;
  fontDialogFont_ = *font;
  fontDialogName_ = NameOfFont(*font);
  FontSet();
  DrawBoard();
  RestoreScoringPicture();
}

void TfrmGOBAN::K21Click() {
  const std::optional<QColor> colour = dialogs_.ChooseColour(this, program_.BoardColour);
  if (!colour) return;
  program_.Settings.Colour = StoredFromColour(*colour);
  program_.BoardColour = ColourFromStored(program_.Settings.Colour);
  DrawBoard();
  RestoreScoringPicture();
}

}  // namespace velmora
