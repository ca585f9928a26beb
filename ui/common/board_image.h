// The widget that shows a board picture: the board of the board window and the search board of
// the search window. The picture is a persistent image that the drawing changes, whole or point
// by point; the widget repaints only the parts that changed. The image holds the screen's pixels:
// its size in device pixels is its logical size times the widget's device pixel ratio, and the
// drawing works in logical pixels as the widget does.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

namespace velmora {

class BoardImage final : public QWidget {
  Q_OBJECT
 public:
  explicit BoardImage(QWidget* parent = nullptr);

  QImage& Canvas() { return canvas_; }
  const QImage& Canvas() const { return canvas_; }
  // The canvas in logical pixels, from (0, 0).
  QRect CanvasRect() const;
  // Makes the canvas at least size x size logical pixels at the widget's device pixel ratio, or
  // as large as the largest screen when that is smaller; its old content is dropped when it is
  // made anew (it grows, or the ratio changed).
  void EnsureCanvasSize(int size);

  // The part of the canvas that changed; it is repainted at the next idle moment, or at once by
  // RepaintNow.
  void Damage(const QRect& rect);
  void RepaintNow();

  // Every part damaged since the last ClearDamageLog, for checks of what a step repaints.
  const std::vector<QRect>& DamageLog() const { return damageLog_; }
  void ClearDamageLog() { damageLog_.clear(); }

 signals:
  // A mouse press on the picture at pixel pos; play mode turns it into a move.
  void Pressed(Qt::MouseButton button, QPoint pos);
  // The release that ends a press, with the keys held then (the search board's position mode
  // tells a click from a drag, and a modified click from a plain one).
  void Released(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers);
  // The pointer moved over the picture to pixel pos (with mouse tracking on), or left it
  // (pos (-1, -1)).
  void Hovered(QPoint pos);
  // The wheel turned over the picture by angleDelta (eighths of a degree, 120 a notch).
  void Wheeled(QPoint angleDelta);
  // The widget now shows at another device pixel ratio than the canvas was made for (it moved
  // to another screen): the owner draws the picture again. Sent from a paint event, so the
  // owner connects to it queued.
  void PixelRatioChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QImage canvas_;
  QRegion pending_;
  std::vector<QRect> damageLog_;
};

}  // namespace velmora
