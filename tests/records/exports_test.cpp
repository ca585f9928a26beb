// The two clipboard texts: the move list and the text diagram.
#include <gtest/gtest.h>

#include "core/notation.h"
#include "core/replay.h"
#include "records/exports.h"

namespace velmora {
namespace {

using Lines = std::vector<std::string>;

// A record on n lines with the moves given as points ((1, 0) a pass), replayed to move `at`.
struct Shown {
  Record record;
  Position position;
};
// MoveX and MoveY are filled from index 1, so the first pair becomes move 1 and slot 0 is left
// alone. MoveColor is not set here; a test that needs given colours writes them into the record
// afterwards.
Shown ShownAt(int n, const std::vector<std::pair<int, int>>& moves, int at) {
  Shown g;
  g.record.BoardSize = static_cast<Int16>(n);
  g.record.MoveCount = static_cast<Int16>(moves.size());
  for (std::size_t k = 0; k < moves.size(); ++k) {
    g.record.MoveX[k + 1] = static_cast<Int16>(moves[k].first);
    g.record.MoveY[k + 1] = static_cast<Int16>(moves[k].second);
  }
  // The board is cleared and given its start position before the loop below plays the first `at`
  // moves on it. Moves after `at` stay in the record but not on the board.
  ResetPosition(g.position, g.record.BoardSize);
  SetStartPosition(g.record, g.position);
  for (int k = 0; k < at; ++k) StepForward(g.record, g.position);
  return g;
}

Lines Diagram(const Shown& g) { return TextDiagramLines(g.record, g.position); }

// The points run along each row in turn: k = 0 gives (1, 1), k = 18 gives (19, 1) and k = 19 gives
// (1, 2). The count must stay within 361 to keep the points on the board.
std::vector<std::pair<int, int>> Spiral(int count) {
  std::vector<std::pair<int, int>> moves;
  for (int k = 0; k < count; ++k) moves.emplace_back(k % 19 + 1, k / 19 + 1);
  return moves;
}

// Uses the same mapping as Spiral with `first` counted from 0, so Cells(19, 1) is the text of the
// 20th move, at (1, 2).
std::string Cells(int first, int count) {
  std::string line;
  for (int k = first; k < first + count; ++k)
    line += " " + PointDisplayText(k % 19 + 1, k / 19 + 1);
  return line;
}

TEST(MoveListLines, TheWholeRecordInIg1Lines) {
  const Lines head{"#COMMENT", "", "INT 19 0", "MOV"};
  struct Case {
    int moves;
    Lines tail;
  };
  // A line holds 19 moves and the closing " -" follows the last one. When the moves fill the last
  // line exactly, as 19 do, the mark gets a line of its own; 60 moves make three full lines and
  // one of three.
  const Case cases[] = {
      {0, {" -"}},
      {1, {Cells(0, 1) + " -"}},
      {19, {Cells(0, 19), " -"}},
      {20, {Cells(0, 19), Cells(19, 1) + " -"}},
      {60, {Cells(0, 19), Cells(19, 19), Cells(38, 19), Cells(57, 3) + " -"}},
  };
  for (const Case& c : cases) {
    Shown g = ShownAt(19, Spiral(c.moves), std::min(c.moves, 5));  // shown at move 5 at most
    Lines expected = head;
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(MoveListLines(g.record), expected) << c.moves;
  }
  Shown pass = ShownAt(13, {{4, 4}, {1, 0}}, 2);
  // The handicap is set after the replay, which is enough because MoveListLines reads only the
  // record. The count reaches the INT line, while the stones' points appear nowhere in the text.
  pass.record.HandicapCount = 2;
  pass.record.HandicapStones = "djjd";
  EXPECT_EQ(MoveListLines(pass.record), (Lines{"#COMMENT", "", "INT 13 2", "MOV", " D04 A00 -"}));
}

// IG1 cells carry no colour: a list whose colours do not alternate names them in its header,
// and the diagram names the colour that played the move shown.
TEST(MoveListLines, ColoursThatDoNotAlternateAreNamed) {
  Shown g = ShownAt(19, {{16, 4}, {4, 16}, {4, 4}}, 0);
  g.record.MoveColor[1] = Black;
  g.record.MoveColor[2] = Black;
  g.record.MoveColor[3] = White;
  EXPECT_EQ(MoveListLines(g.record),
            (Lines{"#COMMENT", "#手番 BBW", "", "INT 19 0", "MOV", " Q04 D16 D04 -"}));
  // The colours were written after ShownAt had made its position, so the board is set up again
  // before moves 1 and 2 are played.
  ResetPosition(g.position, 19);
  SetStartPosition(g.record, g.position);
  StepForward(g.record, g.position);
  StepForward(g.record, g.position);
  EXPECT_EQ(Diagram(g)[0], "黒2手Ｄ-16まで　ハマ黒0子　白0子");
}

TEST(TextDiagramLines, AnEmptyBoard) {
  // The summary and the column letters come first, so row y is lines[y + 1] and 19 rows make 21
  // lines.
  const Lines lines = Diagram(ShownAt(19, {}, 0));
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0], "まで　ハマ黒0子　白0子");
  EXPECT_EQ(lines[1], "  ＡＢＣＤＥＦＧＨＪＫＬＭＮＯＰＱＲＳＴ");
  EXPECT_EQ(lines[2], "１・－－－－－－－－－－－－－－－－－・ ");
  // Row 4 has its star points at columns 4, 10 and 16. Row numbers below 10 are one full-width
  // digit and the others two half-width ones, which keeps the columns aligned.
  EXPECT_EQ(lines[5], "４｜＋＋・＋＋＋＋＋・＋＋＋＋＋・＋＋｜ ");
  EXPECT_EQ(lines[11], "10｜＋＋・＋＋＋＋＋・＋＋＋＋＋・＋＋｜ ");
  EXPECT_EQ(lines[20], "19・－－－－－－－－－－－－－－－－－・ ");

  const Lines nine = Diagram(ShownAt(9, {}, 0));
  ASSERT_EQ(nine.size(), 11u);
  EXPECT_EQ(nine[1], "  ＡＢＣＤＥＦＧＨＪ");
  EXPECT_EQ(nine[5], "４｜＋＋＋＋＋＋＋｜ ");
  EXPECT_EQ(nine[6], "５｜＋＋＋・＋＋＋｜ ");
  EXPECT_EQ(nine[10], "９・－－－－－－－・ ");

  const Lines thirteen = Diagram(ShownAt(13, {}, 0));
  // On 13 lines row 4 has stars at columns 4 and 10, and the middle row has none, unlike the
  // centre on 9 lines.
  EXPECT_EQ(thirteen[5], "４｜＋＋・＋＋＋＋＋・＋＋｜ ");
  EXPECT_EQ(thirteen[8], "７｜＋＋＋＋＋＋＋＋＋＋＋｜ ");
}

TEST(TextDiagramLines, StonesTheCurrentMoveAndTheSummary) {
  const Lines black = Diagram(ShownAt(19, {{4, 4}, {16, 16}}, 1));
  EXPECT_EQ(black[0], "黒1手Ｄ-４まで　ハマ黒0子　白0子");
  EXPECT_EQ(black[5], "４｜＋＋◆＋＋＋＋＋・＋＋＋＋＋・＋＋｜ ");

  // The same record one move later: Black's stone at D4 changes from the current-move shape to the
  // plain one.
  Shown white = ShownAt(19, {{4, 4}, {16, 16}}, 2);
  const Lines w = TextDiagramLines(white.record, white.position);
  EXPECT_EQ(w[0], "白2手Ｑ16まで　ハマ黒0子　白0子");
  EXPECT_EQ(w[5], "４｜＋＋●＋＋＋＋＋・＋＋＋＋＋・＋＋｜ ");
  EXPECT_EQ(w[17], "16｜＋＋・＋＋＋＋＋・＋＋＋＋＋◇＋＋｜ ");

  const Lines afterPass = Diagram(ShownAt(19, {{4, 4}, {1, 0}}, 2));
  // After a pass the summary names no move, and no stone on the board is drawn as the current one.
  EXPECT_EQ(afterPass[0], "まで　ハマ黒0子　白0子");
  EXPECT_EQ(afterPass[5], "４｜＋＋●＋＋＋＋＋・＋＋＋＋＋・＋＋｜ ");

  // Black captures a white corner stone: the prisoners show in the summary.
  const Lines capture = Diagram(ShownAt(9, {{1, 2}, {1, 1}, {2, 1}}, 3));
  // Black's stones at (1, 2) and (2, 1) take both liberties of the corner stone. The prisoner
  // counts for Black, who captured it, and the corner is drawn as an empty point again.
  EXPECT_EQ(capture[0], "黒3手Ｂ-１まで　ハマ黒1子　白0子");
  EXPECT_EQ(capture[2], "１・◆－－－－－－・ ");
}

}  // namespace
}  // namespace velmora
