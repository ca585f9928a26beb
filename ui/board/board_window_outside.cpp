// Records from outside the program: the file named on the command line, opened once start-up
// is complete, and a record file dropped on the board window. Both are opened as the open
// command opens the file its dialog gives, a modified record asked about first.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <optional>

#include "platform/file_io.h"
#include "records/reader.h"
#include "ui/board/board_window.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

// The one record file a drag carries: a drag of several files, of a folder, of text or of
// anything else carries none.
std::optional<std::string> DroppedRecordFile(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = mime->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  const std::string path = ToUtf8(urls.front().toLocalFile());
  if (!IsRecordFileName(path) || !RegularFileExists(path)) return std::nullopt;
  return path;
}

}  // namespace

void BoardWindow::OpenAtStartUp(const std::string& fileName) { startFile_ = fileName; }

void BoardWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (boardReady_ && DroppedRecordFile(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void BoardWindow::dropEvent(QDropEvent* event) {
  const std::optional<std::string> file =
      boardReady_ ? DroppedRecordFile(event->mimeData()) : std::nullopt;
  if (!file) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // The drag's source waits until the drop is done: the question and the reading come after.
  QTimer::singleShot(0, this, [this, name = *file] { OpenRecordFromOutside(name); });
}

}  // namespace velmora
