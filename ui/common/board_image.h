// The widget that shows a board picture: imgGOBAN of the board window and imgKensakuGOBAN of
// the search window. The picture is a persistent image that the drawing changes point by point;
// the widget repaints only the parts that changed.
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
  // Makes the canvas at least size x size pixels, or as large as the largest screen when that
  // is smaller; its old content is dropped when it grows.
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

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage canvas_;
  QRegion pending_;
  std::vector<QRect> damageLog_;
};

}  // namespace velmora
