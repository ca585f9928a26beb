// The game information of a game's root node, as the game-information dialog edits it: the
// players and their ranks, the event, the result, komi, handicap and the rest, each the bytes of
// the property's first value in the record's charset.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/sgf_tree.h"

namespace velmora {

struct GameInfoField {
  std::string_view Id;  // upper-case letters, as IdentifierIs takes them
};

// The fields in the dialog's order: black and rank, white and rank, date, event, round, place,
// result, komi, handicap, rules, time, game name, source, annotator, copyright.
inline constexpr std::array<GameInfoField, 17> GameInfoFields = {{
    {"PB"},
    {"BR"},
    {"PW"},
    {"WR"},
    {"DT"},
    {"EV"},
    {"RO"},
    {"PC"},
    {"RE"},
    {"KM"},
    {"HA"},
    {"RU"},
    {"TM"},
    {"GN"},
    {"SO"},
    {"AN"},
    {"CP"},
}};

// The index of id in GameInfoFields; GameInfoFields.size() when it is not one of them.
std::size_t GameInfoFieldIndex(std::string_view id);

// One value per field of GameInfoFields, in its order: the bytes of the first value, or none
// when the root has no such property.
using GameInfoValues = std::array<std::optional<std::string>, GameInfoFields.size()>;

// The fields of a root node from its properties (identifiers and values, as GameNode holds
// them). Long identifiers of older files ("PlayerBlack") are read by their upper-case letters.
GameInfoValues ReadGameInfo(const SgfTree& rootProperties);

// Each field whose bytes differ between before and after, in field order: its identifier and
// its new bytes, empty when the property goes. No value and an empty value are alike: a field
// empty before and after is no change, whether or not the root had the property.
std::vector<std::pair<std::string, std::string>> ChangedGameInfo(const GameInfoValues& before,
                                                                 const GameInfoValues& after);

// What is wrong with bytes as the value of field id; none when they may stand (an empty value
// always may: the property goes). The keys:
inline constexpr std::string_view KomiNotANumber = "KomiNotANumber";  // "6.5", "-0.5", "375"
inline constexpr std::string_view HandicapNotFrom0To9 = "HandicapNotFrom0To9";  // "0".."9"
std::optional<std::string> GameInfoProblem(std::string_view id, std::string_view bytes);

}  // namespace velmora
