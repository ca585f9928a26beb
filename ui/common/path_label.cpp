/*
 * Keeps the whole path in path_ and works out the shown text from it again whenever the path, the
 * width or the font changes.
 */
#include "ui/common/path_label.h"

#include <QEvent>
#include <QFontMetrics>

namespace velmora {

PathLabel::PathLabel(QWidget* parent) : QLabel(parent) {}

void PathLabel::SetPath(const QString& path) {
  path_ = path;
  setToolTip(path);
  Elide();
}

void PathLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void PathLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) Elide();
}

void PathLabel::Elide() {
  const int room = contentsRect().width();
  // A label with no width yet takes the whole path.
  setText(room > 0 ? fontMetrics().elidedText(path_, Qt::ElideLeft, room) : path_);
}

}  // namespace velmora
