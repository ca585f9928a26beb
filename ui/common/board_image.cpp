#include "ui/common/board_image.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/common/window_places.h"

namespace velmora {

namespace {
constexpr int MinimumCanvasSize = 1000;  // the board drawing has always fitted into this
}

BoardImage::BoardImage(QWidget* parent)
    : QWidget(parent), canvas_(MinimumCanvasSize, MinimumCanvasSize, QImage::Format_RGB32) {
  setObjectName(QStringLiteral("imgGOBAN"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_.fill(Qt::white);
}

void BoardImage::EnsureCanvasSize(int size) {
  // No picture grows beyond what a screen can show: a window made larger than every screen
  // (by a hand-edited settings file) shows a part of it.
  const int screenSide = LargestScreenSide();
  if (screenSide > 0) size = std::min(size, std::max(screenSide, MinimumCanvasSize));
  if (size <= canvas_.width() && size <= canvas_.height()) return;
  const int side = std::max({size, canvas_.width(), canvas_.height()});
  canvas_ = QImage(side, side, QImage::Format_RGB32);
  canvas_.fill(Qt::white);
  Damage(canvas_.rect());
}

void BoardImage::Damage(const QRect& rect) {
  damageLog_.push_back(rect);
  pending_ += rect;
  update(rect);
}

void BoardImage::RepaintNow() {
  if (!pending_.isEmpty() && isVisible()) repaint(pending_);
  pending_ = QRegion();
}

void BoardImage::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  for (const QRect& r : event->region()) {
    if (!canvas_.rect().contains(r)) painter.fillRect(r, Qt::white);
    painter.drawImage(r.topLeft(), canvas_, r);
  }
  pending_ -= event->region();
}

void BoardImage::mousePressEvent(QMouseEvent* event) {
  emit Pressed(event->button(), event->position().toPoint());
}

}  // namespace velmora
