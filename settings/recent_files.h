// The two lists of recent files (records, results): five names, entry 0 the most recent, an
// empty string a free entry.
#pragma once

#include <array>
#include <string>

namespace velmora {

inline constexpr int RecentFileCount = 5;
using RecentFiles = std::array<std::string, RecentFileCount>;

// Puts name at the front. A name already in the list (exact, case-sensitive; the match nearest
// the end counts) moves to the front without a duplicate; a new name pushes the oldest out.
void AddRecentFile(RecentFiles& list, const std::string& name);

}  // namespace velmora
