// The search window's position mode: the region marked by a drag, its points set by clicks, a
// run over a tree with the continuation table that velmora-cli position --next prints, a click
// on a continuation that searches again, the hits shown as positions, and the results file of
// position hits, which reopens as such.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>
#include <memory>

#include "core/notation.h"
#include "platform/file_io.h"
#include "search/results_file.h"
#include "tests/ui/search_support.h"
#include "ui/common/board_image.h"
#include "ui/common/text_codec.h"
#include "ui/search/search_board.h"

namespace velmora {
namespace {

constexpr const char* Invasion = "pa:..../..../.O../X...";

struct PositionProgram : SearchProgram {
  PositionProgram() {
    QCheckBox* toggle = Search().findChild<QCheckBox*>(QStringLiteral("chkPosition"));
    EXPECT_NE(toggle, nullptr);
    toggle->click();
  }
  BoardImage* Image() { return Search().Image(); }
  QPoint Pixel(int column, int row) {
    const SearchBoardGeometry& g = Search().BoardLayout();
    return {SearchLinePixel(g, column), SearchLinePixel(g, row)};
  }
  void Drag(int c1, int r1, int c2, int r2) {
    QTest::mousePress(Image(), Qt::LeftButton, {}, Pixel(c1, r1));
    QTest::mouseRelease(Image(), Qt::LeftButton, {}, Pixel(c2, r2));
  }
  void ClickPoint(int column, int row, Qt::KeyboardModifiers keys = {}) {
    QTest::mousePress(Image(), Qt::LeftButton, keys, Pixel(column, row));
    QTest::mouseRelease(Image(), Qt::LeftButton, keys, Pixel(column, row));
  }
  // The 3-3 invasion under a 4-4 stone in the top-right corner, marked by hand.
  void MarkInvasion() {
    Drag(16, 1, 19, 4);
    ClickPoint(16, 4);
    ClickPoint(17, 3);
    ClickPoint(17, 3);
  }
  std::string PatternText() { return PositionPatternText(Search().State().PositionQuery.Pattern); }
  QTableWidget* Table() { return Search().findChild<QTableWidget*>(QStringLiteral("tblPositionNext")); }
  // The table as velmora-cli position --next prints it.
  std::string TableText() {
    std::string text;
    for (int r = 0; r < Table()->rowCount(); ++r) {
      for (int c = 1; c < 5; ++c) text += ToUtf8(Table()->item(r, c)->text()) + (c < 4 ? " " : "\n");
    }
    return text;
  }
  void MakeTree() {
    Record("a.sgf", "(;SZ[19]RE[B+R];B[jj];W[jk];B[pd];W[qc];B[pc])");
    Record("b.sgf", "(;SZ[19]RE[W+R];B[cc];W[dd];B[dc])");
    Record("c/h.sgf", "(;SZ[19]HA[2]AB[pd][dp];W[qc];B[qd];W[pc])");
    Record("d.sgf", "(;SZ[13];B[pd];W[qc])");
    Record("e.sgf", "(;SZ[19]RE[W+3.5];B[dd];W[cc];B[cd];W[dc])");
  }
};

std::string CliNext(const std::string& root, const std::string& options) {
  const std::string command = std::string("'") + VELMORA_CLI + "' position --no-cache --next " +
                              options + " '" + root + "' '" + Invasion + "'";
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  char buffer[4096];
  std::size_t n = 0;
  while (pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
  return out;
}

// The command line's table as the window shows it: its keys ("Bpc", "end") as a player reads them
// ("黒 Q03", "終わり").
std::string AsShown(const std::string& table) {
  std::string out;
  std::size_t at = 0;
  while (at < table.size()) {
    const std::size_t end = table.find('\n', at);
    const std::string line = table.substr(at, end - at);
    at = end == std::string::npos ? table.size() : end + 1;
    const std::size_t space = line.find(' ');
    const std::string key = line.substr(0, space);
    if (key == "end") {
      out += "終わり";
    } else {
      const BoardPoint p = PointOfLetters(key[1], key[2]);
      out += (key[0] == 'B' ? "黒 " : "白 ") + PointDisplayText(p.x, p.y);
    }
    out += line.substr(space) + "\n";
  }
  return out;
}

TEST(SearchPosition, ADragMarksTheRegionAndClicksSetItsPoints) {
  PositionProgram s;
  // The position's swap and table stand where the sequence's table stands.
  auto* positionTable = s.Search().findChild<QWidget*>(QStringLiteral("tblPositionNext"));
  auto* sequenceTable = s.Search().findChild<QWidget*>(QStringLiteral("tblNext"));
  ASSERT_TRUE(positionTable && sequenceTable);
  EXPECT_TRUE(positionTable->isVisible());
  EXPECT_FALSE(sequenceTable->isVisible());
  EXPECT_EQ(positionTable->x(), sequenceTable->x());
  EXPECT_FALSE(s.Button("cmdKensaku")->isEnabled());
  s.Drag(19, 4, 16, 1);  // either way round
  EXPECT_EQ(s.PatternText(), "pa:..../..../..../....");
  EXPECT_FALSE(s.Button("cmdKensaku")->isEnabled()) << "no stone yet";
  s.ClickPoint(16, 4);     // empty -> black
  s.ClickPoint(17, 3);     // -> black
  s.ClickPoint(17, 3);     // -> white
  s.ClickPoint(18, 2);
  s.ClickPoint(18, 2);
  s.ClickPoint(18, 2);     // white -> empty again
  s.ClickPoint(19, 4, Qt::ControlModifier);  // any
  s.ClickPoint(19, 1, Qt::ShiftModifier);
  s.ClickPoint(19, 1, Qt::ShiftModifier);    // any -> empty
  s.ClickPoint(5, 5);                         // outside the region: nothing
  EXPECT_EQ(s.PatternText(), "pa:..../..../.O../X..*");
  EXPECT_TRUE(s.Button("cmdKensaku")->isEnabled());
  const QImage& canvas = s.Image()->Canvas();
  EXPECT_EQ(SearchBoardAt(canvas, 16, 4), 'B');
  EXPECT_EQ(SearchBoardAt(canvas, 17, 3), 'W');
  EXPECT_EQ(SearchBoardAt(canvas, 18, 2), '.');
  // A new region keeps the points it shares with the old one.
  s.Drag(17, 2, 18, 3);
  EXPECT_EQ(s.PatternText(), "qb:../O.");
  s.Button("cmdClear")->click();
  EXPECT_EQ(s.PatternText(), "");
}

TEST(SearchPosition, ARunGivesTheTableOfTheCommandLineAndAClickOnItSearchesAgain) {
  PositionProgram s;
  s.MakeTree();
  s.MarkInvasion();
  s.Search().findChild<QCheckBox*>(QStringLiteral("chkSwap"))->setChecked(true);
  s.Button("cmdKensaku")->click();
  EXPECT_EQ(s.HitTexts(), QStringLiteral("a.sgf,0,4,0,\nb.sgf,2,2,1,\ne.sgf,2,2,0,\nh.sgf,0,1,0,"));
  EXPECT_EQ(s.TableText(), AsShown(CliNext(s.TreeRoot(), "--swap")));
  // b's Black block is the pattern's White one, and White's win there the pattern's Black's.
  EXPECT_EQ(s.TableText(), "黒 Q03 3 1 1\n白 Q03 1 1 0\n");
  EXPECT_EQ(s.Table()->item(0, 0)->text(), QStringLiteral("A"));
  // Mark A stands on pc, the block; a click on it plays it into the pattern and searches again.
  // The mark wipes the grid under it and draws its letter in black, the colour that plays it.
  const QPoint centre = s.Pixel(16, 3);
  const QImage& board = s.Image()->Canvas();
  EXPECT_NE(board.pixel(centre + QPoint(5, 0)) & 0xFFFFFF, 0u) << "the grid line gives way";
  int letterPixels = 0;
  for (int dx = -5; dx <= 5; ++dx) {
    for (int dy = -5; dy <= 5; ++dy) {
      if (dx != 0 && dy != 0 && (board.pixel(centre + QPoint(dx, dy)) & 0xFFFFFF) < 0x404040u)
        ++letterPixels;
    }
  }
  EXPECT_GT(letterPixels, 6) << "a black continuation's letter";
  s.ClickPoint(16, 3);
  EXPECT_EQ(s.PatternText(), "pa:..../..../XO../X...");
  EXPECT_EQ(s.Search().Hits().size(), 3u) << "the new run's hits take the place of the first run's";
  // a ends there; h and e reach it under the diagonals 7 and 6, and White then plays the point
  // that the black stone's mirror holds.
  EXPECT_EQ(s.TableText(), "白 R04 2 0 1\n終わり 1 1 0\n");
  // A row of the table does the same; "end" plays nothing.
  s.Table()->cellClicked(1, 1);
  EXPECT_EQ(s.PatternText(), "pa:..../..../XO../X...");
  s.Table()->cellClicked(0, 1);
  EXPECT_EQ(s.PatternText(), "pa:..../..../XO../XO..");
}

// Copies of one game, mirrored or not, count once in the table, as in the counter; the date
// profile stands beside each row.
TEST(SearchPosition, TheTableCountsEachGameOnce) {
  PositionProgram s;
  s.Record("a.sgf", "(;SZ[19]PB[Lee]DT[2004];B[pd];W[qc];B[pc])");
  s.Record("mirrored.sgf", "(;SZ[19]PB[Lee]DT[2004];B[dd];W[cc];B[dc])");
  // Another game, whose reply is the mirror of the others' under the pattern's own symmetry.
  s.Record("other.sgf", "(;SZ[19]PB[Cho]DT[2010];B[pd];W[qc];B[qd])");
  s.MarkInvasion();
  s.Button("cmdKensaku")->click();
  EXPECT_EQ(s.Search().Hits().size(), 3u);
  EXPECT_EQ(s.HitRows(), 2);
  EXPECT_EQ(s.Label("lblKensu")->text(), QStringLiteral("ヒット件数 2 / 3"));
  EXPECT_EQ(s.TableText(), "黒 Q03 2 0 0\n");
  EXPECT_EQ(s.Table()->item(0, PositionYearsColumn)->toolTip(), QStringLiteral("2004: 1\n2010: 1"));
}

TEST(SearchPosition, AHitShowsItsPositionAndItsResultsFileReopensAsPositions) {
  PositionProgram s;
  s.MakeTree();
  s.MarkInvasion();
  s.Button("cmdKensaku")->click();
  ASSERT_EQ(s.Search().Hits().size(), 3u);
  // The handicap game at move 1: the stones on dp and pd and White's 3-3 stone.
  s.ClickHit(2);
  const QImage& canvas = s.Image()->Canvas();
  EXPECT_EQ(SearchBoardAt(canvas, 16, 4), 'B');
  EXPECT_EQ(SearchBoardAt(canvas, 4, 16), 'B');
  EXPECT_EQ(SearchBoardAt(canvas, 17, 3), 'W');
  EXPECT_EQ(SearchBoardAt(canvas, 17, 4), '.') << "only up to the matching position";

  const std::string file = s.folder.PathOf("positions.vel");
  s.Dialogs().ThenSave(FromUtf8(file));
  s.Item("nmuSave2")->trigger();
  std::string bytes;
  ASSERT_FALSE(ReadWholeFile(file, bytes));
  EXPECT_EQ(bytes.rfind(std::string(PositionResultsMarker) + "\r\n", 0), 0u) << bytes;
  // Back to the sequence mode, which empties the hits; the file brings the position mode back.
  s.Search().findChild<QCheckBox*>(QStringLiteral("chkPosition"))->click();
  EXPECT_FALSE(s.Search().State().PositionMode);
  EXPECT_TRUE(s.Search().Hits().empty());
  s.Dialogs().Clear();
  s.Dialogs().ThenOpen(FromUtf8(file));
  s.Item("nmuOpen1")->trigger();
  EXPECT_TRUE(s.Search().State().PositionMode);
  EXPECT_EQ(s.HitTexts(), QStringLiteral("a.sgf,0,4,0,\ne.sgf,2,2,0,\nh.sgf,0,1,0,"));
  EXPECT_EQ(s.Search().Hits()[0].Kind, HitKind::Position);
  // A sequence file cannot join them.
  const std::string sequence = s.folder.Write("sequence.vel", s.TreeRoot() + "/a.sgf,0,1,3,jjjkpd\r\n");
  s.Dialogs().ThenOpen(FromUtf8(sequence));
  s.Item("nmuOpen2")->trigger();
  EXPECT_EQ(s.Dialogs().Trace(), QStringLiteral("Open Open Error"));
  EXPECT_EQ(s.Search().Hits().size(), 3u);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// A shape in the middle of the board is found where the record has it, and the hit's region is
// framed there, not where the shape was drawn.
TEST(SearchPosition, AMovedShapesHitIsFramedWhereItMatched) {
  PositionProgram s;
  // A black stone with a white one to its right, drawn around the centre; the record has it
  // lower left.
  s.Record("moved.sgf", "(;SZ[19];B[dm];W[em])");
  s.Drag(9, 9, 10, 9);
  s.ClickPoint(9, 9);
  s.ClickPoint(10, 9);
  s.ClickPoint(10, 9);
  ASSERT_EQ(s.PatternText(), "ii:XO");
  s.Button("cmdKensaku")->click();
  VELMORA_WAIT_FOR(s.Search().Hits().size() == 1u);
  EXPECT_EQ(s.Search().Hits()[0].PlaceX, 4);
  EXPECT_EQ(s.Search().Hits()[0].PlaceY, 13);
  s.ClickHit(0);
  const QImage& board = s.Image()->Canvas();
  const SearchBoardGeometry& g = s.Search().BoardLayout();
  const int half = g.Cell / 2;
  const auto red = [&](QPoint p) {
    const QRgb c = board.pixel(p);
    return qRed(c) > 150 && qGreen(c) < 60 && qBlue(c) < 60;
  };
  // The frame's left edge beside D13; none beside the drawn place.
  EXPECT_TRUE(red({SearchLinePixel(g, 4) - half, SearchLinePixel(g, 13)}));
  EXPECT_FALSE(red({SearchLinePixel(g, 9) - half, SearchLinePixel(g, 9)}));
}

// 固定位置, beside 局面検索 in position mode and kept in Velmora.conf: a region away from the
// edges is tried at every place unless the box is on, when only the drawn place counts.
TEST(SearchPosition, TheFixedPlaceFindsTheShapeOnlyWhereItIsDrawn) {
  {
    SearchProgram sequence;
    auto* box = sequence.Search().findChild<QCheckBox*>(QStringLiteral("chkFixed"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(box->isChecked());
  }
  PositionProgram s;
  auto* box = s.Search().findChild<QCheckBox*>(QStringLiteral("chkFixed"));
  auto* mode = s.Search().findChild<QCheckBox*>(QStringLiteral("chkPosition"));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(box->isEnabled());
  EXPECT_EQ(box->text(), QStringLiteral("固定位置"));
  EXPECT_EQ(box->y(), mode->y());
  EXPECT_GT(box->x(), mode->geometry().right());
  // The shape drawn at J10-K10 stands one point to the right in the record.
  s.Record("right.sgf", "(;SZ[19];B[ji];W[ki])");
  const auto draw = [&] {
    s.Drag(9, 9, 10, 9);
    s.ClickPoint(9, 9);
    s.ClickPoint(10, 9);
    s.ClickPoint(10, 9);
    ASSERT_EQ(s.PatternText(), "ii:XO");
  };
  draw();
  // Off, then on: each run shows its own hits, and the fixed one finds none.
  struct Case {
    bool fixed;
    std::size_t hits;
  };
  for (const Case c : {Case{false, 1}, Case{true, 0}}) {
    SCOPED_TRACE(c.fixed);
    box->setChecked(c.fixed);
    EXPECT_EQ(s.State().More.Flag(SearchFixedKey, false), c.fixed);
    s.Button("cmdKensaku")->click();
    VELMORA_WAIT_FOR(!s.Search().Session().SearchActive && s.Search().Session().SearchBusy);
    EXPECT_EQ(s.Search().Hits().size(), c.hits);
    EXPECT_EQ(s.Search().State().PositionQuery.Fixed, c.fixed);
    EXPECT_FALSE(box->isEnabled()) << "the run keeps the place it took";
    s.Button("cmdClear")->click();
    EXPECT_TRUE(box->isEnabled());
    draw();
  }
  box->setChecked(false);
  EXPECT_FALSE(s.State().More.Flag(SearchFixedKey, true));
}

}  // namespace
}  // namespace velmora
