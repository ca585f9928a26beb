/*
 * Drives the search window for tests the way a user would and reads its results back as plain
 * text. Records are written under the tree root first; a pattern is then entered by board clicks,
 * a button starts the run, and the hits are read from the window's hit list or its list widget.
 * Widgets are found by object name, so renaming one in the window breaks these lookups at run
 * time, not at compile time.
 */
#include "tests/ui/search_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "ui/common/text_codec.h"
#include "ui/search/search_board.h"

namespace velmora {

SearchProgram::SearchProgram() : program(folder) {
  QDir().mkpath(FromUtf8(TreeRoot()));
  Chooser().SetDirectory(TreeRoot());
  Board().ShowSearchWindow();
  Search().RefreshWindow();  // the refresh 10 ms after showing
}

// Missing parent folders are made first, so the relative path may name subfolders. The bytes are
// written unchanged, and the full path is returned.
std::string SearchProgram::Record(const std::string& relative, const std::string& bytes) {
  const std::string path = TreeRoot() + "/" + relative;
  QDir().mkpath(QFileInfo(FromUtf8(path)).absolutePath());
  QFile file(FromUtf8(path));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path;
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return path;
}

void SearchProgram::Click(int column, int row, Qt::MouseButton button) {
  const SearchBoardGeometry& g = Search().BoardLayout();
  Search().PressBoard(button, SearchLinePixel(g, column), SearchLinePixel(g, row));
}

// Reads two letters a move, counting lines from 1: "pd" clicks column 16, row 4. The pair "TT"
// presses cmdAny instead, and an odd last letter is dropped.
void SearchProgram::EnterPattern(const std::string& text) {
  for (std::size_t j = 0; j + 1 < text.size(); j += 2) {
    if (text.compare(j, 2, "TT") == 0) {
      Button("cmdAny")->click();
    } else {
      Click(text[j] - 'a' + 1, text[j + 1] - 'a' + 1);
    }
  }
}

// A missing widget fails the test but does not stop it, so the caller still receives null.
QPushButton* SearchProgram::Button(const char* name) {
  auto* b = Search().findChild<QPushButton*>(QString::fromLatin1(name));
  EXPECT_NE(b, nullptr) << name;
  return b;
}

QLabel* SearchProgram::Label(const char* name) {
  auto* l = Search().findChild<QLabel*>(QString::fromLatin1(name));
  EXPECT_NE(l, nullptr) << name;
  return l;
}

QAction* SearchProgram::Item(const char* name) {
  auto* a = Search().findChild<QAction*>(QString::fromLatin1(name));
  EXPECT_NE(a, nullptr) << name;
  return a;
}

QProgressBar* SearchProgram::Gauge() {
  return Search().findChild<QProgressBar*>(QStringLiteral("Gauge1"));
}

QCheckBox* SearchProgram::Subfolders() {
  return Search().findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
}

QTreeWidget* SearchProgram::HitList() {
  return Search().findChild<QTreeWidget*>(QStringLiteral("lstKensakuFile"));
}

int SearchProgram::HitRows() { return HitList()->topLevelItemCount(); }

// Goes through the rows in display order, nested ones included; each row's user data is its index
// into the hits.
QString SearchProgram::HitTexts() {
  QStringList lines;
  const velmora::HitList& hits = Search().Hits();
  for (QTreeWidgetItemIterator it(HitList()); *it; ++it) {
    const int k = (*it)->data(0, Qt::UserRole).toInt();
    EXPECT_GE(k, 0);
    EXPECT_LT(k, static_cast<int>(hits.size()));
    if (k >= 0 && k < static_cast<int>(hits.size()))
      lines << FromUtf8(ShortHitEntry(hits[static_cast<std::size_t>(k)]));
  }
  return lines.join(u'\n');
}

QString SearchProgram::RowTexts() {
  QStringList lines;
  for (int r = 0; r < HitRows(); ++r) {
    const QTreeWidgetItem* row = HitList()->topLevelItem(r);
    QStringList cells;
    for (int c = 0; c < HitList()->columnCount(); ++c) cells << row->text(c);
    lines << cells.join(u'|');
  }
  return lines.join(u'\n');
}

std::vector<std::string> SearchProgram::HitPaths() {
  std::vector<std::string> paths;
  for (const HitEntry& hit : Search().Hits()) paths.push_back(FullPathHitEntry(hit));
  return paths;
}

std::vector<std::string> SearchProgram::HitLines() {
  std::vector<std::string> lines;
  for (const HitEntry& hit : Search().Hits()) lines.push_back(LongHitEntry(hit));
  return lines;
}

// Here k is an index into the hits, not a row number.
void SearchProgram::ClickHit(int k) {
  QTreeWidgetItem* row = Search().HitItem(static_cast<std::size_t>(k));
  EXPECT_NE(row, nullptr) << k;
  HitList()->setCurrentItem(row);
  Search().ShowSelectedHit();
}

std::string Sgf(const std::string& moves, const std::string& properties) {
  std::string sgf = "(;GM[1]SZ[19]" + properties;
  // Colours alternate from Black by offset: "pdddpp" gives ;B[pd];W[dd];B[pp].
  for (std::size_t j = 0; j + 1 < moves.size(); j += 2)
    sgf += std::string(j % 4 == 0 ? ";B[" : ";W[") + moves.substr(j, 2) + "]";
  return sgf + ")\n";
}

char SearchBoardAt(const QImage& canvas, int p, int q, const SearchBoardGeometry& g) {
  // Samples three pixels right of and below the crossing. The mask drops alpha, without which
  // opaque black, 0xFF000000, would not equal 0.
  const QRgb rgb = canvas.pixel(SearchLinePixel(g, p) + 3, SearchLinePixel(g, q) + 3) & 0xFFFFFF;
  if (rgb == 0x000000) return 'B';
  if (rgb == 0xFFFFFF) return 'W';
  return '.';
}

}  // namespace velmora
