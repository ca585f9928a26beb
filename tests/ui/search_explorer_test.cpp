// The search as an opening explorer: the continuation table and the marks after a run, a click
// on a mark or a row that goes a move deeper and searches again, the right click that takes the
// last move back and searches again, the clicks that do nothing, and the game of the hit shown
// beside the hit list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include "base/paths.h"
#include "core/board.h"
#include "tests/ui/search_support.h"
#include "ui/common/board_image.h"
#include "ui/common/program_state.h"
#include "ui/common/text_codec.h"
#include "ui/search/search_board.h"

namespace velmora {
namespace {

// After pd, dd the records went on with pp twice (then dp and dq), dp once, the end once and a
// pass once.
struct Explorer : SearchProgram {
  Explorer() {
    Record("a.sgf", Sgf("pdddppdp", "RE[B+R]"));
    Record("b.sgf", Sgf("pdddppdq", "RE[W+R]"));
    Record("c.sgf", Sgf("pddddp", "RE[B+R]"));
    Record("d.sgf", Sgf("pddd"));
    Record("e.sgf", Sgf("pdddtt"));
    EnterPattern("pddd");
    Button("cmdKensaku")->click();
  }
  QTableView* Table() { return Search().findChild<QTableView*>(QStringLiteral("tblNext")); }
  // The table's rows, their cells joined by spaces.
  std::vector<std::string> Rows() {
    const QAbstractItemModel* m = Table()->model();
    std::vector<std::string> rows;
    for (int r = 0; r < m->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
      rows.push_back(cells.join(u' ').toStdString());
    }
    return rows;
  }
  std::string PatternText() { return FormatPatternText(Search().State().Pattern); }
  // Waits for the run that a click of the explorer asked for.
  bool RunDone() {
    return QTest::qWaitFor([&] {
      return Search().Session().SearchBusy && !Search().Session().SearchActive;
    });
  }
  void ClickRow(int row) {
    Table()->clicked(Table()->model()->index(row, 1));
  }
};

// The pixels of the search board around the screen point (p, q), within the reach of neither
// neighbour's mark.
QImage PointPicture(const QImage& canvas, int p, int q) {
  const SearchBoardGeometry g;  // the window's least size
  const int r = g.Radius - 1;
  return canvas.copy(SearchLinePixel(g, p) - r, SearchLinePixel(g, q) - r, 2 * r + 1, 2 * r + 1);
}

// The point as the empty board shows it, or with the given mark drawn on it.
QImage Expected(const QColor& board, int p, int q, QChar letter = QChar(), Int16 colour = 0) {
  BoardImage scratch;
  SearchBoard drawing(scratch, board);
  drawing.DrawEmpty();
  if (!letter.isNull()) drawing.DrawMark(p, q, letter, colour);
  return PointPicture(scratch.Canvas(), p, q);
}

TEST(Explorer, AfterARunTheTableListsWhatFollowedAndTheBoardMarksIt) {
  Explorer s;
  EXPECT_EQ(s.Rows(), (std::vector<std::string>{
                          "A Q16 2 40.0% 50% 50% 2 ",
                          "B D16 1 20.0% 100% 0% 1 ",
                          " 終わり 1 20.0% - - 0 ",
                          " pass 1 20.0% - - 0 ",
                      }));
  // Black is to play the third move: black letters on pp and dp, nothing elsewhere.
  const QImage& canvas = s.Search().Image()->Canvas();
  const QColor board = s.State().BoardColour;
  EXPECT_TRUE(PointPicture(canvas, 16, 16) == Expected(board, 16, 16, u'A', Black));
  EXPECT_TRUE(PointPicture(canvas, 4, 16) == Expected(board, 4, 16, u'B', Black));
  EXPECT_FALSE(PointPicture(canvas, 4, 16) == Expected(board, 4, 16, u'B', White));
  EXPECT_TRUE(PointPicture(canvas, 10, 10) == Expected(board, 10, 10));
  EXPECT_EQ(SearchBoardAt(canvas, 16, 4), 'B');  // the pattern stands as entered
  EXPECT_EQ(SearchBoardAt(canvas, 4, 4), 'W');
}

TEST(Explorer, ClicksOnMarksAndRowsGoDeeperAndTheRightClickComesBack) {
  Explorer s;
  ASSERT_EQ(s.HitRows(), 5);
  // A click on the mark A (pp) enters it and searches the same folder again.
  s.Click(16, 16);
  EXPECT_EQ(s.PatternText(), "pdddpp");
  ASSERT_TRUE(s.RunDone());
  EXPECT_EQ(s.Rows(),
            (std::vector<std::string>{"A D16 1 50.0% 100% 0% 1 ", "B D17 1 50.0% 0% 100% 1 "}));
  EXPECT_EQ(s.Label("lblKensu")->text(), QStringLiteral("ヒット件数 2 / 5"));
  EXPECT_EQ(s.HitRows(), 2) << "the run's hits take the place of those before";
  EXPECT_EQ(s.Search().Hits().back().PatternText, "pdddpp");
  // White is to play the fourth move.
  const QImage& canvas = s.Search().Image()->Canvas();
  const QColor board = s.State().BoardColour;
  EXPECT_TRUE(PointPicture(canvas, 4, 17) == Expected(board, 4, 17, u'B', White));

  // A click on a row does the same.
  s.ClickRow(1);
  EXPECT_EQ(s.PatternText(), "pdddppdq");
  ASSERT_TRUE(s.RunDone());
  EXPECT_EQ(s.Rows(), (std::vector<std::string>{" 終わり 1 100.0% 0% 100% 1 "}));
  // The end (and a pass) go nowhere.
  s.ClickRow(0);
  EXPECT_EQ(s.PatternText(), "pdddppdq");
  EXPECT_TRUE(s.Search().Session().SearchBusy) << "no run was asked for";

  // The right click takes the last move back, down to where it began: each step comes back
  // with its list and table.
  s.Click(10, 10, Qt::RightButton);
  EXPECT_EQ(s.PatternText(), "pdddpp");
  ASSERT_TRUE(s.RunDone());
  EXPECT_EQ(s.Rows().size(), 2u);
  s.Click(1, 1, Qt::RightButton);
  ASSERT_TRUE(s.RunDone());
  EXPECT_EQ(s.PatternText(), "pddd");
  EXPECT_EQ(s.Rows().front(), "A Q16 2 40.0% 50% 50% 2 ");
  EXPECT_EQ(s.Search().State().SearchBoard.Board[16][16], Empty);
  EXPECT_EQ(s.HitRows(), 5);
}

// A click searches an unchanged tree from memory: no file is checked, and the tables are those
// of a run that looks at every file.
TEST(Explorer, AClickOverAnUnchangedTreeChecksNoFile) {
  Explorer s;  // its records were written just before its run: read, not kept yet
  ::usleep(100000);
  s.ClickRow(0);
  ASSERT_TRUE(s.RunDone());
  EXPECT_EQ(s.PatternText(), "pdddpp");
  EXPECT_EQ(s.Search().Session().LastReads.Checked, 5u);
  EXPECT_EQ(s.Rows(),
            (std::vector<std::string>{"A D16 1 50.0% 100% 0% 1 ", "B D17 1 50.0% 0% 100% 1 "}));
  s.ClickRow(1);
  ASSERT_TRUE(s.RunDone());
  EXPECT_EQ(s.PatternText(), "pdddppdq");
  EXPECT_EQ(s.Search().Session().LastReads.Checked, 0u);
  EXPECT_EQ(s.Search().Session().LastReads.FromCache, 5u);
  EXPECT_EQ(s.Rows(), (std::vector<std::string>{" 終わり 1 100.0% 0% 100% 1 "}));
  EXPECT_EQ(s.HitRows(), 1);
}

TEST(Explorer, ARunAskedForAsTheProgramClosesDoesNotStart) {
  Explorer s;
  s.Click(16, 16);
  s.Search().StopRun();  // the board window closed
  QTest::qWait(50);
  EXPECT_FALSE(s.Search().Session().SearchBusy);
  EXPECT_EQ(s.HitRows(), 5);
}

// Each step's run replaces the list; 戻る and 進む (and the right click, which is 戻る) bring the
// steps back with their lists and tables as their runs left them, without searching again, and
// a new move from an earlier step drops the steps beyond it.
TEST(Explorer, BackAndForwardRestoreEachStepsListAndTable) {
  Explorer s;
  QPushButton* back = s.Button("cmdExploreBack");
  QPushButton* forward = s.Button("cmdExploreForward");
  EXPECT_EQ(back->text(), QStringLiteral("戻る"));
  EXPECT_EQ(forward->text(), QStringLiteral("進む"));
  EXPECT_TRUE(back->isEnabled());
  EXPECT_FALSE(forward->isEnabled());
  const QString first = s.HitTexts();
  const std::vector<std::string> firstTable = s.Rows();
  s.Click(16, 16);
  ASSERT_TRUE(s.RunDone());
  const QString second = s.HitTexts();
  EXPECT_EQ(second, QStringLiteral("a.sgf,0,1,3,\nb.sgf,0,1,3,"));
  const std::vector<std::string> secondTable = s.Rows();
  EXPECT_FALSE(forward->isEnabled());

  // Nothing is searched again: a file added since does not change the steps.
  s.Record("z.sgf", Sgf("pdddppqq"));
  back->click();
  EXPECT_FALSE(s.Search().Session().SearchActive);
  EXPECT_EQ(s.PatternText(), "pddd");
  EXPECT_EQ(s.HitTexts(), first);
  EXPECT_EQ(s.Rows(), firstTable);
  EXPECT_EQ(s.Label("lblKensu")->text(), QStringLiteral("ヒット件数 5 / 5"));
  EXPECT_EQ(s.Search().State().SearchBoard.Board[16][16], Empty);
  EXPECT_TRUE(forward->isEnabled());
  forward->click();
  EXPECT_EQ(s.PatternText(), "pdddpp");
  EXPECT_EQ(s.Search().State().SearchBoard.Board[16][16], Black);
  EXPECT_EQ(s.HitTexts(), second);
  EXPECT_EQ(s.Rows(), secondTable);
  EXPECT_EQ(s.Search().Hits().size(), 2u) << "the steps do not pile up";
  EXPECT_FALSE(forward->isEnabled());

  // Back, then another move: the step taken back is gone.
  s.Click(1, 1, Qt::RightButton);
  EXPECT_EQ(s.PatternText(), "pddd");
  s.ClickRow(1);  // D16
  EXPECT_EQ(s.PatternText(), "pddddp");
  ASSERT_TRUE(s.RunDone());
  EXPECT_EQ(s.HitTexts(), QStringLiteral("c.sgf,0,1,3,"));
  EXPECT_FALSE(forward->isEnabled());
  back->click();
  forward->click();
  EXPECT_EQ(s.PatternText(), "pddddp");

  // Back beyond the first step searches the shorter pattern, which becomes the first step.
  back->click();
  back->click();
  EXPECT_EQ(s.PatternText(), "pd");
  ASSERT_TRUE(s.RunDone());
  EXPECT_EQ(s.HitRows(), 6);
  forward->click();
  EXPECT_EQ(s.PatternText(), "pddd");
  EXPECT_EQ(s.HitTexts(), first);
  // The clear forgets the steps.
  s.Button("cmdClear")->click();
  EXPECT_FALSE(back->isEnabled());
  EXPECT_FALSE(forward->isEnabled());
}

TEST(Explorer, OtherClicksStayIgnoredAsBefore) {
  Explorer s;
  // A point without a mark.
  s.Click(10, 10);
  EXPECT_EQ(s.PatternText(), "pddd");
  // During a run, marks and the right click alike.
  s.Click(16, 16);
  bool clicked = false;
  s.Search().SetFileObserver([&](std::size_t i) {
    if (i != 1) return;
    s.Click(4, 16);
    s.Click(4, 16, Qt::RightButton);
    clicked = true;
  });
  ASSERT_TRUE(s.RunDone());
  EXPECT_TRUE(clicked);
  EXPECT_EQ(s.PatternText(), "pdddpp");
  s.Search().SetFileObserver({});
  // A hit shown takes the marks off the board, and its clicks with them; 検索手順 shows the
  // pattern with its marks again.
  s.ClickHit(0);
  s.Click(4, 16);
  EXPECT_EQ(s.PatternText(), "pdddpp");
  s.Button("cmdAny")->click();
  s.Click(4, 16);
  EXPECT_EQ(s.PatternText(), "pdddppdp");
  ASSERT_TRUE(s.RunDone());
  // After the clear the table is empty and clicks enter a pattern again.
  s.Button("cmdClear")->click();
  EXPECT_TRUE(s.Rows().empty());
  s.Click(3, 3);
  EXPECT_EQ(s.PatternText(), "cc");
}

TEST(Explorer, TheGameOfTheHitShownStandsBesideTheList) {
  SearchProgram s;
  s.Record("pro/a.sgf", Sgf("pddd",
                            "CA[UTF-8]PB[柯洁]BR[9段]PW[Engine]DT[2017-05-27]RE[W+R]"
                            "GN[The Future of Go Summit]"));
  // Shift-JIS names and event (EV before GN), and a record without game information read after
  // the first.
  s.Record("pro/b.sgf", Sgf("pddd", "CA[Shift_JIS]PB[\x96\x7b\x88\xf6\x96\x56\x8f\x47\x8d\xf4]"
                                    "RE[\x8d\x95\x92\x86\x89\x9f\x82\xb5]GN[game 1]"
                                    "EV[\x96\xbc\x90\x6c\x90\xed]"));
  s.Record("pro/c.sgf", Sgf("pddd"));
  // A UGF record tells its players in its header.
  s.Record("pro/d.ugf", "[Header]\r\nPlayerB=Kim,3d\r\nPlayerW=Lee,2d\r\n[Data]\r\npd\r\ndd\r\n");
  // UTF-16 (its event read from the file's bytes as the read read them), and GB2312 without CA.
  const std::u16string utf16 =
      QString::fromUtf8(Sgf("pddd", "PB[古力]EV[三星杯]")).toStdU16String();
  std::string utf16Bytes = "\xFF\xFE";
  for (const char16_t unit : utf16) {
    utf16Bytes += static_cast<char>(unit & 0xFF);
    utf16Bytes += static_cast<char>(unit >> 8);
  }
  s.Record("pro/e.sgf", utf16Bytes);
  s.Record("pro/f.sgf", Sgf("pddd", "PB[\xbf\xc2\xbd\xe0]PW[\xb9\xc5\xc1\xa6]"));  // 柯洁, 古力
  s.EnterPattern("pddd");
  s.Button("cmdKensaku")->click();
  auto* details = s.Search().findChild<QPlainTextEdit*>(QStringLiteral("memHitInfo"));
  ASSERT_NE(details, nullptr);
  const QString folder = FromUtf8(FolderOf(s.HitPaths()[0]));
  s.ClickHit(0);
  EXPECT_EQ(details->toPlainText(),
            QStringLiteral("黒：柯洁 9段\n白：Engine\n日付：2017-05-27\n結果：W+R\n"
                           "棋戦：The Future of Go Summit\nフォルダ：") +
                folder);
  s.ClickHit(1);
  EXPECT_EQ(details->toPlainText(),
            QStringLiteral("黒：本因坊秀策\n白：\n日付：\n結果：黒中押し\n棋戦：名人戦\nフォルダ：") + folder);
  s.ClickHit(2);
  EXPECT_EQ(details->toPlainText(),
            QStringLiteral("黒：\n白：\n日付：\n結果：\n棋戦：\nフォルダ：") + folder);
  // The same opening without names (c, d) is the same game as a: they fold under it.
  ASSERT_EQ(s.Search().Hits().size(), 6u);
  ASSERT_EQ(s.HitRows(), 4);
  const auto click = [&](const std::string& name) {
    const std::vector<std::string> paths = s.HitPaths();
    const auto at = std::find_if(paths.begin(), paths.end(), [&](const std::string& path) {
      return path.ends_with("/" + name);
    });
    ASSERT_NE(at, paths.end()) << name;
    s.ClickHit(static_cast<int>(at - paths.begin()));
  };
  click("d.ugf");
  EXPECT_EQ(details->toPlainText().toStdString(),
            "[Header]\nPlayerB=Kim,3d\nPlayerW=Lee,2d\nフォルダ：" + folder.toStdString());
  click("e.sgf");
  EXPECT_EQ(details->toPlainText(),
            QStringLiteral("黒：古力\n白：\n日付：\n結果：\n棋戦：三星杯\nフォルダ：") + folder);
  click("f.sgf");
  EXPECT_EQ(details->toPlainText(),
            QStringLiteral("黒：柯洁\n白：古力\n日付：\n結果：\n棋戦：\nフォルダ：") + folder);
}

}  // namespace
}  // namespace velmora
