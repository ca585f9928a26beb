#include "ui/common/fitted_button.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace velmora {

FittedButton::FittedButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

QFont FittedButton::ShownFont() const {
  QFont shown = font();
  QStyleOptionButton option;
  initStyleOption(&option);
  // The room the style leaves for the caption: the button less its frame and margins.
  const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  const double room = contents.width() - 2 * style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this) / 2.0;
  const QString caption = text();
  const double wide = QFontMetricsF(shown).horizontalAdvance(caption);
  if (wide <= room || room <= 0) return shown;
  shown.setPointSizeF(std::max(1.0, QFontInfo(shown).pointSizeF() * room / wide * 0.98));
  // Sizes come in steps: a size still too wide is taken down until it fits.
  while (shown.pointSizeF() > 1.0 && QFontMetricsF(shown).horizontalAdvance(caption) > room)
    shown.setPointSizeF(std::max(1.0, shown.pointSizeF() - 0.5));
  return shown;
}

void FittedButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QFont shown = ShownFont();
  painter.setFont(shown);
  option.fontMetrics = QFontMetrics(shown);
  painter.drawControl(QStyle::CE_PushButton, option);
}

}  // namespace velmora
