// A line cut into printed figures: the numbers drawn, the notes of moves that cannot be drawn on
// their points (a ko taken back, a point where the figure shows a stone already), the passes and
// the comments, with figures of a fixed length and at comments.
#include "records/figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/sgf_tree.h"

namespace velmora {
namespace {

// A ko on 9 lines: 8 White at bb is taken by 9 at cb, 12 takes back at bb, 13 passes, 15 takes
// back at cb. Move 5 and the node after move 3 (no move of its own) carry comments.
constexpr std::string_view KoGame =
    "(;GM[1]SZ[9]PB[Black]PW[White]EV[Ko Cup]RO[2]DT[2026-12-31]KM[6.5]RE[W+R]C[start]"
    ";B[ba];W[ca];B[ab];C[after three];W[db];B[bc]C[five];W[cc];B[ee];W[bb];B[cb];W[ea];B[eb]"
    ";W[bb];B[];W[ff];B[cb])";

GameTree KoTree() {
  RecordCharset charset;
  charset.Kind = CharsetKind::Utf8;
  SgfTree file;
  ParseSgfTree(KoGame, charset, file);
  return *ReadGameTree(file, 1);
}

struct KoLine {
  GameTree Tree;
  Record Line;
  std::vector<std::string> Comments;
};

KoLine ReadKoLine() {
  KoLine ko{KoTree(), {}, {}};
  const std::vector<NodeId> line = LineThrough(ko.Tree, RootNode);
  std::vector<int> moves;
  EXPECT_TRUE(RecordOfLine(ko.Tree, line, ko.Line, moves));
  ko.Comments = CommentsOfLine(ko.Tree, line, ko.Line.BoardSize);
  return ko;
}

std::vector<int> Numbers(const Figure& figure) {
  std::vector<int> numbers;
  for (const FigureStone& s : figure.Stones) numbers.push_back(s.Number);
  return numbers;
}

TEST(Figures, CommentsOfTheLineGoToTheMovesTheyFollow) {
  const KoLine ko = ReadKoLine();
  ASSERT_EQ(ko.Line.MoveCount, 15);
  ASSERT_EQ(ko.Comments.size(), 16u);
  EXPECT_EQ(ko.Comments[0], "start");
  EXPECT_EQ(ko.Comments[3], "after three");  // the node without a move joins move 3
  EXPECT_EQ(ko.Comments[5], "five");
  EXPECT_EQ(ko.Comments[4], "");
}

TEST(Figures, MovesThatCannotBeDrawnOnTheirPointsBecomeNotes) {
  const KoLine ko = ReadKoLine();
  struct Case {
    const char* Name;
    FigureOptions Options;
    std::vector<std::pair<int, int>> Ranges;  // first and last move of each figure
    std::vector<std::vector<FigureNote>> Notes;
    std::vector<std::vector<int>> Drawn;  // the numbers drawn in each figure
    std::vector<std::vector<int>> Commented;
  };
  const FigureNote koBack{FigureNoteKind::AtMove, 12, White, 8, 2, 2};
  const FigureNote pass{FigureNoteKind::Pass, 13, Black, 0, 0, 0};
  const FigureNote koAgain{FigureNoteKind::AtMove, 15, Black, 9, 3, 2};
  // In a figure that starts at move 11, the stone of move 9 is part of its start: 15 is played
  // where the figure shows that stone.
  const FigureNote onStartStone{FigureNoteKind::AtStone, 15, Black, 0, 3, 2};
  const Case cases[] = {
      {"one figure",
       {},
       {{1, 15}},
       {{koBack, pass, koAgain}},
       {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14}},
       {{0, 3, 5}}},
      {"ten moves a figure",
       {10, false},
       {{1, 10}, {11, 15}},
       {{}, {pass, onStartStone}},
       {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11, 12, 14}},
       {{0, 3, 5}, {}}},
      {"a figure at every comment",
       {50, true},
       {{1, 3}, {4, 5}, {6, 15}},
       {{}, {}, {koBack, pass, koAgain}},
       {{1, 2, 3}, {4, 5}, {6, 7, 8, 9, 10, 11, 14}},
       {{0, 3}, {5}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<Figure> figures = SplitIntoFigures(ko.Line, ko.Comments, c.Options);
    ASSERT_EQ(figures.size(), c.Ranges.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(figures[i].FirstMove, c.Ranges[i].first);
      EXPECT_EQ(figures[i].LastMove, c.Ranges[i].second);
      EXPECT_EQ(figures[i].Notes, c.Notes[i]);
      EXPECT_EQ(Numbers(figures[i]), c.Drawn[i]);
      std::vector<int> commented;
      for (const FigureComment& comment : figures[i].Comments) commented.push_back(comment.Move);
      EXPECT_EQ(commented, c.Commented[i]);
    }
  }
}

TEST(Figures, AFigureStartsFromThePositionBeforeItsFirstMove) {
  const KoLine ko = ReadKoLine();
  const std::vector<Figure> figures = SplitIntoFigures(ko.Line, ko.Comments, {10, false});
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0].Start, BoardGrid{});
  // After move 10: move 8 at bb was taken by 9 at cb.
  const Figure& second = figures[1];
  int stones = 0;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) stones += second.Start[x][y] != Empty;
  EXPECT_EQ(stones, 9);
  EXPECT_EQ(second.Start[3][2], Black);
  EXPECT_EQ(second.Start[2][2], Empty);
  EXPECT_EQ(second.Start[5][1], White);  // move 10 at ea
  EXPECT_EQ(second.Stones.front(), (FigureStone{5, 2, Black, 11}));
}

TEST(Figures, ARecordWithoutMovesIsOneFigureOfItsStart) {
  Record empty;
  empty.BoardSize = 9;
  empty.HandicapStones = "ccgg";
  const std::vector<Figure> figures = SplitIntoFigures(empty, {"only a comment"}, {});
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].LastMove, 0);
  EXPECT_EQ(figures[0].Start[3][3], Black);
  EXPECT_EQ(figures[0].Start[7][7], Black);
  ASSERT_EQ(figures[0].Comments.size(), 1u);
  EXPECT_EQ(figures[0].Comments[0].Move, 0);
}

TEST(Figures, TheHeadingHoldsTheGameInformationOfTheRoot) {
  const GameHeading h = HeadingOfTree(KoTree());
  EXPECT_EQ(h.Black, "Black");
  EXPECT_EQ(h.White, "White");
  EXPECT_EQ(h.Event, "Ko Cup");
  EXPECT_EQ(h.Round, "2");
  EXPECT_EQ(h.Date, "2026-12-31");
  EXPECT_EQ(h.Komi, "6.5");
  EXPECT_EQ(h.Result, "W+R");
  EXPECT_EQ(h.BlackRank, "");
}

}  // namespace
}  // namespace velmora
