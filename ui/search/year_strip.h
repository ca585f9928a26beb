// The date profile of a continuation: a strip of thin bars, one per year over the span of the
// years of a whole table, each as tall as that year's games (the row's busiest year fills the
// strip). The tables hold a row's strip as a YearStrip in YearStripRole of its cell; the
// delegate draws it, and the cell's tool tip lists the years with their games.
#pragma once

#include <QMetaType>
#include <QString>
#include <QStyledItemDelegate>
#include <string_view>
#include <utility>
#include <vector>

#include "search/year_profile.h"

namespace velmora {

inline constexpr int YearStripRole = Qt::UserRole + 20;
inline constexpr int YearStripWidth = 48;

struct YearStrip {
  int First = 0;  // the span's first year; 0 when no game of the table has a date
  int Last = 0;
  std::vector<int> Games;  // games of years First..Last
  int Undated = 0;         // games without a date
};

// The strip of a continuation over the span of the whole profile.
YearStrip StripOf(const YearProfile& profile, std::string_view continuation);
// "YEAR: COUNT" lines in increasing year, the undated games last; empty when none.
QString YearStripToolTip(const YearProfile& profile, std::string_view continuation);

class YearStripDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace velmora

Q_DECLARE_METATYPE(velmora::YearStrip)
