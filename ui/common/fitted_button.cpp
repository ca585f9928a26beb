/*
 * Draws a push button through the current style, with the caption's font reduced to the room the
 * style leaves. The font is worked out again at each paint, so a changed text, size or style needs
 * no bookkeeping.
 */
#include "ui/common/fitted_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "ui/common/fitted_label.h"

namespace velmora {

FittedButton::FittedButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

QFont FittedButton::ShownFont() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  // The room the style leaves for the caption: the button less its frame and margin.
  const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
  // With contents 80 pixels wide and a margin of 6, the caption has to fit into 74.
  return FontToFit(font(), text(), contents.width() - margin);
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
