/*
 * Turns the filter options of a command line into the fields of a GameFilter, one option per call.
 * The caller walks argv and offers each argument to TakeFilterOption, which either declines it,
 * leaving it for the caller's own options, or takes it together with its value. A value may follow
 * as the next argument or after an equals sign, so "--black NAME" and "--black=NAME" do the same.
 * Problems come back as text in error while the return value still says the option was taken, so a
 * caller has to look at both.
 */
#include "cli/filter_options.h"

#include <charconv>
#include <string_view>

namespace velmora::cli {

// The extern declaration in the header gives this const external linkage; without it the name
// would be local to this file and other users would not link.
const char* const FilterUsage =
    "Only the games whose game information passes every filter given are searched; names and\n"
    "events are found anywhere in the record's text, in either case, full-width and half-width\n"
    "forms alike:\n"
    "  --player NAME    Black or White is NAME (PB, PW)\n"
    "  --black NAME     Black is NAME\n"
    "  --white NAME     White is NAME\n"
    "  --event TEXT     the event (EV) holds TEXT\n"
    "  --from DATE      played on DATE or later (DT; DATE as 2017, 2017-05 or 2017-05-12); a\n"
    "  --to DATE        game without a date passes neither\n"
    "  --result R       B (Black won), W (White won), draw or unknown (RE)\n"
    "  --handicap N     N handicap stones (HA, else Black's stones at the start)\n"
    "  --even           no handicap\n"
    "  --min-moves N    at least N moves\n";

namespace {

// Takes the whole text or nothing: "12x", "", "-1" and a number too large for int all fail and
// leave value as it was.
bool ParseCount(std::string_view text, int& value) {
  int v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc{} || end != text.data() + text.size() || v < 0) return false;
  value = v;
  return true;
}

}  // namespace

// error is written only when there is a problem and is not cleared here, so it must come in empty.
bool TakeFilterOption(int argc, char** argv, int& i, GameFilter& filter, std::string& error) {
  std::string_view a = argv[i];
  std::string_view value;
  bool inlineValue = false;
  if (a.starts_with("--")) {
    if (const std::size_t eq = a.find('='); eq != std::string_view::npos) {
      value = a.substr(eq + 1);
      a = a.substr(0, eq);
      inlineValue = true;
    }
  }
  // A new option with a value needs its name here and a branch below; with the name alone it would
  // be taken and ignored.
  static constexpr std::string_view WithValue[] = {"--player", "--black",    "--white",
                                                   "--event",  "--from",     "--to",
                                                   "--result", "--handicap", "--min-moves"};
  bool takesValue = false;
  for (const std::string_view name : WithValue) takesValue = takesValue || a == name;
  if (a == "--even") {
    if (inlineValue) {
      error = "--even takes no value";
    } else {
      filter.Even = true;
    }
    return true;
  }
  // i, filter and error are still untouched here, so the caller can try the argument as something
  // else.
  if (!takesValue) return false;
  if (!inlineValue) {
    if (i + 1 >= argc) {
      error = std::string(a) + " needs a value";
      return true;
    }
    // Leaves i on the value, so that the caller's own step moves past it.
    value = argv[++i];
  }
  const std::string v(value);
  if (a == "--player") {
    filter.Player = v;
  } else if (a == "--black") {
    filter.Black = v;
  } else if (a == "--white") {
    filter.White = v;
  } else if (a == "--event") {
    filter.Event = v;
  } else if (a == "--from" || a == "--to") {
    DateSpan span;
    // The character check comes on top of the parser: a date with letters or a comma is refused
    // even if ParseDateSpan can read it.
    if (!ParseDateSpan(v, span) || v.find_first_not_of("0123456789-/. ") != std::string::npos) {
      error = std::string(a) + " needs a date such as 2017, 2017-05 or 2017-05-12, not '" + v + "'";
    } else if (a == "--from") {
      filter.From = span;
    } else {
      filter.To = span;
    }
  } else if (a == "--result") {
    if (v == "B" || v == "b") {
      filter.Result = ResultFilter::BlackWins;
    } else if (v == "W" || v == "w") {
      filter.Result = ResultFilter::WhiteWins;
    } else if (v == "draw") {
      filter.Result = ResultFilter::Draw;
    } else if (v == "unknown") {
      filter.Result = ResultFilter::Unknown;
    } else {
      error = "--result needs B, W, draw or unknown, not '" + v + "'";
    }
  } else if (a == "--handicap") {
    int n = 0;
    if (!ParseCount(v, n) || n > 361) {
      error = "--handicap needs a number of stones, not '" + v + "'";
    } else {
      filter.Handicap = n;
    }
  } else if (a == "--min-moves") {
    int n = 0;
    if (!ParseCount(v, n)) {
      error = "--min-moves needs a whole number, not '" + v + "'";
    } else {
      filter.MinMoves = n;
    }
  }
  return true;
}

}  // namespace velmora::cli
