// Every modal question, notice and standard dialog of the windows goes through this interface,
// so that tests answer them from a script while the program shows the real ones.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QDialog;
class QWidget;

namespace velmora {

enum class Answer { Yes, No, Cancel };

struct FileDialogRequest {
  QString Title;
  QString Folder;    // where the dialog starts; empty for the current directory
  QString FileName;  // the name it proposes
  QString Filter;    // in the toolkit's form, "igo File (*.SGF *.sgf)"
  // Save dialogs: the toolkit asks before an existing file is chosen. Off where the program
  // asks its own question.
  bool ConfirmOverwrite = true;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Confirmation with Yes, No and Cancel.
  virtual Answer AskYesNoCancel(QWidget* parent, const QString& text) = 0;
  // Confirmation with Yes and No; false for No.
  virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;
  // Notice with OK.
  virtual void Information(QWidget* parent, const QString& text) = 0;
  // A failure the user must know about (a file that cannot be opened or written).
  virtual void Error(QWidget* parent, const QString& text) = 0;
  // The chosen file name (UTF-8 path), or nothing when the user cancels.
  virtual std::optional<QString> OpenFileName(QWidget* parent, const FileDialogRequest& r) = 0;
  virtual std::optional<QString> SaveFileName(QWidget* parent, const FileDialogRequest& r) = 0;
  virtual std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) = 0;
  virtual std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) = 0;
  // Shows one of the program's own dialogs modally; the dialog's result code.
  virtual int Exec(QDialog& dialog) = 0;
};

// The toolkit's own message boxes and dialogs, their buttons in Japanese.
class QtDialogs final : public Dialogs {
 public:
  Answer AskYesNoCancel(QWidget* parent, const QString& text) override;
  bool AskYesNo(QWidget* parent, const QString& text) override;
  void Information(QWidget* parent, const QString& text) override;
  void Error(QWidget* parent, const QString& text) override;
  std::optional<QString> OpenFileName(QWidget* parent, const FileDialogRequest& r) override;
  std::optional<QString> SaveFileName(QWidget* parent, const FileDialogRequest& r) override;
  std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) override;
  std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) override;
  int Exec(QDialog& dialog) override;
};

// A dialog filter of the form "igo File|*.IG1;*.SGF" in the toolkit's form. File systems here
// tell case apart, so every pattern is listed in upper and in lower case.
QString ToolkitFilter(const QString& descriptionAndPatterns);

}  // namespace velmora
