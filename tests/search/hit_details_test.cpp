#include "search/hit_details.h"

#include <gtest/gtest.h>

#include "temp_tree.h"

namespace velmora {
namespace {

HitEntry HitIn(const std::string& path, int game = 1) {
  HitEntry hit;
  hit.Path = path;
  hit.Game = game;
  return hit;
}

// Each hit without details gets its own game's; what cannot be read stays without, and a hit
// that has details keeps them.
TEST(HitDetails, EachHitGetsItsOwnGamesInformationAndSignature) {
  testing::TempTree tree;
  tree.File("two.sgf", "(;PB[One]DT[2001];B[pd];W[dd])(;PB[Two]EV[Cup];B[dp];W[pp];B[dd])");
  tree.File("turned.sgf", "(;PB[One];B[pp];W[pd])");
  tree.File("old.ig1", "INT 19 0\r\nMOV\r\n Q04 D04 -\r\n");
  tree.File("broken.sgf", "not a record at all");
  HitList hits{HitIn(tree.Path("two.sgf"), 2), HitIn(tree.Path("two.sgf")),
               HitIn(tree.Path("two.sgf"), 3), HitIn(tree.Path("gone.sgf")),
               HitIn(tree.Path("turned.sgf")), HitIn(tree.Path("old.ig1"))};
  const auto kept = std::make_shared<const GameDetails>();
  hits.push_back(HitIn(tree.Path("two.sgf")));
  hits.back().Details = kept;
  EXPECT_EQ(ReadMissingDetails(hits), 2u) << "the third game and the file that is gone";
  ASSERT_TRUE(hits[0].Details && hits[1].Details);
  EXPECT_EQ(hits[0].Details->Info.Black, "Two");
  EXPECT_EQ(hits[0].Details->Info.Event, "Cup");
  EXPECT_EQ(hits[0].Details->Info.Moves, 3);
  EXPECT_EQ(hits[1].Details->Info.Black, "One");
  EXPECT_EQ(hits[1].Details->Info.Date, "2001");
  EXPECT_FALSE(hits[2].Details);
  EXPECT_FALSE(hits[3].Details);
  // A turned copy of a game has the same signature.
  ASSERT_TRUE(hits[4].Details);
  EXPECT_EQ(hits[4].Details->Signature, hits[1].Details->Signature);
  ASSERT_TRUE(hits[5].Details);
  EXPECT_EQ(hits[5].Details->Info.Moves, 2);
  EXPECT_EQ(hits[6].Details, kept);
}

}  // namespace
}  // namespace velmora
