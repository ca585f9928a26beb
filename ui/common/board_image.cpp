#include "ui/common/board_image.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/common/window_places.h"

namespace velmora {

namespace {
constexpr int MinimumCanvasSize = 1000;  // the board drawing has always fitted into this

QImage WhiteCanvas(int side, qreal ratio) {
  const int pixels = static_cast<int>(std::ceil(side * ratio));
  QImage canvas(pixels, pixels, QImage::Format_RGB32);
  canvas.setDevicePixelRatio(ratio);
  canvas.fill(Qt::white);
  return canvas;
}

}  // namespace

BoardImage::BoardImage(QWidget* parent)
    : QWidget(parent), canvas_(WhiteCanvas(MinimumCanvasSize, devicePixelRatioF())) {
  setObjectName(QStringLiteral("imgGOBAN"));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect BoardImage::CanvasRect() const {
  return QRect(QPoint(0, 0), canvas_.deviceIndependentSize().toSize());
}

void BoardImage::EnsureCanvasSize(int size) {
  // No picture grows beyond what a screen can show: a window made larger than every screen
  // (by a hand-edited settings file) shows a part of it.
  const int screenSide = LargestScreenSide();
  if (screenSide > 0) size = std::min(size, std::max(screenSide, MinimumCanvasSize));
  const qreal ratio = devicePixelRatioF();
  const QRect rect = CanvasRect();
  if (size <= rect.width() && size <= rect.height() && canvas_.devicePixelRatio() == ratio)
    return;
  canvas_ = WhiteCanvas(std::max({size, rect.width(), rect.height()}), ratio);
  Damage(CanvasRect());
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
  const qreal ratio = canvas_.devicePixelRatio();
  const QRect picture = CanvasRect();
  for (const QRect& r : event->region()) {
    if (!picture.contains(r)) painter.fillRect(r, Qt::white);
    const QRect shown = r & picture;
    // Logical pixels on the widget from the canvas's device pixels: one to one while the two
    // ratios agree.
    const QRectF source(shown.x() * ratio, shown.y() * ratio, shown.width() * ratio,
                        shown.height() * ratio);
    painter.drawImage(QRectF(shown), canvas_, source);
  }
  pending_ -= event->region();
  if (devicePixelRatioF() != ratio) emit PixelRatioChanged();
}

void BoardImage::mousePressEvent(QMouseEvent* event) {
  emit Pressed(event->button(), event->position().toPoint());
}

void BoardImage::mouseReleaseEvent(QMouseEvent* event) {
  emit Released(event->button(), event->position().toPoint(), event->modifiers());
}

void BoardImage::mouseMoveEvent(QMouseEvent* event) { emit Hovered(event->position().toPoint()); }

void BoardImage::leaveEvent(QEvent*) { emit Hovered(QPoint(-1, -1)); }

void BoardImage::wheelEvent(QWheelEvent* event) {
  // A picture nobody steps with leaves the wheel to the window around it.
  if (!isSignalConnected(QMetaMethod::fromSignal(&BoardImage::Wheeled))) {
    event->ignore();
    return;
  }
  emit Wheeled(event->angleDelta());
  event->accept();
}

}  // namespace velmora
