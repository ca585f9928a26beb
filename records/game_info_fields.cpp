#include "records/game_info_fields.h"

namespace velmora {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A run of one or more digits from at; at is left after it.
bool Digits(std::string_view bytes, std::size_t& at) {
  const std::size_t from = at;
  while (at < bytes.size() && IsDigit(bytes[at])) ++at;
  return at > from;
}

// A real number as a record writes one: a sign, digits, and a fraction after a point.
bool IsReal(std::string_view bytes) {
  std::size_t at = 0;
  if (at < bytes.size() && (bytes[at] == '+' || bytes[at] == '-')) ++at;
  if (!Digits(bytes, at)) return false;
  if (at < bytes.size() && bytes[at] == '.') {
    ++at;
    if (!Digits(bytes, at)) return false;
  }
  return at == bytes.size();
}

// A handicap the board can take: a whole number of stones from 0 to 9, leading zeros allowed.
bool IsHandicap(std::string_view bytes) {
  std::size_t at = 0;
  if (!Digits(bytes, at) || at != bytes.size()) return false;
  const std::size_t firstNonZero = bytes.find_first_not_of('0');
  return firstNonZero == std::string_view::npos || firstNonZero == bytes.size() - 1;
}

}  // namespace

std::size_t GameInfoFieldIndex(std::string_view id) {
  for (std::size_t i = 0; i < GameInfoFields.size(); ++i) {
    if (GameInfoFields[i].Id == id) return i;
  }
  return GameInfoFields.size();
}

GameInfoValues ReadGameInfo(const SgfTree& rootProperties) {
  GameInfoValues values;
  std::size_t field = GameInfoFields.size();  // the field of the current property, if any
  bool firstValue = false;
  for (std::size_t at = 0; at < rootProperties.Size();) {
    const SgfToken t = rootProperties.At(at);
    if (t.Kind == SgfTokenKind::Identifier) {
      field = GameInfoFields.size();
      for (std::size_t i = 0; i < GameInfoFields.size(); ++i) {
        if (IdentifierIs(t.Text, GameInfoFields[i].Id)) field = i;
      }
      // A property written twice: its first appearance counts, as the readers take it.
      firstValue = field < GameInfoFields.size() && !values[field];
    } else if (t.Kind == SgfTokenKind::Value && firstValue) {
      values[field] = std::string(t.Text);
      firstValue = false;
    }
    at = t.Next;
  }
  return values;
}

std::vector<std::pair<std::string, std::string>> ChangedGameInfo(const GameInfoValues& before,
                                                                 const GameInfoValues& after) {
  std::vector<std::pair<std::string, std::string>> changed;
  for (std::size_t i = 0; i < GameInfoFields.size(); ++i) {
    const std::string_view old = before[i] ? std::string_view(*before[i]) : std::string_view();
    const std::string_view now = after[i] ? std::string_view(*after[i]) : std::string_view();
    // No property and an empty one are alike: nothing to write, nothing to take away.
    if (old == now) continue;
    changed.emplace_back(std::string(GameInfoFields[i].Id), std::string(now));
  }
  return changed;
}

std::optional<std::string> GameInfoProblem(std::string_view id, std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  if (id == "KM" && !IsReal(bytes)) return std::string(KomiNotANumber);
  if (id == "HA" && !IsHandicap(bytes)) return std::string(HandicapNotFrom0To9);
  return std::nullopt;
}

}  // namespace velmora
