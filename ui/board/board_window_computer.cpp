// The computer player: an engine of the Go Text Protocol plays the colours ticked in the game
// settings dialog. After a person's press, and on 開始, the position shown goes to the engine,
// which thinks on a thread of its own while the window stays alive; its move is appended when it
// comes. While it thinks the board takes no press but the right click, which cancels the request
// and takes the person's move back; the commands that move through or replace the record cancel
// it as well. A fault of the engine is reported, the computer stops playing, and the record stays
// as it was.
#include "core/replay.h"
#include "records/reader.h"
#include "ui/board/board_window.h"
#include "ui/board/engine_dialog.h"
#include "ui/board/engine_host.h"
#include "ui/board/engine_messages.h"
#include "ui/board/game_texts.h"
#include "ui/common/board_image.h"
#include "ui/common/dialogs.h"
#include "ui/common/fitted_label.h"
#include "ui/common/program_state.h"
#include "ui/common/text_codec.h"

namespace velmora {

using Kind = gtp::ErrorKind;

void BoardWindow::SetEngineHost(EngineHost* engine) {
  engine_ = engine;
  RefreshActions();
  if (!engine_) return;
  connect(engine_, &EngineHost::MoveAnswered, this, &BoardWindow::OnComputerMove);
  connect(engine_, &EngineHost::DeadStonesAnswered, this, &BoardWindow::OnDeadStones);
  connect(engine_, &EngineHost::StatusChanged, this, &BoardWindow::OnEngineStatus);
}

gtp::EnginePosition BoardWindow::PositionShown() const {
  return gtp::PositionFromRecord(*pathRecord_, views_.GameInfo[GameInfoIndex::KM],
                                 position_.CurrentMove);
}

// The side to move is the other colour than the last move's (or than the start's, before move 1:
// Black at an even start, White after handicap stones, the record's PL).
bool BoardWindow::ComputerHasTurn() const {
  if (modes_.ComputerSides < 1 || modes_.GameEnded || modes_.HandicapToPlace > 0) return false;
  const bool blackToMove = position_.LastColor == White;
  return (blackToMove ? modes_.BlackPlayer : modes_.WhitePlayer) == Player::Computer;
}

// 開始 plays the computer's move whenever the computer has the move, also when it plays both
// colours.
void BoardWindow::LetComputerMove() {
  if (!modes_.ScoringMode) ComputerReply();
  ShowCurrentMove();
}

void BoardWindow::ComputerReply() {
  if (!engine_ || ComputerThinking() || !ComputerHasTurn()) return;
  if (position_.CurrentMove >= MaxMoves) {  // a move after the last has no place in the record
    dialogs_.Information(this, RecordFullMessage());
    return;
  }
  StopComputerThinking();
  asked_.Asked = PositionShown();
  BeginThinking(ComputerRequest::Kind::Move, engine_->RequestMove(asked_.Asked));
}

void BoardWindow::BeginThinking(ComputerRequest::Kind kind, int number) {
  asked_.What = kind;
  asked_.Number = number;
  // While it thinks about its move the cursor says so, and the person can neither pass nor
  // count (RefreshActions).
  if (kind == ComputerRequest::Kind::Move) boardImage_->setCursor(Qt::BusyCursor);
  ShowStatusLine(QString());
  RefreshActions();
}

void BoardWindow::ShowStatusLine(const QString& text) {
  QString shown = text;
  if (ComputerThinking()) {
    shown = ThinkingStatus(gtp::SideToMove(asked_.Asked));
  } else if (asked_.What == ComputerRequest::Kind::DeadStones) {
    shown = DeadStonesStatus();
  } else if (text.isEmpty() && position_.CurrentMove == 0 && ComputerMayMove()) {
    shown = ComputerStartsStatus(static_cast<Int16>(-position_.LastColor));
  } else if (text.isEmpty() && modes_.HandicapToPlace > 0) {
    shown = HandicapToPlaceStatus(modes_.HandicapToPlace);
  }
  statusLabel_->setText(shown);
  if (statusLabel_->isVisible()) statusLabel_->repaint();
}

void BoardWindow::EndThinking() {
  if (ComputerThinking()) boardImage_->unsetCursor();
  asked_ = {};
  RefreshActions();
}

void BoardWindow::StopComputerThinking() {
  if (asked_.What == ComputerRequest::Kind::None) return;
  if (engine_) engine_->CancelRequest();
  EndThinking();
  RestoreStatusLine();
}

void BoardWindow::RestoreStatusLine() {
  if (modes_.ScoringMode)
    ShowStatusLine(BoardResultText(scoring_));
  else if (position_.CurrentMove > 0)
    ShowStatusLine(MoveStatusText(record_, position_));
  else
    ShowStatusLine(QString());
}

bool BoardWindow::ComputerMayMove() const {
  return engine_ && !ComputerThinking() && !modes_.ScoringMode && ComputerHasTurn() &&
         position_.CurrentMove < MaxMoves;
}

void BoardWindow::OnComputerMove(int request, const gtp::MoveAnswer& answer) {
  if (!ComputerThinking() || request != asked_.Number) return;
  const gtp::EnginePosition asked = std::move(asked_.Asked);
  EndThinking();
  RestoreStatusLine();
  // Every change of the position shown ends the thinking first; this is the last guard.
  if (asked != PositionShown()) return;
  if (answer.Error) {
    ComputerFault(answer.Error, engine_->TimeLimit());
  } else {
    PlayComputerMove(answer.Move, gtp::SideToMove(asked));
  }
  RefreshActions();
  ShowCurrentMove();
}

void BoardWindow::PlayComputerMove(const gtp::EngineMove& move, Int16 colour) {
  switch (move.What) {
    case gtp::EngineMove::Kind::Resign:
      WriteResult(colour == Black ? "W+R" : "B+R");
      ShowStatusLine(ResignMessage(colour));
      dialogs_.Information(this, ResignMessage(colour));
      return;
    case gtp::EngineMove::Kind::Pass: {
      const int k = position_.CurrentMove;
      const bool afterPass = k > 0 && record_.MoveY[static_cast<std::size_t>(k)] == 0;
      if (!AppendMove(1, 0)) return;
      dialogs_.Information(this, PassMessage(colour, afterPass));
      EndedByPasses();
      return;
    }
    case gtp::EngineMove::Kind::Play: {
      const auto [x, y] = move.Point;
      // The client has checked the point on its own replay of the position; the board shown is
      // the one that counts.
      if (!OnBoard(record_.BoardSize, x, y) || position_.Board[x][y] != Empty) {
        ComputerFault({Kind::OccupiedPoint, "the engine's move is on a stone of the board shown"},
                      engine_->TimeLimit());
        return;
      }
      AppendMove(static_cast<Int16>(x), static_cast<Int16>(y));
      return;
    }
  }
}

void BoardWindow::ComputerFault(const gtp::EngineError& error, std::chrono::milliseconds limit) {
  if (error.Kind == Kind::Cancelled) return;
  if (error.Kind == Kind::InvalidPosition) {  // nothing was sent; the engine stays on
    dialogs_.Information(this, EngineFaultMessage(error, engine_->CommandInUse(), limit));
    return;
  }
  SwitchComputerOff();
  // A request to an engine that could not start is answered Off; the start's reason says more.
  if (error.Kind == Kind::Off && engine_->Problem())
    dialogs_.Error(this, EngineStartMessage(engine_->Problem(), engine_->CommandInUse(), true));
  else
    dialogs_.Error(this, EngineFaultMessage(error, engine_->CommandInUse(), limit));
}

void BoardWindow::SwitchComputerOff() {
  modes_.BlackPlayer = Player::Person;
  modes_.WhitePlayer = Player::Person;
  modes_.ComputerSides = 0;
  RefreshActions();
}

void BoardWindow::OnEngineStatus() {
  const EngineHost::Status state = engine_->State();
  if (state == EngineHost::Status::Starting) return;
  if (announceEngine_) {
    announceEngine_ = false;
    if (state == EngineHost::Status::Ready) {
      dialogs_.Information(this, EngineReadyMessage(engine_->Identity()));
    } else {
      const bool playing = modes_.ComputerSides > 0;
      SwitchComputerOff();
      dialogs_.Error(this,
                     EngineStartMessage(engine_->Problem(), engine_->CommandInUse(), playing));
    }
    return;
  }
  // A request in flight reports its own fault; an engine that stopped with none (the fault of
  // a request already cancelled) is reported here when the computer was playing.
  if (state == EngineHost::Status::Off && asked_.What == ComputerRequest::Kind::None &&
      modes_.ComputerSides > 0) {
    SwitchComputerOff();
    dialogs_.Error(this, EngineFaultMessage(engine_->Problem(), engine_->CommandInUse(),
                                            engine_->TimeLimit()));
  }
}

void BoardWindow::ShowEngineDialog() {
  if (!engine_) return;
  EngineDialog dialog(*engine_, program_.More, dialogs_, this);
  if (dialogs_.Exec(dialog) != QDialog::Accepted) return;
  const bool another = engine_->ChosenCommand() != engine_->CommandInUse() ||
                       engine_->State() == EngineHost::Status::Off;
  if (!another) {
    engine_->ApplyTimeLimit();
    return;
  }
  // The engine asked for is started at once, so that the user learns whether it works.
  StopComputerThinking();
  announceEngine_ = true;
  engine_->Restart();
}

}  // namespace velmora
