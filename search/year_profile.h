// The date profile of a continuation table: for each continuation (by its text, as the table
// names it: "dp", "pass", "end", "Bpc"), how many of its games were played in each year, the
// year being that of the game's date (DT's first date; 0 for a game without one).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/opening_reader.h"

namespace velmora {

// The year of a game's date, 0 when it has none that reads.
int YearOfGame(const GameInformation& info);

class YearProfile {
 public:
  void Add(std::string_view continuation, int year);
  void Clear() { years_.clear(); }
  // (year, games) of the continuation in increasing year, 0 first when games had no date.
  std::vector<std::pair<int, int>> Years(std::string_view continuation) const;
  // The least and the greatest year of any continuation's dated games; (0, 0) when none.
  std::pair<int, int> Span() const;

 private:
  std::map<std::string, std::map<int, int>, std::less<>> years_;
};

// The lines "POINT YEAR COUNT" for the continuations in the order of keys, each year of each
// in increasing order (a game without a date under year "unknown"), each ended by "\n".
std::string YearProfileText(const YearProfile& profile, const std::vector<std::string>& keys);

}  // namespace velmora
