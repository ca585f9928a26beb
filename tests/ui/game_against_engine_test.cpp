// A game against the scripted engine as the game settings dialog sets it up: the names, komi,
// rules, handicap and date in the record's root, saved as SGF and read back with the result;
// free handicap stones placed by Black's presses; a game counted by area under Chinese rules.
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QListWidget>
#include <QTest>
#include <algorithm>

#include "records/game_tree.h"
#include "tests/ui/computer_support.h"
#include "ui/board/engine_host.h"
#include "ui/common/text_codec.h"
#include "ui/information/information_window.h"

namespace velmora {
namespace {

using Lines = std::vector<std::string>;
using Moves = std::vector<BoardPoint>;

std::string RootValue(const BoardWindow& board, std::string_view id) {
  const auto value = NodeValue(board.Walk().Tree, RootNode, id);
  return value ? std::string(*value) : std::string("(none)");
}

bool Sent(const testing::ScriptedEngine& engine, const std::string& command) {
  const Lines all = engine.GameCommands();
  return std::find(all.begin(), all.end(), command) != all.end();
}

TEST(GameRecordOfPlay, TheSettingsAndTheResultAreSavedAndReadBack) {
  const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
  struct Case {
    NewGameSetting Setting;
    const char* Komi;  // as the record and the engine get it
    const char* Rules;
    const char* Handicap;
    const char* BlackName;  // as the root holds it, in the record's charset
    const char* WhiteName;
    const char* Result;
  };
  // The computer as White resigns at its first move: after the handicap stones, at 開始.
  const Case cases[] = {
      {{19, 2, false, true, false, 0.5, true, QStringLiteral("山田")},
       "0.5",
       "Chinese",
       "2",
       "\x8e\x52\x93\x63",  // 山田 in Shift-JIS
       "Scripted Engine 1.0",
       "B+R"},
      {{9, 0, false, true, false, 7, false, QStringLiteral("Honinbo"), QStringLiteral("Lunar")},
       "7",
       "Japanese",
       "(none)",
       "Honinbo",
       "Lunar",
       "B+R"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Rules);
    ComputerProgram c("genmove = resign\n");
    StartNewGame(c.program, k.Setting);
    BoardWindow& board = c.Board();
    EXPECT_EQ(RootValue(board, "PB"), k.BlackName);
    EXPECT_EQ(RootValue(board, "PW"), k.WhiteName);
    EXPECT_EQ(RootValue(board, "KM"), k.Komi);
    EXPECT_EQ(RootValue(board, "RU"), k.Rules);
    EXPECT_EQ(RootValue(board, "HA"), k.Handicap);
    EXPECT_EQ(RootValue(board, "DT"), today);
    EXPECT_EQ(RootValue(board, "RE"), "(none)");
    EXPECT_FALSE(board.Modes().RecordModified);
    if (k.Setting.Handicap == 0)
      PressPoint(board, 5, 5);
    else
      c.program.Action("K19")->trigger();
    ASSERT_TRUE(AnswerCame(board));
    EXPECT_TRUE(Sent(c.engine, std::string("komi ") + k.Komi));
    EXPECT_EQ(RootValue(board, "RE"), k.Result);

    const std::string saved = c.folder.PathOf("played.sgf");
    c.program.Dialogs.ThenSave(FromUtf8(saved));
    ASSERT_TRUE(board.SaveAs());
    const std::string text = FileText(saved);
    for (const std::string& property :
         {"PB[" + std::string(k.BlackName) + "]", "PW[" + std::string(k.WhiteName) + "]",
          "KM[" + std::string(k.Komi) + "]", "RU[" + std::string(k.Rules) + "]",
          "RE[" + std::string(k.Result) + "]", "DT[" + today + "]"})
      EXPECT_NE(text.find(property), std::string::npos) << property << " in " << text;
    EXPECT_EQ(text.find("HA[") != std::string::npos, k.Setting.Handicap > 0) << text;

    board.SetUpNewGame(9, 0);  // another record in between
    board.OpenRecordFile(saved);
    EXPECT_EQ(RootValue(board, "HA"), k.Handicap);
    EXPECT_EQ(RootValue(board, "PB"), k.BlackName);
    EXPECT_EQ(RootValue(board, "PW"), k.WhiteName);
    EXPECT_EQ(RootValue(board, "KM"), k.Komi);
    EXPECT_EQ(RootValue(board, "RU"), k.Rules);
    EXPECT_EQ(RootValue(board, "RE"), k.Result);
    EXPECT_EQ(RootValue(board, "DT"), today);
    EXPECT_EQ(board.GameRecord().HandicapStones.size(),
              2u * static_cast<unsigned>(k.Setting.Handicap));
    EXPECT_EQ(DecodeRecordText(board.Views().GameInfo[PB], board.Views().Charset),
              k.Setting.BlackName);
  }
}

TEST(FreeHandicap, BlackPlacesTheStonesByPressesAndThenWhiteMoves) {
  ComputerProgram c("genmove = c3\n");
  NewGameSetting setting{9, 3, false, true};
  setting.FreeHandicap = true;
  StartNewGame(c.program, setting);
  BoardWindow& board = c.Board();
  const BoardGame g = c.Game();
  EXPECT_EQ(g.record.HandicapStones, "");
  EXPECT_EQ(c.program.StatusLine(), QStringLiteral("黒は置石をあと 3 子置きます（盤をクリック）"));
  c.program.Action("K22")->trigger();  // no pass before the stones are down
  EXPECT_EQ(g.record.MoveCount, 0);
  EXPECT_FALSE(c.program.Action("K19")->isEnabled());

  PressPoint(board, 3, 3);  // C7
  PressPoint(board, 3, 3);  // a point taken already: nothing
  EXPECT_EQ(c.program.StatusLine(), QStringLiteral("黒は置石をあと 2 子置きます（盤をクリック）"));
  PressPoint(board, 7, 7);  // G3
  EXPECT_FALSE(board.AwaitingEngine());
  PressPoint(board, 5, 4);  // E6, the last: White, the computer, answers at once
  EXPECT_TRUE(board.ComputerThinking());
  ASSERT_TRUE(AnswerCame(board));
  EXPECT_EQ(g.record.HandicapStones, "ccgged");
  for (const BoardPoint p : Moves{{3, 3}, {7, 7}, {5, 4}})
    EXPECT_EQ(g.position.Board[p.x][p.y], Black);
  EXPECT_EQ(RecordMoves(g.record), (Moves{{3, 7}}));
  EXPECT_EQ(g.position.Board[3][7], White);
  EXPECT_EQ(RootValue(board, "AB"), "cc");
  EXPECT_EQ(RootValue(board, "HA"), "3");
  const Lines commands = c.engine.GameCommands();
  EXPECT_EQ(commands, (Lines{"boardsize 9", "clear_board", "komi 6.5", "set_free_handicap C7 G3 E6",
                             "genmove W"}));

  // With the computer as Black the stones stand on the star points at once.
  setting.ComputerBlack = true;
  setting.ComputerWhite = false;
  StartNewGame(c.program, setting);
  EXPECT_EQ(g.record.HandicapCount, 3);
  EXPECT_EQ(g.modes.HandicapToPlace, 0);
  EXPECT_NE(g.record.HandicapStones, "");
}

// Chinese rules count the stones with the territory; the engine's dead stones are marked first.
TEST(AreaScoring, ChineseRulesCountStonesAndTerritory) {
  ComputerProgram c("final_status_list = B8 C8 B7\\nC7\n");
  NewGameSetting setting{9, 0, false, false};
  setting.Chinese = true;
  StartNewGame(c.program, setting);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return c.program.Windows->Engine->State() == EngineHost::Status::Ready; }, 10000));
  // Black's wall on column 4, White's on column 6, a White block of four in Black's side.
  std::vector<std::string> moves;
  for (char row = 'a'; row <= 'i'; ++row) {
    moves.push_back(std::string("d") + row);
    moves.push_back(std::string("f") + row);
  }
  for (const char* m : {"tt", "bb", "tt", "cb", "tt", "bc", "tt", "cc"}) moves.push_back(m);
  PlayMoves(c.Board(), moves);
  c.program.Action("mnuSyukyoku")->trigger();
  ASSERT_TRUE(AnswerCame(c.Board()));
  const QListWidget* list = SecondList(*c.program.Windows->Information);
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  ASSERT_EQ(lines.size(), 11) << lines.join(u'|').toStdString();
  // By territory Black leads 31 to 27 and loses by 2.5 with komi; by area, 36 to 36.
  EXPECT_EQ(lines[6], QStringLiteral("盤面黒 4 目勝ち"));
  EXPECT_EQ(lines[7], QStringLiteral("白 2.5 目勝ち（コミ6.5）"));
  EXPECT_EQ(lines[8], QStringLiteral("黒 地と石 36"));
  EXPECT_EQ(lines[9], QStringLiteral("白 地と石 36"));
  EXPECT_EQ(lines[10], QStringLiteral("中国ルール: 白 6.5 目勝ち（コミ6.5）"));
  EXPECT_EQ(c.program.StatusLine(), lines[10]);
}

}  // namespace
}  // namespace velmora
