// The board window as a user meets it: its menus and tool bar, start-up, the status line, the
// caption, rotation, resizing, activation, font, colour, help and the version box.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>

#include "tests/ui/computer_support.h"
#include "tests/ui/ui_support.h"
#include "ui/board/about_box.h"
#include "ui/common/board_image.h"
#include "ui/common/fitted_label.h"
#include "ui/common/help_viewer.h"
#include "ui/common/text_codec.h"
#include "ui/information/information_window.h"

namespace velmora {
namespace {

TEST(BoardWindowMenus, EveryItemHasItsNameCaptionShortcutTagAndStartState) {
  ProgramFolder folder;
  StartedProgram program(folder);
  struct Item {
    const char* name;
    const char* caption;
    const char* shortcut;
    int tag;
    bool enabled;
  };
  const Item items[] = {
      {"K3", "新規", "", 0, true},
      {"K2", "開く", "Ctrl+O", 0, true},
      {"K4", "上書き保存", "Ctrl+S", 0, false},
      {"K5", "名前をつけて保存", "", 0, true},
      {"PreviousGame", "前の対局", "Ctrl+PgUp", 0, false},
      {"NextGame", "次の対局", "Ctrl+PgDown", 0, false},
      {"K20", "フォント", "", 0, true},
      {"K21", "碁盤の色", "", 0, true},
      {"K6", "終了", "Ctrl+Q", 0, true},
      {"K18", "設定", "", 0, true},
      {"K19", "開始", "", 0, false},
      {"K8", "検索", "", 0, true},
      {"K15", "次の手", "Ctrl+N", 0, true},
      {"K16", "前の手", "Ctrl+P", 0, true},
      {"K17", "第１手目", "Ctrl+F", 0, true},
      {"K11", "最後の手", "Ctrl+L", 0, true},
      {"K12", "正立", "Ctrl+F1", 0, true},
      {"K13", "上下反転", "Ctrl+F2", 1, true},
      {"K14", "左右反転", "Ctrl+F3", 2, true},
      {"N1801", "180度反転", "Ctrl+F4", 3, true},
      {"Ky1x1", "y=1-xにて反転", "Ctrl+F5", 4, true},
      {"K901", "左90度回転", "Ctrl+F6", 5, true},
      {"K902", "右90度回転", "Ctrl+F7", 6, true},
      {"Kyx1", "y=xにて反転", "Ctrl+F8", 7, true},
      {"K25", "棋譜コピー", "", 0, true},
      {"K27", "　盤コピー(Text)", "Ctrl+C", 0, true},
      {"K29", "ヘルプ", "", 0, true},
      {"mnuQUENTA", "作者紹介", "", 0, true},
      {"mnuAnke", "アンケート用紙", "", 0, true},
      {"N2", "ﾊﾞｰｼﾞｮﾝ", "", 0, true},
      {"mnuSyukyoku", "終局処理", "", 0, true},
      {"mnuTaikyokuGamen", "対局画面に戻る", "", 0, true},
      {"K22", "パス", "", 0, true},
      // The game tree: walking the variations, the edits and their tools.
      {"mnuPreviousVariation", "前の変化", "Up", 0, true},
      {"mnuNextVariation", "次の変化", "Down", 0, true},
      {"mnuGameTree", "棋譜ツリー", "", 0, true},
      {"mnuUndo", "元に戻す", "Ctrl+Z", 0, false},
      {"mnuRedo", "やり直す", "Ctrl+Shift+Z", 0, false},
      {"mnuDeleteBranch", "この手から先を削除", "Del", 0, false},
      {"mnuPromote", "変化を一つ上へ", "", 0, false},
      {"mnuMainLine", "この変化を本譜にする", "", 0, false},
      {"mnuGameInfo", "対局情報...", "", 0, true},
      {"mnuToolPlay", "着手", "", 0, true},
      {"mnuToolTriangle", "△を付ける", "", 0, true},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.name);
    QAction* action = program.Action(item.name);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QString::fromUtf8(item.caption));
    EXPECT_EQ(action->shortcut().toString(), QString::fromUtf8(item.shortcut));
    EXPECT_EQ(action->data().toInt(), item.tag);
    EXPECT_EQ(action->isEnabled(), item.enabled);
  }
  for (int i = 0; i < 5; ++i) {
    QAction* recent = program.Action(("mnuFile" + std::to_string(i)).c_str());
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->data().toInt(), i);
    EXPECT_FALSE(recent->isVisible());  // no recent files yet
  }
  EXPECT_TRUE(program.Action("K12")->isChecked());
  EXPECT_FALSE(program.Action("K902")->isChecked());

  // The menu bar, left to right; 検索 is a command of its own.
  QStringList bar;
  for (QAction* a : program.Board().menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar.join(u' '), QStringLiteral("ﾌｧｲﾙ 対局 編集 検索 鑑賞 回転 ｸﾘｯﾌﾟﾎﾞｰﾄﾞ ヘルプ"));
  EXPECT_EQ(program.Action("mnuRedo")->shortcuts().size(), 2);  // and Ctrl+Y
  EXPECT_TRUE(program.Action("mnuToolPlay")->isChecked());
  QStringList file;
  for (QAction* a : program.Board().findChild<QMenu*>(QStringLiteral("K1"))->actions())
    file << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
  EXPECT_EQ(file.join(u' '),
            QStringLiteral("K3 K2 K4 K5 - mnuSavePicture mnuPrint mnuPrintPreview mnuExportPdf - "
                           "PreviousGame NextGame - K20 K21 - K6 - "
                           "mnuFile0 mnuFile1 mnuFile2 mnuFile3 mnuFile4"));
}

TEST(BoardWindowMenus, ToolBarHoldsTwelveButtonsWithTheirHints) {
  ProgramFolder folder;
  StartedProgram program(folder);
  auto* panel = program.Board().findChild<QFrame*>(QStringLiteral("Panel2"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->height(), 43);
  const std::pair<const char*, const char*> buttons[] = {{"SpeedButton9", "新規ﾌｧｲﾙ"},
                                                         {"SpeedButton2", "ﾌｧｲﾙ開く"},
                                                         {"SpeedButton3", "上書き保存"},
                                                         {"SpeedButton13", "検索"},
                                                         {"SpeedButton11", "最初の手へ"},
                                                         {"SpeedButton5", "10手戻る"},
                                                         {"SpeedButton6", "１手戻る"},
                                                         {"SpeedButton7", "１手進む"},
                                                         {"SpeedButton8", "10手進む"},
                                                         {"SpeedButton12", "最終手へ"},
                                                         {"SpeedButton10", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞへ盤ｺﾋﾟｰ"},
                                                         {"SpeedButton1", "help"}};
  const int lefts[] = {8, 32, 56, 88, 120, 144, 168, 192, 216, 240, 272, 304};
  int i = 0;
  for (const auto& [name, hint] : buttons) {
    SCOPED_TRACE(name);
    auto* button = panel->findChild<QToolButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(lefts[i++], 8, 25, 25));
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(hint));
    EXPECT_FALSE(button->icon().isNull());
  }
  // The save button is always enabled, unlike its menu item.
  EXPECT_TRUE(panel->findChild<QToolButton*>(QStringLiteral("SpeedButton3"))->isEnabled());
  auto* back = panel->findChild<QPushButton*>(QStringLiteral("Button1"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->text(), QStringLiteral("対局画面に戻る"));
  EXPECT_EQ(back->geometry(), QRect(8, 40, 321, 25));
  EXPECT_TRUE(back->isHidden());
  auto* timer = program.Board().findChild<QTimer*>(QStringLiteral("Timer1"));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 10);
  EXPECT_FALSE(timer->isActive());  // it ran once
}

// The commands each state of the window enables, along one session: replay, a move played,
// scoring and the way back, a record read during scoring (which ends it, the way back still
// offered), a new game over a modified record, and the computer's move.
TEST(BoardWindowMenus, EveryStateEnablesItsCommands) {
  ComputerProgram c("genmove = E5\n");
  BoardWindow& board = c.Board();
  ScriptedDialogs& dialogs = c.program.Dialogs;
  const std::string a = c.folder.Write("a.sgf", QuietSgf(5));
  const std::string b = c.folder.Write("b.sgf", QuietSgf(7));
  auto* button1 = board.findChild<QPushButton*>(QStringLiteral("Button1"));
  auto* saveButton = board.findChild<QToolButton*>(QStringLiteral("SpeedButton3"));
  auto open = [&](const std::string& file) {
    dialogs.ThenOpen(FromUtf8(file));
    board.OpenRecord();
  };
  auto score = [&] { c.program.Action("mnuSyukyoku")->trigger(); };
  // The modified record not saved, then the computer ticked for Black once the engine is ready.
  auto newGameComputerBlack = [&] {
    dialogs.ThenAnswer(Answer::No).ThenExec([](QDialog& d) {
      auto* black = d.findChild<QCheckBox*>(QStringLiteral("CheckBox2"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return black->isEnabled(); }, 10000));
      black->setChecked(true);
      d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
      return d.result();
    });
    board.NewGame();
  };

  const char* items[] = {"K4", "K19", "K22", "mnuSyukyoku",     "K8",
                         "K9", "K10", "N1",  "mnuTaikyokuGamen"};
  // Enabled whenever the person has the move outside scoring.
  const std::string play = "K22 mnuSyukyoku K8 K9 K10 N1 ";
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string enabled;  // the items enabled after it
    bool button1;         // the way back shown over the tool buttons
  };
  const Step steps[] = {
      {"start-up", [] {}, play + "mnuTaikyokuGamen", false},
      {"a record replayed",
       [&] {
         open(a);
         board.PreviousMove();
       },
       play + "mnuTaikyokuGamen", false},
      {"a move played", [&] { PressPoint(board, 10, 10); }, "K4 " + play + "mnuTaikyokuGamen",
       false},
      {"scoring", score, "K4 mnuTaikyokuGamen", true},
      {"a dead chain marked", [&] { PressPoint(board, 10, 10); }, "K4 mnuTaikyokuGamen", true},
      {"the way back", [&] { button1->click(); }, "K4 " + play, false},
      {"scoring again", score, "K4 mnuTaikyokuGamen", true},
      {"a record read during scoring",
       [&] {
         dialogs.ThenAnswer(Answer::No);  // the change is not saved
         open(b);
       },
       play + "mnuTaikyokuGamen", true},
      {"a move played after it", [&] { PressPoint(board, 10, 10); },
       "K4 " + play + "mnuTaikyokuGamen", true},
      // 上書き保存 follows the record: the new game has nothing to save.
      {"a new game over the modified record", newGameComputerBlack,
       "K19 " + play + "mnuTaikyokuGamen", true},
      {"the computer thinking", [&] { c.program.Action("K19")->trigger(); },
       "K8 K9 K10 N1 mnuTaikyokuGamen", true},
      {"its move played", [&] { ASSERT_TRUE(AnswerCame(board)); },
       "K4 " + play + "mnuTaikyokuGamen", true},
      {"the way back chosen", [&] { c.program.Action("mnuTaikyokuGamen")->trigger(); },
       "K4 " + play, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    const QStringList enabled = QString::fromStdString(step.enabled).split(u' ');
    for (const char* name : items) {
      QAction* item = c.program.Action(name);
      if (!item) item = board.findChild<QMenu*>(QString::fromLatin1(name))->menuAction();
      EXPECT_EQ(item->isEnabled(), enabled.contains(QString::fromLatin1(name))) << name;
    }
    EXPECT_EQ(button1->isVisible(), step.button1);
    EXPECT_TRUE(saveButton->isEnabled());
  }
  EXPECT_EQ(dialogs.Trace(), QStringLiteral("Open Open YesNoCancel YesNoCancel Exec"));
  EXPECT_EQ(board.GameRecord().MoveCount, 1);  // the computer's E5
}

TEST(BoardWindowStartUp, TheTimerCompletesStartUpWithAnEmptyBoard) {
  ProgramFolder folder;
  StartedProgram program(folder, /*runTimer=*/false);
  BoardWindow& board = program.Board();
  EXPECT_FALSE(board.BoardReady());
  EXPECT_TRUE(board.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
  // Without a settings file the information window opens at its default place.
  EXPECT_EQ(program.Windows->Information->geometry().topLeft(), QPoint(489, 48));
  EXPECT_EQ(program.Windows->Information->size(), QSize(321, 462));

  VELMORA_WAIT_FOR(board.BoardReady());  // the start-up timer, 10 ms after the message loop runs
  EXPECT_TRUE(board.isVisible());
  EXPECT_TRUE(program.Windows->Information->isVisible());
  EXPECT_EQ(program.Caption(), QStringLiteral("Velmora"));
  EXPECT_EQ(program.StatusLine(), QString());
  const BoardGame g(board);
  EXPECT_EQ(g.record.BoardSize, 19);
  EXPECT_EQ(g.view.ViewSymmetry, 0);
  EXPECT_EQ(g.position.LastColor, -1);
  // The 19-line board fits the window to itself.
  const QSize client = board.ClientSize();
  EXPECT_EQ(client.width(), 2 * g.view.BoardMargin + 18 * g.view.CellSize + 2 * g.view.BoardMargin);
  EXPECT_EQ(client.height(),
            2 * g.view.BoardMargin + 18 * g.view.CellSize + g.view.BoardMargin + 83);
}

// A started program showing a record of `moves` quiet moves read from a file.
struct ProgramWithRecord {
  explicit ProgramWithRecord(int moves, const std::string& name = "game.sgf")
      : program(folder), file(folder.Write(name, QuietSgf(moves))) {
    program.Dialogs.ThenOpen(FromUtf8(file));
    program.Board().OpenRecord();
  }
  ProgramFolder folder;
  StartedProgram program;
  std::string file;
};

TEST(BoardWindowReplay, StatusLineFollowsEveryCommand) {
  ProgramWithRecord r(25);
  BoardWindow& board = r.program.Board();
  struct Step {
    void (BoardWindow::*command)();
    const char* status;
  };
  // Black fills row 1 from the left, White row 19; move 25 is Black's 13th stone, (13, 1).
  const Step steps[] = {
      {nullptr, "黒25手目  N01     ハマ黒0子：白0子"},
      {&BoardWindow::PreviousMove, "白24手目  M19     ハマ黒0子：白0子"},
      {&BoardWindow::TenBack, "白14手目  G19     ハマ黒0子：白0子"},
      {&BoardWindow::NextMove, "黒15手目  H01     ハマ黒0子：白0子"},
      {&BoardWindow::TenForward, "黒25手目  N01     ハマ黒0子：白0子"},
      {&BoardWindow::NextMove, "黒25手目  N01     ハマ黒0子：白0子"},  // at the end: nothing
      {&BoardWindow::FirstMove, ""},  // back to the start redraws the board and empties the line
      {&BoardWindow::PreviousMove, ""},
      {&BoardWindow::NextMove, "黒1手目  A01     ハマ黒0子：白0子"},
      {&BoardWindow::PreviousMove, "白0手目  pass     ハマ黒0子：白0子"},
      {&BoardWindow::LastMove, "黒25手目  N01     ハマ黒0子：白0子"},
  };
  for (const Step& s : steps) {
    if (s.command) (board.*s.command)();
    EXPECT_EQ(r.program.StatusLine(), QString::fromUtf8(s.status));
  }
  // The menu items and the tool buttons run the same commands.
  r.program.Action("K16")->trigger();
  EXPECT_EQ(board.GamePosition().CurrentMove, 24);
  board.findChild<QToolButton*>(QStringLiteral("SpeedButton11"))->click();
  EXPECT_EQ(board.GamePosition().CurrentMove, 0);
  board.findChild<QToolButton*>(QStringLiteral("SpeedButton12"))->click();
  EXPECT_EQ(board.GamePosition().CurrentMove, 25);
}

TEST(BoardWindowReplay, KeysStepAsTheToolButtonsDo) {
  ProgramWithRecord r(25);
  BoardWindow& board = r.program.Board();
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int move;  // after the key
  };
  const Key keys[] = {
      {Qt::Key_Left, Qt::NoModifier, 24},      {Qt::Key_PageUp, Qt::NoModifier, 14},
      {Qt::Key_Right, Qt::NoModifier, 15},     {Qt::Key_PageDown, Qt::NoModifier, 25},
      {Qt::Key_Right, Qt::NoModifier, 25},     {Qt::Key_Home, Qt::NoModifier, 0},
      {Qt::Key_Left, Qt::NoModifier, 0},       {Qt::Key_PageDown, Qt::NoModifier, 10},
      {Qt::Key_End, Qt::NoModifier, 25},       {Qt::Key_Left, Qt::KeypadModifier, 24},
      {Qt::Key_Left, Qt::ControlModifier, 24},  // left to the menus
      {Qt::Key_Home, Qt::ShiftModifier, 24},
  };
  // A tool button with the focus, as the window gives it when it is activated, does not take
  // the arrows for moving the focus.
  board.activateWindow();
  VELMORA_WAIT_FOR(QGuiApplication::focusWindow() == board.windowHandle());
  auto* button = board.findChild<QToolButton*>(QStringLiteral("SpeedButton7"));
  button->setFocus();
  ASSERT_EQ(board.focusWidget(), button);
  for (const Key& k : keys) {
    QTest::keyClick(board.focusWidget(), k.key, k.modifiers);
    EXPECT_EQ(board.GamePosition().CurrentMove, k.move) << k.key;
  }
  EXPECT_EQ(r.program.StatusLine(), QStringLiteral("白24手目  M19     ハマ黒0子：白0子"));

  // During scoring the tool buttons lie under 対局画面に戻る, and the keys do nothing either.
  r.program.Action("mnuSyukyoku")->trigger();
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End}) {
    QTest::keyClick(&board, key);
    EXPECT_EQ(board.GamePosition().CurrentMove, 24);
  }
  EXPECT_TRUE(board.Modes().ScoringMode);
}

TEST(BoardWindowReplay, TheWheelStepsOneMoveANotch) {
  ProgramWithRecord r(25);
  BoardWindow& board = r.program.Board();
  BoardImage* image = board.Image();
  auto turn = [&](int delta) {
    const QPointF at(image->width() / 2.0, image->height() / 2.0);
    QWheelEvent event(at, image->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(image, &event);
    EXPECT_TRUE(event.isAccepted());
  };
  struct Turn {
    std::vector<int> deltas;
    int move;
  };
  const Turn turns[] = {
      {{120}, 24},  // away from the user: back
      {{120, 120, 120}, 21},
      {{-120}, 22},     // towards the user: forward
      {{-360}, 25},     // a fast turn of three notches; nothing beyond the end
      {{40, 40}, 25},   // a touchpad's small turns add up ...
      {{40}, 24},       // ... to a notch
      {{60, -60}, 24},  // turned back: it starts afresh from the -60 ...
      {{-60}, 25},      // ... which this completes
  };
  for (const Turn& t : turns) {
    for (int delta : t.deltas) turn(delta);
    EXPECT_EQ(board.GamePosition().CurrentMove, t.move) << t.deltas.front();
  }
  r.program.Action("mnuSyukyoku")->trigger();
  turn(120);
  EXPECT_EQ(board.GamePosition().CurrentMove, 25);
}

TEST(BoardWindowReplay, CaptionShowsTheFileAndTheFirstChange) {
  ProgramWithRecord r(3);
  BoardWindow& board = r.program.Board();
  const QString named = QStringLiteral("Velmora（") + FromUtf8(r.file) + QStringLiteral("）");
  EXPECT_EQ(r.program.Caption(), named);
  board.MarkRecordModified();
  board.MarkRecordModified();
  EXPECT_EQ(r.program.Caption(), named + u'*');  // one mark, whatever the number of changes
  EXPECT_TRUE(r.program.Action("K4")->isEnabled());
  ASSERT_TRUE(board.Save());
  EXPECT_EQ(r.program.Caption(), named);
  EXPECT_FALSE(r.program.Action("K4")->isEnabled());
}

TEST(BoardWindowReplay, RotationRedrawsAndKeepsTheLastMove) {
  ProgramWithRecord r(2);
  BoardWindow& board = r.program.Board();
  const QString before = r.program.StatusLine();
  r.program.Action("K902")->trigger();  // 右90度回転
  EXPECT_EQ(board.View().ViewSymmetry, 6);
  EXPECT_EQ(r.program.StatusLine(), before);
  EXPECT_TRUE(r.program.Action("K902")->isChecked());
  EXPECT_FALSE(r.program.Action("K12")->isChecked());
  // White's last stone, record point (1, 19), stands at screen point (1, 1) with its mark.
  const BoardGame g(board);
  const QPoint corner(2 * g.view.BoardMargin, 2 * g.view.BoardMargin);
  EXPECT_EQ(PixelAt(board.Image()->Canvas(), corner), 0xFF0000u);

  // At move 0 only the view and the check mark change.
  board.FirstMove();
  const Position saved = board.GamePosition();
  r.program.Action("K13")->trigger();
  EXPECT_EQ(board.View().ViewSymmetry, 1);
  EXPECT_EQ(board.GamePosition().CurrentMove, 0);
  EXPECT_EQ(board.GamePosition().Board, saved.Board);
  EXPECT_EQ(r.program.StatusLine(), QString());
  EXPECT_TRUE(r.program.Action("K13")->isChecked());
}

TEST(BoardWindowReplay, ResizingRelaysOutAndRestoresTheLastMove) {
  ProgramWithRecord r(5);
  BoardWindow& board = r.program.Board();
  const QString status = r.program.StatusLine();
  const int radius = board.View().StoneRadius;
  board.resize(board.width() + 200, board.height() + 200);
  VELMORA_WAIT_FOR(board.View().StoneRadius > radius);
  EXPECT_EQ(r.program.StatusLine(), status);
  // The window fits itself to the new board.
  const BoardGame g(board);
  VELMORA_WAIT_FOR(board.ClientSize().width() ==
                   20 * g.view.BoardMargin / 5 + 18 * g.view.CellSize);
}

TEST(BoardWindowReplay, ActivationFromTheInformationWindowRedrawsTheBoard) {
  ProgramWithRecord r(5);
  BoardWindow& board = r.program.Board();
  InformationWindow& info = *r.program.Windows->Information;
  VELMORA_WAIT_FOR(QGuiApplication::focusWindow() == board.windowHandle());
  board.PreviousMove();
  board.NextMove();
  QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("x"));
  // A message box closing is no activation of the board window.
  box.show();
  box.activateWindow();
  VELMORA_WAIT_FOR(QGuiApplication::focusWindow() == box.windowHandle());
  board.activateWindow();
  VELMORA_WAIT_FOR(QGuiApplication::focusWindow() == board.windowHandle());
  EXPECT_FALSE(r.program.StatusLine().isEmpty());
  box.hide();
  // Coming back from the information window is: it is placed beside and the board redrawn,
  // with the last move's mark and the status line as a resize keeps them.
  const QString status = r.program.StatusLine();
  info.move(0, 0);
  board.Image()->Canvas().fill(Qt::white);
  info.activateWindow();
  VELMORA_WAIT_FOR(QGuiApplication::focusWindow() == info.windowHandle());
  board.activateWindow();
  VELMORA_WAIT_FOR(QGuiApplication::focusWindow() == board.windowHandle());
  VELMORA_WAIT_FOR(PixelNear(board, 3, 1) == 0xFF0000u);  // Black's 5th move, with its mark
  EXPECT_EQ(r.program.StatusLine(), status);
  EXPECT_EQ(info.x(), board.x() + board.frameGeometry().width());
  EXPECT_EQ(info.y(), board.y());
}

TEST(BoardWindowLook, FontAndColourCommandsRedrawTheBoardAndKeepTheLastMove) {
  ProgramWithRecord r(5);
  BoardWindow& board = r.program.Board();
  QFont chosen(QStringLiteral("Noto Sans Mono CJK JP"));
  chosen.setPointSize(12);
  r.program.Dialogs.ThenFont(std::nullopt).ThenFont(chosen).ThenColour(QColor(255, 0, 0));
  const QString status = r.program.StatusLine();
  r.program.Action("K20")->trigger();  // cancelled: nothing changes
  EXPECT_EQ(r.program.StatusLine(), status);
  r.program.Action("K20")->trigger();
  EXPECT_EQ(board.font().family(), chosen.family());
  EXPECT_EQ(r.program.Windows->Information->font().family(), chosen.family());
  EXPECT_EQ(board.Canvas().Font().pointSize(), 12);
  // Redrawn, with the status line and the last move's mark as a resize keeps them: move 5 is
  // Black's third stone, (3, 1).
  EXPECT_EQ(r.program.StatusLine(), status);
  EXPECT_EQ(PixelNear(board, 3, 1), 0xFF0000u);
  r.program.Action("K21")->trigger();
  const BoardGame g(board);
  EXPECT_EQ(PixelAt(board.Image()->Canvas(), {g.view.BoardMargin + 2, g.view.BoardMargin + 2}),
            0xFF0000u);
  EXPECT_EQ(r.program.StatusLine(), status);
  EXPECT_EQ(PixelNear(board, 3, 1), 0xFF0000u);
  EXPECT_EQ(PixelNear(board, 2, 1), 0u);  // the stone before it has no mark
  EXPECT_TRUE(r.program.Dialogs.Exhausted());

  board.close();
  const SettingsData saved = LoadSettings(SettingsFilePath(r.folder.Path()));
  EXPECT_EQ(saved.FontName, "Noto Sans Mono CJK JP");
  EXPECT_EQ(saved.FontSize, 12);
  EXPECT_EQ(saved.Colour, 255);
}

// A record of 148 moves in which each side captures 18 stones: in the top rows Black walls in
// a point on three sides, White plays into it and Black takes it; White does the same in the
// bottom rows, mirrored.
std::string CapturingSgf() {
  std::string black, white;
  auto at = [](int x, int y) {
    return std::string{static_cast<char>('a' + x - 1), static_cast<char>('a' + y - 1)};
  };
  for (int y : {2, 6}) {
    for (int x = 2; x <= 18; x += 2) {
      auto wall = [&](int wx, int wy) {
        black += at(wx, wy);
        white += at(wx, 20 - wy);
      };
      if (x == 2) wall(x - 1, y);  // the others share the wall of the point before
      wall(x, y - 1);
      wall(x + 1, y);
      black += at(x, 20 - y) + at(x, y + 1);  // into White's walls, then the capture
      white += at(x, y) + at(x, 19 - y);
    }
  }
  std::string sgf = "(;SZ[19]";
  for (std::size_t i = 0; i < black.size(); i += 2)
    sgf += ";B[" + black.substr(i, 2) + "];W[" + white.substr(i, 2) + "]";
  return sgf + ")\n";
}

TEST(BoardWindowLook, LabelsStayApartAndTheStatusLineWholeInLargeFonts) {
  struct Case {
    Language language;
    int points;
    QSize client;  // empty: the size the window opens with
  };
  const Case cases[] = {
      {Language::Japanese, 24, {}},        {Language::English, 24, {}},
      {Language::Japanese, 36, {}},        {Language::English, 36, {}},
      {Language::English, 24, {360, 460}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + " points, " +
                 (c.language == Language::English ? "English" : "Japanese"));
    const WindowLanguage language(c.language);
    ProgramFolder folder;
    StartedProgram program(folder);
    BoardWindow& board = program.Board();
    QFont font = board.Canvas().Font();
    font.setPointSize(c.points);
    program.Dialogs.ThenFont(font).ThenOpen(FromUtf8(folder.Write("c.sgf", CapturingSgf())));
    program.Action("K20")->trigger();
    board.OpenRecord();
    if (!c.client.isEmpty()) board.resize(board.size() - board.ClientSize() + c.client);
    const BoardGame g(board);
    ASSERT_EQ(g.position.CurrentMove, 148);
    ASSERT_EQ(g.position.BlackPrisoners, 18);
    ASSERT_EQ(g.position.WhitePrisoners, 18);

    // Every label drawn, each whole in its strip before the edge stones, and no two touching.
    const std::vector<QRect>& labels = board.Canvas().LabelRects();
    ASSERT_EQ(labels.size(), 38u);
    const int edge = 2 * g.view.BoardMargin - g.view.StoneRadius;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const QRect& a = labels[i];
      EXPECT_GE(a.left(), 0);
      EXPECT_GE(a.top(), 0);
      EXPECT_LT(i % 2 == 0 ? a.right() : a.bottom(), edge) << i;  // left labels, then top ones
      for (std::size_t j = i + 1; j < labels.size(); ++j)
        EXPECT_FALSE(a.intersects(labels[j])) << i << " and " << j;
    }
    const QRect picture = board.Image()->geometry();
    EXPECT_LE(2 * g.view.BoardMargin + 18 * g.view.CellSize + g.view.BoardMargin,
              std::min(picture.width(), picture.height()));

    // The whole status line, in the font it is drawn in, on a panel below the picture.
    const auto* status = board.findChild<FittedLabel*>(QStringLiteral("lblUnder"));
    const QString text = status->text();
    ASSERT_EQ(text, program.StatusLine());
    EXPECT_TRUE(text.contains(QStringLiteral("148")) && text.count(QStringLiteral("18")) == 2)
        << text.toStdString();
    const QFontMetrics shown(status->ShownFont());
    EXPECT_LE(shown.horizontalAdvance(text), status->contentsRect().width());
    // A line short enough for the window's font is drawn in it: the panel is high enough.
    EXPECT_LE(QFontMetrics(status->font()).height(), status->contentsRect().height());
    const QWidget* panel = status->parentWidget();
    EXPECT_TRUE(panel->rect().contains(status->geometry()));
    EXPECT_LE(picture.bottom(), panel->geometry().top() - 1);
    EXPECT_EQ(panel->geometry().bottom(), board.ClientSize().height() - 1);
    ASSERT_TRUE(program.Dialogs.Exhausted());
  }
}

TEST(BoardWindowHelp, HelpOpensAtItsTopicOrSaysTheFileIsMissing) {
  ProgramFolder folder;
  StartedProgram program(folder);
  program.Action("K29")->trigger();
  ASSERT_EQ(program.Dialogs.Trace(), QStringLiteral("Error"));
  EXPECT_TRUE(program.Dialogs.Calls()[0].Text.startsWith(
      QStringLiteral("ヘルプファイル VEL348.html が見つかりません。")));

  // With the help file that ships with the program.
  HelpViewer help(HelpFileCandidates());
  ScriptedDialogs dialogs;
  const std::pair<int, const char*> topics[] = {{HelpContents, "ctx1000"},
                                                {HelpAuthor, "ctx1024"},
                                                {HelpQuestionnaire, "ctx1026"},
                                                {HelpGameSettings, "ctx1012"},
                                                {HelpSearch, "ctx1015"}};
  for (const auto& [context, anchor] : topics) {
    ASSERT_TRUE(help.ShowTopic(context, dialogs, nullptr));
    EXPECT_EQ(help.Browser()->source().fragment(), QString::fromLatin1(anchor));
    EXPECT_TRUE(help.Browser()->toHtml().contains(QString::fromLatin1(anchor)));
    EXPECT_TRUE(help.isVisible());
  }
  EXPECT_TRUE(help.Browser()->toPlainText().contains(QStringLiteral("検索碁盤")));
  EXPECT_TRUE(dialogs.Calls().empty());
}

TEST(BoardWindowHelp, VersionBoxShowsTheVersionAndLeavesTheBoardInFront) {
  ProgramFolder folder;
  StartedProgram program(folder);
  QString version;
  QString title;
  program.Dialogs.ThenExec([&](QDialog& dialog) {
    title = dialog.windowTitle();
    version = dialog.findChild<QLabel*>(QStringLiteral("Label2"))->text();
    dialog.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    return dialog.result();
  });
  program.Action("N2")->trigger();
  EXPECT_EQ(version, QStringLiteral("3.48"));
  EXPECT_EQ(VersionText(), QStringLiteral("3.48"));
  EXPECT_EQ(title, QStringLiteral("バージョン情報"));
  EXPECT_FALSE(program.Windows->About->isVisible());
  VELMORA_WAIT_FOR(QGuiApplication::focusWindow() == program.Board().windowHandle());
}

}  // namespace
}  // namespace velmora
