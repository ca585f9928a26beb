/*
 * Fills the menu items entry by entry, doubling each "&" because a menu takes a single one as the
 * mark of a shortcut key.
 */
#include "ui/common/recent_file_items.h"

#include <QAction>

#include "ui/common/text_codec.h"

namespace velmora {

void ShowRecentFileItems(const std::array<QAction*, RecentFileCount>& items,
                         const RecentFiles& names) {
  for (std::size_t k = 0; k < items.size(); ++k) {
    QString caption = FromUtf8(names[k]);
    items[k]->setText(caption.replace(u'&', QStringLiteral("&&")));
    items[k]->setVisible(!names[k].empty());
  }
}

}  // namespace velmora
