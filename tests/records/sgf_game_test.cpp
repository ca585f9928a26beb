// One game of a collection read into the record: colours as written, stones set up at their
// place, collections, and the moves of the board after a read, replayed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/notation.h"
#include "core/replay.h"
#include "records/game_line.h"
#include "records/reader.h"
#include "records/record_load.h"
#include "records/writer.h"
#include "tests/records/record_support.h"

namespace velmora {
namespace {

using testing::MoveTexts;
using testing::ReadBytes;
using Status = LoadResult::Status;

std::string Tokens(std::string_view bytes) {
  SgfTree tree;
  ParseSgfTree(bytes, RecordCharset{}, tree);
  return testing::TreeTokens(tree);
}

testing::ReadRecord Game(std::string_view bytes, int game = 1) {
  testing::ReadRecord r;
  ReaderContext context{&r.views, &r.hooks, false, nullptr};
  context.Game = game;
  r.result = ReadRecordBytes(bytes, RecordForm::SGF, "f", r.record, ReadMode::Board, context);
  return r;
}

std::string Colors(const Record& r) {
  std::string out;
  for (int k = 1; k <= r.MoveCount; ++k) out += ColorOfMove(r, k) == Black ? 'B' : 'W';
  return out;
}

// The stones set up, as "B cc@0" (colour, point, the move after which it stands).
std::vector<std::string> SetupTexts(const Record& r) {
  std::vector<std::string> out;
  for (const SetupStone& s : r.Setup) {
    const std::array<char, 2> pair = LettersOfPoint(s.X, s.Y);
    out.push_back(std::string(1, s.Color == Black   ? 'B'
                                 : s.Color == White ? 'W'
                                                    : 'E') +
                  " " + std::string(pair.data(), 2) + "@" + std::to_string(s.AfterMove));
  }
  return out;
}

// The board at the end as rows of X, O and ".".
std::vector<std::string> FinalRows(Record& record) {
  Position p;
  DecodeMoves(record);
  ResetPosition(p, record.BoardSize);
  SetStartPosition(record, p);
  JumpToLastMove(record, p);
  std::vector<std::string> rows;
  for (int y = 1; y <= record.BoardSize; ++y) {
    std::string row;
    for (int x = 1; x <= record.BoardSize; ++x)
      row += p.Board[x][y] == Black ? 'X' : p.Board[x][y] == White ? 'O' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(SgfGame, ColoursAsWrittenAndStonesSetUpAtTheirMove) {
  struct Case {
    std::string name;
    std::string bytes;
    std::vector<std::string> moves;
    std::string colors;
    std::string handicap;
    std::vector<std::string> setup;
    Int16 firstPlayer;
  };
  const Case cases[] = {
      {"White first without handicap",
       "(;SZ[9];W[cc];B[gg];W[cg])",
       {"cc", "gg", "cg"},
       "WBW",
       "",
       {},
       Empty},
      {"two black moves in a row",
       "(;B[pd];B[dp];W[dd])",
       {"pd", "dp", "dd"},
       "BBW",
       "",
       {},
       Empty},
      {"free handicap as moves",
       "(;HA[2];B[dd];B[pp];W[pd])",
       {"dd", "pp", "pd"},
       "BBW",
       "",
       {},
       Empty},
      {"a problem: stones of both colours, the player to move",
       "(;SZ[9]AB[cc][dc]AW[cd][dd]PL[W];W[ec])",
       {"ec"},
       "W",
       "ccdc",
       {"W cd@0", "W dd@0"},
       White},
      {"setup in a later node, before the first move",
       "(;SZ[9];AW[ee];B[cc])",
       {"cc"},
       "B",
       "",
       {"W ee@0"},
       Empty},
      {"mid-game AB, AW and AE at their moves",
       "(;SZ[9];B[cc];W[gg];AB[ee]AE[cc];W[ge];AW[aa:ab])",
       {"cc", "gg", "ge"},
       "BWW",
       "",
       {"B ee@2", "E cc@2", "W aa@3", "W ab@3"},
       Empty},
      {"a node's setup stands before its move",
       "(;B[cc];AW[dd]W[ee])",
       {"cc", "ee"},
       "BW",
       "",
       {"W dd@1"},
       Empty},
      {"a rectangle of Black's stones", "(;SZ[9]AB[aa:bc])", {}, "", "aaabacbabbbc", {}, Empty},
  };
  for (const Case& c : cases) {
    const auto r = Game(c.bytes);
    EXPECT_EQ(r.result.State, Status::Read) << c.name;
    EXPECT_FALSE(r.result.ReadInPart()) << c.name;
    EXPECT_EQ(MoveTexts(r.record), c.moves) << c.name;
    EXPECT_EQ(Colors(r.record), c.colors) << c.name;
    EXPECT_EQ(r.record.HandicapStones, c.handicap) << c.name;
    EXPECT_EQ(SetupTexts(r.record), c.setup) << c.name;
    EXPECT_EQ(r.record.FirstPlayer, c.firstPlayer) << c.name;
  }
}

// The board follows the written colours and the setup: a capture by a side that plays twice,
// stones set up and taken away on the way, all of it taken back step by step.
TEST(SgfGame, TheBoardPlaysTheRecordAsWritten) {
  auto r = Game("(;SZ[5]AB[aa]AW[ee];W[ba];W[ab];AE[ee]AB[cc];B[dd];W[ed])");
  ASSERT_EQ(r.result.State, Status::Read);
  Record& g = r.record;
  EXPECT_EQ(FinalRows(g), (std::vector<std::string>{".O...", "O....", "..X..", "...XO", "....."}));
  // Back to the start, every step undone in turn.
  Position p;
  ResetPosition(p, g.BoardSize);
  SetStartPosition(g, p);
  EXPECT_EQ(p.LastColor, Black);  // White moves first
  const BoardGrid start = p.Board;
  std::vector<BoardGrid> seen{start};
  while (p.CurrentMove < g.MoveCount) {
    StepForward(g, p);
    EXPECT_EQ(p.LastColor, ColorOfMove(g, p.CurrentMove));
    EXPECT_EQ(CheckInvariants(g, p), "") << p.CurrentMove;
    seen.push_back(p.Board);
  }
  EXPECT_EQ(p.WhitePrisoners, 1);  // the black stone at aa
  while (p.CurrentMove > 0) {
    StepBack(g, p);
    EXPECT_EQ(p.Board, seen[static_cast<std::size_t>(p.CurrentMove)]) << p.CurrentMove;
    EXPECT_EQ(CheckInvariants(g, p), "") << p.CurrentMove;
  }
  EXPECT_EQ(p.LastColor, Black);
}

TEST(SgfGame, EveryGameOfACollectionIsARecord) {
  const std::string file =
      "(;GN[one]SZ[19];B[pd];W[dp])\r\n(;GN[two]SZ[9]AB[cc];W[gg](;B[cg])(;B[gc]))\r\n"
      "(;GN[three];W[aa])";
  struct Case {
    int game;
    std::vector<std::string> moves;
    int size;
    std::string name;
  };
  const Case cases[] = {
      {1, {"pd", "dp"}, 19, "one"}, {2, {"gg", "cg"}, 9, "two"}, {3, {"aa"}, 19, "three"}};
  for (const Case& c : cases) {
    const auto r = Game(file, c.game);
    EXPECT_EQ(r.result.State, Status::Read) << c.game;
    EXPECT_EQ(r.result.GameCount, 3) << c.game;
    EXPECT_EQ(r.result.Game, c.game);
    EXPECT_EQ(MoveTexts(r.record), c.moves) << c.game;
    EXPECT_EQ(r.record.BoardSize, c.size) << c.game;
    EXPECT_EQ(r.views.GameInfo[GN], c.name) << c.game;
    ASSERT_TRUE(r.views.Tree) << c.game;
    EXPECT_EQ(r.views.Tree->Game, c.game);
    EXPECT_TRUE(r.views.Tree->InStep) << c.game;
    // Saved unchanged, the file keeps every game.
    std::optional<RecordTree> written;
    Record decoded = r.record;
    DecodeMoves(decoded);
    const std::string saved = SgfSaveOutput(decoded, r.views, written);
    EXPECT_EQ(Tokens(saved), Tokens(file)) << c.game;
  }
  const auto none = Game(file, 4);
  EXPECT_EQ(none.result.State, Status::Failed);
  EXPECT_EQ(WhyUnusable(none.result, none.record), Unusable::NoSuchGame);
  EXPECT_EQ(none.result.GameCount, 3);
}

// A change to game 2 of a collection goes into game 2; the other games stay as they were.
TEST(SgfGame, ASaveOfAChangedGameKeepsTheOtherGames) {
  const std::string file = "(;B[aa];W[bb])(;B[cc];W[dd];B[ee])(;W[ff])";
  auto r = Game(file, 2);
  Record changed = r.record;
  DecodeMoves(changed);
  changed.MoveCount = 2;
  changed.MoveX[3] = 7;
  changed.MoveY[3] = 7;
  changed.MoveColor[3] = Black;
  changed.MoveCount = 3;
  std::optional<RecordTree> written;
  const std::string saved = SgfSaveOutput(changed, r.views, written);
  EXPECT_EQ(Tokens(saved), "(;B[aa];W[bb])(;B[cc];W[dd](;B[gg])(;B[ee]))(;W[ff])");
  ASSERT_TRUE(written);
  EXPECT_EQ(written->Game, 2);
  EXPECT_TRUE(written->InStep);
}

// The blanks and line breaks the grammar allows between any two tokens lose nothing.
TEST(SgfGame, BlanksBetweenTokensLoseNoMove) {
  const std::string forms[] = {
      "(;GM[1]SZ[19]  ;B[pd];W[dd];B[pq])",
      "(;GM[1]SZ[19]\n  ;B[pd]\n  ;W[dd]\n  ;B[pq]\n)",
      "(;GM[1]SZ[19]\r\n;B[pd] ;W[dd] ;B[pq]\r\n)",
      "(;GM[1] SZ [19] ; B [pd] ; W\n[dd] ;B[pq] )",
      "(;GM[1]SZ[19];B[pd] (;W[dd];B[pq])(;W[pp]))",
      "junk before the game\n(;GM[1]SZ[19];B[pd];W[dd];B[pq])",
      "(;GameMode[1]SiZe[19];Black[pd];White[dd];Black[pq])",
  };
  for (const std::string& form : forms) {
    const auto r = Game(form);
    EXPECT_EQ(r.result.State, Status::Read) << form;
    EXPECT_FALSE(r.result.ReadInPart()) << form;
    EXPECT_EQ(MoveTexts(r.record), (std::vector<std::string>{"pd", "dd", "pq"})) << form;
    EXPECT_EQ(Colors(r.record), "BWB") << form;
  }
  const auto list = Game("(;AB[cc]\n  [dd] [ee];W[ff])");
  EXPECT_EQ(list.record.HandicapStones, "ccddee");
}

// What a writer puts before the first game tree belongs to no game, but a save keeps it.
TEST(SgfGame, TextBeforeTheFirstGameTreeIsKeptBySaves) {
  const std::string file = "Saved by a writer; no game [none]\r\n(;SZ[9];B[cc];W[gg])";
  auto r = Game(file);
  ASSERT_EQ(r.result.State, Status::Read);
  EXPECT_EQ(MoveTexts(r.record), (std::vector<std::string>{"cc", "gg"}));
  Record g = r.record;
  DecodeMoves(g);
  std::optional<RecordTree> written;
  const std::string same = SgfSaveOutput(g, r.views, written);
  EXPECT_EQ(same, "Saved by a writer; no game [none]\r\n(;SZ[9];B[cc];W[gg])\r\n");
  g.MoveCount = 1;
  g.MoveX[2] = 5;
  g.MoveY[2] = 5;
  g.MoveColor[2] = White;
  g.MoveCount = 2;
  const std::string changed = SgfSaveOutput(g, r.views, written);
  EXPECT_TRUE(changed.starts_with("Saved by a writer; no game [none]\r\n(;")) << changed;
  EXPECT_EQ(Tokens(changed), "(;SZ[9];B[cc](;W[ee])(;W[gg]))");
  // Bytes that could change how the saved file is read (a byte-order mark, a text in a
  // charset) are left out with the text that holds them.
  auto marked = Game("junk \xE6\x9C\xAC\r\n(;SZ[9];B[cc])");
  Record m = marked.record;
  DecodeMoves(m);
  EXPECT_EQ(SgfSaveOutput(m, marked.views, written), "(;SZ[9];B[cc])\r\n");
}

// A move that cannot be read ends the record before it, and the read says so.
TEST(SgfGame, AnUnreadableMoveIsSaid) {
  for (const char* bytes : {"(;B[pd];W[zz];B[dd];W[pp])", "(;B[pd];W[d];B[dd];W[pp])"}) {
    auto r = Game(bytes);
    EXPECT_EQ(r.result.State, Status::Read) << bytes;
    EXPECT_TRUE(r.result.ReadInPart()) << bytes;
    EXPECT_EQ(r.result.UnreadableMove, 2) << bytes;
    DecodeMoves(r.record);
    EXPECT_EQ(r.record.MoveCount, 1) << bytes;
  }
  EXPECT_EQ(Game("(;B[pd];W[zz])").result.UnreadableText, "zz");
}

// Up to the most moves a record holds, read, replayed to the end and back, and saved.
TEST(SgfGame, ALongRecordReadsReplaysAndSaves) {
  std::string bytes = "(;SZ[19]";
  for (int k = 0; k < 4000; ++k) bytes += k % 2 ? ";W[tt]" : ";B[tt]";
  bytes += ";B[dd])";
  auto r = Game(bytes);
  ASSERT_EQ(r.result.State, Status::Read);
  EXPECT_EQ(r.record.MoveCount, 4001);
  Record& g = r.record;
  DecodeMoves(g);
  Position p;
  ResetPosition(p, g.BoardSize);
  SetStartPosition(g, p);
  JumpToLastMove(g, p);
  EXPECT_EQ(p.CurrentMove, 4001);
  EXPECT_EQ(p.Board[4][4], Black);
  std::optional<RecordTree> written;
  EXPECT_EQ(Tokens(SgfSaveOutput(g, r.views, written)), Tokens(bytes));
}

}  // namespace
}  // namespace velmora
