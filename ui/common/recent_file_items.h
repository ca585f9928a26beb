// The five recent-file items of a menu, shared by the board window's record files and the
// search window's results files.
#pragma once

#include <array>

#include "settings/recent_files.h"

class QAction;

namespace velmora {

// Item k shows entry k of names as its caption (an "&" shown as itself) and is hidden while
// that entry is empty.
void ShowRecentFileItems(const std::array<QAction*, RecentFileCount>& items,
                         const RecentFiles& names);

}  // namespace velmora
