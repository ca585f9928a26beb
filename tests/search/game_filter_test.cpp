/*
 * Exercises the date, result and text readers behind a game search filter, then the filter as a
 * whole. The readers are fed single strings, many with stray spaces, full-width or half-width
 * letters, or partial dates. The last part prepares a GameFilter and puts one GameInformation
 * through it, changing the game between calls to turn a pass into a refusal.
 */
#include "search/game_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

TEST(GameFilter, DatesReadAsTheSpansOfDaysTheyMayStandFor) {
  struct Case {
    const char* Text;
    bool Reads;
    // First and Last are inclusive days packed as year, month and day digits, so 20170512 is 12
    // May 2017.
    int First;
    int Last;
  };
  const Case cases[] = {
      {"2017", true, 20170101, 20171231},
      {"2017-05", true, 20170501, 20170531},
      {"2016-02", true, 20160201, 20160229},  // a leap year
      {"2017-05-12,13", true, 20170512, 20170512},
      {"2017.05.11 10:30", true, 20170511, 20170511},
      {" 2017/5/1", true, 20170501, 20170501},
      {"2017-13", true, 20170101, 20171231},  // no month: the year
      {"2017-02-30", true, 20170201, 20170228},
      {"17-05-12", false, 0, 0},
      {"", false, 0, 0},
      {"May 2017", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    DateSpan span;
    // A part that cannot be right drops the text back to the parts before it: "2017-02-30" has a
    // month but no such day, so it spans 20170201 to 20170228.
    EXPECT_EQ(ParseDateSpan(c.Text, span), c.Reads);
    if (c.Reads) {
      EXPECT_EQ(span.First, c.First);
      EXPECT_EQ(span.Last, c.Last);
    }
  }
}

TEST(GameFilter, ResultsAndNamesAreComparedAsTheyAreShown) {
  EXPECT_EQ(ResultOf("B+R"), ResultFilter::BlackWins);
  EXPECT_EQ(ResultOf(" w+0.5"), ResultFilter::WhiteWins);
  EXPECT_EQ(ResultOf("\xE9\xBB\x92\xE4\xB8\xAD\xE6\x8A\xBC\xE3\x81\x97\xE5\x8B\x9D\xE3\x81\xA1"),
            ResultFilter::BlackWins);                              // 黒中押し勝ち
  EXPECT_EQ(ResultOf("\xEF\xBC\xB7+R"), ResultFilter::WhiteWins);  // a full-width W
  for (const char* draw :
       {"0", "Draw", "jigo", "\xE6\x8C\x81\xE7\xA2\x81", "\xE5\x92\x8C\xE6\xA3\x8B"})
    EXPECT_EQ(ResultOf(draw), ResultFilter::Draw) << draw;
  for (const char* unknown : {"", "?", "Void", "0.5", "Time"})
    EXPECT_EQ(ResultOf(unknown), ResultFilter::Unknown) << unknown;

  // Half-width katakana with its voiced mark is the full-width letter; case and blank runs go.
  EXPECT_EQ(FoldedText("\xEF\xBD\xBA\xEF\xBE\x9E\xEF\xBD\xB3  Seigen "),  // ｺﾞｳ  Seigen
            "\xE3\x82\xB4\xE3\x82\xA6 seigen");                           // ゴウ seigen
  EXPECT_EQ(FoldedText("\xEF\xBE\x8A\xEF\xBE\x9F\xEF\xBD\xB8"), "\xE3\x83\x91\xE3\x82\xAF");  // ﾊﾟｸ
  EXPECT_TRUE(ContainsFolded("Lee\xE3\x80\x80Sedol", FoldedText("lee sedol")));  // 全角空白
  EXPECT_TRUE(ContainsFolded("\xC3\x89mile", FoldedText("\xC3\xA9MILE")));       // Émile
  EXPECT_FALSE(ContainsFolded("Lee", FoldedText("Lee Sedol")));

  GameFilter f;
  f.Player = "sedol";
  f.Even = true;
  const PreparedFilter prepared(f);
  GameInformation game;
  game.White = "LEE SEDOL";
  EXPECT_TRUE(prepared.Passes(game));
  // Even asks for a game without handicap: the same game that passed is refused once Handicap is
  // 2, though its White still contains "sedol".
  game.Handicap = 2;
  EXPECT_FALSE(prepared.Passes(game));
  EXPECT_TRUE(PreparedFilter(GameFilter{}).Passes(game)) << "no filter passes every game";
}

}  // namespace
}  // namespace velmora
