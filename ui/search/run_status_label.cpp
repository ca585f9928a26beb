/*
 * Paints the label's text itself, wrapping at any character, and shortens it only when the wrapped
 * whole is taller than the contents rectangle.
 */
#include "ui/search/run_status_label.h"

#include <QPainter>

namespace velmora {
namespace {

constexpr int Flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere;

bool Fits(const QFontMetrics& metrics, const QRect& room, const QString& text) {
  return metrics.boundingRect(room, Flags, text).height() <= room.height();
}

}  // namespace

RunStatusLabel::RunStatusLabel(QWidget* parent) : QLabel(parent) {}

void RunStatusLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect room = contentsRect();
  const QFontMetrics metrics = fontMetrics();
  QString shown = text();
  if (!Fits(metrics, room, shown)) {
    // The longest end of the text that fits after "…".
    qsizetype low = 0;
    qsizetype high = shown.size();
    // Bisects the number of characters dropped: a fit makes drop the upper bound, a miss moves
    // past it. Of 10 characters it first drops 5. If no try fits, only "…" is drawn.
    while (low < high) {
      const qsizetype drop = (low + high) / 2;
      if (Fits(metrics, room, QStringLiteral("…") + shown.mid(drop))) {
        high = drop;
      } else {
        low = drop + 1;
      }
    }
    shown = QStringLiteral("…") + shown.mid(low);
  }
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(room, Flags, shown);
}

}  // namespace velmora
