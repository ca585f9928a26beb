#include "settings/recent_files.h"

namespace velmora {

void AddRecentFile(RecentFiles& list, const std::string& name) {
  int match = RecentFileCount - 1;  // no match: the oldest entry drops out
  for (int k = RecentFileCount - 1; k >= 0; --k) {
    if (list[static_cast<std::size_t>(k)] == name) {
      match = k;
      break;
    }
  }
  for (int k = match; k > 0; --k)
    list[static_cast<std::size_t>(k)] = std::move(list[static_cast<std::size_t>(k - 1)]);
  list[0] = name;
}

}  // namespace velmora
