/*
 * Checks how a list of search hits becomes an SGF collection or a tab-separated report. Each test
 * writes small records into a temporary tree, names them in hits, runs the export and compares the
 * bytes, or reads them back with the record reader to compare moves. The helpers build the hits
 * and cut the output into games or lines. The collection writes a game once however often it is
 * hit, while the report keeps a line per hit, and in both a file that is gone adds to Problems
 * without stopping the rest.
 */
#include "search/hit_export.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "records/opening_reader.h"
#include "search/pipeline.h"
#include "temp_tree.h"

namespace velmora {
namespace {

using testing::TempTree;

// As numbers, pd is 16,4 and dp is 4,16. Game2 has a line break inside its text and two branches
// after move 2, so it shows both a copy byte for byte and that the first branch, pq, is the one
// followed.
const std::string Game1 = "(;GM[1]SZ[19]PB[Ann]PW[Bob];B[pd];W[dp])";
const std::string Game2 = "(;GM[1]SZ[19]PB[Cid]PW[Dan]RE[B+R]\r\n;B[qd];W[dd](;B[pq])(;B[qp]))";
const std::string Game3 = "(;SZ[19];B[cc])";
// "黒番の勝ち 本因坊秀策" in Shift-JIS: a comment and a name, and no CA.
const std::string SjisText =
    "\x8d\x95\x94\xd4\x82\xcc\x8f\x9f\x82\xbf\x20\x96\x7b\x88\xf6\x96\x56\x8f\x47\x8d\xf4";

HitEntry Hit(const std::string& path, int game = 1, Int16 first = 1, Int16 last = 1) {
  HitEntry hit;
  hit.Path = path;
  hit.Game = game;
  hit.FirstMove = first;
  hit.LastMove = last;
  return hit;
}

// The moves of every game of an SGF text, as letter pairs, a game a string.
std::vector<std::string> MovesPerGame(const std::string& bytes) {
  // The callback turns the moves into text at once because the reader is handed one scratch record
  // for all games. The move arrays count from 1, and ;B[pd];W[dd] becomes "16,4 4,4 " with a space
  // after every move.
  std::vector<std::string> games;
  RecordOpening scratch;
  ForEachRecordOpening(bytes, RecordForm::SGF, MaxMoves, scratch, [&](const RecordOpening& o) {
    std::string moves;
    for (int k = 1; k <= o.MoveCount; ++k)
      moves += std::to_string(o.MoveX[static_cast<std::size_t>(k)]) + "," +
               std::to_string(o.MoveY[static_cast<std::size_t>(k)]) + " ";
    games.push_back(moves);
  });
  return games;
}

// Only text ended by a line feed becomes a line: a last piece without one is dropped, and a
// carriage return would stay in the line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
    lines.push_back(text.substr(from, at - from));
  return lines;
}

TEST(HitCollection, CopiesEachGameAsItsFileHoldsItWithItsSourceAtTheRoot) {
  TempTree t;
  t.File("k/three.sgf", "header text\r\n" + Game1 + "\r\n" + Game2 + "\n" + Game3 + "\r\n");
  t.File("k/one.sgf", Game1);
  t.File("k/noted.sgf", "(;SZ[19]C[played in \\] the park]PB[X];B[aa])");
  t.File("k/a]b\\c.sgf", Game3);
  const std::string three = t.Path("k/three.sgf");
  const HitExport out = HitCollection({Hit(three, 2), Hit(t.Path("k/one.sgf")), Hit(three, 2),
                                       Hit(t.Path("k/noted.sgf")), Hit(t.Path("k/a]b\\c.sgf"))});
  EXPECT_TRUE(out.Problems.empty());
  EXPECT_EQ(out.Games, 4);  // game 2 of three.sgf is hit twice and written once
  // substr(2) drops the "(;" of the source text, since the new C property goes right behind the
  // root's semicolon. A root with a comment of its own gets the path and an empty line put in
  // front of that comment instead, and "]" and "\" in a path are escaped with a backslash.
  const std::string expected = "(;C[" + three + " (game 2)]" + Game2.substr(2) + "\r\n" +  //
                               "(;C[" + t.Path("k/one.sgf") + "]" + Game1.substr(2) + "\r\n" +
                               "(;SZ[19]C[" + t.Path("k/noted.sgf") +
                               "\n\nplayed in \\] the park]PB[X];B[aa])\r\n" + "(;C[" + t.Root() +
                               "/k/a\\]b\\\\c.sgf]" + Game3.substr(2) + "\r\n";
  EXPECT_EQ(out.Bytes, expected);
  // Read back, every game has its moves, and the comment of the noted root reads as a whole.
  const std::vector<std::string> moves = MovesPerGame(out.Bytes);
  ASSERT_EQ(moves.size(), 4u);
  EXPECT_EQ(moves[0], MovesPerGame(Game2)[0]);
  EXPECT_EQ(moves[1], MovesPerGame(Game1)[0]);
  EXPECT_EQ(moves[2], "1,1 ");
  EXPECT_EQ(moves[3], "3,3 ");
}

TEST(HitCollection, DeclaresTheCharsetOfAGameWhoseFileNamedNone) {
  TempTree t;
  t.File("sjis.sgf", "(;SZ[19]PB[" + SjisText + "]C[" + SjisText + "];B[pd];W[dd])");
  t.File("declared.sgf", "(;CA[Shift_JIS]PB[" + SjisText + "];B[pd])");
  t.File("plain.sgf", "(;PB[abc];B[pd])");
  const HitExport out = HitCollection(
      {Hit(t.Path("sjis.sgf")), Hit(t.Path("declared.sgf")), Hit(t.Path("plain.sgf"))});
  EXPECT_TRUE(out.Problems.empty());
  // CA is added to the first game alone: the second has one already and the third holds only ASCII
  // text.
  EXPECT_EQ(out.Bytes, "(;CA[Shift_JIS]SZ[19]PB[" + SjisText + "]C[" + t.Path("sjis.sgf") + "\n\n" +
                           SjisText + "];B[pd];W[dd])\r\n" + "(;C[" + t.Path("declared.sgf") +
                           "]CA[Shift_JIS]PB[" + SjisText + "];B[pd])\r\n" +  //
                           "(;C[" + t.Path("plain.sgf") + "]PB[abc];B[pd])\r\n");
  // The first game now names its charset, and its texts read back as they did.
  RecordOpening back;
  ReadRecordOpening(out.Bytes, RecordForm::SGF, MaxMoves, back, 1);
  RecordOpening before;
  ReadRecordOpening("(;SZ[19]PB[" + SjisText + "];B[pd];W[dd])", RecordForm::SGF, MaxMoves, before,
                    1);
  EXPECT_EQ(back.Info.Black, before.Info.Black);
  EXPECT_EQ(back.MoveCount, 2);
}

TEST(HitCollection, ConvertsALineRecordIntoAGameTree) {
  TempTree t;
  t.File("a.ig1", "INT 19 0\r\nMOV\r\n Q04 D04 Q16 -\r\n");
  const HitExport out = HitCollection({Hit(t.Path("a.ig1"))});
  EXPECT_TRUE(out.Problems.empty());
  ASSERT_EQ(out.Bytes.rfind("(;C[" + t.Path("a.ig1") + "]", 0), 0u) << out.Bytes;
  // The expected moves come from reading the line record directly, so the written tree is held to
  // the reader's own view of the moves and not to fixed coordinates.
  RecordOpening ig1;
  ReadRecordOpening("INT 19 0\r\nMOV\r\n Q04 D04 Q16 -\r\n", RecordForm::IG1, MaxMoves, ig1);
  const std::vector<std::string> moves = MovesPerGame(out.Bytes);
  ASSERT_EQ(moves.size(), 1u);
  std::string expected;
  for (int k = 1; k <= ig1.MoveCount; ++k)
    expected += std::to_string(ig1.MoveX[static_cast<std::size_t>(k)]) + "," +
                std::to_string(ig1.MoveY[static_cast<std::size_t>(k)]) + " ";
  EXPECT_EQ(moves[0], expected);
}

TEST(HitCollection, SaysWhatItCouldNotWriteAndWritesTheRest) {
  TempTree t;
  t.File("one.sgf", Game1);
  t.File("cut.sgf", "(;SZ[19];B[pd];W[dd]C[unfinished");
  const HitExport out = HitCollection({Hit(t.Path("gone.sgf")), Hit(t.Path("one.sgf"), 2),
                                       Hit(t.Path("one.sgf")), Hit(t.Path("cut.sgf"))});
  // Four hits give three problems and two games, because the cut-off file counts in both: its two
  // moves are written although its comment never ends.
  ASSERT_EQ(out.Problems.size(), 3u);
  EXPECT_EQ(ExportProblemText(out.Problems[0]), t.Path("gone.sgf") + ": No such file or directory");
  EXPECT_EQ(ExportProblemText(out.Problems[1]),
            t.Path("one.sgf") + " (game 2): the file has 1 game");
  EXPECT_EQ(out.Problems[2].Path, t.Path("cut.sgf"));
  EXPECT_EQ(out.Games, 2);
  const std::vector<std::string> moves = MovesPerGame(out.Bytes);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[1], "16,4 4,4 ");
}

TEST(HitCollection, WritesCrashSafelyAndReportsATargetItCannotWrite) {
  TempTree t;
  t.File("one.sgf", Game1);
  const HitExport written = WriteHitCollection(t.Path("out.sgf"), {Hit(t.Path("one.sgf"))});
  EXPECT_FALSE(written.WriteError);
  std::string back;
  ASSERT_FALSE(ReadWholeFile(t.Path("out.sgf"), back));
  EXPECT_EQ(back, written.Bytes);
  const HitExport refused =
      WriteHitCollection(t.Path("no/such/folder/out.sgf"), {Hit(t.Path("one.sgf"))});
  EXPECT_TRUE(refused.WriteError);
}

TEST(HitReport, OneLineAHitWithItsGameAndWhatFollowedTheMatch) {
  TempTree t;
  t.File("c.sgf", Game1 + Game2);
  t.File("tabs.sgf", "(;PB[A\tB]PW[C\r\nD]BR[3d]DT[2024-01-02];B[pd];W[];B[dd])");
  // Names that differ from the file's Cid and Dan show where the columns come from. Details fill
  // them alone, so lines[1] has an empty result although the file holds RE[B+R], while the next
  // move, pq, is still read from the file.
  auto details = std::make_shared<GameDetails>();
  details->Info.Black = "Kept";
  details->Info.White = "Names";
  HitEntry withDetails = Hit(t.Path("c.sgf"), 2, 1, 2);
  withDetails.Details = details;
  HitEntry position = Hit(t.Path("tabs.sgf"), 1, 1, 1);
  position.Kind = HitKind::Position;
  const HitExport out =
      HitReport({withDetails, Hit(t.Path("c.sgf"), 2, 2, 3), Hit(t.Path("c.sgf"), 1, 1, 2),
                 position, Hit(t.Path("tabs.sgf"), 1, 2, 2), Hit(t.Path("gone.sgf"))});
  const std::vector<std::string> lines = Lines(out.Bytes);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(
      lines[0],
      "path\tgame\tblack\tblack rank\twhite\twhite rank\tdate\tresult\tfirst move\tnext move");
  const std::string c = t.Path("c.sgf") + "\t";
  const std::string tabs = t.Path("tabs.sgf") + "\t";
  EXPECT_EQ(lines[1], c + "2\tKept\t\tNames\t\t\t\t1\tpq");   // the info of the details
  EXPECT_EQ(lines[2], c + "2\tCid\t\tDan\t\t\tB+R\t2\tend");  // read from the file
  EXPECT_EQ(lines[3], c + "1\tAnn\t\tBob\t\t\t\t1\tend");
  // A tab and a CR LF inside names each turn into one space, as they would otherwise split the
  // columns or the line. The next move is the one after LastMove: after move 1 comes the pass,
  // after move 2 comes dd.
  EXPECT_EQ(lines[4], tabs + "1\tA B\t3d\tC D\t\t2024-01-02\t\t1\tpass");
  EXPECT_EQ(lines[5], tabs + "1\tA B\t3d\tC D\t\t2024-01-02\t\t2\tdd");
  EXPECT_EQ(lines[6], t.Path("gone.sgf") + "\t1\t\t\t\t\t\t\t1\t");
  ASSERT_EQ(out.Problems.size(), 1u);
  EXPECT_EQ(out.Problems[0].Path, t.Path("gone.sgf"));
}

}  // namespace
}  // namespace velmora
