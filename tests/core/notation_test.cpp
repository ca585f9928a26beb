/*
 * Checks the conversion between move text and board coordinates in both notations: letter pairs
 * such as "pd", and a column letter with a two-digit row such as "Q04". A table drives the decoder
 * over whole records, while the other tests cover single letters, display text and the three-byte
 * text cell. One round trip encodes decoded moves in each notation and decodes them again.
 * Decoding gives a pass as (1, 0).
 */
#include <gtest/gtest.h>

#include "core/notation.h"
#include "tests/core/board_text.h"

namespace velmora {
namespace {

struct DecodeCase {
  const char* name;
  std::vector<std::string> texts;
  int size;
  int expectedCount;
  std::vector<std::pair<int, int>> expected;  // the first expectedCount points
};

class DecodeMovesTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeMovesTable, ConvertsOrEndsTheRecord) {
  const DecodeCase& c = GetParam();
  Record r;
  for (std::size_t i = 0; i < c.texts.size(); ++i) r.MoveText[i + 1].Assign(c.texts[i]);
  r.MoveCount = static_cast<Int16>(c.texts.size());
  r.BoardSize = static_cast<Int16>(c.size);
  DecodeMoves(r);
  // A bad text cuts the record just before it, so the count must be right before the points are
  // compared. With "dd", "zz", "ee" the count is 1: the good third move is lost too.
  ASSERT_EQ(r.MoveCount, c.expectedCount);
  for (std::size_t k = 0; k < c.expected.size(); ++k) {
    EXPECT_EQ(r.MoveX[k + 1], c.expected[k].first) << "move " << k + 1;
    EXPECT_EQ(r.MoveY[k + 1], c.expected[k].second) << "move " << k + 1;
  }
}

// In letter pairs "p" is 16 and "d" is 4, so "pd" is (16, 4). The other notation has no column I:
// H is 8, J is 9 and T is 19.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeMovesTable,
    ::testing::Values(
        DecodeCase{"LetterPairs", {"pd", "dd", "tt"}, 19, 3, {{16, 4}, {4, 4}, {1, 0}}},
        DecodeCase{"UpperCaseLetters", {"PD", "Dd"}, 19, 2, {{16, 4}, {4, 4}}},
        DecodeCase{"TInEitherPlaceIsAPass", {"ta", "at"}, 19, 2, {{1, 0}, {1, 0}}},
        DecodeCase{
            "Ig1ByItsSecondCharacter", {"Q16", "D04", "A00"}, 19, 3, {{16, 16}, {4, 4}, {1, 0}}},
        DecodeCase{"Ig1PassFirst", {"A00", "D04"}, 19, 2, {{1, 0}, {4, 4}}},
        DecodeCase{"PassFirstAsLetterPair", {"tt", "dd"}, 19, 2, {{1, 0}, {4, 4}}},
        DecodeCase{"Ig1ColumnsSkipI", {"J10", "T19", "H08"}, 19, 3, {{9, 10}, {19, 19}, {8, 8}}},
        DecodeCase{"Ig1BadRowEndsTheRecord", {"D04", "Q1x", "D16"}, 19, 1, {{4, 4}}},
        DecodeCase{"Ig1LetterIEndsTheRecord", {"D04", "I10"}, 19, 1, {{4, 4}}},
        DecodeCase{"EmptyTextEndsTheRecord", {"dd", ""}, 19, 1, {{4, 4}}},
        DecodeCase{"LetterOutsideAToTEndsTheRecord", {"dd", "zz", "ee"}, 19, 1, {{4, 4}}},
        DecodeCase{"PointOffASmallBoardEndsTheRecord", {"cc", "kk"}, 9, 1, {{3, 3}}},
        DecodeCase{"Ig1RowOffTheBoardEndsTheRecord", {"D04", "D20"}, 19, 1, {{4, 4}}},
        DecodeCase{"Ig1OnNineLines", {"E05", "J09", "K09"}, 9, 2, {{5, 5}, {9, 9}}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(LetterValue, CoversAToTInBothCasesAndNothingElse) {
  EXPECT_EQ(LetterValue('A'), 65);
  EXPECT_EQ(LetterValue('a'), 65);
  EXPECT_EQ(LetterValue('I'), 73);
  EXPECT_EQ(LetterValue('t'), 84);
  for (char c : {'u', 'U', 'z', '0', ' ', '\0', '[', '@'}) EXPECT_EQ(LetterValue(c), 0) << c;
  // Where char is signed this byte is negative, so it checks that such a value is not taken for a
  // letter.
  EXPECT_EQ(LetterValue(static_cast<char>(0xE3)), 0);
}

TEST(PointDisplayText, DisplayNotation) {
  EXPECT_EQ(PointDisplayText(4, 4), "D04");
  EXPECT_EQ(PointDisplayText(10, 10), "K10");
  EXPECT_EQ(PointDisplayText(19, 1), "T01");
  EXPECT_EQ(PointDisplayText(9, 10), "J10");
  EXPECT_EQ(PointDisplayText(0, 0), "pass");
  EXPECT_EQ(PointDisplayText(1, 0), "pass");
}

TEST(EncodeMovesIg1, BothNotationsRoundTripThroughDecodingPassesIncluded) {
  Record g;
  g.BoardSize = 19;
  testing::SetMoves(g, {"pd", "dp", "tt", "jj", "sa"});
  ASSERT_EQ(g.MoveCount, 5);
  // Kept apart from the record, because each DecodeMoves below writes the coordinates again.
  const MoveCoords x = g.MoveX;
  const MoveCoords y = g.MoveY;

  EncodeMovesIg1(g);
  EXPECT_EQ(g.MoveText[1].View(), "Q04");
  EXPECT_EQ(g.MoveText[3].View(), "A00");
  EXPECT_EQ(g.MoveText[4].View(), "K10");
  EXPECT_EQ(g.MoveText[5].View(), "T01");
  Record back = g;
  DecodeMoves(back);
  EXPECT_EQ(back.MoveCount, 5);
  EXPECT_EQ(back.MoveX, x);
  EXPECT_EQ(back.MoveY, y);

  // The cells still hold the other notation here, so this also checks that old text is replaced:
  // "Q04" becomes "pd" and "A00" becomes "tt".
  EncodeMovesSgf(g);
  EXPECT_EQ(g.MoveText[1].View(), "pd");
  EXPECT_EQ(g.MoveText[3].View(), "tt");
  DecodeMoves(g);
  EXPECT_EQ(g.MoveCount, 5);
  EXPECT_EQ(g.MoveX, x);
  EXPECT_EQ(g.MoveY, y);
}

TEST(MoveTextCell, KeepsThreeBytes) {
  MoveTextCell cell;
  cell.Assign("Q16xyz");
  EXPECT_EQ(cell.View(), "Q16");
  // A shorter text must not leave bytes of the "Q16" before it, so the byte after "d" has to be
  // zero.
  cell.Assign("d");
  EXPECT_EQ(cell.View(), "d");
  EXPECT_EQ(cell.At(1), '\0');
}

}  // namespace
}  // namespace velmora
