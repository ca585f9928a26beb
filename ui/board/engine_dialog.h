// EngineDialog: which engine the computer player is, from the menu 対局. It edits keys of the
// second settings file: the engines the user has named (settings/engine_choices.h), the one that
// plays (whose command line the command field shows and edits) and the one that analyses, the
// time one answer may take, and the budget of each position when a whole game is analysed. The
// --engine option and VELMORA_GTP_ENGINE override the command line for the run; the dialog says
// so. It does not start the engine: the board window does that when the dialog is confirmed.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace velmora {

class Dialogs;
class EngineHost;
class MoreSettings;

class EngineDialog final : public QDialog {
  Q_OBJECT
 public:
  EngineDialog(const EngineHost& engine, MoreSettings& settings, Dialogs& dialogs,
               QWidget* parent = nullptr);

  // Writes the settings and closes with Accepted, or says what is wrong with the command line
  // and stays open.
  void Confirm();
  // The default command line and time limit in the fields; nothing is written yet.
  void RestoreDefaults();
  // A new row of the list, its name and command to be typed; the row that the choices point at
  // leaves the list (not the last one).
  void AddEngine();
  void RemoveEngine();

 private:
  QString StateText(const EngineHost& engine) const;
  void AddRow(const QString& name, const QString& command);
  // The command field and the list's row of the engine that plays show the same command.
  void CommandEdited(const QString& text);
  void CellChanged(int row, int column);
  void PlayChosen(int row);

  MoreSettings& settings_;
  Dialogs& dialogs_;
  QLineEdit* commandEdit_;
  QSpinBox* timeLimitBox_;
  QLabel* stateLabel_;
  QTableWidget* engineTable_;
  QComboBox* playBox_;
  QComboBox* analysisBox_;
  QSpinBox* lineVisitsBox_;
  QSpinBox* lineSecondsBox_;
  bool syncing_ = false;
};

}  // namespace velmora
