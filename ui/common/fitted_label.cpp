/*
 * Draws one line of text in a font shrunk to the label's width and keeps the label high enough for
 * its own font. The shrunk font is worked out anew at each paint and never stored. The height is
 * adjusted at the first real size and at each font change.
 */
#include "ui/common/fitted_label.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace velmora {

QFont FontToFit(const QFont& font, const QString& text, double room) {
  QFont shown = font;
  const double wide = QFontMetricsF(shown).horizontalAdvance(text);
  if (wide <= room || room <= 0) return shown;
  // Scales by the ratio of the widths with 2 % to spare: 12 points, 200 wide in a room of 100,
  // become 12 * 0.5 * 0.98 = 5.88. Shrinking stops at 1 point, even if the text is still too wide.
  shown.setPointSizeF(std::max(1.0, QFontInfo(shown).pointSizeF() * room / wide * 0.98));
  // Sizes come in steps: a size still too wide is taken down until it fits.
  while (shown.pointSizeF() > 1.0 && QFontMetricsF(shown).horizontalAdvance(text) > room)
    shown.setPointSizeF(std::max(1.0, shown.pointSizeF() - 0.5));
  return shown;
}

FittedLabel::FittedLabel(QWidget* parent) : QLabel(parent) {}

QFont FittedLabel::ShownFont() const { return FontToFit(font(), text(), contentsRect().width()); }

int FittedLabel::LineHeight() const { return fontMetrics().height() + 2 + 2 * frameWidth(); }

void FittedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(ShownFont());
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine, text());
}

void FittedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  // The height is stored before FitHeight runs, because the resize there can bring this event
  // again.
  if (layoutHeight_ == 0 && event->size().height() > 0) {
    layoutHeight_ = event->size().height();
    FitHeight();
  }
}

void FittedLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitHeight();
}

// Laid out 17 high, a line height of 23 gives 23, and a later one of 15 gives 17 again.
void FittedLabel::FitHeight() {
  if (layoutHeight_ == 0) return;
  const int height = std::max(layoutHeight_, LineHeight());
  if (height != this->height()) resize(width(), height);
}

}  // namespace velmora
