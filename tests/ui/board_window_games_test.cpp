// The record in the board window as the file has it: the games of a collection named and
// stepped through, saved with all the others; reads that hold only part of a file said; each
// move in its own colour and the stones a record sets up on the board; records of the most
// moves a record holds.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <memory>

#include "records/reader.h"
#include "tests/ui/computer_support.h"
#include "tests/ui/ui_support.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

QString CaptionOf(const std::string& path, const char* game = "") {
  return QStringLiteral("Velmora（") + FromUtf8(path) + QString::fromUtf8(game) +
         QStringLiteral("）");
}

// Three games of different lengths and sizes in one file.
const char* const ThreeGames =
    "(;GN[one]SZ[19];B[pd];W[dp])\n"
    "(;GN[two]SZ[19];B[dd];W[pp];B[pq])\n"
    "(;GN[three]SZ[13];B[cc])\n";

// Game `game` of path as a later open reads it: the move texts, the game's name, the count.
struct GameRead {
  std::vector<std::string> Moves;
  std::string Name;
  int Games = 0;
  friend bool operator==(const GameRead&, const GameRead&) = default;
};

GameRead ReadGame(const std::string& path, int game) {
  auto record = std::make_unique<Record>();
  RecordViews views;
  ReaderContext context;
  context.Views = &views;
  context.Game = game;
  const LoadResult result = ReadRecordFile(path, *record, ReadMode::Board, context);
  EXPECT_EQ(result.State, LoadResult::Status::Read) << path << " game " << game;
  GameRead read;
  for (int k = 1; k <= record->MoveCount; ++k)
    read.Moves.emplace_back(record->MoveText[static_cast<std::size_t>(k)].View());
  read.Name = views.GameInfo[GameInfoIndex::GN];
  read.Games = result.GameCount;
  return read;
}

struct Program {
  ProgramFolder folder;
  StartedProgram program{folder};
  BoardWindow& Board() { return program.Board(); }
  const BoardGame Game() { return BoardGame(Board()); }
  void Open(const std::string& path) {
    program.Dialogs.ThenOpen(FromUtf8(path));
    Board().OpenRecord();
  }
  bool Enabled(const char* name) const { return program.Action(name)->isEnabled(); }
};

TEST(Collection, TheCaptionNamesTheGameAndTheItemsStepThroughTheFile) {
  Program p;
  const std::string file = p.folder.Write("three.sgf", ThreeGames);
  EXPECT_EQ(p.program.Action("PreviousGame")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_PageUp));
  EXPECT_EQ(p.program.Action("NextGame")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
  EXPECT_FALSE(p.Enabled("PreviousGame"));  // the empty board of the start has no file
  EXPECT_FALSE(p.Enabled("NextGame"));
  p.Open(file);
  const BoardGame g = p.Game();
  struct Step {
    const char* item;  // the item chosen before; null for the open
    int game;
    const char* caption;
    int moves;
    int size;
    bool previous, next;  // the items enabled
  } steps[] = {
      {nullptr, 1, "  1 / 3", 2, 19, false, true},
      {"NextGame", 2, "  2 / 3", 3, 19, true, true},
      {"NextGame", 3, "  3 / 3", 1, 13, true, false},
      {"NextGame", 3, "  3 / 3", 1, 13, true, false},
      {"PreviousGame", 2, "  2 / 3", 3, 19, true, true},
      {"PreviousGame", 1, "  1 / 3", 2, 19, false, true},
  };
  for (const Step& s : steps) {
    if (s.item) p.program.Action(s.item)->trigger();
    const std::string at =
        std::string(s.item ? s.item : "open") + " to game " + std::to_string(s.game);
    EXPECT_EQ(p.Board().Game(), s.game) << at;
    EXPECT_EQ(p.Board().GameCount(), 3) << at;
    EXPECT_EQ(p.program.Caption(), CaptionOf(file, s.caption)) << at;
    EXPECT_EQ(g.record.MoveCount, s.moves) << at;
    EXPECT_EQ(g.position.CurrentMove, s.moves) << at;  // shown at its last move, as an open does
    EXPECT_EQ(g.record.BoardSize, s.size) << at;
    EXPECT_EQ(p.Enabled("PreviousGame"), s.previous) << at;
    EXPECT_EQ(p.Enabled("NextGame"), s.next) << at;
  }
  EXPECT_TRUE(p.program.Dialogs.Calls().size() == 1) << "an unchanged record is not asked about";
  EXPECT_EQ(FileText(file), ThreeGames);

  // A file of one game names none, and a new game has no file to step through.
  const std::string one = p.folder.Write("one.sgf", "(;SZ[19];B[pd])");
  p.Open(one);
  EXPECT_EQ(p.program.Caption(), CaptionOf(one));
  EXPECT_EQ(p.Board().GameCount(), 1);
  EXPECT_FALSE(p.Enabled("PreviousGame"));
  EXPECT_FALSE(p.Enabled("NextGame"));
  p.Board().OpenRecordFile(file, 3);
  EXPECT_TRUE(p.Enabled("PreviousGame"));
  p.Board().SetUpNewGame(19, 0);
  EXPECT_EQ(p.Board().GameCount(), 1);
  EXPECT_FALSE(p.Enabled("PreviousGame"));
  EXPECT_FALSE(p.Enabled("NextGame"));
}

TEST(Collection, AChangedGameIsAskedAboutAsAnOpenAsks) {
  Program p;
  const std::string file = p.folder.Write("three.sgf", ThreeGames);
  p.Board().OpenRecordFile(file, 2);
  PlayMoves(p.Board(), {"qq"});
  p.program.Dialogs.Clear();
  p.program.Dialogs.ThenAnswer(Answer::Cancel);
  p.program.Action("NextGame")->trigger();
  ASSERT_EQ(p.program.Dialogs.Trace(), QStringLiteral("YesNoCancel"));
  EXPECT_EQ(p.program.Dialogs.Calls()[0].Text,
            QStringLiteral("three.sgf は手順が変更されています。保存しますか?"));
  EXPECT_EQ(p.Board().Game(), 2);
  EXPECT_EQ(p.Game().record.MoveCount, 4);
  EXPECT_EQ(p.program.Caption(), CaptionOf(file, "  2 / 3") + u'*');
  // Not saved: game 1 is read, and the file stays as it was.
  p.program.Dialogs.ThenAnswer(Answer::No);
  p.program.Action("PreviousGame")->trigger();
  EXPECT_EQ(p.Board().Game(), 1);
  EXPECT_EQ(p.Game().record.MoveCount, 2);
  EXPECT_EQ(p.program.Caption(), CaptionOf(file, "  1 / 3"));
  EXPECT_EQ(FileText(file), ThreeGames);
  // Saved: the step goes on from the game saved.
  p.program.Action("NextGame")->trigger();
  PlayMoves(p.Board(), {"qq"});
  p.program.Dialogs.ThenAnswer(Answer::Yes);
  p.program.Action("NextGame")->trigger();
  EXPECT_EQ(p.Board().Game(), 3);
  EXPECT_EQ(ReadGame(file, 2).Moves, (std::vector<std::string>{"dd", "pp", "pq", "qq"}));
}

// The file's other games are left as they were by a save of one, also by the saves after it.
TEST(Collection, ASaveOfOneGameKeepsEveryOther) {
  Program p;
  const std::string file = p.folder.Write("three.sgf", ThreeGames);
  const GameRead first = ReadGame(file, 1);
  const GameRead third = ReadGame(file, 3);
  ASSERT_EQ(first.Name, "one");
  ASSERT_EQ(third.Name, "three");
  p.Board().OpenRecordFile(file, 2);
  PlayMoves(p.Board(), {"qq"});
  ASSERT_TRUE(p.Board().Save());
  EXPECT_EQ(ReadGame(file, 1), first);
  EXPECT_EQ(ReadGame(file, 3), third);
  GameRead second = ReadGame(file, 2);
  EXPECT_EQ(second.Moves, (std::vector<std::string>{"dd", "pp", "pq", "qq"}));
  EXPECT_EQ(second.Name, "two");
  EXPECT_EQ(second.Games, 3);
  EXPECT_EQ(p.program.Caption(), CaptionOf(file, "  2 / 3"));
  // A second change of the same game, saved again: a variation beside the move played before.
  p.Board().PreviousMove();
  PlayMoves(p.Board(), {"rr", "ss"});
  ASSERT_TRUE(p.Board().Save());
  EXPECT_EQ(ReadGame(file, 1), first);
  EXPECT_EQ(ReadGame(file, 3), third);
  EXPECT_EQ(ReadGame(file, 2).Moves, (std::vector<std::string>{"dd", "pp", "pq", "qq"}));
  EXPECT_NE(FileText(file).find("(;W[qq])\r\n(;W[rr];B[ss])"), std::string::npos) << FileText(file);
  EXPECT_EQ(p.Board().Game(), 2);
  p.program.Action("NextGame")->trigger();
  EXPECT_EQ(p.Board().Game(), 3);
  EXPECT_EQ(p.Game().record.BoardSize, 13);
}

TEST(Collection, OtherWindowsOpenTheGameTheyName) {
  Program p;
  const std::string file = p.folder.Write("three.sgf", ThreeGames);
  EXPECT_TRUE(p.Board().ShowHit(file, 1, 0, 2));
  EXPECT_EQ(p.Board().Game(), 2);
  EXPECT_EQ(p.Game().position.CurrentMove, 1);
  EXPECT_EQ(p.Game().record.MoveCount, 3);
  EXPECT_EQ(p.program.Caption(), CaptionOf(file, "  2 / 3"));
  EXPECT_TRUE(p.program.Dialogs.Calls().empty());
  // No such game: said, and the record shown stays.
  EXPECT_FALSE(p.Board().ShowHit(file, 0, 0, 4));
  EXPECT_EQ(p.program.Dialogs.Trace(), QStringLiteral("Error"));
  EXPECT_EQ(p.program.Dialogs.Calls()[0].Text,
            QStringLiteral(
                "「three.sgf」は開けません: 第4局はありません（このファイルの対局は3局です）"));
  EXPECT_EQ(p.Board().Game(), 2);
  EXPECT_EQ(p.Game().position.CurrentMove, 1);
}

// Shown as far as it goes, with what stopped the read and the moves read, and saved only under
// a name the user chooses.
TEST(PartRead, TheWindowSaysWhatStoppedTheRead) {
  struct Case {
    const char* name;
    const char* bytes;
    int moves;
    const char* message;
    const char* caption;
  } cases[] = {
      {"cut.sgf", "(;SZ[19];B[pd];W[dp];B[pp];W[d", 3,
       "「cut.sgf」は途中で終わっています: 読めた3手を表示します。このファイルには上書きしません",
       ""},
      {"bad.sgf", "(;SZ[19];B[pd];W[dp];B[zz];W[dd])", 2,
       "「bad.sgf」の第3手「zz」が読めません: "
       "読めた2手を表示します。このファイルには上書きしません",
       ""},
      {"games.sgf", "(;SZ[19];B[pd])(;SZ[19];B[dd];W[zz])", 1,
       "「games.sgf」の第2手「zz」が読めません: "
       "読めた1手を表示します。このファイルには上書きしません",
       "  2 / 2"},
  };
  for (const Case& c : cases) {
    Program p;
    const std::string path = p.folder.Write(c.name, c.bytes);
    const bool second = std::string(c.caption) == "  2 / 2";
    if (second) {
      p.Board().OpenRecordFile(path, 2);
    } else {
      p.Open(path);
    }
    EXPECT_EQ(p.program.Dialogs.Calls().back().Text, QString::fromUtf8(c.message)) << c.name;
    EXPECT_EQ(p.Game().record.MoveCount, c.moves) << c.name;
    EXPECT_EQ(p.Game().position.CurrentMove, c.moves) << c.name;
    EXPECT_EQ(p.program.Caption(), QStringLiteral("Velmora") + QString::fromUtf8(c.caption))
        << c.name;
    EXPECT_EQ(p.Board().RecordFileName(), "") << c.name;
    if (second) {
      EXPECT_TRUE(p.Enabled("PreviousGame"));  // the file's other game can still be read
    }
    p.program.Dialogs.Clear();
    p.program.Dialogs.ThenSave(std::nullopt);
    EXPECT_FALSE(p.Board().Save()) << c.name;
    EXPECT_EQ(p.program.Dialogs.Trace(), QStringLiteral("Save")) << c.name;
    EXPECT_EQ(FileText(path), c.bytes) << c.name;
  }
}

// The status line names the colour each move has in the file, and a press plays the colour
// after the one of the move shown.
TEST(RecordColours, TheStatusLineAndThePressFollowTheColoursOfTheFile) {
  struct Case {
    const char* name;
    const char* sgf;
    std::vector<const char*> status;  // the start of the status line at moves 1, 2, 3
    std::vector<Int16> next;          // the colour a press plays at moves 0, 1, 2, 3
  } cases[] = {
      {"white first",
       "(;SZ[19];W[pd];B[dd];W[pp])",
       {"白1手目", "黒2手目", "白3手目"},
       {White, Black, White, Black}},
      {"two black moves",
       "(;SZ[19];B[pd];B[dd];W[pp])",
       {"黒1手目", "黒2手目", "白3手目"},
       {Black, White, White, Black}},
      {"white to play by PL", "(;SZ[19]AB[dd]PL[W])", {}, {White}},
  };
  for (const Case& c : cases) {
    Program p;
    const std::string path = p.folder.Write("colours.sgf", c.sgf);
    for (std::size_t k = 0; k < c.next.size(); ++k) {
      p.Open(path);
      p.Board().FirstMove();
      for (std::size_t i = 0; i < k; ++i) p.Board().NextMove();
      if (k > 0) {
        EXPECT_TRUE(p.program.StatusLine().startsWith(QString::fromUtf8(c.status[k - 1])))
            << c.name << " at move " << k << ": " << p.program.StatusLine().toStdString();
      }
      PressPoint(p.Board(), 10, 10);
      const BoardGame g = p.Game();
      ASSERT_EQ(g.position.CurrentMove, static_cast<int>(k + 1)) << c.name;
      EXPECT_EQ(g.position.Board[10][10], c.next[k]) << c.name << " at move " << k;
      EXPECT_EQ(ColorOfMove(g.record, static_cast<int>(k + 1)), c.next[k]) << c.name;
      EXPECT_TRUE(p.program.StatusLine().startsWith(c.next[k] == Black ? QStringLiteral("黒")
                                                                       : QStringLiteral("白")))
          << c.name;
      p.program.Dialogs.ThenAnswer(Answer::No);  // the next open drops the change
    }
  }
}

// A problem: Black's and White's stones at the start, White to play; after move 2 a stone is
// taken away and another set up. Stepping forward and back shows each at its move.
TEST(RecordSetup, TheStonesSetUpComeAndGoAtTheirMoves) {
  Program p;
  const std::string path = p.folder.Write(
      "problem.sgf", "(;SZ[9]AB[cc][dc]AW[cd][dd]PL[W];W[ec];B[ed];AE[cc]AW[ce];W[ee])");
  p.Open(path);
  BoardWindow& board = p.Board();
  const BoardGame g = p.Game();
  const Int16 r = g.view.StoneRadius;
  // The stone's colour on the picture, beside the point's centre and its grid lines.
  const auto shown = [&](int x, int y) {
    const QRgb pixel = PixelNear(board, x, y, r / 2, r / 2);
    return pixel == 0x000000u ? Black : pixel == 0xFFFFFFu ? White : Empty;
  };
  struct Point {
    int x, y;
  };
  const Point watched[] = {{3, 3}, {4, 3}, {3, 4}, {4, 4}, {3, 5}, {5, 3}, {5, 4}};
  // At each node, the move reached and the colours of the watched points: the stones set up
  // after move 2 are a node of their own, a step between moves 2 and 3.
  struct Node {
    int move;
    std::vector<Int16> colours;
  };
  const std::vector<Node> nodes = {
      {0, {Black, Black, White, White, Empty, Empty, Empty}},  // the start
      {1, {Black, Black, White, White, Empty, White, Empty}},  // White's move 1
      {2, {Black, Black, White, White, Empty, White, Black}},  // Black's move 2
      {2, {Empty, Black, White, White, White, White, Black}},  // the setup after it
      {3, {Empty, Black, White, White, White, White, Black}},  // White's move 3
  };
  const auto check = [&](std::size_t n) {
    ASSERT_EQ(g.position.CurrentMove, nodes[n].move) << "node " << n;
    for (std::size_t i = 0; i < std::size(watched); ++i) {
      const Point q = watched[i];
      EXPECT_EQ(g.position.Board[q.x][q.y], nodes[n].colours[i])
          << "(" << q.x << ", " << q.y << ") at node " << n;
      EXPECT_EQ(shown(q.x, q.y), nodes[n].colours[i])
          << "picture of (" << q.x << ", " << q.y << ") at node " << n;
    }
  };
  check(4);
  EXPECT_TRUE(p.program.StatusLine().startsWith(QStringLiteral("白3手目")));
  for (std::size_t n = 4; n-- > 0;) {
    board.PreviousMove();
    check(n);
  }
  for (std::size_t n = 1; n <= 4; ++n) {
    board.NextMove();
    check(n);
  }
  board.FirstMove();
  check(0);
  board.TenForward();
  check(4);
  // A press after move 1 plays Black and drops the old line's setup with its moves.
  board.FirstMove();
  board.NextMove();
  PressPoint(board, 7, 7);
  EXPECT_EQ(g.position.Board[7][7], Black);
  EXPECT_EQ(g.record.MoveCount, 2);
  EXPECT_EQ(g.record.Setup.size(), 2u);  // White's two stones at the start
  EXPECT_EQ(g.position.Board[3][3], Black);
}

// The computer gets the problem as plays of the stones' colours; a position with a stone taken
// away cannot be given to it, and the window says so.
TEST(RecordSetup, TheComputerGetsTheStonesSetUpOrTheReasonItCannot) {
  ComputerProgram c("genmove = A1\n");
  StartNewGame(c.program, {9, 0, true, false});  // the computer plays Black
  const std::string problem =
      c.folder.Write("problem.sgf", "(;SZ[9]AB[cc][gg]AW[cg]PL[W];W[ee];B[dd];W[ff])");
  c.program.Dialogs.ThenOpen(FromUtf8(problem));
  c.Board().OpenRecord();
  c.Board().FirstMove();
  c.Board().NextMove();  // White's move 1: Black, the computer, has the move
  ASSERT_TRUE(c.program.Action("K19")->isEnabled());
  c.program.Action("K19")->trigger();
  ASSERT_TRUE(AnswerCame(c.Board()));
  const BoardGame g = c.Game();
  EXPECT_EQ(RecordMoves(g.record), (std::vector<BoardPoint>{{5, 5}, {1, 9}}));
  EXPECT_EQ(g.position.Board[1][9], Black);
  EXPECT_EQ(ColorOfMove(g.record, 2), Black);
  const std::vector<std::string> commands = c.engine.GameCommands();
  EXPECT_EQ(
      std::vector<std::string>(commands.end() - 4, commands.end()),
      (std::vector<std::string>{"set_free_handicap C7 G3", "play W C3", "play W E5", "genmove B"}));

  const std::string emptied = c.folder.Write("emptied.sgf", "(;SZ[9]AB[cc];W[ee];AE[cc];B[dd])");
  c.program.Dialogs.Clear();
  c.program.Dialogs.ThenAnswer(Answer::No).ThenOpen(FromUtf8(emptied));
  c.Board().OpenRecord();
  c.Board().FirstMove();
  c.Board().NextMove();
  c.Board().NextMove();  // the node that takes the stone away
  c.program.Action("K19")->trigger();
  ASSERT_TRUE(AnswerCame(c.Board()));
  EXPECT_EQ(LastMessage(c.program.Dialogs),
            QStringLiteral(
                "この局面は囲碁エンジンに渡せません。\n（a stone taken away (C7 after move 1)）"));
  EXPECT_EQ(c.Game().record.MoveCount, 2);  // the record stays as it was
  EXPECT_EQ(c.Game().position.CurrentMove, 1);
  EXPECT_EQ(c.Game().modes.ComputerSides, 1);  // and the computer still plays
}

// The most moves a record holds, with a capture at almost every move: a ko taken back and forth
// in the corner, Black retaking at every odd move from 11 on.
std::string KoFight(int moves) {
  std::string sgf = "(;SZ[19];B[ba];W[ca];B[ab];W[db];B[cb];W[cc];B[bc];W[jj];B[oo]";
  for (int k = 10; k <= moves; ++k) sgf += k % 2 == 0 ? ";W[bb]" : ";B[cb]";
  return sgf + ")\n";
}

TEST(LongRecord, TheMostMovesOpenStepPlayAndSave) {
  Program p;
  const std::string path = p.folder.Write("long.sgf", KoFight(MaxMoves - 1));
  BoardWindow& board = p.Board();
  p.Open(p.folder.Write("short.sgf", KoFight(12)));
  const int objects = static_cast<int>(board.findChildren<QObject*>().size());
  p.Open(path);
  const BoardGame g = p.Game();
  ASSERT_EQ(g.record.MoveCount, MaxMoves - 1);
  ASSERT_EQ(g.position.CurrentMove, MaxMoves - 1);
  // Nothing per move besides the record: the same widgets and a short information list.
  EXPECT_EQ(static_cast<int>(board.findChildren<QObject*>().size()), objects);
  EXPECT_LT(RecordList(*p.program.Windows->Information)->count(), 10);
  const BoardGrid last = g.position.Board;
  EXPECT_EQ(last[2][2], Empty);
  EXPECT_EQ(last[3][2], Black);
  const int captures = (MaxMoves - 1 - 10) / 2 + 1;  // by White, at moves 10, 12, ...
  EXPECT_EQ(g.position.WhitePrisoners, captures);
  EXPECT_EQ(g.position.BlackPrisoners, captures);

  const auto key = [&](const char* name) { p.program.Action(name)->trigger(); };
  key("KeyHome");
  EXPECT_EQ(g.position.CurrentMove, 0);
  for (int i = 0; i < MaxMoves / 10; ++i) key("KeyPageDown");
  EXPECT_EQ(g.position.CurrentMove, MaxMoves - 1);
  EXPECT_EQ(g.position.Board, last);
  key("KeyLeft");
  EXPECT_EQ(g.position.Board[2][2], White);
  EXPECT_EQ(g.position.Board[3][2], Empty);
  for (int i = 0; i < 3; ++i) key("KeyPageUp");
  EXPECT_EQ(g.position.CurrentMove, MaxMoves - 32);
  key("KeyEnd");
  EXPECT_EQ(g.position.Board, last);

  // The last move a record holds is played, and saved.
  PressPoint(board, 10, 16);
  EXPECT_EQ(g.record.MoveCount, MaxMoves);
  EXPECT_EQ(g.position.Board[10][16], White);
  EXPECT_TRUE(p.program.StatusLine().startsWith(QStringLiteral("白10000手目")));
  const std::string copy = p.folder.PathOf("copy.sgf");
  p.program.Dialogs.ThenSave(FromUtf8(copy));
  ASSERT_TRUE(board.SaveAs());
  const GameRead saved = ReadGame(copy, 1);
  ASSERT_EQ(saved.Moves.size(), static_cast<std::size_t>(MaxMoves));
  EXPECT_EQ(saved.Moves.back(), "jp");
  EXPECT_EQ(saved.Moves[MaxMoves - 2], "cb");
  p.Open(copy);
  EXPECT_EQ(g.record.MoveCount, MaxMoves);
  EXPECT_EQ(g.position.Board[10][16], White);
  EXPECT_EQ(g.position.Board[3][2], Black);
}

}  // namespace
}  // namespace velmora
