// The hit list of games: its columns from the games' information, sorting by a header, the same
// game found again folded under its first hit (and counted once), the games of a results file
// read from their records; the filter bar that sets the next run's filter and is kept in
// Velmora.conf; the date profile of the continuation tables.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>

#include "platform/file_io.h"
#include "settings/more_settings.h"
#include "tests/ui/search_support.h"
#include "ui/common/text_codec.h"
#include "ui/search/search_board.h"
#include "ui/search/year_strip.h"

namespace velmora {
namespace {

const std::string Pattern = "pdddpp";

template <typename Widget>
Widget* Named(const QWidget& window, const char* name) {
  auto* w = window.findChild<Widget*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

void RunPattern(SearchProgram& s, const std::string& pattern = Pattern) {
  s.Button("cmdClear")->click();
  s.EnterPattern(pattern);
  s.Button("cmdKensaku")->click();
}

TEST(HitColumns, EachGameShowsItsPlayersDateResultEventMovesAndFile) {
  SearchProgram s;
  const std::string lee = s.Record(
      "a.sgf", Sgf("pdddppas", "PB[Lee Sedol]BR[9p]PW[Gu Li]WR[9p]DT[2016-03-09]RE[W+R]EV[Match]"));
  s.Record("sub/b.sgf", Sgf("pdddppbs", "PB[Cho]PW[Lee Changho]WR[9d]DT[1998-01-02]RE[B+0.5]"));
  s.Record("c.sgf", Sgf("pdddpp"));  // no information: the moves and the file
  RunPattern(s);
  QTreeWidget* list = s.HitList();
  QStringList headers;
  for (int c = 0; c < list->columnCount(); ++c) headers << list->headerItem()->text(c);
  EXPECT_EQ(headers.join(u' '), QStringLiteral("黒 白 日付 結果 棋戦 一致手 ファイル"));
  EXPECT_EQ(s.RowTexts(), QStringLiteral("Lee Sedol 9p|Gu Li 9p|2016-03-09|W+R|Match|1-3|a.sgf\n"
                                         "|||||1-3|c.sgf\n"
                                         "Cho|Lee Changho 9d|1998-01-02|B+0.5||1-3|b.sgf"));
  EXPECT_EQ(list->topLevelItem(0)->toolTip(6), FromUtf8(lee));
  EXPECT_EQ(s.Label("lblKensu")->text(), QStringLiteral("ヒット件数 3 / 3"));

  // A header sorts by its column, a second click the other way; the hits keep their order, and
  // a click on a row shows that row's game.
  list->header()->sectionClicked(2);
  EXPECT_TRUE(s.RowTexts().startsWith(QStringLiteral("|||||1-3|c.sgf\nCho|")));
  list->header()->sectionClicked(2);
  EXPECT_TRUE(s.RowTexts().startsWith(QStringLiteral("Lee Sedol")));
  list->header()->sectionClicked(0);
  EXPECT_TRUE(s.RowTexts().startsWith(QStringLiteral("|||||1-3|c.sgf\nCho|")));
  EXPECT_EQ(s.HitTexts(), QStringLiteral("c.sgf,0,1,3,\nb.sgf,0,1,3,\na.sgf,0,1,3,"));
  EXPECT_EQ(s.HitPaths()[0], lee);
  list->setCurrentItem(list->topLevelItem(1));
  s.Search().ShowSelectedHit();
  EXPECT_TRUE(Named<QPlainTextEdit>(s.Search(), "memHitInfo")
                  ->toPlainText()
                  .startsWith(QStringLiteral("黒：Cho\n白：Lee Changho 9d")));
  // The next run's hits come sorted the same way.
  RunPattern(s, "pdddppbs");
  EXPECT_EQ(s.RowTexts(), QStringLiteral("Cho|Lee Changho 9d|1998-01-02|B+0.5||1-4|b.sgf"));
}

TEST(HitColumns, APositionHitShowsTheMoveAfterWhichItMatched) {
  SearchProgram s;
  s.Record("a.sgf", "(;SZ[19]PB[Kim];B[jj];W[pd];B[qc])");
  Named<QCheckBox>(s.Search(), "chkPosition")->click();
  const SearchBoardGeometry& g = s.Search().BoardLayout();
  s.Search().PressBoard(Qt::LeftButton, SearchLinePixel(g, 16), SearchLinePixel(g, 1));
  s.Search().ReleaseBoard(Qt::LeftButton, SearchLinePixel(g, 19), SearchLinePixel(g, 4), {});
  for (int clicks = 0; clicks < 2; ++clicks) {  // empty, black, white
    s.Search().PressBoard(Qt::LeftButton, SearchLinePixel(g, 16), SearchLinePixel(g, 4));
    s.Search().ReleaseBoard(Qt::LeftButton, SearchLinePixel(g, 16), SearchLinePixel(g, 4), {});
  }
  s.Button("cmdKensaku")->click();
  EXPECT_EQ(s.RowTexts(), QStringLiteral("Kim|||||2|a.sgf"));
}

// Two copies of one game, one of them turned, are one game: one row with the other under it, the
// counter and the table counting it once; 重複をまとめる off shows and counts both, and the
// choice is kept.
TEST(HitFolding, TheSameGameFoundAgainFoldsUnderItsFirstHit) {
  SearchProgram s;
  QCheckBox* fold = Named<QCheckBox>(s.Search(), "chkFoldDuplicates");
  EXPECT_EQ(fold->text(), QStringLiteral("重複をまとめる"));
  EXPECT_TRUE(fold->isChecked());
  const std::string a = s.Record("a.sgf", Sgf("pdddppas", "PB[Lee]PW[Cho]"));
  // The quarter turn that takes pd, dd, pp to pp, pd, dp takes as to aa.
  const std::string turned = s.Record("copy/turned.sgf", Sgf("pppddpaa", "PB[Lee]PW[Cho]"));
  RunPattern(s, "pddd");
  EXPECT_EQ(s.Search().Hits().size(), 2u);
  ASSERT_EQ(s.HitRows(), 1);
  QTreeWidgetItem* first = s.HitList()->topLevelItem(0);
  EXPECT_EQ(first->text(6), QStringLiteral("a.sgf (×2)"));
  ASSERT_EQ(first->childCount(), 1);
  EXPECT_EQ(first->child(0)->text(6), QStringLiteral("turned.sgf"));
  EXPECT_EQ(first->child(0)->text(0), QStringLiteral("Lee"));
  EXPECT_EQ(s.Label("lblKensu")->text(), QStringLiteral("ヒット件数 1 / 2"));
  auto* table = Named<QTableView>(s.Search(), "tblNext");
  ASSERT_EQ(table->model()->rowCount(), 1);
  EXPECT_EQ(table->model()->index(0, 2).data().toString(), QStringLiteral("1"));
  // The row under the first is a hit of its own: shown in its orientation, saved with the rest.
  s.ClickHit(1);
  EXPECT_EQ(s.Search().State().SearchSymmetry, 5);
  const std::string file = s.folder.PathOf("both.vel");
  s.Dialogs().ThenSave(FromUtf8(file));
  ASSERT_TRUE(s.Search().SaveResultsAs());
  EXPECT_EQ(FileText(file), a + ",0,1,2,pddd\r\n" + turned + ",5,1,2,pddd\r\n");
  // Deleting the first leaves the other as the game's row.
  s.ClickHit(0);
  s.Dialogs().ThenAnswerYesNo(true);
  s.Search().DeleteSelectedHit();
  ASSERT_EQ(s.HitRows(), 1);
  EXPECT_EQ(s.HitList()->topLevelItem(0)->text(6), QStringLiteral("turned.sgf"));
  EXPECT_EQ(s.HitList()->topLevelItem(0)->childCount(), 0);

  fold->click();
  EXPECT_FALSE(s.State().More.Flag(SearchFoldDuplicatesKey, true));
  RunPattern(s, "pddd");
  EXPECT_EQ(s.HitRows(), 2);
  EXPECT_EQ(s.Label("lblKensu")->text(), QStringLiteral("ヒット件数 2 / 2"));
  EXPECT_EQ(table->model()->index(0, 2).data().toString(), QStringLiteral("2"));
}

// The hits of a results file have their games read from the records: the columns and the
// folding as for a run's; a record that cannot be read leaves its row with the file only.
TEST(HitFolding, AResultsFilesHitsAreReadFromTheirRecords) {
  SearchProgram s;
  const std::string a = s.Record("a.sgf", Sgf("pdddppas", "PB[Lee]BR[9p]DT[2001]RE[B+R]"));
  const std::string turned = s.Record("turned.sgf", Sgf("pppddpaa", "PB[Lee]BR[9p]"));
  const std::string collection =
      s.Record("two.sgf", Sgf("pdddpp", "PB[First]") + Sgf("pdddppqq", "PB[Second]EV[Cup]"));
  const std::string gone = s.folder.PathOf("gone.sgf");
  const std::string results =
      s.folder.Write("k.vel", a + ",0,1,3,pdddpp\r\n" + gone + ",0,1,3,pdddpp\r\n" + turned +
                                  ",5,1,3,pdddpp\r\n" + collection + ",0#2,1,3,pdddpp\r\n");
  s.Dialogs().ThenOpen(FromUtf8(results));
  s.Item("nmuOpen1")->trigger();
  EXPECT_EQ(s.Search().Hits().size(), 4u);
  EXPECT_EQ(s.RowTexts(), QStringLiteral("Lee 9p||2001|B+R||1-3|a.sgf (×2)\n"
                                         "|||||1-3|gone.sgf\n"
                                         "Second||||Cup|1-3|two.sgf"));
  EXPECT_EQ(s.Label("lblKensu")->text(), QStringLiteral("ヒット件数 3"));
  EXPECT_TRUE(s.Dialogs().Calls().size() == 1u) << "no message for the record that is gone";
}

struct FilterFields {
  explicit FilterFields(const QWidget& window)
      : Player(Named<QLineEdit>(window, "edtFilterPlayer")),
        Black(Named<QLineEdit>(window, "edtFilterBlack")),
        White(Named<QLineEdit>(window, "edtFilterWhite")),
        Event(Named<QLineEdit>(window, "edtFilterEvent")),
        From(Named<QLineEdit>(window, "edtFilterFrom")),
        To(Named<QLineEdit>(window, "edtFilterTo")),
        Result(Named<QComboBox>(window, "cboFilterResult")),
        Handicap(Named<QComboBox>(window, "cboFilterHandicap")),
        MinMoves(Named<QSpinBox>(window, "spnFilterMinMoves")) {}
  QLineEdit* Player;
  QLineEdit* Black;
  QLineEdit* White;
  QLineEdit* Event;
  QLineEdit* From;
  QLineEdit* To;
  QComboBox* Result;
  QComboBox* Handicap;
  QSpinBox* MinMoves;
};

TEST(HitFilter, TheFieldsSetTheFilterOfTheNextRun) {
  SearchProgram s;
  s.Record("a.sgf", Sgf("pdddppas", "PB[Lee Sedol]PW[Gu Li]DT[2016-03-09]RE[W+R]"));
  s.Record("b.sgf", Sgf("pdddppbs", "PB[Cho]PW[Lee Changho]DT[1998]RE[B+R]"));
  s.Record("c.sgf", Sgf("pdddppcs", "PB[Ｌｅｅ]PW[Kim]HA[3]"));
  FilterFields f(s.Search());
  EXPECT_EQ(f.Result->count(), 5);
  f.Black->setText(QStringLiteral("lee"));
  RunPattern(s);
  EXPECT_EQ(s.Search().Session().Filter.Black, "lee");
  EXPECT_EQ(s.HitTexts(), QStringLiteral("a.sgf,0,1,3,\nc.sgf,0,1,3,"));
  EXPECT_EQ(s.Label("lblKensu")->text(), QStringLiteral("ヒット件数 2 / 3"));

  struct Case {
    const char* what;
    std::function<void()> set;
    const char* hits;
  };
  const Case cases[] = {
      {"either colour", [&] { f.Player->setText(QStringLiteral("lee")); }, "a b c"},
      {"white", [&] { f.White->setText(QStringLiteral("gu")); }, "a"},
      {"from a year", [&] { f.From->setText(QStringLiteral("2000")); }, "a"},
      {"up to a month", [&] { f.To->setText(QStringLiteral("1998-12")); }, "b"},
      {"black wins", [&] { f.Result->setCurrentIndex(1); }, "b"},
      {"unknown result", [&] { f.Result->setCurrentIndex(4); }, "c"},
      {"even", [&] { f.Handicap->setCurrentIndex(1); }, "a b"},
      {"three stones", [&] { f.Handicap->setCurrentIndex(f.Handicap->findText("3子")); }, "c"},
      {"long games", [&] { f.MinMoves->setValue(5); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (QLineEdit* edit : {f.Player, f.Black, f.White, f.Event, f.From, f.To}) edit->clear();
    f.Result->setCurrentIndex(0);
    f.Handicap->setCurrentIndex(0);
    f.MinMoves->setValue(0);
    c.set();
    RunPattern(s);
    QStringList names;
    for (const HitEntry& hit : s.Search().Hits()) names << FromUtf8(hit.Path).right(5).left(1);
    EXPECT_EQ(names.join(u' '), QString::fromUtf8(c.hits));
  }

  // A date that does not read is marked and says why; the run goes without it.
  f.MinMoves->setValue(0);
  f.From->setText(QStringLiteral("last May"));
  EXPECT_FALSE(f.From->styleSheet().isEmpty());
  EXPECT_TRUE(f.From->toolTip().contains(QStringLiteral("「last May」は日付として読めない")));
  RunPattern(s);
  EXPECT_FALSE(s.Search().Session().Filter.From.has_value());
  EXPECT_EQ(s.Search().Hits().size(), 3u);
  f.From->setText(QStringLiteral("2016-03"));
  EXPECT_TRUE(f.From->styleSheet().isEmpty());
  EXPECT_FALSE(f.From->toolTip().contains(QStringLiteral("読めない")));
}

TEST(HitFilter, TheFieldsAndTheFoldingComeBackAfterARestart) {
  ProgramFolder folder;
  {
    StartedProgram first(folder);
    FilterFields f(*first.Windows->Search);
    f.Player->setText(QStringLiteral("本因坊"));
    f.Event->setText(QStringLiteral("Meijin"));
    f.From->setText(QStringLiteral("1990"));
    f.To->setText(QStringLiteral("oops"));  // kept as typed, to be put right
    f.Result->setCurrentIndex(2);
    f.Handicap->setCurrentIndex(f.Handicap->findText(QStringLiteral("4子")));
    f.MinMoves->setValue(120);
    Named<QCheckBox>(*first.Windows->Search, "chkFoldDuplicates")->click();
    ASSERT_TRUE(first.Board().close());
  }
  const std::string conf = FileText(MoreSettingsFilePath(folder.Path()));
  EXPECT_NE(conf.find("search.filter.player=\x96\x7b\x88\xf6\x96\x56\r\n"), std::string::npos)
      << "Shift-JIS";
  EXPECT_NE(conf.find("search.filter.result=white\r\n"), std::string::npos);
  EXPECT_NE(conf.find("search.filter.handicap=4\r\n"), std::string::npos);
  EXPECT_NE(conf.find("search.fold_duplicates=0\r\n"), std::string::npos);
  EXPECT_EQ(conf.find("search.filter.black"), std::string::npos) << "an empty field keeps no key";
  StartedProgram second(folder);
  SearchWindow& search = *second.Windows->Search;
  FilterFields f(search);
  EXPECT_EQ(f.Player->text(), QStringLiteral("本因坊"));
  EXPECT_EQ(f.Event->text(), QStringLiteral("Meijin"));
  EXPECT_EQ(f.From->text(), QStringLiteral("1990"));
  EXPECT_EQ(f.To->text(), QStringLiteral("oops"));
  EXPECT_FALSE(f.To->styleSheet().isEmpty()) << "marked again";
  EXPECT_EQ(f.Result->currentIndex(), 2);
  EXPECT_EQ(f.Handicap->currentText(), QStringLiteral("4子"));
  EXPECT_EQ(f.MinMoves->value(), 120);
  EXPECT_FALSE(Named<QCheckBox>(search, "chkFoldDuplicates")->isChecked());
  const GameFilter filter = search.FilterOfFields();
  EXPECT_EQ(filter.Player, "本因坊");
  ASSERT_TRUE(filter.From.has_value());
  EXPECT_EQ(filter.From->First, 19900101);
  EXPECT_FALSE(filter.To.has_value());
  EXPECT_EQ(filter.Result, ResultFilter::WhiteWins);
  EXPECT_EQ(filter.Handicap, 4);
  EXPECT_EQ(filter.MinMoves, 120);
}

// The date profile: one strip a row, over the years of the whole table; its tool tip lists each
// year's games, and a game without a date last.
TEST(YearProfile, EachContinuationsStripTellsItsGamesPerYear) {
  SearchProgram s;
  s.Record("a.sgf", Sgf("pdddpp", "DT[2001-05-01]"));
  s.Record("b.sgf", Sgf("pdddppqq", "DT[2003]"));
  s.Record("c.sgf", Sgf("pdddppqr", "DT[2003-02-01,03]"));
  s.Record("d.sgf", Sgf("pddddp"));
  s.Record("e.sgf", Sgf("pddddpqq", "DT[1999]"));
  s.Record("f.sgf", Sgf("pddddpqr", "DT[1999]"));
  s.Record("g.sgf", Sgf("pdddppqs"));
  RunPattern(s, "pddd");
  const QAbstractItemModel* table = Named<QTableView>(s.Search(), "tblNext")->model();
  ASSERT_EQ(table->rowCount(), 2);
  const int years = table->columnCount() - 1;
  EXPECT_EQ(table->headerData(years, Qt::Horizontal).toString(), QStringLiteral("年代"));
  EXPECT_EQ(table->index(0, 1).data().toString(), QStringLiteral("Q16"));
  EXPECT_EQ(table->index(0, years).data(Qt::ToolTipRole).toString(),
            QStringLiteral("2001: 1\n2003: 2\n日付なし: 1"));
  EXPECT_EQ(table->index(1, years).data(Qt::ToolTipRole).toString(),
            QStringLiteral("1999: 2\n日付なし: 1"));
  const auto strip = table->index(1, years).data(YearStripRole).value<YearStrip>();
  EXPECT_EQ(strip.First, 1999);
  EXPECT_EQ(strip.Last, 2003);
  EXPECT_EQ(strip.Games, (std::vector<int>{2, 0, 0, 0, 0}));
  EXPECT_EQ(strip.Undated, 1);
}

}  // namespace
}  // namespace velmora
