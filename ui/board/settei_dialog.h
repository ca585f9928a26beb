// TBtnBottomDlg: the game settings dialog. Confirming it discards the record and sets up a new
// game of 19, 13 or 9 lines with its handicap stones on the board window. The dialog is created
// once and keeps its choices from one showing to the next.
#pragma once

#include <QDialog>
#include <optional>

#include "core/board.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace velmora {

class Dialogs;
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

class TBtnBottomDlg final : public QDialog {
  Q_OBJECT
 public:
  TBtnBottomDlg(NewGameTarget& target, Dialogs& dialogs, HelpViewer& help);

  void ComboBox1Change();
  void CheckBox1Click();
  void CheckBox2Click();
  void CheckBox3Click();
  void CheckBox4Click();
  void OKBtnClick();
  void CancelBtnClick();
  void HelpBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  NewGameTarget& target_;
  Dialogs& dialogs_;
  HelpViewer& help_;
  QCheckBox* CheckBox1_;
  QCheckBox* CheckBox2_;
  QCheckBox* CheckBox3_;
  QCheckBox* CheckBox4_;
  QComboBox* ComboBox1_;
  QComboBox* ComboBox2_;
  QPushButton* OKBtn_;
};

}  // namespace velmora
