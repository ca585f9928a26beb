#include "render/board_labels.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include "core/board.h"
#include "core/symmetry.h"
#include "render/text_codec.h"

namespace velmora {
namespace {

// The left x (or top y) of a label's ink of `size` pixels in a strip M wide before the edge
// stones at 2M - R: centred in the strip, but never onto the stones.
int StripPosition(int m, int r, int size) {
  return std::max(0, std::min((m - size) / 2, 2 * m - r - 1 - size));
}

}  // namespace

BoardLabelTexts LabelsForView(int symmetry, int n) {
  BoardLabelTexts labels;
  if (n < 2) return labels;
  // Two neighbouring screen points of a screen line show record points that share either their
  // row or their column; that record line names the screen line.
  auto name = [&](BoardPoint a, BoardPoint b) {
    if (a.y == b.y) return RowLabels[static_cast<std::size_t>(a.y - 1)];
    return ColumnLabels[static_cast<std::size_t>(a.x - 1)];
  };
  for (int i = 1; i <= n; ++i) {
    labels.Left.push_back(
        name(InverseViewMap(symmetry, n, 1, i), InverseViewMap(symmetry, n, 2, i)));
    labels.Top.push_back(
        name(InverseViewMap(symmetry, n, i, 1), InverseViewMap(symmetry, n, i, 2)));
  }
  return labels;
}

int LabelInkExtent(const QFont& font) {
  const QFontMetrics metrics(font);
  int extent = 0;
  for (const auto* labels : {&RowLabels, &ColumnLabels})
    for (std::string_view label : *labels) {
      const QRect ink = metrics.tightBoundingRect(FromUtf8(label));
      extent = std::max({extent, ink.width(), ink.height()});
    }
  return extent;
}

QFont LabelFontForRoom(const QFont& font, int extent, int room) {
  QFont fitted = font;
  if (extent > room && room > 0) {
    // Ink grows with the size nearly in proportion; sizes come in steps, so a size still too
    // large is taken down until every label fits.
    int pixels = std::max(1, QFontInfo(font).pixelSize() * room / extent);
    fitted.setPixelSize(pixels);
    while (pixels > 1 && LabelInkExtent(fitted) > room) fitted.setPixelSize(--pixels);
  }
  return fitted;
}

std::vector<QRect> DrawBoardLabels(QPainter& p, const QFont& labelFont,
                                   const BoardLabelTexts& labels, const LabelStrips& strips) {
  const int m = strips.Margin;
  const int r = strips.Radius;
  const int c = strips.Cell;
  std::vector<QRect> drawn;
  // Cells with no room for a label's ink have no labels: a picture too small for the board.
  const int shown = r >= 1 && LabelRoom(c) >= 1 ? strips.Lines : 0;
  if (shown == 0 || static_cast<int>(labels.Left.size()) < shown ||
      static_cast<int>(labels.Top.size()) < shown)
    return drawn;
  p.save();
  p.setFont(labelFont);
  p.setPen(Qt::black);
  const QFontMetrics metrics(p.font());
  // Each label's ink, not its line box, is placed: centred on its line (the middle of the
  // line's pixel) and in its strip.
  auto draw = [&](std::string_view label, int left, int top, const QRect& ink) {
    p.drawText(QPoint(left - ink.x(), top - ink.y()), FromUtf8(label));
    drawn.emplace_back(left, top, ink.width(), ink.height());
  };
  for (int i = 1; i <= shown; ++i) {
    const int line = 2 * m + (i - 1) * c;
    const std::string_view left = labels.Left[static_cast<std::size_t>(i - 1)];
    const std::string_view top = labels.Top[static_cast<std::size_t>(i - 1)];
    const QRect leftInk = metrics.tightBoundingRect(FromUtf8(left));
    const QRect topInk = metrics.tightBoundingRect(FromUtf8(top));
    draw(left, StripPosition(m, r, leftInk.width()), line - (leftInk.height() - 1) / 2, leftInk);
    draw(top, line - (topInk.width() - 1) / 2, StripPosition(m, r, topInk.height()), topInk);
  }
  p.restore();
  return drawn;
}

}  // namespace velmora
