/*
 * Turns the counts a YearProfile holds for one continuation into a strip and a tool tip text, and
 * paints the strip as bars in an item view's cell. StripOf builds the value that paint reads back
 * from the cell under YearStripRole, so painting needs no profile. Year 0 stands for games without
 * a date: they get no bar, but a last line in the tool tip.
 */
#include "ui/search/year_strip.h"

#include <QPainter>
#include <algorithm>

namespace velmora {

YearStrip StripOf(const YearProfile& profile, std::string_view continuation) {
  YearStrip strip;
  const auto [first, last] = profile.Span();
  strip.First = first;
  strip.Last = last;
  // Both end years count: a span of 1990 to 1994 gives five slots, 1992 at index 2. With no dated
  // game Games stays empty, which paint checks before it looks for the maximum or divides by the
  // number of years.
  if (first > 0) strip.Games.assign(static_cast<std::size_t>(last - first + 1), 0);
  for (const auto& [year, games] : profile.Years(continuation)) {
    if (year == 0) {
      strip.Undated += games;
    } else {
      strip.Games[static_cast<std::size_t>(year - first)] += games;
    }
  }
  return strip;
}

QString YearStripToolTip(const YearProfile& profile, std::string_view continuation) {
  QStringList lines;
  int undated = 0;
  for (const auto& [year, games] : profile.Years(continuation)) {
    if (year == 0) {
      // Held back so that its line follows the dated ones wherever year 0 comes in the iteration.
      undated = games;
    } else {
      lines << QStringLiteral("%1: %2").arg(year).arg(games);
    }
  }
  if (undated > 0) lines << YearStripDelegate::tr("日付なし: %1").arg(undated);
  return lines.join(u'\n');
}

void YearStripDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);  // the background and the selection
  const QVariant value = index.data(YearStripRole);
  if (!value.canConvert<YearStrip>()) return;
  const YearStrip strip = value.value<YearStrip>();
  if (strip.Games.empty()) return;
  const int most = *std::max_element(strip.Games.begin(), strip.Games.end());
  if (most == 0) return;
  const QRect area = option.rect.adjusted(2, 2, -2, -2);
  const auto years = static_cast<int>(strip.Games.size());
  painter->save();
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  painter->setPen(Qt::NoPen);
  painter->setBrush(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  for (int y = 0; y < years; ++y) {
    const int games = strip.Games[static_cast<std::size_t>(y)];
    if (games == 0) continue;
    // Each year its own slice of the width; a bar at least one pixel wide and tall.
    const int left = area.left() + area.width() * y / years;
    // Taking both edges from the whole width spreads the rounding: 5 years over 44 pixels have
    // edges at 0, 8, 17, 26, 35 and 44. The bar gives up one pixel as a gap to the next.
    const int right = area.left() + area.width() * (y + 1) / years;
    const int height = std::max(1, area.height() * games / most);
    // QRect's bottom() is the last row inside the area, so the 1 added makes the bar end on that
    // row.
    painter->drawRect(left, area.bottom() + 1 - height, std::max(1, right - left - 1), height);
  }
  painter->restore();
}

QSize YearStripDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  return {YearStripWidth, QStyledItemDelegate::sizeHint(option, index).height()};
}

}  // namespace velmora
