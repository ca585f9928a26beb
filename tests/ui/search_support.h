// The search window of a started program, ready for pattern entry: shown, its refresh run, its
// chooser pointed at a folder tree of its own that the tests fill with records.
#pragma once

#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include "tests/ui/ui_support.h"
#include "ui/common/folder_chooser.h"
#include "ui/search/search_board.h"
#include "ui/search/search_window.h"

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmora {

struct SearchProgram {
  SearchProgram();

  BoardWindow& Board() { return program.Board(); }
  ProgramState& State() { return program.State(); }
  SearchWindow& Search() { return *program.Windows->Search; }
  FolderChooser& Chooser() { return *program.Windows->Chooser; }
  ScriptedDialogs& Dialogs() { return program.Dialogs; }

  // Writes a record into the tree (folders made as needed); its full path.
  std::string Record(const std::string& relative, const std::string& bytes);
  std::string TreeRoot() const { return folder.PathOf("tree"); }
  // Clicks the points of a pattern text onto the search board ("TT" presses Any).
  void EnterPattern(const std::string& text);
  void Click(int column, int row, Qt::MouseButton button = Qt::LeftButton);

  QPushButton* Button(const char* name);
  QLabel* Label(const char* name);
  QAction* Item(const char* name);
  QProgressBar* Gauge();
  QCheckBox* Subfolders();
  QTreeWidget* HitList();
  // The list's top-level rows: one a game.
  int HitRows();
  QString Caption() { return Search().windowTitle(); }
  // The short entries of the hits of the list's rows, in the rows' order (a row's duplicates
  // after it), one per line.
  QString HitTexts();
  // The text of each top-level row's cells, joined by "|", one row per line.
  QString RowTexts();
  // The full path and the long entry (the results-file line) of every hit.
  std::vector<std::string> HitPaths();
  std::vector<std::string> HitLines();
  // Selects hit k as a click does and runs the click's handler.
  void ClickHit(int k);

  ProgramFolder folder;
  StartedProgram program;
};

// A record in SGF: moves given as letter pairs, "tt" a pass.
std::string Sgf(const std::string& moves, const std::string& properties = "");
// The colour at the search board's screen point (p, q), read beside its centre (where neither
// grid line runs): 'B', 'W', or '.' for the board colour. The board of the least size unless
// another layout is given.
char SearchBoardAt(const QImage& canvas, int p, int q, const SearchBoardGeometry& g = {});

}  // namespace velmora
