// The search window and pattern entry: its controls and menu, the search board's picture, the
// clicks that enter and take back the pattern, Any, the clears, the deferred refresh and the
// activation that moves the information window beside it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <tuple>

#include "tests/ui/search_support.h"
#include "ui/common/board_image.h"
#include "ui/common/fitted_label.h"
#include "ui/common/path_label.h"
#include "ui/common/text_codec.h"
#include "ui/information/information_window.h"
#include "ui/search/search_board.h"

namespace velmora {
namespace {

TEST(SearchWindow, ControlsStandAtTheirPlacesWithTheirCaptionsAndStates) {
  SearchProgram s;
  SearchWindow& w = s.Search();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("検索碁盤"));
  EXPECT_EQ(w.size(), QSize(1010, 460));
  EXPECT_EQ(w.pos(), QPoint(94, 75));  // no settings file
  struct Control {
    const char* name;
    QRect place;
    const char* caption;
    bool enabled;
  };
  const Control controls[] = {
      {"imgKensakuGOBAN", {0, 0, 313, 313}, nullptr, true},
      {"lblTesu", {325, 285, 196, 20}, "検索手数 0手", true},
      {"Label1", {332, 320, 189, 52}, "", true},
      {"Gauge1", {328, 376, 201, 17}, nullptr, true},
      {"lblKensu", {328, 400, 193, 20}, "ヒット件数", true},
      {"Label2", {8, 320, 153, 25}, nullptr, true},
      {"btnDir", {8, 352, 153, 30}, "ﾃﾞｨﾚｸﾄﾘの選択", true},
      {"CheckBox1", {16, 392, 137, 25}, "階層下も検索", true},
      {"cmdAny", {168, 320, 73, 30}, "Any", false},
      {"cmdCyudan", {247, 320, 74, 30}, "中断", false},
      {"cmdClear", {168, 352, 73, 30}, "手順ｸﾘｱ", false},
      {"btnAllClear", {248, 352, 73, 30}, "ｵｰﾙｸﾘｱ", false},
      {"cmdKensaku", {168, 384, 73, 30}, "検索", false},
      {"cmdRet", {247, 384, 74, 30}, "盤に戻る", true},
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    auto* widget = w.findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), c.place);
    EXPECT_EQ(widget->isEnabled(), c.enabled);
    EXPECT_FALSE(widget->isHidden());
    if (!c.caption) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
      EXPECT_EQ(b->text(), QString::fromUtf8(c.caption));
    } else if (auto* l = qobject_cast<QLabel*>(widget)) {
      EXPECT_EQ(l->text(), QString::fromUtf8(c.caption));
    }
  }
  EXPECT_TRUE(s.Subfolders()->isChecked());
  EXPECT_EQ(s.Gauge()->minimum(), 0);
  EXPECT_EQ(s.Gauge()->maximum(), 100);
  EXPECT_EQ(s.Gauge()->value(), 0);
  EXPECT_TRUE(s.Label("lblKensu")->alignment() & Qt::AlignRight);
  auto* timer = w.findChild<QTimer*>(QStringLiteral("Timer1"));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 10);
  EXPECT_FALSE(timer->isActive());

  // The menu 検索結果ファイル.
  auto* menu = w.menuBar()->findChild<QMenu*>(QStringLiteral("nmuFile"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), QStringLiteral("検索結果ファイル"));
  QStringList items;
  for (QAction* a : menu->actions())
    items << (a->isSeparator() ? QStringLiteral("-")
                               : a->objectName() + u'=' + a->text() + u'/' +
                                     QString::number(a->data().toInt()) +
                                     (a->isEnabled() || !a->isVisible() ? QString() : QStringLiteral("(off)")) +
                                     (a->isVisible() ? QString() : QStringLiteral("(hidden)")));
  EXPECT_EQ(
      items.join(u' ').toStdString(),
      std::string("nmuOpen1=開く/5 nmuOpen2=開く（追加）/6 nmuSave1=上書き保存/0(off) "
                  "nmuSave2=名前を変えて保存/0 mnuExportSgf=検索結果をSGFに書き出す.../0(off) "
                  "mnuExportReport=検索結果を表に書き出す.../0(off) "
                  "mnuPrintHits=検索結果を印刷.../0(off) "
                  "mnuExportHitsPdf=検索結果をPDFに書き出す.../0(off) - mnuModoru=碁盤に戻る/0 - "
                  "mnuFile0=/0(hidden) mnuFile1=/1(hidden) mnuFile2=/2(hidden) "
                  "mnuFile3=/3(hidden) mnuFile4=/4(hidden) mnuHelp=ヘルプ/0"));
}

TEST(SearchWindow, TheTableStandsBesideTheBoardAndTheHitListGrowsWithTheWindow) {
  SearchProgram s;
  SearchWindow& w = s.Search();
  auto* table = w.findChild<QTableView*>(QStringLiteral("tblNext"));
  auto* details = w.findChild<QPlainTextEdit*>(QStringLiteral("memHitInfo"));
  ASSERT_NE(table, nullptr);
  ASSERT_NE(details, nullptr);
  QTreeWidget* list = s.HitList();
  auto* fromStart = w.findChild<QCheckBox*>(QStringLiteral("chkFromStart"));
  ASSERT_NE(fromStart, nullptr);
  // 序盤から above the table, the two filling the table's old place.
  EXPECT_EQ(fromStart->geometry().topLeft(), QPoint(322, 0));
  EXPECT_EQ(table->geometry().topLeft(), QPoint(322, 26));
  EXPECT_EQ(table->geometry().bottom() + 1, 281);
  // Every column whole, while the controls below it keep their places.
  EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width());
  EXPECT_GT(list->x(), table->geometry().right());
  EXPECT_GT(details->y(), list->geometry().bottom());
  EXPECT_EQ(details->x(), list->x());
  // The filter bar above the list, as wide as it, every field whole within it; 戻る and 進む
  // beside 序盤から.
  auto* filter = w.findChild<QWidget*>(QStringLiteral("pnlFilter"));
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->x(), list->x());
  EXPECT_EQ(filter->width(), list->width());
  EXPECT_LT(filter->geometry().bottom(), list->y());
  const auto fieldsFit = [&] {
    for (const QWidget* field : filter->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!filter->rect().contains(field->geometry()) ||
          field->width() < field->minimumSizeHint().width())
        return ToUtf8(field->objectName());
    }
    return std::string();
  };
  filter->layout()->activate();
  EXPECT_EQ(fieldsFit(), "");
  for (const char* name : {"cmdExploreBack", "cmdExploreForward"}) {
    const QRect place = s.Button(name)->geometry();
    EXPECT_GT(place.left(), fromStart->geometry().right()) << name;
    EXPECT_LE(place.right(), table->geometry().right()) << name;
    EXPECT_LT(place.bottom(), table->y()) << name;
  }
  // The board takes what the window gains in height, the controls beside and below it making
  // way; the hit list takes the rest of the width and all of the height.
  const QRect button = s.Button("cmdKensaku")->geometry();
  const QRect hits = s.Label("lblKensu")->geometry();
  const QSize before = list->size();
  w.resize(w.width() + 800, w.height() + 200);
  // The board grows by the height gained, as far as the hit list keeps its width beside it.
  const int room =
      w.centralWidget()->width() - (322 + table->width() + 8 + SearchHitListWidthBesideBoard + 4);
  const int growth = std::min(200, room);
  ASSERT_GT(growth, 100);
  EXPECT_EQ(s.Search().Image()->geometry(), QRect(0, 0, 313 + growth, 313 + growth));
  EXPECT_EQ(list->size(), before + QSize(800 - growth, 200));
  EXPECT_GE(list->width(), SearchHitListWidthBesideBoard);
  EXPECT_EQ(details->width(), list->width());
  EXPECT_EQ(details->geometry().bottom(), w.centralWidget()->height() - 5);
  EXPECT_EQ(s.Button("cmdKensaku")->geometry(), button.translated(0, growth));
  EXPECT_EQ(s.Label("lblKensu")->geometry(), hits.translated(growth, growth));
  EXPECT_EQ(table->geometry().topLeft(), QPoint(322 + growth, 26));
  EXPECT_EQ(table->geometry().bottom() + 1, 281 + growth);
  // Wider than high, the board is as high as the window lets it be; higher than wide, as wide
  // as the table and the hit list beside it leave.
  w.resize(2200, 600);
  EXPECT_EQ(s.Search().Image()->width(), 313 + 140);
  w.resize(1300, 1000);
  EXPECT_EQ(s.Search().Image()->width(),
            1300 - 4 - SearchHitListWidthBesideBoard - 8 - table->width() - 9);
  EXPECT_EQ(s.Search().Image()->width(), s.Search().Image()->height());
  // It shrinks no further than the least size, the board back at its least.
  w.resize(300, 200);
  EXPECT_EQ(w.size(), QSize(SearchWindowLeastWidth, SearchWindowHeight));
  EXPECT_LE(list->geometry().right(), w.centralWidget()->width());
  EXPECT_EQ(s.Search().Image()->geometry(), QRect(0, 0, 313, 313));
  EXPECT_EQ(s.Button("cmdKensaku")->geometry(), button);
  EXPECT_LE(filter->geometry().right(), w.centralWidget()->width());
}

TEST(SearchBoard, GrowsWithTheWindowAndClicksFollowItsPoints) {
  SearchProgram s;
  SearchWindow& w = s.Search();
  BoardImage* image = w.Image();
  s.EnterPattern("pddp");
  const SearchBoardGeometry least = w.BoardLayout();
  const std::vector<QRect> leastLabels = w.BoardLabelRects();
  w.resize(w.width() + 900, w.height() + 350);
  const SearchBoardGeometry& g = w.BoardLayout();
  EXPECT_EQ(image->size(), QSize(313 + 350, 313 + 350));
  EXPECT_EQ(g.Side, image->width());
  EXPECT_GT(g.Cell, least.Cell);
  // The stones entered stand at their points at the new size, the labels grew with the cells.
  EXPECT_EQ(SearchBoardAt(image->Canvas(), 16, 4, g), 'B');
  EXPECT_EQ(SearchBoardAt(image->Canvas(), 4, 16, g), 'W');
  EXPECT_EQ(SearchBoardAt(image->Canvas(), 10, 10, g), '.');
  ASSERT_EQ(w.BoardLabelRects().size(), 38u);
  EXPECT_GT(w.BoardLabelRects()[0].height(), leastLabels[0].height());
  // A click at a point's new centre, and at the edge of its cell, enters that point.
  struct Case {
    int column, row, dx, dy;
  };
  const Case clicks[] = {{17, 3, 0, 0}, {1, 19, 0, 0}, {10, 11, g.Radius - 1, -g.Radius}};
  for (const Case& c : clicks) {
    SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
    const QPoint centre(SearchLinePixel(g, c.column) + c.dx, SearchLinePixel(g, c.row) + c.dy);
    QTest::mouseClick(image, Qt::LeftButton, {}, centre);
    const SearchPattern& pattern = w.State().Pattern;
    const auto& entry =
        pattern.PatternVariants[static_cast<std::size_t>(pattern.PatternEntryCount)];
    EXPECT_EQ(entry[0], c.column);
    EXPECT_EQ(entry[1], c.row);
    EXPECT_NE(SearchBoardAt(image->Canvas(), c.column, c.row, g), '.');
  }
  // Back at the least size the picture is the board of those five stones drawn afresh.
  w.resize(SearchWindowWidth, SearchWindowHeight);
  EXPECT_EQ(w.BoardLayout().Cell, least.Cell);
  BoardImage scratch;
  SearchBoard fresh(scratch, s.State().BoardColour);
  fresh.SetLayout(least.Side, w.font());
  fresh.DrawEmpty();
  for (const auto& [p, q, colour] :
       {std::tuple{16, 4, Black}, {4, 16, White}, {17, 3, Black}, {1, 19, White}, {10, 11, Black}})
    fresh.DrawPoint(p, q, StoneMode, colour);
  EXPECT_EQ(image->Canvas().copy(0, 0, least.Side, least.Side),
            scratch.Canvas().copy(0, 0, least.Side, least.Side));
}

TEST(SearchWindow, StartUpCreatesTheWindowsInOrderAndTheFontReachesTheSearchWindows) {
  ProgramFolder folder;
  StartedProgram program(folder, /*runTimer=*/false);
  // Created after the information window, the search window has switched it to its second list.
  EXPECT_TRUE(RecordList(*program.Windows->Information)->isHidden());
  EXPECT_FALSE(SecondList(*program.Windows->Information)->isHidden());
  auto* refresh = program.Windows->Search->findChild<QTimer*>(QStringLiteral("Timer1"));
  EXPECT_TRUE(refresh->isActive());  // the clear at creation asks for a refresh
  EXPECT_TRUE(QTest::qWaitFor([&] { return program.Board().BoardReady(); }));
  QFont font(QStringLiteral("Noto Sans CJK JP"));
  font.setPointSize(14);
  program.Dialogs.ThenFont(font);
  program.Board().ChooseFont();
  EXPECT_EQ(program.Windows->Search->font().pointSize(), 14);
  EXPECT_EQ(program.Windows->Chooser->font().pointSize(), 14);
  // The continuation table keeps its columns whole; the hit list makes room.
  auto* table = program.Windows->Search->findChild<QTableView*>(QStringLiteral("tblNext"));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return table->horizontalHeader()->length() <= table->viewport()->width(); }));
  auto* list = program.Windows->Search->findChild<QTreeWidget*>(QStringLiteral("lstKensakuFile"));
  EXPECT_GT(list->x(), table->geometry().right());
  // The search window's menus keep the desktop's font.
  EXPECT_NE(program.Windows->Search->menuBar()->font().pointSize(), 14);
}

TEST(SearchBoard, ClicksEnterTheNearestPoint) {
  struct Case {
    int x, y;
    int column, row;
  };
  const SearchBoardGeometry least;
  const Case cases[] = {
      {30, 30, 1, 1},    {36, 30, 1, 1},    {37, 30, 2, 1},   {30, 37, 1, 2},
      {5, 300, 1, 19},   {0, 0, 1, 1},      {312, 312, 19, 19}, {288, 288, 19, 19},
      {289, 23, 19, 1},  {22, 274, 1, 18},  {162, 149, 10, 10}, {163, 148, 11, 9},
  };
  for (const Case& c : cases) {
    const BoardPoint p = SearchPointAtPixel(least, c.x, c.y);
    EXPECT_EQ(p, (BoardPoint{c.column, c.row})) << c.x << "," << c.y;
  }
  // At every size each point owns the cell around its crossing, and a click beyond the edge
  // lines counts for the edge point.
  for (const int side : {313, 400, 529, 800, 1333}) {
    SCOPED_TRACE(side);
    const SearchBoardGeometry g = SearchGeometryForSide(side);
    EXPECT_EQ(g.Side, side);
    EXPECT_EQ(g.Cell, 2 * g.Radius);
    // The square with its margins fits the picture, and cells two pixels larger would not.
    EXPECT_LE(3 * g.Margin + 18 * g.Cell, side - 16);
    EXPECT_GT(3 * std::max(15, (g.Cell + 2) * 15 / 14) + 18 * (g.Cell + 2), side - 16);
    for (int k = 1; k <= 19; ++k) {
      const int at = SearchLinePixel(g, k);
      EXPECT_EQ(SearchPointAtPixel(g, at, at), (BoardPoint{k, k}));
      EXPECT_EQ(SearchPointAtPixel(g, at - g.Radius, at + g.Radius - 1), (BoardPoint{k, k}));
      if (k < 19) {
        EXPECT_EQ(SearchPointAtPixel(g, at + g.Radius, at).x, k + 1);
      }
    }
    EXPECT_EQ(SearchPointAtPixel(g, 0, side - 1), (BoardPoint{1, 19}));
  }
  // Below the least side the board keeps its least size.
  EXPECT_EQ(SearchGeometryForSide(100).Cell, least.Cell);
  EXPECT_EQ(SearchGeometryForSide(100).Side, SearchImageSize);
}

TEST(SearchBoard, EmptyBoardHasEdgesGridNineStarPointsAndTheBoardWindowsLabels) {
  SearchProgram s;
  const QImage& canvas = s.Search().Image()->Canvas();
  const SearchBoardGeometry& g = s.Search().BoardLayout();
  auto at = [&](int x, int y) { return canvas.pixel(x, y) & 0xFFFFFF; };
  const QRgb yellow = 0xFFFF00;
  EXPECT_EQ(at(5, 5), 0xFFFFFFu);        // outside the board's square
  EXPECT_EQ(at(16, 16), yellow);         // inside it, before the edge lines
  EXPECT_EQ(at(300, 150), 0xFFFFFFu);
  EXPECT_EQ(at(30, 107), 0u);            // the left edge line ...
  EXPECT_EQ(at(29, 107), 0u);            // ... two pixels wide
  EXPECT_EQ(at(44, 107), 0u);            // the grid line of column 2 ...
  EXPECT_EQ(at(43, 107), yellow);        // ... one pixel wide
  EXPECT_EQ(at(45, 107), yellow);
  int stars = 0;
  for (int c = 1; c <= 19; ++c)
    for (int r = 1; r <= 19; ++r)
      if (at(SearchLinePixel(g, c) + 1, SearchLinePixel(g, r) + 1) == 0) ++stars;
  EXPECT_EQ(stars, 9);
  EXPECT_EQ(at(SearchLinePixel(g, 4) + 1, SearchLinePixel(g, 16) + 1), 0u);
  // A label for every line down the left and across the top, each on its line, inked, clear of
  // the edge stones and of its neighbours.
  const std::vector<QRect>& labels = s.Search().BoardLabelRects();
  ASSERT_EQ(labels.size(), 38u);
  for (int k = 1; k <= 19; ++k) {
    SCOPED_TRACE(k);
    const QRect left = labels[static_cast<std::size_t>(2 * (k - 1))];
    const QRect top = labels[static_cast<std::size_t>(2 * (k - 1) + 1)];
    const int line = SearchLinePixel(g, k);
    EXPECT_LE(std::abs(left.center().y() - line), 1);
    EXPECT_LE(std::abs(top.center().x() - line), 1);
    EXPECT_LT(left.right(), 2 * g.Margin - g.Radius);
    EXPECT_LT(top.bottom(), 2 * g.Margin - g.Radius);
    EXPECT_LE(left.height(), g.Cell - 2);
    EXPECT_LE(top.width(), g.Cell - 2);
    bool inked = false;
    for (int x = left.left(); x <= left.right(); ++x)
      for (int y = left.top(); y <= left.bottom(); ++y) inked = inked || at(x, y) != 0xFFFFFFu;
    EXPECT_TRUE(inked);
  }
}

TEST(SearchBoard, ErasingAStoneRestoresTheEmptyPointEvenOnTheEdges) {
  const QColor yellow(255, 255, 0);
  for (const int side : {313, 610}) {
    BoardImage image;
    SearchBoard board(image, yellow);
    board.SetLayout(side, image.font());
    board.DrawEmpty();
    const SearchBoardGeometry& g = board.Geometry();
    const QImage empty = image.Canvas().copy(0, 0, side, side);
    for (const BoardPoint p : {BoardPoint{19, 10}, BoardPoint{1, 1}, BoardPoint{16, 16},
                               BoardPoint{10, 19}, BoardPoint{7, 8}}) {
      SCOPED_TRACE(std::to_string(side) + ": " + std::to_string(p.x) + "," + std::to_string(p.y));
      board.DrawPoint(p.x, p.y, StoneMode, White);
      const int reach = g.Radius + 3;
      const QRect around(SearchLinePixel(g, p.x) - reach, SearchLinePixel(g, p.y) - reach,
                         2 * reach + 1, 2 * reach + 1);
      EXPECT_NE(image.Canvas().copy(around), empty.copy(around));
      EXPECT_EQ(SearchBoardAt(image.Canvas(), p.x, p.y, g), 'W');
      board.DrawPoint(p.x, p.y, EraseMode, 0);
      EXPECT_EQ(image.Canvas().copy(around), empty.copy(around));
    }
    // No stub of the row line beyond the right edge.
    EXPECT_EQ(image.Canvas().pixel(SearchLinePixel(g, 19) + 4, SearchLinePixel(g, 10)) & 0xFFFFFF,
              0xFFFF00u);
  }
}

TEST(PatternEntry, ClicksAlternateColoursAndTakeBackTheLastEntry) {
  SearchProgram s;
  const SearchWindowState& st = s.Search().State();
  const QImage& canvas = s.Search().Image()->Canvas();
  s.Click(1, 1);
  EXPECT_EQ(SearchBoardAt(canvas, 1, 1), 'B');
  EXPECT_EQ(s.Label("lblTesu")->text(), QStringLiteral("検索手数 1手"));
  EXPECT_TRUE(s.Button("cmdAny")->isEnabled());
  EXPECT_TRUE(s.Button("cmdKensaku")->isEnabled());
  EXPECT_TRUE(s.Button("cmdClear")->isEnabled());
  s.Click(16, 4);
  EXPECT_EQ(SearchBoardAt(canvas, 16, 4), 'W');
  EXPECT_EQ(s.Label("lblTesu")->text(), QStringLiteral("検索手数 2手"));
  // An occupied point changes nothing, not even the next colour.
  s.Click(16, 4);
  s.Click(1, 1, Qt::MiddleButton);
  EXPECT_EQ(st.Pattern.PatternEntryCount, 2);
  s.Click(4, 4);
  EXPECT_EQ(SearchBoardAt(canvas, 4, 4), 'B');
  EXPECT_EQ(st.Pattern.PatternLength, 3);

  // Taking back: the stone goes and the colour comes back.
  s.Click(10, 10, Qt::RightButton);
  EXPECT_EQ(SearchBoardAt(canvas, 4, 4), '.');
  EXPECT_EQ(st.Pattern.PatternEntryCount, 2);
  EXPECT_EQ(st.SearchBoard.Board[4][4], 0);
  s.Click(4, 4);
  EXPECT_EQ(SearchBoardAt(canvas, 4, 4), 'B');
  for (int i = 0; i < 3; ++i) s.Click(1, 1, Qt::RightButton);
  EXPECT_EQ(st.Pattern.PatternEntryCount, 0);
  EXPECT_EQ(s.Label("lblTesu")->text(), QStringLiteral("検索手数 0手"));
  for (const char* name : {"cmdAny", "cmdKensaku", "cmdClear"}) EXPECT_FALSE(s.Button(name)->isEnabled()) << name;
  s.Click(1, 1, Qt::RightButton);  // nothing left to take back
  EXPECT_EQ(st.Pattern.PatternEntryCount, 0);
  EXPECT_EQ(st.SearchColor, -1);
}

TEST(PatternEntry, WildcardsCountOnlyUpToTheLastClick) {
  SearchProgram s;
  const SearchWindowState& st = s.Search().State();
  // Stones A, B, then Any: the search would use A and B only.
  s.EnterPattern("pdqcTT");
  EXPECT_EQ(st.Pattern.PatternEntryCount, 3);
  EXPECT_EQ(st.Pattern.PatternLength, 2);
  EXPECT_EQ(FormatPatternText(st.Pattern), "pdqc");
  EXPECT_EQ(s.Label("lblTesu")->text(), QStringLiteral("検索手数 3手"));
  // Then C: the wildcard counts, and C has the colour after it.
  s.Click(17, 4);
  EXPECT_EQ(st.Pattern.PatternLength, 4);
  EXPECT_EQ(FormatPatternText(st.Pattern), "pdqcTTqd");
  EXPECT_EQ(SearchBoardAt(s.Search().Image()->Canvas(), 17, 4), 'W');
  // A right click after a wildcard removes it without drawing; the next stone takes its colour.
  s.Button("cmdAny")->click();
  s.Click(1, 1, Qt::RightButton);
  EXPECT_EQ(st.Pattern.PatternEntryCount, 4);
  s.Click(1, 1);
  EXPECT_EQ(SearchBoardAt(s.Search().Image()->Canvas(), 1, 1), 'B');
  EXPECT_EQ(FormatPatternText(st.Pattern), "pdqcTTqdaa");
}

TEST(PatternEntry, ATwentyFirstEntryIsRefusedWithAWord) {
  SearchProgram s;
  const SearchWindowState& st = s.Search().State();
  for (int i = 1; i <= 19; ++i) s.Click(i, 1);
  s.Button("cmdAny")->click();
  EXPECT_EQ(st.Pattern.PatternEntryCount, 20);
  s.Click(5, 5);
  s.Button("cmdAny")->click();
  EXPECT_EQ(st.Pattern.PatternEntryCount, 20);
  EXPECT_EQ(st.SearchBoard.Board[5][5], 0);
  EXPECT_EQ(s.Label("lblTesu")->text(), QStringLiteral("検索手数は20手までです"));
  s.Click(1, 1, Qt::RightButton);
  EXPECT_EQ(s.Label("lblTesu")->text(), QStringLiteral("検索手数 19手"));
}

TEST(PatternEntry, TheClearStartsAgainAndTheRefreshDrawsTheEmptyBoard) {
  SearchProgram s;
  const SearchWindowState& st = s.Search().State();
  s.EnterPattern("pddd");
  s.Button("cmdClear")->click();
  EXPECT_EQ(st.Pattern.PatternEntryCount, 0);
  EXPECT_EQ(st.SearchColor, -1);
  EXPECT_EQ(st.SearchBoard.Board[16][4], 0);
  EXPECT_EQ(st.SearchBoard.Board[0][5], OffBoard);
  EXPECT_EQ(s.Label("lblTesu")->text(), QStringLiteral("検索手数 0手"));
  EXPECT_EQ(s.Label("lblKensu")->text(), QStringLiteral("ヒット件数"));
  EXPECT_EQ(s.Label("Label1")->text(), QString());
  EXPECT_FALSE(s.Button("cmdAny")->isEnabled());
  // The stones stay on the picture until the refresh, 10 ms later.
  const QImage& canvas = s.Search().Image()->Canvas();
  EXPECT_EQ(SearchBoardAt(canvas, 16, 4), 'B');
  EXPECT_TRUE(QTest::qWaitFor([&] { return SearchBoardAt(canvas, 16, 4) == '.'; }));
  // The clear does not reset the board window's game.
  EXPECT_EQ(s.Board().GamePosition().LastColor, -1);

  // Showing the window again redraws the empty board and disables 検索 until the pattern changes.
  s.EnterPattern("pd");
  s.Search().hide();
  s.Board().ShowSearchWindow();
  EXPECT_TRUE(QTest::qWaitFor([&] { return SearchBoardAt(canvas, 16, 4) == '.'; }));
  EXPECT_FALSE(s.Button("cmdKensaku")->isEnabled());
  EXPECT_EQ(s.Label("lblTesu")->text(), QStringLiteral("検索手数 1手"));
  EXPECT_EQ(st.Pattern.PatternEntryCount, 1);
  // The refresh names the folder that the next run walks, wherever the board window's open
  // dialog starts.
  s.State().OpenDialogFolder = "/some/folder";
  s.Search().RefreshWindow();
  EXPECT_EQ(s.Search().findChild<PathLabel*>(QStringLiteral("Label2"))->Path(),
            FromUtf8(s.TreeRoot()));
}

// The search window stands beside the board window as an ordinary window of its own: no
// parent, not a tool window, not kept above the others, tied to no window of the program, and
// the board window takes the focus back from it while it stays open.
TEST(SearchWindow, IsAnOrdinaryWindowBesideTheBoardWindow) {
  SearchProgram s;
  SearchWindow& w = s.Search();
  ASSERT_TRUE(w.isVisible());
  EXPECT_EQ(w.parentWidget(), nullptr);
  EXPECT_TRUE(w.isWindow());
  EXPECT_EQ(w.windowType(), Qt::Window);
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowTransparentForInput));
  EXPECT_EQ(w.windowModality(), Qt::NonModal);
  ASSERT_NE(w.windowHandle(), nullptr);
  EXPECT_EQ(w.windowHandle()->transientParent(), nullptr);
  EXPECT_EQ(w.windowHandle()->type(), Qt::Window);
  s.Board().ShowInFront();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&s.Board()));
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.isActiveWindow());
  s.Board().ShowSearchWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
  // With no settings file it stands at its default place (a settings file's place is taken
  // as the search results tests check).
  EXPECT_EQ(w.pos(), QPoint(94, 75));
}

TEST(SearchWindow, ActivationPutsTheInformationWindowBesideItWithItsSecondList) {
  SearchProgram s;
  InformationWindow& info = *s.program.Windows->Information;
  info.ShowRecordList();
  s.Search().move(200, 150);
  s.Search().OnActivated();
  EXPECT_TRUE(RecordList(info)->isHidden());
  EXPECT_FALSE(SecondList(info)->isHidden());
  EXPECT_EQ(info.pos(), QPoint(s.Search().x() + s.Search().frameGeometry().width(), s.Search().y()));
  // Where beside would be off the screen, it stays on it at the screen's right edge.
  const QRect area = s.Search().screen()->availableGeometry();
  s.Search().move(area.right() - s.Search().frameGeometry().width(), 150);
  s.Search().OnActivated();
  EXPECT_EQ(info.frameGeometry().right(), area.right());
  EXPECT_EQ(info.y(), 150);
}

TEST(SearchWindow, TheCountersKeepTheirWholeTextAtALargeFont) {
  SearchProgram s;
  SearchWindow& w = s.Search();
  auto* hits = w.findChild<FittedLabel*>(QStringLiteral("lblKensu"));
  auto* entries = w.findChild<FittedLabel*>(QStringLiteral("lblTesu"));
  ASSERT_NE(hits, nullptr);
  ASSERT_NE(entries, nullptr);
  hits->setText(QStringLiteral("ヒット件数 12 / 345"));
  EXPECT_EQ(hits->ShownFont(), hits->font());  // the window's font fits as it is
  for (int points : {14, 24}) {
    SCOPED_TRACE(points);
    QFont large = w.font();
    large.setPointSize(points);
    w.setFont(large);
    for (FittedLabel* label : {hits, entries}) {
      label->setText(label == hits ? QStringLiteral("ヒット件数 57000 / 57000")
                                   : QStringLiteral("検索手数は50手までです"));
      const QFontMetrics drawn(label->ShownFont());
      EXPECT_LE(drawn.horizontalAdvance(label->text()), label->contentsRect().width());
      EXPECT_GE(label->height(), QFontMetrics(large).height());  // no descender cut
      EXPECT_EQ(label->width(), label == hits ? 193 : 196);
    }
  }
}

}  // namespace
}  // namespace velmora
