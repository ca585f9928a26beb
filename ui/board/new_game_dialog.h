// NewGameDialog: the game settings dialog. Confirming it discards the record and sets up a new
// game of 19, 13 or 9 lines with its handicap stones on the board window, its komi, rules and
// players' names in the record. The dialog is created once and keeps its choices from one showing
// to the next. The computer boxes are enabled while the engine of the computer player is ready,
// and named after it; showing the dialog starts the engine when it is not running. Each colour
// has one player: ticking the person clears the computer and the other way round, and the last
// box ticked cannot be cleared by hand.
#pragma once

#include <QDialog>
#include <optional>

#include "core/board.h"
#include "ui/board/board_modes.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace velmora {

class Dialogs;
class EngineHost;
class HelpViewer;
class NewGameTarget;

struct NewGameChoice {
  Int16 BoardSize = 19;
  Int16 HandicapCount = 0;
};

// The board size of the size text ("19路盤", " 9路盤"; the number it begins with) and the
// handicap of the handicap text ("0子".."9子"; its first character), or the message that tells
// what is wrong. Only 19, 13 and 9 lines are offered, and the handicaps the list offers for that
// size (0 and 2..9 on 19 lines, 0 and 2..4 on the smaller boards).
std::optional<NewGameChoice> ParseNewGameChoice(const QString& sizeText,
                                                const QString& handicapText, QString& message);

class NewGameDialog final : public QDialog {
  Q_OBJECT
 public:
  NewGameDialog(NewGameTarget& target, Dialogs& dialogs, HelpViewer& help);
  // The engine whose state the computer boxes follow; none leaves them disabled.
  void SetEngineHost(EngineHost* engine);

  // The size box: the handicap list follows it, back at 0子.
  void BoardSizeChanged();
  // A box ticked clears the other box of its colour; a box cleared while the other is clear is
  // ticked again. A computer box sets its colour's player at once (Cancel puts the players back)
  // and puts the engine's name in the colour's empty name field; the person's box takes it out.
  void BlackPersonToggled();
  void BlackComputerToggled();
  void WhitePersonToggled();
  void WhiteComputerToggled();
  // OK sets up the new game, or says what is wrong with the size or the handicap and stays
  // open; キャンセル; ヘルプ.
  void Confirm();
  void Cancel();
  void ShowHelp();
  // Cancel, the Escape key and the close box: the players stay those of the game in progress.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Enabled, caption and hint of the two computer boxes after the engine's state; an engine
  // that is off clears them.
  void RefreshComputerBoxes();
  // One colour's boxes after a toggle of either: exactly one of them ticked, the player and the
  // name field following the computer box.
  void KeepOnePlayer(QCheckBox* toggled, QCheckBox* other, QCheckBox* computer, QLineEdit* name,
                     Player& player);

  NewGameTarget& target_;
  Dialogs& dialogs_;
  HelpViewer& help_;
  QCheckBox* blackIsPerson_;
  QCheckBox* blackIsComputer_;
  QCheckBox* whiteIsPerson_;
  QCheckBox* whiteIsComputer_;
  QComboBox* boardSizeBox_;
  QComboBox* handicapBox_;
  QComboBox* placementBox_;
  QDoubleSpinBox* komiBox_;
  QComboBox* rulesBox_;
  QLineEdit* blackName_;
  QLineEdit* whiteName_;
  QString engineName_;  // the computer boxes' caption, which a computer's name field takes
  QPushButton* okButton_;
  EngineHost* engine_ = nullptr;
  Player shownBlackPlayer_ = Player::Person;  // the players when the dialog was shown
  Player shownWhitePlayer_ = Player::Person;
};

}  // namespace velmora
