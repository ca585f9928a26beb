/*
 * Shows the toolkit's modal dialogs and turns each outcome into the caller's terms: an Answer, a
 * bool, or an optional that is empty when the user cancels. Each dialog call blocks until its
 * dialog closes. ToolkitFilter stands apart and only rewrites a filter text into the form the file
 * dialogs read.
 */
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QStringList>

#include "ui/common/dialogs.h"

namespace velmora {

Answer QtDialogs::AskYesNoCancel(QWidget* parent, const QString& text) {
  const auto button = QMessageBox::question(
      parent, QApplication::applicationDisplayName(), text,
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  if (button == QMessageBox::Yes) return Answer::Yes;
  if (button == QMessageBox::No) return Answer::No;
  // Escape and closing the box end here too, as they count as its Cancel button.
  return Answer::Cancel;
}

bool QtDialogs::AskYesNo(QWidget* parent, const QString& text) {
  return QMessageBox::information(parent, QApplication::applicationDisplayName(), text,
                                  QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::Yes) == QMessageBox::Yes;
}

void QtDialogs::Information(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
}

void QtDialogs::Error(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, QApplication::applicationDisplayName(), text);
}

std::optional<QString> QtDialogs::OpenFileName(QWidget* parent, const FileDialogRequest& r) {
  QFileDialog dialog(parent, r.Title, r.Folder, r.Filter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (!r.FileName.isEmpty()) dialog.selectFile(r.FileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

std::optional<QString> QtDialogs::SaveFileName(QWidget* parent, const FileDialogRequest& r) {
  QFileDialog dialog(parent, r.Title, r.Folder, r.Filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The toolkit's option is the negative one, so the flag is inverted: with ConfirmOverwrite false
  // an existing file's name is returned without a question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.ConfirmOverwrite);
  if (!r.FileName.isEmpty()) dialog.selectFile(r.FileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

std::optional<QFont> QtDialogs::ChooseFont(QWidget* parent, const QFont& initial) {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, initial, parent);
  // On cancel getFont still returns a font, so only ok tells a choice from a cancel.
  if (!ok) return std::nullopt;
  return font;
}

std::optional<QColor> QtDialogs::ChooseColour(QWidget* parent, const QColor& initial) {
  const QColor colour = QColorDialog::getColor(initial, parent);
  // A cancelled colour dialog returns an invalid colour.
  if (!colour.isValid()) return std::nullopt;
  return colour;
}

int QtDialogs::Exec(QDialog& dialog) { return dialog.exec(); }

QString ToolkitFilter(const QString& descriptionAndPatterns) {
  const qsizetype bar = descriptionAndPatterns.indexOf(u'|');
  if (bar < 0) return descriptionAndPatterns;
  const QString description = descriptionAndPatterns.left(bar);
  QStringList patterns;
  for (const QString& p : descriptionAndPatterns.mid(bar + 1).split(u';', Qt::SkipEmptyParts)) {
    patterns << p.toUpper();
    // Both cases are listed because pattern matching can be case-sensitive; a pattern without
    // letters, such as "*.*", is listed once.
    if (p.toLower() != p.toUpper()) patterns << p.toLower();
  }
  return description + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

}  // namespace velmora
