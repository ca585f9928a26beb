/*
 * Checks the eight board symmetries, numbered 0 to 7, that turn record points into view points and
 * back, and the matching variants of pattern points. Fixed points pin down what each number does,
 * and a sweep over three board sizes shows that the inverse undoes the view in both orders.
 */
#include <gtest/gtest.h>

#include "core/symmetry.h"

namespace velmora {
namespace {

TEST(Symmetry, ViewMapsOfTheRotationMenu) {
  // Record point (2, 5) on 19 lines under each symmetry.
  const BoardPoint expected[8] = {{2, 5}, {2, 15}, {18, 5}, {18, 15},
                                  {5, 2}, {5, 18}, {15, 2}, {15, 18}};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(ViewMap(k, 19, 2, 5), expected[k]) << "k=" << k;
  EXPECT_EQ(ViewMap(5, 19, 1, 1), (BoardPoint{1, 19}));
  EXPECT_EQ(ViewMap(6, 19, 1, 1), (BoardPoint{19, 1}));
  EXPECT_EQ(InverseViewMap(5, 19, 1, 19), (BoardPoint{1, 1}));
}

TEST(Symmetry, InverseUndoesTheViewOnEverySizeAndPoint) {
  for (int n : {9, 13, 19}) {
    for (int k = 0; k < 8; ++k) {
      for (int x = 1; x <= n; ++x) {
        for (int y = 1; y <= n; ++y) {
          const BoardPoint v = ViewMap(k, n, x, y);
          ASSERT_EQ(InverseViewMap(k, n, v.x, v.y), (BoardPoint{x, y})) << n << " " << k;
          ASSERT_EQ(ViewMap(k, n, InverseViewMap(k, n, x, y).x, InverseViewMap(k, n, x, y).y),
                    (BoardPoint{x, y}));
        }
      }
    }
  }
}

TEST(Symmetry, QuarterTurnsAreEachOthersInverseAndTheRestTheirOwn) {
  for (int k = 0; k < 8; ++k) {
    // Mirrors and the half turn undo themselves; 5 and 6 are the quarter turns, and each undoes
    // the other.
    const bool own = k != 5 && k != 6;
    EXPECT_EQ(InverseViewMap(k, 19, 3, 7) == ViewMap(k, 19, 3, 7), own) << k;
  }
  EXPECT_EQ(InverseViewMap(5, 19, 3, 7), ViewMap(6, 19, 3, 7));
}

TEST(Symmetry, PatternVariantsMirrorAroundLineTenAndKeepTheWildcard) {
  const BoardPoint expected[8] = {{16, 4}, {16, 16}, {4, 4}, {4, 16},
                                  {4, 16}, {16, 16}, {4, 4}, {16, 4}};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(PatternVariant(k, 16, 4), expected[k]) << k;
    EXPECT_EQ(PatternVariant(k, 1, 0), (BoardPoint{1, 0}));
  }
  // The quarter turns run the other way here than in ViewMap: ViewMap takes (2, 5) to (15, 2)
  // under 6, not 5.
  EXPECT_EQ(PatternVariant(5, 3, 7), (BoardPoint{13, 3}));  // (20 - y, x)
  EXPECT_EQ(PatternVariant(6, 3, 7), (BoardPoint{7, 17}));  // (y, 20 - x)
}

}  // namespace
}  // namespace velmora
