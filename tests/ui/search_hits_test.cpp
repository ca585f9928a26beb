// The hit list: a hit shown on the search board in the orientation of the entered pattern, its
// pattern shown with 検索手順, a hit opened in the board window (and the question when the
// board's record has changes), Delete, 盤に戻る and the help.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <filesystem>

#include "core/symmetry.h"
#include "platform/file_io.h"
#include "tests/ui/search_support.h"
#include "ui/common/board_image.h"
#include "ui/common/help_viewer.h"
#include "ui/common/text_codec.h"
#include "ui/information/information_window.h"

namespace velmora {
namespace {

const std::string Pattern = "pdddpp";

// The search board's points of a row range as text, 'B', 'W' or '.', row by row.
std::string Picture(SearchWindow& w, std::initializer_list<BoardPoint> points) {
  std::string text;
  for (const BoardPoint p : points) text += SearchBoardAt(w.Image()->Canvas(), p.x, p.y);
  return text;
}

// A program with one run done over the given records.
struct HitsProgram : SearchProgram {
  HitsProgram(std::initializer_list<std::pair<std::string, std::string>> records,
              const std::string& pattern = Pattern, bool fromStart = true) {
    for (const auto& [name, bytes] : records) paths.push_back(Record(name, bytes));
    Search().findChild<QCheckBox*>(QStringLiteral("chkFromStart"))->setChecked(fromStart);
    EnterPattern(pattern);
    Button("cmdKensaku")->click();
  }
  std::vector<std::string> paths;
};

TEST(HitDisplay, TheRecordIsShownWhereThePatternWasEntered) {
  // pp, pd, dp is the pattern turned by variant 5 (a quarter turn).
  HitsProgram s({{"turned.sgf", Sgf("pppddpqq", "PB[Someone]")}});
  ASSERT_EQ(s.HitTexts(), QStringLiteral("turned.sgf,5,1,3,"));
  s.ClickHit(0);
  EXPECT_EQ(Picture(s.Search(), {{16, 4}, {4, 4}, {16, 16}, {17, 17}, {3, 3}}), "BWB..");
  EXPECT_EQ(s.Search().State().SearchSymmetry, 5);
  EXPECT_EQ(s.Search().State().HitFirstMove, 1);
  EXPECT_EQ(s.Button("cmdAny")->text(), QStringLiteral("検索手順"));
  EXPECT_TRUE(s.Button("cmdAny")->isEnabled());
  // The information window, beside the search window, shows the hit's record.
  InformationWindow& info = *s.program.Windows->Information;
  EXPECT_FALSE(RecordList(info)->isHidden());
  EXPECT_TRUE(SecondList(info)->isHidden());
  ASSERT_GE(RecordList(info)->count(), 2);
  EXPECT_EQ(RecordList(info)->item(0)->text(), FromUtf8(s.paths[0]));
  EXPECT_EQ(RecordList(info)->item(2)->text(), QStringLiteral("PB : Someone"));
  EXPECT_EQ(info.pos().x(), s.Search().x() + s.Search().frameGeometry().width());
  // The refresh of the click left 検索 off and 盤に戻る on.
  EXPECT_FALSE(s.Button("cmdKensaku")->isEnabled());
  EXPECT_TRUE(s.Button("cmdRet")->isEnabled());
}

// 序盤から, on by default and kept in Velmora.conf, takes only the games that begin with the
// pattern; off, the pattern may lie further in.
TEST(HitDisplay, FromTheFirstMoveOnlyTheGamesThatBeginWithThePattern) {
  const std::string first = Sgf("pppddpqq"), later = Sgf("jjkkpppddpqq");
  {
    SearchProgram fresh;
    EXPECT_TRUE(fresh.Search().findChild<QCheckBox*>(QStringLiteral("chkFromStart"))->isChecked());
  }
  HitsProgram on({{"first.sgf", first}, {"later.sgf", later}});
  EXPECT_EQ(on.HitTexts(), QStringLiteral("first.sgf,5,1,3,"));
  HitsProgram off({{"first.sgf", first}, {"later.sgf", later}}, Pattern, false);
  EXPECT_EQ(off.HitTexts(), QStringLiteral("first.sgf,5,1,3,\nlater.sgf,5,3,5,"));
  EXPECT_FALSE(off.State().More.Flag(SearchFromStartKey, true));
  off.Search().findChild<QCheckBox*>(QStringLiteral("chkFromStart"))->setChecked(true);
  EXPECT_TRUE(off.State().More.Flag(SearchFromStartKey, false));
}

TEST(HitDisplay, EachStoneInTheColourTheRecordGivesItsMove) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string pattern;
    std::initializer_list<BoardPoint> points;
    const char* picture;
  };
  const Case cases[] = {
      {"even.sgf", Sgf("pdddpp"), Pattern, {{16, 4}, {4, 4}, {16, 16}}, "BWB"},
      {"handicap.ig1",
       "INT 19 2\r\nMOV\r\n Q04 D04 Q16 -\r\n",
       Pattern,
       {{16, 4}, {4, 4}, {16, 16}},
       "WBW"},
      // Black pd, White passes, Black dd: the pass draws nothing, dd is Black.
      {"pass.sgf", Sgf("pdttdd"), "pdTTdd", {{16, 4}, {4, 4}, {20 - 4, 20 - 4}}, "BB."},
      // The colours the record writes: White first, and two white moves in a row.
      {"white-first.sgf", "(;W[pd];B[dd];W[pp])", Pattern, {{16, 4}, {4, 4}, {16, 16}}, "WBW"},
      {"twice.sgf", "(;B[pd];W[dd];W[pp])", Pattern, {{16, 4}, {4, 4}, {16, 16}}, "BWW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HitsProgram s({{c.name, c.bytes}}, c.pattern);
    ASSERT_EQ(s.HitRows(), 1);
    s.ClickHit(0);
    EXPECT_EQ(Picture(s.Search(), c.points), c.picture) << s.HitTexts().toStdString();
  }
}

TEST(HitDisplay, ThePatternOfAHitIsShownAsItWasEntered) {
  HitsProgram s({{"a.sgf", Sgf("pdqcjjqd")}}, "pdqcTTqd");
  ASSERT_EQ(s.HitTexts(), QStringLiteral("a.sgf,0,1,4,"));
  s.ClickHit(0);
  const std::initializer_list<BoardPoint> points{{16, 4}, {17, 3}, {10, 10}, {17, 4}};
  EXPECT_EQ(Picture(s.Search(), points), "BWBW");  // the record's moves 1 to 4
  s.Button("cmdAny")->click();
  EXPECT_EQ(Picture(s.Search(), points), "BW.W");  // the pattern: no stone for the wildcard
  EXPECT_EQ(s.Button("cmdAny")->text(), QStringLiteral("検索手順"));
  // With no hit selected it only redraws the empty board.
  s.HitList()->clearSelection();
  s.Button("cmdAny")->click();
  EXPECT_EQ(Picture(s.Search(), points), "....");
  EXPECT_EQ(s.Search().State().Pattern.PatternEntryCount, 4);  // no wildcard was added
}

TEST(HitOpening, ADoubleClickShowsTheHitInTheBoardWindowWithTheWholePattern) {
  HitsProgram s({{"turned.sgf", Sgf("jjkkpppddpqq")}}, Pattern, false);
  ASSERT_EQ(s.HitTexts(), QStringLiteral("turned.sgf,5,3,5,"));
  s.HitList()->setCurrentItem(s.HitList()->topLevelItem(0));
  s.Search().OpenSelectedHit();
  const BoardGame g(s.Board());
  EXPECT_EQ(g.view.ViewSymmetry, 5);
  EXPECT_EQ(g.position.CurrentMove, 5);  // the pattern's last move: the next is the game's reply
  EXPECT_TRUE(s.program.Action("K901")->isChecked());
  EXPECT_EQ(s.program.Caption(), QStringLiteral("Velmora（") + FromUtf8(s.paths[0]) + QStringLiteral("）"));
  EXPECT_FALSE(g.modes.RecordModified);
  EXPECT_FALSE(s.program.Action("K4")->isEnabled());
  EXPECT_TRUE(s.Dialogs().Calls().empty());
  // The last pattern stone has just been played, with the last-move mark, and the status line
  // names it.
  EXPECT_EQ(RedMarkedStones(s.Board()), (std::vector<BoardPoint>{{4, 16}}));
  EXPECT_EQ(s.program.StatusLine(), QStringLiteral("黒5手目  D16     ハマ黒0子：白0子"));
}

// A hit in the third game of a collection: the list names the game, the click shows that game's
// moves and players, the double click opens that game in the board window.
TEST(HitOpening, AHitInALaterGameOfACollectionIsThatGame) {
  HitsProgram s({{"games.sgf", Sgf("jjkk", "PB[First]") + Sgf("qqrr", "PB[Second]") +
                                   Sgf("jjkkpppddpqq", "PB[Third]RE[W+R]")}},
                Pattern, false);
  ASSERT_EQ(s.HitTexts(), QStringLiteral("games.sgf,5#3,3,5,"));
  EXPECT_EQ(s.HitLines(), (std::vector<std::string>{s.paths[0] + ",5#3,3,5," + Pattern}));
  s.ClickHit(0);
  EXPECT_EQ(Picture(s.Search(), {{16, 4}, {4, 4}, {16, 16}, {17, 17}, {3, 3}}), "BWB..");
  auto* details = s.Search().findChild<QPlainTextEdit*>(QStringLiteral("memHitInfo"));
  ASSERT_NE(details, nullptr);
  EXPECT_TRUE(
      details->toPlainText().startsWith(QStringLiteral("黒：Third\n白：\n日付：\n結果：W+R\n")))
      << details->toPlainText().toStdString();
  s.Search().OpenSelectedHit();
  const BoardGame g(s.Board());
  EXPECT_EQ(g.record.MoveCount, 6);
  EXPECT_EQ(g.record.MoveX[3], 16);
  EXPECT_EQ(g.record.MoveY[3], 16);
  EXPECT_EQ(g.view.ViewSymmetry, 5);
  EXPECT_EQ(g.position.CurrentMove, 5);
}

// The board window shows r.sgf with a change not yet saved.
struct ModifiedBoard : HitsProgram {
  ModifiedBoard() : HitsProgram({{"hit.sgf", Sgf("pdddpp")}}) {
    record = folder.Write("r.sgf", QuietSgf(4));
    Dialogs().ThenOpen(FromUtf8(record));
    Board().OpenRecord();
    Board().PreviousMove();  // the record shown ends at the move shown
    Board().GameRecord().MoveCount = 3;
    Board().MarkRecordModified();
    Dialogs().Clear();
    std::string bytes;
    EXPECT_FALSE(ReadWholeFile(record, bytes));
    before = bytes;
    HitList()->setCurrentItem(HitList()->topLevelItem(0));
  }
  std::string Bytes() const {
    std::string bytes;
    EXPECT_FALSE(ReadWholeFile(record, bytes));
    return bytes;
  }
  std::string record;
  std::string before;
};

TEST(HitOpening, AModifiedBoardRecordIsAskedAboutFirst) {
  struct Case {
    Answer answer;
    bool fileGone;  // the hit's record was deleted after the run
    const char* trace;
    bool shown;
    bool saved;
  };
  for (const Case c : {Case{Answer::Cancel, false, "YesNoCancel", false, false},
                       Case{Answer::No, true, "YesNoCancel Error", false, false},
                       Case{Answer::No, false, "YesNoCancel", true, false},
                       Case{Answer::Yes, false, "YesNoCancel", true, true}}) {
    SCOPED_TRACE(c.trace);
    ModifiedBoard s;
    s.Board().SetOrientation(2);  // a view of its own, which a hit that is not shown keeps
    if (c.fileGone) std::filesystem::remove(s.paths[0]);
    // The user double-clicks in the search window, the active one.
    s.Search().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.Search()));
    const QImage picture = s.Board().Image()->Canvas().copy();
    const QString status = s.program.StatusLine();
    ASSERT_EQ(status, QStringLiteral("黒3手目  B01     ハマ黒0子：白0子"));
    s.Dialogs().ThenAnswer(c.answer);
    s.Search().OpenSelectedHit();
    QCoreApplication::processEvents();
    ASSERT_EQ(s.Dialogs().Trace(), QString::fromLatin1(c.trace));
    EXPECT_EQ(s.Dialogs().Calls()[0].Text,
              QStringLiteral("r.sgf は手順が変更されています。保存しますか?"));
    const BoardGame g(s.Board());
    EXPECT_EQ(s.Bytes() != s.before, c.saved);
    if (!c.shown) {
      EXPECT_EQ(s.Board().RecordFileName(), s.record);
      EXPECT_TRUE(g.modes.RecordModified);
      EXPECT_TRUE(s.program.Action("K4")->isEnabled());
      EXPECT_EQ(s.program.Caption(), QStringLiteral("Velmora（") + FromUtf8(s.record) + QStringLiteral("）*"));
      EXPECT_EQ(g.view.ViewSymmetry, 2);
      EXPECT_TRUE(s.program.Action("K14")->isChecked());
      EXPECT_EQ(g.record.MoveCount, 3);
      // The board looks as it did: the picture in its own view, with the last-move mark on
      // move 3 (B01, at the top right under this view) and the status line naming it.
      EXPECT_TRUE(s.Board().Image()->Canvas() == picture);
      EXPECT_EQ(PixelNear(s.Board(), 2, 1), 0xFF0000u);
      EXPECT_EQ(s.program.StatusLine(), status);
      continue;
    }
    EXPECT_EQ(s.Board().RecordFileName(), s.paths[0]);
    EXPECT_FALSE(g.modes.RecordModified);
    EXPECT_FALSE(s.program.Action("K4")->isEnabled());
    EXPECT_EQ(g.view.ViewSymmetry, 0);
    EXPECT_EQ(g.position.CurrentMove, 3);
    EXPECT_TRUE(s.program.Action("K12")->isChecked());
    EXPECT_EQ(s.program.StatusLine(), QStringLiteral("黒3手目  Q16     ハマ黒0子：白0子"));
  }
}

TEST(HitOpening, ASaveThatDoesNotHappenKeepsTheBoardRecord) {
  ModifiedBoard s;
  s.Board().SetUpNewGame(19, 0);  // a new game without a file: Yes needs the save-as dialog
  s.Board().GameRecord().MoveCount = 1;
  s.Board().MarkRecordModified();
  s.Dialogs().ThenAnswer(Answer::Yes).ThenSave(std::nullopt);
  s.Search().OpenSelectedHit();
  EXPECT_EQ(s.Dialogs().Trace(), QStringLiteral("YesNoCancel Save"));
  EXPECT_TRUE(s.Board().Modes().RecordModified);
  EXPECT_EQ(s.Board().RecordFileName(), "");
  EXPECT_EQ(s.program.Caption(), QStringLiteral("Velmora*"));
}

TEST(HitOpening, SearchReadsLeaveTheBoardRecordsViewsAlone) {
  SearchProgram s;
  const std::string mine = s.folder.Write(
      "mine.sgf", "(;GM[1]SZ[19]PB[Mine]PW[Theirs]GN[Own game]C[my comment];B[aa];W[bb])\n");
  s.Dialogs().ThenOpen(FromUtf8(mine));
  s.Board().OpenRecord();
  const RecordViews views = s.Board().Views();
  ASSERT_EQ(views.GameInfo[PB], "Mine");
  s.Record("other.sgf", Sgf("pdddpp", "PB[Other]PW[Else]GN[Search]DT[2020]C[their comment]"));
  s.EnterPattern(Pattern);
  s.Button("cmdKensaku")->click();
  s.ClickHit(0);
  EXPECT_EQ(s.Board().Views().GameInfo, views.GameInfo);
  EXPECT_EQ(CommentList(s.Board().Views()), CommentList(views));
  EXPECT_EQ(s.Board().Views().InformationList, views.InformationList);
  EXPECT_EQ(s.Board().Views().HeaderText, views.HeaderText);
  // Back on the board window the information window shows the board's record again, and a
  // save writes the board record's own information.
  s.Button("cmdRet")->click();
  EXPECT_TRUE(s.Search().isHidden());
  InformationWindow& info = *s.program.Windows->Information;
  EXPECT_FALSE(RecordList(info)->isHidden());
  EXPECT_EQ(RecordList(info)->item(0)->text(), FromUtf8(mine));
  s.Board().MarkRecordModified();
  ASSERT_TRUE(s.Board().Save());
  std::string bytes;
  ASSERT_FALSE(ReadWholeFile(mine, bytes));
  EXPECT_NE(bytes.find("PB[Mine]"), std::string::npos);
  EXPECT_NE(bytes.find("C[my comment]"), std::string::npos);
  EXPECT_EQ(bytes.find("Other"), std::string::npos);
  EXPECT_EQ(bytes.find("2020"), std::string::npos);
}

TEST(HitList, MovingThroughTheListWithTheKeysShowsEachHit) {
  // Two games (a turned copy of one would fold under it).
  HitsProgram s({{"a.sgf", Sgf("pdddppas")}, {"turned.sgf", Sgf("pppddpbs")}});
  s.ClickHit(0);
  EXPECT_EQ(s.Search().State().SearchSymmetry, 0);
  QTest::keyClick(s.HitList(), Qt::Key_Down);
  EXPECT_TRUE(QTest::qWaitFor([&] { return s.Search().State().SearchSymmetry == 5; }));
  EXPECT_EQ(Picture(s.Search(), {{16, 4}, {4, 4}, {16, 16}}), "BWB");
}

TEST(HitList, DeleteAsksAndRemovesTheHitFromTheThreeLists) {
  HitsProgram s({{"a.sgf", Sgf("pdddpp")}, {"b.sgf", Sgf("pdddppas")}});
  // Saved, so that the deletion is the change that marks the caption.
  const std::string saved = s.folder.PathOf("hits.vel");
  s.Dialogs().ThenSave(FromUtf8(saved));
  ASSERT_TRUE(s.Search().SaveResultsAs());
  s.Dialogs().Clear();
  s.HitList()->setCurrentItem(s.HitList()->topLevelItem(0));
  QTest::keyClick(s.HitList(), Qt::Key_A);
  EXPECT_TRUE(s.Dialogs().Calls().empty());
  s.Dialogs().ThenAnswerYesNo(false);
  QTest::keyClick(s.HitList(), Qt::Key_Delete);
  EXPECT_EQ(s.Dialogs().Trace(), QStringLiteral("YesNo"));
  EXPECT_EQ(s.Dialogs().Calls()[0].Text, QStringLiteral("削除します ＯＫ？"));
  EXPECT_EQ(s.HitRows(), 2);
  s.Dialogs().ThenAnswerYesNo(true);
  QTest::keyClick(s.HitList(), Qt::Key_Delete);
  EXPECT_EQ(s.HitTexts(), QStringLiteral("b.sgf,0,1,3,"));
  EXPECT_EQ(s.HitPaths(), (std::vector<std::string>{s.paths[1]}));
  EXPECT_EQ(s.HitLines().size(), 1u);
  EXPECT_EQ(s.Caption(), QStringLiteral("検索碁盤（") + FromUtf8(saved) + QStringLiteral("）*"));
  EXPECT_TRUE(s.Item("nmuSave1")->isEnabled());
  // With nothing selected the question comes and nothing goes.
  s.HitList()->clearSelection();
  s.Dialogs().ThenAnswerYesNo(true);
  QTest::keyClick(s.HitList(), Qt::Key_Delete);
  EXPECT_EQ(s.HitRows(), 1);
  // Removing the only hit leaves three empty lists.
  s.HitList()->setCurrentItem(s.HitList()->topLevelItem(0));
  s.Dialogs().ThenAnswerYesNo(true);
  QTest::keyClick(s.HitList(), Qt::Key_Delete);
  EXPECT_EQ(s.HitRows(), 0);
  EXPECT_TRUE(s.Search().Hits().empty());
  EXPECT_TRUE(s.HitTexts().isEmpty());
  EXPECT_TRUE(s.HitPaths().empty());
}

TEST(HitList, BackToTheBoardAndTheHelpAtItsTopic) {
  ProgramFolder folder;
  ScriptedDialogs dialogs;
  auto windows = CreateVelmoraWindows(folder.Path(), dialogs, HelpFileCandidates());
  windows->Board->CompleteStartUp();
  windows->Board->ShowSearchWindow();
  windows->Search->findChild<QAction*>(QStringLiteral("mnuHelp"))->trigger();
  ASSERT_NE(windows->Help->LastShown(), nullptr);
  EXPECT_EQ(windows->Help->LastShown()->Browser()->source().fragment(), QStringLiteral("ctx1015"));
  EXPECT_TRUE(dialogs.Calls().empty());
  windows->Search->findChild<QAction*>(QStringLiteral("mnuModoru"))->trigger();
  EXPECT_TRUE(windows->Search->isHidden());
  EXPECT_TRUE(windows->Board->isVisible());
  EXPECT_FALSE(RecordList(*windows->Information)->isHidden());
  EXPECT_TRUE(SecondList(*windows->Information)->isHidden());
}

}  // namespace
}  // namespace velmora
