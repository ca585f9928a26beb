// Dialogs answered from a script, for tests: every question, notice and dialog is logged, and
// each that needs an answer takes the next one queued for its kind. A call with no answer of its
// kind queued is logged as unexpected and answered Cancel (or "no file", "no change").
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "ui/common/dialogs.h"

namespace velmora {

class ScriptedDialogs final : public Dialogs {
 public:
  struct Call {
    QString Kind;  // "YesNoCancel", "YesNo", "Information", "Error", "Open", "Save", "Font",
                   // "Colour", "Exec"
    QString Text;  // the message, or the dialog's title
    FileDialogRequest File;  // for "Open" and "Save"
  };

  ScriptedDialogs& ThenAnswer(Answer answer);
  ScriptedDialogs& ThenAnswerYesNo(bool yes);
  ScriptedDialogs& ThenOpen(std::optional<QString> fileName);
  ScriptedDialogs& ThenSave(std::optional<QString> fileName);
  ScriptedDialogs& ThenFont(std::optional<QFont> font);
  ScriptedDialogs& ThenColour(std::optional<QColor> colour);
  // The action runs with the dialog shown (not modally); its result is the dialog's result.
  ScriptedDialogs& ThenExec(std::function<int(QDialog&)> action);

  const std::vector<Call>& Calls() const { return calls_; }
  // Kinds of the calls, in order ("YesNoCancel Save Error").
  QString Trace() const;
  const QStringList& Unexpected() const { return unexpected_; }
  // True when every queued answer was used.
  bool Exhausted() const;
  void Clear();

  Answer AskYesNoCancel(QWidget* parent, const QString& text) override;
  bool AskYesNo(QWidget* parent, const QString& text) override;
  void Information(QWidget* parent, const QString& text) override;
  void Error(QWidget* parent, const QString& text) override;
  std::optional<QString> OpenFileName(QWidget* parent, const FileDialogRequest& r) override;
  std::optional<QString> SaveFileName(QWidget* parent, const FileDialogRequest& r) override;
  std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) override;
  std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) override;
  int Exec(QDialog& dialog) override;

 private:
  template <typename T>
  bool Take(std::deque<T>& queue, const QString& kind, T& out);

  std::vector<Call> calls_;
  QStringList unexpected_;
  std::deque<Answer> answers_;
  std::deque<bool> yesNo_;
  std::deque<std::optional<QString>> opens_;
  std::deque<std::optional<QString>> saves_;
  std::deque<std::optional<QFont>> fonts_;
  std::deque<std::optional<QColor>> colours_;
  std::deque<std::function<int(QDialog&)>> execs_;
};

}  // namespace velmora
