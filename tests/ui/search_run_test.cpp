// A search run as the window drives it: the gauge, RunStatus and the counter for every file, the
// states of the buttons, "No Files Found", pause and resumption, the hits with the caption's
// "*", unreadable files; then the hit list: the hit shown on the search board, 検索手順, the
// double click into the board window with its question about a modified record, and Delete.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>

#include "base/paths.h"
#include "platform/file_io.h"
#include "tests/ui/search_support.h"
#include "ui/common/board_image.h"
#include "ui/common/text_codec.h"
#include "ui/information/information_window.h"
#include "ui/search/search_board.h"

namespace velmora {
namespace {

// Pattern pd, dd, pp; records that hold it (under variant 0, or 5), and one that does not.
const std::string Pattern = "pdddpp";
const std::string Hit = Sgf("pdddpp");
const std::string HitUnder5 = Sgf("pppddp");
const std::string Miss = Sgf("jjkkll");
// Hit with a fourth move of its own: copies of one game count once, so that files meant as
// different hits hold different games.
std::string HitNumber(int k) {
  return Sgf("pdddpp" + std::string{static_cast<char>('a' + k), 's'});
}

// What the window showed before each file: gauge, RunStatus, and the state of two buttons.
struct FileView {
  int Gauge;
  QString RunStatus;
  bool Pause;
  bool Search;
};

struct RunObserver {
  explicit RunObserver(SearchProgram& s) : s_(s) {
    s.Search().SetFileObserver([this](std::size_t i) {
      Indexes.push_back(i);
      Views.push_back({s_.Gauge()->value(), s_.Label("Label1")->text(),
                       s_.Button("cmdCyudan")->isEnabled(), s_.Button("cmdKensaku")->isEnabled()});
      if (Then) Then(i);
    });
  }
  // Runs action in the events processed after file `index`, as a user's click then would.
  void InEventsAfter(std::size_t index, std::function<void()> action) {
    Then = [this, index, action = std::move(action)](std::size_t i) {
      if (i == index) QMetaObject::invokeMethod(&s_.Search(), action, Qt::QueuedConnection);
    };
  }
  std::vector<std::size_t> Indexes;
  std::vector<FileView> Views;
  std::function<void(std::size_t)> Then;

 private:
  SearchProgram& s_;
};

// The buttons of the run's states, as on/off in the order 検索 中断 手順ｸﾘｱ 盤に戻る
// 階層下も検索 ﾃﾞｨﾚｸﾄﾘの選択 ｵｰﾙｸﾘｱ.
std::string ButtonStates(SearchProgram& s) {
  std::string states;
  for (const char* name : {"cmdKensaku", "cmdCyudan", "cmdClear", "cmdRet"})
    states += s.Button(name)->isEnabled() ? '1' : '0';
  states += s.Subfolders()->isEnabled() ? '1' : '0';
  states += s.Button("btnDir")->isEnabled() ? '1' : '0';
  states += s.Button("btnAllClear")->isEnabled() ? '1' : '0';
  return states;
}

TEST(SearchRun, ThreeFilesShowTheGaugeThePathAndTheCounter) {
  SearchProgram s;
  const std::string a = s.Record("a.sgf", Hit);
  const std::string b = s.Record("b.sgf", Miss);
  // c holds a fourth move: another game than a, which it would otherwise be, turned.
  const std::string c = s.Record("sub/c.sgf", Sgf("pppddpas"));
  s.EnterPattern(Pattern);
  EXPECT_EQ(ButtonStates(s), "1011110");  // entering
  RunObserver seen(s);
  bool runningChecked = false;
  seen.Then = [&](std::size_t i) {
    if (i != 1) return;
    EXPECT_EQ(ButtonStates(s), "0100010");  // running: the chooser is back after the walk
    EXPECT_EQ(s.Search().cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(s.State().SearchActive);
    runningChecked = true;
  };
  s.Button("cmdKensaku")->click();
  EXPECT_TRUE(runningChecked);
  ASSERT_EQ(seen.Views.size(), 3u);
  const int gauges[] = {33, 66, 100};
  const std::string paths[] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(seen.Views[static_cast<std::size_t>(i)].Gauge, gauges[i]);
    EXPECT_EQ(seen.Views[static_cast<std::size_t>(i)].RunStatus,
              FromUtf8(paths[i]) + QStringLiteral("検索中"));
  }
  EXPECT_EQ(s.Label("Label1")->text(), QStringLiteral("検索を終了しました"));
  EXPECT_EQ(s.Label("lblKensu")->text(), QStringLiteral("ヒット件数 2 / 3"));
  EXPECT_EQ(ButtonStates(s), "0011111");  // finished
  EXPECT_EQ(s.Search().cursor().shape(), Qt::ArrowCursor);
  EXPECT_FALSE(s.State().SearchActive);
  EXPECT_EQ(s.HitTexts(), QStringLiteral("a.sgf,0,1,3,\nc.sgf,5,1,3,"));
  EXPECT_EQ(s.HitPaths(), (std::vector<std::string>{a, c}));
  EXPECT_EQ(s.HitLines(),
            (std::vector<std::string>{a + ",0,1,3,pdddpp", c + ",5,1,3,pdddpp"}));
  // The first hit marked the caption; the board window's open dialog starts where the last
  // record was read.
  EXPECT_EQ(s.Caption(), QStringLiteral("検索碁盤*"));
  EXPECT_TRUE(s.Item("nmuSave1")->isEnabled());
  EXPECT_EQ(s.State().OpenDialogFolder, FolderOf(c));
  // After the run the board ignores clicks until the clear.
  s.Click(10, 10);
  EXPECT_EQ(s.Search().State().Pattern.PatternEntryCount, 3);
  s.Button("cmdClear")->click();
  s.Click(10, 10);
  EXPECT_EQ(s.Search().State().Pattern.PatternEntryCount, 1);
  EXPECT_TRUE(s.Search().Session().Walk.Files.empty());
}

TEST(SearchRun, TheWalkTakesTheChoosersFolderAndItsSubfolderOption) {
  SearchProgram s;
  s.Record("top.sgf", HitNumber(0));
  s.Record("Engine 2.0/dotted.sgf", HitNumber(1));  // walked: only hidden folders are left out
  s.Record(".hidden/skipped.sgf", HitNumber(2));
  s.Record("deep/er/x.SGF", HitNumber(3));
  s.Record("deep/a.ig1", "INT 19 0\r\nMOV\r\n Q04 D04 Q16 -\r\n");
  s.EnterPattern(Pattern);
  s.Subfolders()->setChecked(false);
  s.Button("cmdKensaku")->click();
  EXPECT_EQ(s.HitTexts(), QStringLiteral("top.sgf,0,1,3,"));
  s.Button("cmdClear")->click();
  s.Subfolders()->setChecked(true);
  s.EnterPattern(Pattern);
  s.Button("cmdKensaku")->click();
  // The IG1 record holds the pattern too: Q04 D04 Q16 are pd dd pp.
  EXPECT_EQ(s.Search().Session().Walk.Files.size(), 4u);
  // The list shows the second run's hits only.
  EXPECT_EQ(s.HitTexts(),
            QStringLiteral("top.sgf,0,1,3,\ndotted.sgf,0,1,3,\na.ig1,0,1,3,\nx.SGF,0,1,3,"));
}

TEST(SearchRun, AFolderWithoutRecordsSaysSoInJapanese) {
  SearchProgram s;
  s.Record("notes.txt", "hello");
  s.EnterPattern(Pattern);
  s.Button("cmdKensaku")->click();
  EXPECT_EQ(s.Dialogs().Trace(), QStringLiteral("Information"));
  EXPECT_EQ(s.Dialogs().Calls()[0].Text, QStringLiteral("検索する棋譜ファイルがありません"));
  EXPECT_EQ(s.Label("Label1")->text(), QStringLiteral("検索を終了しました"));
  EXPECT_EQ(s.Label("lblKensu")->text(), QStringLiteral("ヒット件数 0 / 0"));
  EXPECT_EQ(ButtonStates(s), "0011111");
  // A folder that cannot be listed says why, and the run is over at once as well.
  s.Dialogs().Clear();
  s.Button("cmdClear")->click();
  s.Chooser().SetDirectory(s.TreeRoot());
  std::filesystem::remove_all(s.TreeRoot());
  s.EnterPattern(Pattern);
  s.Button("cmdKensaku")->click();
  EXPECT_EQ(s.Dialogs().Trace(), QStringLiteral("Error"));
  EXPECT_TRUE(s.Dialogs().Calls()[0].Text.contains(FromUtf8(s.TreeRoot())));
  EXPECT_EQ(ButtonStates(s), "0011111");
}

TEST(SearchRun, APauseLetsTheFileFinishAndTheResumptionStartsWithTheNext) {
  SearchProgram s;
  for (int i = 0; i < 8; ++i)
    s.Record("g" + std::to_string(i) + ".sgf", i % 2 == 0 ? HitNumber(i) : Miss);
  s.EnterPattern(Pattern);
  RunObserver seen(s);
  // The click arrives while the fifth file (index 4) is read, so it is handled after it.
  seen.Then = [&](std::size_t i) {
    if (i == 4) QMetaObject::invokeMethod(s.Button("cmdCyudan"), "click", Qt::QueuedConnection);
  };
  s.Button("cmdKensaku")->click();
  EXPECT_EQ(seen.Indexes, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(s.Label("Label1")->text(), QStringLiteral("検索を中断しました"));
  EXPECT_EQ(s.Button("cmdKensaku")->text(), QStringLiteral("再開"));
  EXPECT_EQ(ButtonStates(s), "1011111");  // paused
  EXPECT_EQ(s.Label("lblKensu")->text(), QStringLiteral("ヒット件数 3 / 8"));
  EXPECT_EQ(s.Search().Session().ResumeIndex, 5u);
  // The pattern is kept: clicks still do nothing.
  s.Click(10, 10);
  EXPECT_EQ(s.Search().State().Pattern.PatternEntryCount, 3);

  seen.Indexes.clear();
  seen.Then = [&](std::size_t i) {
    // Resumed without a new walk: the chooser stays off.
    if (i == 5) {
      EXPECT_EQ(ButtonStates(s), "0100000");
    }
  };
  s.Button("cmdKensaku")->click();
  EXPECT_EQ(seen.Indexes, (std::vector<std::size_t>{5, 6, 7}));
  // The counter goes on from the hits before the pause: it counts the hits of the run.
  EXPECT_EQ(s.Label("lblKensu")->text(), QStringLiteral("ヒット件数 4 / 8"));
  EXPECT_EQ(s.HitRows(), 4);
  EXPECT_EQ(s.Label("Label1")->text(), QStringLiteral("検索を終了しました"));
  EXPECT_EQ(s.Button("cmdKensaku")->text(), QStringLiteral("検索"));
  EXPECT_EQ(ButtonStates(s), "0011111");
}

TEST(SearchRun, APauseOnTheLastFileResumesIntoTheEnd) {
  SearchProgram s;
  s.Record("a.sgf", HitNumber(0));
  s.Record("b.sgf", HitNumber(1));
  s.EnterPattern(Pattern);
  RunObserver seen(s);
  seen.Then = [&](std::size_t i) {
    if (i == 1) QMetaObject::invokeMethod(s.Button("cmdCyudan"), "click", Qt::QueuedConnection);
  };
  s.Button("cmdKensaku")->click();
  EXPECT_EQ(s.Label("Label1")->text(), QStringLiteral("検索を中断しました"));
  seen.Indexes.clear();
  s.Button("cmdKensaku")->click();
  EXPECT_TRUE(seen.Indexes.empty());
  EXPECT_EQ(s.Label("Label1")->text(), QStringLiteral("検索を終了しました"));
  EXPECT_EQ(s.Label("lblKensu")->text(), QStringLiteral("ヒット件数 2 / 2"));
  EXPECT_EQ(ButtonStates(s), "0011111");
}

TEST(SearchRun, ClosingTheProgramStopsARunAfterTheFileInProgress) {
  SearchProgram s;
  for (int i = 0; i < 5; ++i) s.Record("g" + std::to_string(i) + ".sgf", Hit);
  s.EnterPattern(Pattern);
  RunObserver seen(s);
  seen.Then = [&](std::size_t i) {
    if (i == 1) QMetaObject::invokeMethod(&s.Board(), "close", Qt::QueuedConnection);
  };
  s.Button("cmdKensaku")->click();
  EXPECT_EQ(seen.Indexes, (std::vector<std::size_t>{0, 1}));
  EXPECT_FALSE(s.Board().isVisible());
  EXPECT_TRUE(RegularFileExists(SettingsFilePath(s.folder.Path())));
}

TEST(SearchRun, EachRunShowsItsOwnHitsAndOnlyTheFirstMarksTheCaption) {
  SearchProgram s;
  s.Record("a.sgf", HitNumber(0));
  s.EnterPattern(Pattern);
  s.Button("cmdKensaku")->click();
  s.Button("cmdClear")->click();
  EXPECT_EQ(s.HitTexts(), QStringLiteral("a.sgf,0,1,3,")) << "the list stays until a run";
  s.Record("b.sgf", HitNumber(1));
  s.EnterPattern(Pattern);
  s.Button("cmdKensaku")->click();
  EXPECT_EQ(s.Caption(), QStringLiteral("検索碁盤*"));
  EXPECT_EQ(s.HitTexts(), QStringLiteral("a.sgf,0,1,3,\nb.sgf,0,1,3,"));
  EXPECT_EQ(s.Search().Hits().size(), 2u);
}

TEST(SearchRun, LookingAtAHitKeepsThePauseAndTheResumption) {
  SearchProgram s;
  for (int i = 0; i < 6; ++i) s.Record("g" + std::to_string(i) + ".sgf", HitNumber(i));
  // The hits of a first run stay in the list until the second starts.
  s.EnterPattern(Pattern);
  s.Button("cmdKensaku")->click();
  s.Button("cmdClear")->click();
  s.EnterPattern(Pattern);
  ASSERT_EQ(s.HitRows(), 6);
  RunObserver seen(s);
  std::string running;
  seen.InEventsAfter(1, [&] {
    s.ClickHit(0);
    running = ButtonStates(s);
    s.Button("cmdCyudan")->click();
  });
  s.Button("cmdKensaku")->click();
  EXPECT_EQ(running, "0100010");  // 中断 still on after the hit was shown
  EXPECT_EQ(seen.Indexes, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(s.Label("Label1")->text(), QStringLiteral("検索を中断しました"));

  s.ClickHit(1);
  EXPECT_EQ(ButtonStates(s), "1011111");  // 再開 still on
  EXPECT_EQ(s.Button("cmdKensaku")->text(), QStringLiteral("再開"));
  seen.Indexes.clear();
  seen.Then = {};
  s.Button("cmdKensaku")->click();
  EXPECT_EQ(seen.Indexes, (std::vector<std::size_t>{2, 3, 4, 5}));
  EXPECT_EQ(s.Label("Label1")->text(), QStringLiteral("検索を終了しました"));
  // Outside a run the refresh leaves 検索 off until the pattern changes.
  s.ClickHit(0);
  EXPECT_EQ(ButtonStates(s), "0011111");
}

TEST(SearchRun, AResultsFileOpenedDuringTheRunLeavesTheClearsOff) {
  struct Case {
    const char* item;
    const char* trace;  // an open in place asks about the run's hits first
  };
  for (const Case c : {Case{"nmuOpen1", "Open YesNoCancel"}, Case{"nmuOpen2", "Open"}}) {
    SCOPED_TRACE(c.item);
    SearchProgram s;
    for (int i = 0; i < 4; ++i) s.Record("g" + std::to_string(i) + ".sgf", HitNumber(i));
    const std::string results = s.folder.Write("old.vel", "/k/old.sgf,0,1,3,pdddpp\r\n");
    s.EnterPattern(Pattern);
    RunObserver seen(s);
    std::string during;
    seen.InEventsAfter(1, [&] {
      s.Dialogs().ThenOpen(FromUtf8(results)).ThenAnswer(Answer::No);
      s.Item(c.item)->trigger();
      during = ButtonStates(s);
    });
    s.Button("cmdKensaku")->click();
    EXPECT_EQ(s.Dialogs().Trace(), QString::fromLatin1(c.trace));
    EXPECT_EQ(during, "0100010");  // still running: 手順ｸﾘｱ and ｵｰﾙｸﾘｱ off
    // The run went on to its end, which turns them on.
    EXPECT_EQ(seen.Indexes, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(s.Label("Label1")->text(), QStringLiteral("検索を終了しました"));
    EXPECT_EQ(ButtonStates(s), "0011111");
    EXPECT_TRUE(s.HitTexts().contains(QStringLiteral("old.sgf,0,1,3,")));
    EXPECT_TRUE(s.HitTexts().endsWith(QStringLiteral("g3.sgf,0,1,3,")));
  }
}

// The caption of the search button, then the controls that are on, by name, in the order 検索
// 中断 盤に戻る 手順ｸﾘｱ Any ｵｰﾙｸﾘｱ 階層下も検索 ﾃﾞｨﾚｸﾄﾘの選択 局面検索 白黒反転 固定位置
// 上書き保存.
std::string Controls(SearchProgram& s) {
  std::string shown = ToUtf8(s.Button("cmdKensaku")->text()) + ':';
  for (const char* name : {"cmdKensaku", "cmdCyudan", "cmdRet", "cmdClear", "cmdAny", "btnAllClear",
                           "CheckBox1", "btnDir", "chkPosition", "chkSwap", "chkFixed"}) {
    const auto* control = s.Search().findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    if (control && control->isEnabled()) shown += std::string(" ") + name;
  }
  if (s.Item("nmuSave1")->isEnabled()) shown += " nmuSave1";
  return shown;
}

TEST(SearchControls, EveryStepFromEntryThroughRunsResultsAndClearsSetsTheControls) {
  struct Step {
    const char* step;
    const char* controls;
  };
  const Step expected[] = {
      {"created", "検索: cmdRet CheckBox1 btnDir chkPosition chkSwap chkFixed"},
      {"entered",
       "検索: cmdKensaku cmdRet cmdClear cmdAny CheckBox1 btnDir chkPosition chkSwap chkFixed"},
      // The chooser is back once the run has walked the folder; the first hit is not saved.
      {"running", "検索: cmdCyudan btnDir nmuSave1"},
      // The swap stays as the run took it until the clear.
      {"paused",
       "再開: cmdKensaku cmdRet cmdClear btnAllClear CheckBox1 btnDir chkPosition nmuSave1"},
      {"paused, a hit shown",
       "再開: cmdKensaku cmdRet cmdClear cmdAny btnAllClear CheckBox1 btnDir chkPosition "
       "nmuSave1"},
      // A resumption does not walk: the chooser stays off.
      {"resumed", "検索: cmdCyudan nmuSave1"},
      // The pattern is frozen until the clear: 検索 is off.
      {"finished", "検索: cmdRet cmdClear btnAllClear CheckBox1 btnDir chkPosition nmuSave1"},
      {"finished, a hit shown",
       "検索: cmdRet cmdClear cmdAny btnAllClear CheckBox1 btnDir chkPosition nmuSave1"},
      {"the explorer took a move back",
       "検索: cmdKensaku cmdRet cmdClear cmdAny btnAllClear CheckBox1 btnDir chkPosition chkSwap "
       "chkFixed "
       "nmuSave1"},
      {"the explorer's run finished",
       "検索: cmdRet cmdClear btnAllClear CheckBox1 btnDir chkPosition nmuSave1"},
      // ｵｰﾙｸﾘｱ stays on across 手順ｸﾘｱ.
      {"cleared",
       "検索: cmdRet btnAllClear CheckBox1 btnDir chkPosition chkSwap chkFixed nmuSave1"},
      // A file read gives 手順ｸﾘｱ something to clear, until the pattern changes.
      {"results read",
       "検索: cmdRet cmdClear btnAllClear CheckBox1 btnDir chkPosition chkSwap chkFixed"},
      {"a stone entered and taken back",
       "検索: cmdRet btnAllClear CheckBox1 btnDir chkPosition chkSwap chkFixed"},
      {"all cleared", "検索: cmdRet CheckBox1 btnDir chkPosition chkSwap chkFixed"},
      {"position mode", "検索: cmdRet CheckBox1 btnDir chkPosition chkSwap chkFixed"},
      {"a region", "検索: cmdRet cmdClear CheckBox1 btnDir chkPosition chkSwap chkFixed"},
      {"a stone in it",
       "検索: cmdKensaku cmdRet cmdClear CheckBox1 btnDir chkPosition chkSwap chkFixed"},
      {"the position's run paused",
       "再開: cmdKensaku cmdRet cmdClear btnAllClear CheckBox1 btnDir chkPosition nmuSave1"},
      // The clear leaves the run: nothing is left to resume.
      {"the paused run cleared",
       "検索: cmdRet btnAllClear CheckBox1 btnDir chkPosition chkSwap chkFixed nmuSave1"},
  };

  SearchProgram s;
  for (int i = 0; i < 4; ++i) s.Record("g" + std::to_string(i) + ".sgf", HitNumber(i));
  const std::string results = s.folder.Write("old.vel", "/k/old.sgf,0,1,3,pdddpp\r\n");
  std::vector<std::pair<std::string, std::string>> seen;
  const auto note = [&](const char* step) { seen.emplace_back(step, Controls(s)); };
  const auto press = [&](int column, int row, Qt::MouseButton button = Qt::LeftButton) {
    const SearchBoardGeometry& g = s.Search().BoardLayout();
    s.Search().PressBoard(button, SearchLinePixel(g, column), SearchLinePixel(g, row));
  };
  const auto release = [&](int column, int row) {
    const SearchBoardGeometry& g = s.Search().BoardLayout();
    s.Search().ReleaseBoard(Qt::LeftButton, SearchLinePixel(g, column), SearchLinePixel(g, row),
                            {});
  };

  note("created");
  s.EnterPattern(Pattern);
  note("entered");
  RunObserver run(s);
  run.Then = [&](std::size_t i) {
    if (i != 1) return;
    note("running");
    QMetaObject::invokeMethod(s.Button("cmdCyudan"), "click", Qt::QueuedConnection);
  };
  s.Button("cmdKensaku")->click();
  note("paused");
  s.ClickHit(0);
  note("paused, a hit shown");
  run.Then = [&](std::size_t i) {
    if (i == 2) note("resumed");
  };
  s.Button("cmdKensaku")->click();
  note("finished");
  run.Then = {};
  s.ClickHit(0);
  note("finished, a hit shown");
  press(10, 10, Qt::RightButton);
  note("the explorer took a move back");
  EXPECT_TRUE(QTest::qWaitFor([&] { return s.Search().Session().SearchBusy; }));
  EXPECT_EQ(FormatPatternText(s.Search().State().Pattern), "pddd");
  note("the explorer's run finished");
  s.Button("cmdClear")->click();
  note("cleared");
  s.Dialogs().ThenOpen(FromUtf8(results)).ThenAnswer(Answer::No);
  s.Item("nmuOpen1")->trigger();
  ASSERT_EQ(s.HitTexts(), QStringLiteral("old.sgf,0,1,3,"));
  note("results read");
  press(4, 4);
  press(4, 4, Qt::RightButton);
  note("a stone entered and taken back");
  s.Button("btnAllClear")->click();
  note("all cleared");
  s.Search().findChild<QCheckBox*>(QStringLiteral("chkPosition"))->click();
  ASSERT_TRUE(s.Search().State().PositionMode);
  note("position mode");
  press(16, 1);
  release(19, 4);
  note("a region");
  press(16, 4);
  release(16, 4);
  note("a stone in it");
  run.Then = [&](std::size_t i) {
    if (i == 1) QMetaObject::invokeMethod(s.Button("cmdCyudan"), "click", Qt::QueuedConnection);
  };
  s.Button("cmdKensaku")->click();
  ASSERT_EQ(s.HitRows(), 2);
  note("the position's run paused");
  s.Button("cmdClear")->click();
  note("the paused run cleared");

  ASSERT_EQ(seen.size(), std::size(expected));
  for (std::size_t k = 0; k < seen.size(); ++k) {
    EXPECT_EQ(seen[k].first, expected[k].step);
    EXPECT_EQ(seen[k].second, expected[k].controls) << expected[k].step;
  }
}

// Sets an environment variable for the life of a test.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    had_ = std::getenv(name) != nullptr;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (had_) {
      ::setenv(name_, old_.c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(SearchRun, TheCacheGivesTheSameHitsAndOneThatCannotBeUsedIsOneLine) {
  SearchProgram s;
  for (int i = 0; i < 40; ++i) s.Record("g" + std::to_string(i) + ".sgf", i % 3 == 0 ? Hit : Miss);
  s.Record("sub/u.sgf", HitUnder5);
  const ScopedEnvironment cache("VELMORA_CACHE_DIR", s.folder.PathOf("cache"));
  ::usleep(100000);  // older than a tick of the file system's clock: their openings are kept
  QString first;
  for (int run = 0; run < 2; ++run) {
    s.Button("cmdClear")->click();
    s.EnterPattern(Pattern);
    s.Button("cmdKensaku")->click();
    EXPECT_EQ(s.Label("Label1")->text(), QStringLiteral("検索を終了しました"));
    if (run == 0) first = s.HitTexts();
  }
  EXPECT_EQ(s.HitTexts(), first) << "the second run, from the cache";
  EXPECT_TRUE(std::filesystem::is_directory(s.folder.PathOf("cache/openings")));

  s.folder.Write("blocker", "not a folder");
  const ScopedEnvironment blocked("VELMORA_CACHE_DIR", s.folder.PathOf("blocker/cache"));
  s.Button("cmdClear")->click();
  s.EnterPattern(Pattern);
  s.Button("cmdKensaku")->click();
  EXPECT_EQ(s.Label("Label1")->text(),
            QStringLiteral("検索を終了しました\nキャッシュを使えません"));
  EXPECT_EQ(s.HitTexts(), first);
  EXPECT_TRUE(s.Dialogs().Calls().empty()) << "no box for it";
}

// The tree's openings stay in memory between runs: a repeated run checks no file and reads no
// part of the cache, and a file added meanwhile is found all the same.
TEST(SearchRun, ARepeatedRunTakesTheTreeFromMemoryAndSeesWhatChanged) {
  SearchProgram s;
  s.Record("a.sgf", HitNumber(0));
  s.Record("sub/b.sgf", HitNumber(1));
  s.Record("sub/c.sgf", Miss);
  const ScopedEnvironment cache("VELMORA_CACHE_DIR", s.folder.PathOf("cache"));
  ::usleep(100000);  // older than a tick of the file system's clock: their openings are kept
  const auto run = [&s] {
    s.Button("cmdClear")->click();
    s.EnterPattern(Pattern);
    s.Button("cmdKensaku")->click();
    EXPECT_EQ(s.Label("Label1")->text(), QStringLiteral("検索を終了しました"));
    return s.HitTexts();
  };
  const QString first = run();
  EXPECT_EQ(s.HitRows(), 2);
  EXPECT_EQ(run(), first);
  EXPECT_EQ(s.Search().Session().LastReads.Checked, 0u);
  EXPECT_EQ(s.Search().Session().LastReads.PartsLoaded, 0u);
  EXPECT_EQ(s.Search().Session().LastReads.FromCache, 3u);

  const std::string added = s.Record("sub/d.sgf", HitNumber(2));
  run();
  EXPECT_EQ(s.HitRows(), 3);
  const std::vector<std::string> paths = s.HitPaths();
  EXPECT_NE(std::find(paths.begin(), paths.end(), added), paths.end());
  EXPECT_EQ(s.Search().Session().LastReads.Checked, 3u) << "sub/ alone looked at again";

  // Another subfolder option is another tree: the next run looks at every folder.
  s.Subfolders()->setChecked(false);
  EXPECT_EQ(s.Search().Session().Index, nullptr);
  run();
  EXPECT_EQ(s.HitRows(), 1);
  EXPECT_TRUE(s.Dialogs().Calls().empty());
}

// The system's table of watches is full: the status text says so once, and the runs go on
// checking every file, so that a file added is found.
TEST(SearchRun, AFullTableOfWatchesIsToldOnceAndEveryFileChecked) {
  SearchProgram s;
  s.Record("a.sgf", HitNumber(0));
  s.Record("sub/b.sgf", HitNumber(1));
  const ScopedEnvironment cache("VELMORA_CACHE_DIR", s.folder.PathOf("cache"));
  s.Search().SetWatchLimit(1);
  ::usleep(100000);  // older than a tick of the file system's clock: their folders are kept
  const QString told = QStringLiteral(
      "検索を終了しました\nフォルダの監視数がシステムの上限 (max_user_watches) "
      "に達しました。検索のたびにすべてのファイルを確かめます");
  for (const QString& status : {told, QStringLiteral("検索を終了しました")}) {
    s.Button("cmdClear")->click();
    s.EnterPattern(Pattern);
    s.Button("cmdKensaku")->click();
    EXPECT_EQ(s.Label("Label1")->text(), status);
  }
  s.Record("sub/c.sgf", HitNumber(2));
  s.Button("cmdClear")->click();
  s.EnterPattern(Pattern);
  s.Button("cmdKensaku")->click();
  EXPECT_EQ(s.HitRows(), 3);
  EXPECT_EQ(s.Search().Session().LastReads.Checked, 3u);
  EXPECT_TRUE(s.Dialogs().Calls().empty());
}

TEST(SearchRun, AFileThatCannotBeOpenedIsReportedAndSkipped) {
  SearchProgram s;
  s.Record("a.sgf", HitNumber(0));
  // Listed by the walk, refused by the read (the reads run ahead of the window, so a file
  // removed while the window shows an earlier one may already have been read).
  const std::string huge = s.Record("b.sgf", "");
  std::filesystem::resize_file(huge, MaxRecordFileBytes + 1);
  s.Record("c.sgf", HitNumber(1));
  s.EnterPattern(Pattern);
  RunObserver seen(s);
  QString reported;
  seen.Then = [&](std::size_t i) {
    if (i != 1) return;
    // RunStatus as the events after that file find it.
    QMetaObject::invokeMethod(
        &s.Search(), [&] { reported = s.Label("Label1")->text(); }, Qt::QueuedConnection);
  };
  s.Button("cmdKensaku")->click();
  EXPECT_EQ(reported, FromUtf8(huge) + QStringLiteral(" を開けません: 大きすぎて棋譜ファイルではありません。"));
  EXPECT_EQ(seen.Indexes.size(), 3u);
  EXPECT_EQ(s.HitRows(), 2);
  EXPECT_EQ(s.Label("Label1")->text(),
            QStringLiteral("検索を終了しました\n開けなかったファイル 1 件"));
  EXPECT_EQ(ButtonStates(s), "0011111");
  EXPECT_TRUE(s.Dialogs().Calls().empty());
}

}  // namespace
}  // namespace velmora
