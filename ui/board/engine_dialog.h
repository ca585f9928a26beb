// EngineDialog: which engine the computer player is, from the menu 対局. It edits two keys of the
// second settings file: the engine's command line and the time it may take for one answer. The
// --engine option and VELMORA_GTP_ENGINE override the command line for the run; the dialog says
// so. It does not start the engine: the board window does that when the dialog is confirmed.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QSpinBox;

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

 private:
  QString StateText(const EngineHost& engine) const;

  MoreSettings& settings_;
  Dialogs& dialogs_;
  QLineEdit* commandEdit_;
  QSpinBox* timeLimitBox_;
  QLabel* stateLabel_;
};

}  // namespace velmora
