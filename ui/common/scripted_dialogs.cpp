/*
 * Plays the user's part from prepared answers. The Then methods fill one queue per kind of answer;
 * each dialog call logs itself in calls_ first and, if it needs an answer, takes the front of its
 * queue through Take. Answers keep their order within a kind but not between kinds, so a test
 * checks the order of the calls with Trace.
 */
#include "ui/common/scripted_dialogs.h"

#include <QDialog>
#include <QStringList>

namespace velmora {

ScriptedDialogs& ScriptedDialogs::ThenAnswer(Answer answer) {
  answers_.push_back(answer);
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ThenAnswerYesNo(bool yes) {
  yesNo_.push_back(yes);
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ThenOpen(std::optional<QString> fileName) {
  opens_.push_back(std::move(fileName));
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ThenSave(std::optional<QString> fileName) {
  saves_.push_back(std::move(fileName));
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ThenFont(std::optional<QFont> font) {
  fonts_.push_back(std::move(font));
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ThenColour(std::optional<QColor> colour) {
  colours_.push_back(std::move(colour));
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ThenExec(std::function<int(QDialog&)> action) {
  execs_.push_back(std::move(action));
  return *this;
}

QString ScriptedDialogs::Trace() const {
  QStringList kinds;
  for (const Call& c : calls_) kinds << c.Kind;
  return kinds.join(u' ');
}

// Looks only at answers left over; a call that found its queue empty shows in Unexpected alone.
bool ScriptedDialogs::Exhausted() const {
  return answers_.empty() && yesNo_.empty() && opens_.empty() && saves_.empty() &&
         fonts_.empty() && colours_.empty() && execs_.empty();
}

// Assigning a fresh object empties the log, the unexpected calls and every queue together.
void ScriptedDialogs::Clear() { *this = ScriptedDialogs{}; }

// Moves the front answer into out. On an empty queue out keeps the value the caller gave it, which
// is then the default answer.
template <typename T>
bool ScriptedDialogs::Take(std::deque<T>& queue, const QString& kind, T& out) {
  if (queue.empty()) {
    // The text comes from the last logged call, so a caller must add to calls_ before it calls
    // Take.
    unexpected_ << kind + QStringLiteral(": ") + calls_.back().Text;
    return false;
  }
  out = std::move(queue.front());
  queue.pop_front();
  return true;
}

Answer ScriptedDialogs::AskYesNoCancel(QWidget*, const QString& text) {
  calls_.push_back({QStringLiteral("YesNoCancel"), text, {}});
  Answer a = Answer::Cancel;
  Take(answers_, calls_.back().Kind, a);
  return a;
}

bool ScriptedDialogs::AskYesNo(QWidget*, const QString& text) {
  calls_.push_back({QStringLiteral("YesNo"), text, {}});
  bool yes = false;
  Take(yesNo_, calls_.back().Kind, yes);
  return yes;
}

void ScriptedDialogs::Information(QWidget*, const QString& text) {
  calls_.push_back({QStringLiteral("Information"), text, {}});
}

void ScriptedDialogs::Error(QWidget*, const QString& text) {
  calls_.push_back({QStringLiteral("Error"), text, {}});
}

std::optional<QString> ScriptedDialogs::OpenFileName(QWidget*, const FileDialogRequest& r) {
  calls_.push_back({QStringLiteral("Open"), r.Title, r});
  std::optional<QString> name;
  // A queued empty name is a scripted cancel; an empty queue gives the same result but is also
  // noted as unexpected.
  Take(opens_, calls_.back().Kind, name);
  return name;
}

std::optional<QString> ScriptedDialogs::SaveFileName(QWidget*, const FileDialogRequest& r) {
  calls_.push_back({QStringLiteral("Save"), r.Title, r});
  std::optional<QString> name;
  Take(saves_, calls_.back().Kind, name);
  return name;
}

std::optional<QFont> ScriptedDialogs::ChooseFont(QWidget*, const QFont&) {
  calls_.push_back({QStringLiteral("Font"), {}, {}});
  std::optional<QFont> font;
  Take(fonts_, calls_.back().Kind, font);
  return font;
}

std::optional<QColor> ScriptedDialogs::ChooseColour(QWidget*, const QColor&) {
  calls_.push_back({QStringLiteral("Colour"), {}, {}});
  std::optional<QColor> colour;
  Take(colours_, calls_.back().Kind, colour);
  return colour;
}

int ScriptedDialogs::Exec(QDialog& dialog) {
  calls_.push_back({QStringLiteral("Exec"), dialog.windowTitle(), {}});
  std::function<int(QDialog&)> action;
  if (!Take(execs_, calls_.back().Kind, action)) return QDialog::Rejected;
  // -1 is neither Accepted nor Rejected, so the action can tell whether the dialog has finished
  // itself.
  dialog.setResult(-1);
  dialog.show();
  // The action has already left its queue, so an Exec it sets off takes the next one. Its return
  // value counts, not the result stored in the dialog.
  const int result = action(dialog);
  dialog.hide();
  return result;
}

}  // namespace velmora
