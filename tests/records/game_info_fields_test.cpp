// The game information of a root node: read from its properties, the fields that changed, and
// the values komi and handicap may take.
#include "records/game_info_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace velmora {
namespace {

// Properties as a node holds them: each an identifier and its values.
SgfTree Properties(const std::vector<std::pair<std::string, std::vector<std::string>>>& props) {
  SgfTree tree;
  for (const auto& [id, values] : props) {
    tree.AddIdentifier(id);
    for (const std::string& v : values) tree.AddValue(v);
  }
  return tree;
}

std::optional<std::string> Field(const GameInfoValues& values, std::string_view id) {
  return values[GameInfoFieldIndex(id)];
}

TEST(GameInfo, TheFieldsAreTheRootsFirstValuesByTheirMeaning) {
  const SgfTree root = Properties({
      {"GM", {"1"}},
      {"PlayerBlack", {"\x8D\x95\x93\x63"}},  // Shift-JIS bytes, as they stand in the file
      {"WR", {"9d"}},
      {"PW", {"Shusaku"}},
      {"KoMi", {"6.5"}},
      {"AB", {"dd", "pp"}},
      {"RE", {""}},
      {"DT", {"1846-09-11", "1846-09-12"}},  // a second value is not the date
      {"PB", {"written again"}},             // a repeated property: the first one counts
      {"BRX", {"3d"}},                       // neither BR nor anything else the dialog shows
  });
  const GameInfoValues values = ReadGameInfo(root);
  EXPECT_EQ(Field(values, "PB"), "\x8D\x95\x93\x63");
  EXPECT_EQ(Field(values, "PW"), "Shusaku");
  EXPECT_EQ(Field(values, "WR"), "9d");
  EXPECT_EQ(Field(values, "KM"), "6.5");
  EXPECT_EQ(Field(values, "RE"), "");  // there, empty
  EXPECT_EQ(Field(values, "DT"), "1846-09-11");
  EXPECT_EQ(Field(values, "BR"), std::nullopt);
  for (std::string_view id : {"EV", "RO", "PC", "HA", "RU", "TM", "GN", "SO", "AN", "CP"})
    EXPECT_EQ(Field(values, id), std::nullopt) << id;
  EXPECT_EQ(ReadGameInfo(SgfTree{}), GameInfoValues{});
}

TEST(GameInfo, TheFieldsAreInTheDialogsOrder) {
  std::string ids;
  for (const GameInfoField& f : GameInfoFields) ids.append(f.Id).append(" ");
  EXPECT_EQ(ids, "PB BR PW WR DT EV RO PC RE KM HA RU TM GN SO AN CP ");
  EXPECT_EQ(GameInfoFieldIndex("CP"), GameInfoFields.size() - 1);
  EXPECT_EQ(GameInfoFieldIndex("C"), GameInfoFields.size());
}

TEST(GameInfo, OnlyTheFieldsThatChangedAreListedAndAnEmptyOneGoes) {
  GameInfoValues before;
  before[GameInfoFieldIndex("PB")] = "Black";
  before[GameInfoFieldIndex("PW")] = "White";
  before[GameInfoFieldIndex("KM")] = "6.5";
  before[GameInfoFieldIndex("RE")] = "";  // RE[] in the file
  EXPECT_TRUE(ChangedGameInfo(before, before).empty());

  GameInfoValues after = before;
  after[GameInfoFieldIndex("PB")] = "Black 2";     // changed
  after[GameInfoFieldIndex("PW")] = "";            // cleared: the property goes
  after[GameInfoFieldIndex("KM")] = std::nullopt;  // gone, the same
  after[GameInfoFieldIndex("RE")] = std::nullopt;  // empty before and after
  after[GameInfoFieldIndex("EV")] = "";            // no property and still nothing
  after[GameInfoFieldIndex("CP")] = "\x82\xa0";    // new, bytes as given
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"PB", "Black 2"}, {"PW", ""}, {"KM", ""}, {"CP", "\x82\xa0"}};
  EXPECT_EQ(ChangedGameInfo(before, after), expected);
}

TEST(GameInfo, KomiIsANumberAndHandicapAWholeNumberUpToNine) {
  struct Case {
    std::string_view id;
    std::string_view bytes;
    std::optional<std::string_view> problem;
  };
  const Case cases[] = {
      {"KM", "6.5", {}},
      {"KM", "-0.5", {}},
      {"KM", "+7", {}},
      {"KM", "0", {}},
      {"KM", "375", {}},
      {"KM", "", {}},  // no komi: the property goes
      {"KM", "six", KomiNotANumber},
      {"KM", "6.", KomiNotANumber},
      {"KM", ".5", KomiNotANumber},
      {"KM", "6,5", KomiNotANumber},
      {"KM", " 6.5", KomiNotANumber},
      {"KM", "-", KomiNotANumber},
      {"HA", "0", {}},
      {"HA", "9", {}},
      {"HA", "02", {}},
      {"HA", "", {}},
      {"HA", "10", HandicapNotFrom0To9},
      {"HA", "-1", HandicapNotFrom0To9},
      {"HA", "2.0", HandicapNotFrom0To9},
      {"HA", "two", HandicapNotFrom0To9},
      {"PB", "six", {}},  // other fields take any text
      {"RE", "B+R", {}},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> problem = GameInfoProblem(c.id, c.bytes);
    EXPECT_EQ(problem.has_value(), c.problem.has_value()) << c.id << "[" << c.bytes << "]";
    if (problem && c.problem) {
      EXPECT_EQ(*problem, *c.problem) << c.id << "[" << c.bytes << "]";
    }
  }
}

}  // namespace
}  // namespace velmora
