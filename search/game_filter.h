// Filters on the game information of a record (GameInformation): who played, when, where, how
// it ended, the handicap and the length. A game passes when it passes every filter that is set;
// a filter that is not set passes every game. Names and events are compared as a window shows
// them: decoded, blanks at either end left out and runs of blanks taken as one, letters in
// either case, full-width and half-width forms alike (full-width ASCII and the ideographic
// space, half-width katakana); a filter's text may stand anywhere in the record's ("Lee" finds
// "Lee Sedol").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/opening_reader.h"

namespace velmora {

// A date or a part of one, as SGF's DT writes its first date: "2017", "2017-05", "2017-05-12"
// ("/" and "." between the parts also read; what follows the first date is left out). The
// days it may stand for run from First to Last, as yyyymmdd numbers.
struct DateSpan {
  int First = 0;
  int Last = 0;
};
// The span of a date text; false when it begins with no year of four digits.
bool ParseDateSpan(std::string_view text, DateSpan& span);

enum class ResultFilter { BlackWins, WhiteWins, Draw, Unknown };
// What a result text (RE, decoded) says: B, b or 黒 first a win for Black, W, w or 白 one for
// White; 0, Draw, Jigo (either case), 持碁, ジゴ or 和 a draw; anything else (none, "?",
// Void) unknown.
ResultFilter ResultOf(std::string_view result);

struct GameFilter {
  std::string Player;  // either colour
  std::string Black;
  std::string White;
  std::string Event;
  std::optional<DateSpan> From;  // the game's date may not lie wholly before it
  std::optional<DateSpan> To;    // nor wholly after it; a game without a date fails either
  std::optional<ResultFilter> Result;
  std::optional<int> Handicap;  // this many stones (GameInformation::Handicap)
  bool Even = false;            // no handicap (fewer than two stones)
  int MinMoves = 0;

  bool Active() const {
    return !Player.empty() || !Black.empty() || !White.empty() || !Event.empty() || From || To ||
           Result || Handicap || Even || MinMoves > 0;
  }
};

// A filter whose texts are folded once, for many games.
class PreparedFilter {
 public:
  PreparedFilter() = default;
  explicit PreparedFilter(const GameFilter& filter);
  bool Active() const { return active_; }
  bool Passes(const GameInformation& info) const;

 private:
  GameFilter filter_;
  bool active_ = false;
};

// A text as names are compared (see above), in UTF-8.
std::string FoldedText(std::string_view text);
// Whether the folded needle stands anywhere in the text once it is folded; an empty needle
// stands in every text.
bool ContainsFolded(std::string_view text, std::string_view foldedNeedle);

}  // namespace velmora
