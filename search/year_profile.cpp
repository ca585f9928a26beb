/*
 * Tallies games by continuation and year in a nested map whose sorted order the readers rely on,
 * with year 0 standing for undated games: Span skips it, YearProfileText prints it as a word.
 */
#include "search/year_profile.h"

#include "search/game_filter.h"

namespace velmora {

int YearOfGame(const GameInformation& info) {
  DateSpan span;
  // First holds the year above four lower digits, so 19850312 / 10000 gives 1985.
  return ParseDateSpan(info.Date, span) ? span.First / 10000 : 0;
}

void YearProfile::Add(std::string_view continuation, int year) {
  auto it = years_.find(continuation);
  // The lookup takes the view as it is; a string is built only for a continuation not yet in the
  // map.
  if (it == years_.end()) it = years_.emplace(std::string(continuation), std::map<int, int>{}).first;
  ++it->second[year];
}

std::vector<std::pair<int, int>> YearProfile::Years(std::string_view continuation) const {
  const auto it = years_.find(continuation);
  if (it == years_.end()) return {};
  return {it->second.begin(), it->second.end()};
}

std::pair<int, int> YearProfile::Span() const {
  int least = 0;
  int greatest = 0;
  for (const auto& [key, years] : years_)
    for (const auto& [year, count] : years) {
      if (year == 0) continue;
      // A least of 0 means no dated game so far, which works because year 0 never gets here.
      if (least == 0 || year < least) least = year;
      if (year > greatest) greatest = year;
    }
  return {least, greatest};
}

std::string YearProfileText(const YearProfile& profile, const std::vector<std::string>& keys) {
  std::string out;
  // A key the profile doesn't hold yields no years and so no line.
  for (const std::string& key : keys)
    for (const auto& [year, count] : profile.Years(key)) {
      out += key;
      out += ' ';
      out += year == 0 ? std::string("unknown") : std::to_string(year);
      out += ' ';
      out += std::to_string(count);
      out += '\n';
    }
  return out;
}

}  // namespace velmora
