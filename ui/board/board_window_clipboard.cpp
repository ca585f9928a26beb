// The two clipboard exports: the move list in the form of an IG1 record, and the text diagram of
// the position in the record's own orientation. Neither changes the game.
#include <QClipboard>
#include <QGuiApplication>

#include "records/exports.h"
#include "ui/board/board_window.h"
#include "ui/common/text_codec.h"
#include "ui/information/information_window.h"

namespace velmora {

// Plain text, every line ending in CR LF, the last one included. The information window keeps
// the lines of the last export.
void BoardWindow::CopyLinesToClipboard(const std::vector<std::string>& lines) {
  QString text;
  QStringList shownLines;
  for (const std::string& line : lines) {
    const QString shown = FromUtf8(line);
    text += shown + QStringLiteral("\r\n");
    shownLines << shown;
  }
  if (informationWindow_) informationWindow_->KeepCopiedLines(shownLines);
  QGuiApplication::clipboard()->setText(text);
}

void BoardWindow::CopyMoveList() { CopyLinesToClipboard(MoveListLines(record_)); }

void BoardWindow::CopyDiagram() { CopyLinesToClipboard(TextDiagramLines(record_, position_)); }

}  // namespace velmora
