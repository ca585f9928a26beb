// SearchWindow: the search window. The pattern is entered on its search board, a run walks the
// chooser's folder and takes the outcome of every record file from the engine's SearchSession,
// one file at a time on this thread (the session reads and matches ahead on all cores, with the
// opening cache), and the hits go to the hit list, which can be shown, opened in the board
// window, deleted, and kept in results files. The window's own data is SearchWindowState; it shares
// the program's state (recent results, open dialog folder, search-active flag, board colour)
// and meets the board window only through HitViewer and the chooser through SearchFolderTarget.
// The hit list shows the games of the last run (or of a results file), one row a game with its
// players, date, result, event, the matched moves and the file; the same game found again
// folds under its first hit. Above it a filter bar chooses the games the next run tests.
// Beside the board, the continuation table of the run tells what was played next; its letters
// mark those moves on the board, and a click on one goes a move deeper (the explorer). Which
// commands are on follows the run and the pattern (RefreshControls). The commands live in
// search_window_*.cpp, one file for each part of the window.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "search/game_filter.h"
#include "search/hits.h"
#include "search/run.h"
#include "settings/recent_files.h"
#include "ui/common/folder_chooser.h"
#include "ui/common/print_host.h"
#include "ui/search/search_board.h"
#include "ui/search/search_window_state.h"

class QAction;
class QCheckBox;
class QLabel;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

namespace velmora {

class BoardImage;
class Dialogs;
class HelpViewer;
class HitViewer;
class NextMovesTable;
class PathLabel;
class InformationWindow;
struct ProgramState;
struct HitSheet;

// The size at creation: room for the continuation table beside the board and for the hit list
// with the game of the hit shown below it. The window may grow, and the hit list with it; it may
// shrink to the least width on a small screen, the hit list giving way.
inline constexpr int SearchWindowWidth = 1010;
inline constexpr int SearchWindowHeight = 460;
// The least width leaves the hit list room beside the table with its date profile.
inline constexpr int SearchWindowLeastWidth = 860;
// The board grows with the window only as far as the hit list keeps this width beside it.
inline constexpr int SearchHitListWidthBesideBoard = 480;
// The filter bar above the hit list: three rows of fields.
inline constexpr int SearchFilterBarHeight = 74;
// Folder and subfolder option of the next run, kept in Velmora.conf across restarts.
inline constexpr std::string_view SearchSubfoldersKey = "search.subfolders";
// Whether the sequence search takes the pattern as the games' first moves (序盤から), kept the
// same way.
inline constexpr std::string_view SearchFromStartKey = "search.from_start";
// Whether the position search keeps the region at the place where it is drawn (固定位置), off by
// default: else a region touching at most one edge is tried at every place over the board (or
// along its edge). Kept the same way.
inline constexpr std::string_view SearchFixedKey = "search.fixed";
// Whether the same game found again folds under its first hit (and counts once), kept the same
// way.
inline constexpr std::string_view SearchFoldDuplicatesKey = "search.fold_duplicates";
// The filter bar's fields, kept the same way (texts in CP932; a field left empty keeps no key).
inline constexpr std::string_view SearchFilterPlayerKey = "search.filter.player";
inline constexpr std::string_view SearchFilterBlackKey = "search.filter.black";
inline constexpr std::string_view SearchFilterWhiteKey = "search.filter.white";
inline constexpr std::string_view SearchFilterEventKey = "search.filter.event";
inline constexpr std::string_view SearchFilterFromKey = "search.filter.from";
inline constexpr std::string_view SearchFilterToKey = "search.filter.to";
// "black", "white", "draw" or "unknown".
inline constexpr std::string_view SearchFilterResultKey = "search.filter.result";
// "even", or the number of stones.
inline constexpr std::string_view SearchFilterHandicapKey = "search.filter.handicap";
inline constexpr std::string_view SearchFilterMinMovesKey = "search.filter.min_moves";

// The date profile's column of the position's continuation table.
inline constexpr int PositionYearsColumn = 5;

// The columns of the hit list.
enum class HitColumn { BlackPlayer, WhitePlayer, Date, Result, Event, Moves, File, Count };

class SearchWindow final : public QMainWindow, public SearchFolderTarget {
  Q_OBJECT
 public:
  // Placed from the settings' line (its size too when it is at least the size at
  // creation) and fitted to the screen, the information window showing its second list, the
  // pattern cleared, 階層下も検索 as the last run left it. board shows the hits.
  SearchWindow(ProgramState& program, HitViewer& board, InformationWindow& information,
               Dialogs& dialogs, HelpViewer& help);
  ~SearchWindow() override;
  // The windows created around this one: the board window, from which an activation counts
  // as coming from a companion, and the chooser (the walk's root and the directory button).
  void SetBoardWindow(const QWidget* window) { boardWindow_ = window; }
  void SetFolderChooser(FolderChooser* chooser) {
    folderChooser_ = chooser;
    ShowSearchFolder();
  }
  // What prints the sheet of hits: the toolkit's print dialog unless a test puts another in its
  // place (null: the dialog again).
  void SetPrintHost(PrintHost* host);

  // What the chooser reads and sets: 階層下も検索 and the folder label.
  bool SearchSubfolders() const override;
  void SetSearchFolder(const QString& folder, bool subfolders) override;

  // Life cycle.
  void RefreshWindow();
  void OnActivated();
  void ChooseFolder();
  // Pattern entry.
  void PressBoard(Qt::MouseButton button, int x, int y);
  // The Any button: 検索手順 once a hit has been shown (ShowHitPattern), else Any (AddWildcard).
  void PressAnyButton();
  void ClearPattern();
  // Draws point (x, y) of the hit's record in the view of SearchSymmetry, on the lines of the
  // record; mode 1 a stone of SearchColor, -1 the empty point.
  void DrawRecordPoint(Int16 x, Int16 y, Int16 mode);
  // Position mode (search_window_position.cpp): 局面検索 switches it, which empties the hits (as
  // ｵｰﾙｸﾘｱ does, asking about changed ones); on the board a drag marks the region, a click in it
  // turns a point empty, black, white, empty again, a click with Ctrl or Shift makes it "any".
  void SwitchPositionMode(bool on);
  void ReleaseBoard(Qt::MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers);
  // Plays continuation row (of the table, and mark A + row on the board) into the pattern and
  // searches again.
  void PlayPositionContinuation(int row);
  // The run.
  void RunSearch();
  void PauseSearch();
  // The explorer: a click on a mark or on a row of the continuation table after a run extends the
  // pattern by that move and searches again; a right click on the board takes the last move
  // back and searches again.
  void ExploreRow(int row);
  // The explorer's history: back to the step before (the right click on the board), or
  // forward again to the step taken back.
  void ExploreBack();
  void ExploreForward();
  // The hit list.
  void ShowSelectedHit();
  void OpenSelectedHit();
  void DeleteSelectedHit();
  void BackToBoard();
  void ShowHelp();
  // Results files.
  void OpenResults(ResultsOpen how);
  void LoadResults(const std::string& fileName, ResultsOpen how);
  // True when the hits were written.
  bool SaveResults(ResultsSaveTarget target = ResultsSaveTarget::CurrentName);
  bool SaveResultsAs();
  // The shown hits written out: their games as one SGF collection, or a table of them.
  void ExportHitsAsSgf();
  void ExportHitsAsTable();
  // The sheet of the shown hits (search_window_sheet.cpp): printed, or written to a PDF file.
  void PrintHits();
  void ExportHitsAsPdf();
  void OpenRecentResults(int index);
  void ClearAll();
  void ShowRecentResultFiles();
  // Puts name at the front of the recent results files and shows them in the menu.
  void AddRecentResultFile(const std::string& name);

  // State the tests and the benchmark read.
  const SearchWindowState& State() const { return state_; }
  const SearchSession& Session() const { return session_; }
  // The hits the list shows, in the order they were found or read.
  const HitList& Hits() const { return hits_; }
  // The row of hit k of Hits, or null.
  QTreeWidgetItem* HitItem(std::size_t k) const;
  // The filter the next run takes from the filter bar.
  GameFilter FilterOfFields();
  BoardImage* Image() const { return boardImage_; }
  // The search board's layout at the window's present size, for the pixels of its points.
  const SearchBoardGeometry& BoardLayout() const { return searchBoard_->Geometry(); }
  const std::vector<QRect>& BoardLabelRects() const { return searchBoard_->LabelRects(); }
  // Called before each file of a run is read, with its index, once the status label and the
  // progress bar show it.
  void SetFileObserver(std::function<void(std::size_t)> observer) {
    fileObserver_ = std::move(observer);
  }
  // Called at the end of each part of the work of a run (for the benchmark).
  void SetPartObserver(std::function<void(RunPart)> observer) {
    partObserver_ = std::move(observer);
  }
  // The paints of the progress widgets in the last run.
  int LastRunPaints() const { return lastRunPaints_; }
  // Frame interval of the progress paints; 0 paints before every file (for the benchmark).
  void SetProgressFrameInterval(int milliseconds) { frameMilliseconds_ = milliseconds; }
  // Whether the runs use the opening cache (they do unless told; for the benchmark).
  void SetUseCache(bool use) { session_.UseCache = use; }
  // Whether the runs keep the tree's openings in memory (they do unless told; for the
  // benchmark), and how many folders they watch at most (for the tests of a full table).
  void SetKeepOpenings(bool keep) { session_.KeepOpenings = keep; }
  void SetWatchLimit(std::size_t folders) { session_.WatchLimit = folders; }
  // Stops a run after the file in progress, as the pause button does, and drops a run that the
  // explorer asked for (the program is closing).
  void StopRun();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void createMenus();
  void createExplorer(QWidget* client);
  // The board takes the room the window gives it beyond its least size, keeping its square; the
  // controls beside it move right and those below it move down by as much.
  void LayOutControls();
  QPushButton* Button(const char* name, const QString& caption, QRect place);

  void MarkPart(RunPart part) {
    if (partObserver_) partObserver_(part);
  }
  // Sets which of the window's commands are on, and the captions of 検索 and the Any button, from
  // the run, the pattern, the hits and the results file; called wherever one of them changes.
  void RefreshControls();
  // True when the entered pattern holds something to search and has changed since the last
  // clear, run or refresh: outside a run 検索 is on then.
  bool PatternReadyToSearch() const;
  void SetPositionMode(bool on);
  void PressPositionBoard(Qt::MouseButton button, int x, int y);
  void DrawPositionPattern(const PositionPattern& pattern, bool marks);
  void ShowPositionPatternState();
  void ShowPositionContinuations();
  void ShowPositionHit(const HitEntry& hit);
  void ClearPositionPattern();
  FileError StartSessionRun();
  void ShowPatternCount();
  // True, with a word in the pattern label, when the pattern holds entries entries already (the
  // most).
  bool RefuseEntryBeyondLimit(int entries);
  // Draws the pattern with which the selected hit was found, as it was entered.
  void ShowHitPattern();
  // Adds a wildcard entry: one reply played elsewhere. Not to a position, nor while a run has
  // the pattern.
  void AddWildcard();
  // After a stone entered or taken back: the count shown, the length searched, the controls.
  void SequenceEdited();
  void EnterStone(BoardPoint point);
  void TakeBackEntry();
  // The explorer's steps (search_window_explorer.cpp).
  void ExploreAt(Qt::MouseButton button, int x, int y);
  void ExploreMove(Continuation move);
  void ExploreTakeBack();
  void RestoreExplorerStep(int at);
  // After a run (or while it is paused), outside the position mode: the explorer takes clicks.
  bool ExplorerReady() const;
  void KeepExplorerStep();
  void LeaveRunForExplorer();
  void QueueExplorerRun();
  void ShowContinuations();
  void DrawPatternBoard(bool marks);
  void ShowHitDetails(const HitEntry& hit, bool read);
  QString HitEvent(const RecordViews& views, int game) const;
  void ShowSearchFolder();
  void RememberSearchFolder();
  // Drops the openings kept in memory and the watch on their folders.
  void ForgetOpenings();
  void DrawPatternPoint(int x, int y, Int16 mode);
  std::string SearchRoot() const;
  bool WalkForRun();
  void AfterFileRead(const FileStep& step);
  void RecordHit(const GameHit& hit);
  void StartHitList();
  // The continuation's key of a hit, as the table names it, and its year.
  void AddHitYear(const GameHit& hit);
  void ShowCounter(int hits, std::size_t files);
  void FinishRun(RunState state);
  void MarkResultsModified();
  void AppendHitItem(std::size_t k);
  // Folds the hits again (duplicates under their first) from their details.
  void RefoldHits();
  void FlushHitItems();
  void RebuildHitItems();
  int SelectedHit() const;
  bool ReadHitRecord(const std::string& path, int game);
  // The diagrams and texts of the sheet of hits; the hits whose records cannot be read are left
  // out, a line for each in problems.
  HitSheet SheetOfHits(QStringList& problems) const;
  // What a run left to show of its file: the status label's text, the information window's
  // place.
  void ShowPendingRunState();
  void SetResultsCaption(const std::string& name, bool modified);
  bool WriteResults(const std::string& name);
  bool AskToSaveResults(ResultsSaveTarget target, const QString& question);
  bool RefuseResultsName(const std::string& name);
  QString BadLineReason(const HitLineProblem& problem) const;
  // The filter bar (search_window_filter.cpp).
  void createFilterBar(QWidget* client);
  void LayOutFilterBar(int left, int width);
  void LoadFilterFields();
  void RememberFilterFields();

  ProgramState& program_;
  HitViewer& board_;
  InformationWindow& information_;
  Dialogs& dialogs_;
  HelpViewer& help_;
  const QWidget* boardWindow_ = nullptr;
  FolderChooser* folderChooser_ = nullptr;

  SearchWindowState state_;
  SearchSession session_;
  HitList hits_;
  // For each hit of hits_, the index of the first hit of its game when it is a duplicate, else -1.
  std::vector<int> hitParents_;
  std::vector<int> firstHits_;  // the run's first hits (DuplicateOf's numbers) as indexes of hits_
  std::vector<QTreeWidgetItem*> hitItems_;  // the rows of hits_ shown so far
  int hitSortColumn_ = -1;                  // the column the list is sorted by, or -1
  Qt::SortOrder hitSortOrder_ = Qt::AscendingOrder;
  // Where the explorer's history takes the step that the next run makes, and the one that the
  // run in progress makes.
  ExplorerPlace nextStepPlace_ = ExplorerPlace::Fresh;
  ExplorerPlace runStepPlace_ = ExplorerPlace::Fresh;
  std::function<void(std::size_t)> fileObserver_;
  std::function<void(RunPart)> partObserver_;
  int lastRunPaints_ = 0;
  int frameMilliseconds_ = 16;
  bool runLoopActive_ = false;
  static constexpr std::size_t NoFile = static_cast<std::size_t>(-1);
  std::size_t labelFile_ = NoFile;  // the status label is to show this file of the run
  bool placeInformation_ = false;   // the information window is to be placed beside
  std::size_t unreadableFiles_ = 0;
  bool watchProblemTold_ = false;  // the status text said that the folders cannot be watched
  bool marksOnBoard_ = false;  // the board shows the pattern with the marks of the table
  bool runQueued_ = false;     // the explorer has asked for a run that has not started yet
  bool runResumed_ = false;    // the run in progress went on from a pause: it walked no folder

  BoardImage* boardImage_ = nullptr;
  std::unique_ptr<SearchBoard> searchBoard_;
  // A control's place beside the least board, and whether the board's growth moves it right
  // (it stands beside the board) and down (it stands below the board).
  struct ControlPlace {
    QWidget* Widget = nullptr;
    QPoint Place;
    bool Right = false;
    bool Down = false;
  };
  std::vector<ControlPlace> controlPlaces_;
  QTreeWidget* hitList_ = nullptr;
  QWidget* filterBar_ = nullptr;
  QLineEdit* filterPlayer_ = nullptr;
  QLineEdit* filterBlack_ = nullptr;
  QLineEdit* filterWhite_ = nullptr;
  QLineEdit* filterEvent_ = nullptr;
  QLineEdit* filterFrom_ = nullptr;
  QLineEdit* filterTo_ = nullptr;
  QComboBox* filterResult_ = nullptr;
  QComboBox* filterHandicap_ = nullptr;
  QSpinBox* filterMinMoves_ = nullptr;
  QCheckBox* foldDuplicatesBox_ = nullptr;
  QPushButton* exploreBackButton_ = nullptr;
  QPushButton* exploreForwardButton_ = nullptr;
  QLabel* patternLabel_ = nullptr;
  QLabel* runStatusLabel_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* hitCountLabel_ = nullptr;
  PathLabel* folderLabel_ = nullptr;
  QPushButton* folderButton_ = nullptr;
  QCheckBox* subfoldersBox_ = nullptr;
  QCheckBox* positionModeBox_ = nullptr;
  QCheckBox* swapColoursBox_ = nullptr;
  QCheckBox* fixedPlaceBox_ = nullptr;  // beside 局面検索, in position mode
  QCheckBox* fromStartBox_ = nullptr;  // above the continuation table
  QTableWidget* positionTable_ = nullptr;
  QPushButton* anyButton_ = nullptr;
  QPushButton* pauseButton_ = nullptr;
  QPushButton* clearButton_ = nullptr;
  QPushButton* clearAllButton_ = nullptr;
  QPushButton* searchButton_ = nullptr;
  QPushButton* backButton_ = nullptr;
  QTimer* refreshTimer_ = nullptr;
  NextMovesTable* continuationTable_ = nullptr;
  QPlainTextEdit* hitDetails_ = nullptr;
  QTimer* continuationTimer_ = nullptr;
  QAction* saveResultsAction_ = nullptr;
  QAction* exportSgfAction_ = nullptr;
  QAction* exportTableAction_ = nullptr;
  QAction* printHitsAction_ = nullptr;
  QAction* exportHitsPdfAction_ = nullptr;
  std::unique_ptr<PrintHost> ownPrintHost_ = std::make_unique<QtPrintHost>();
  PrintHost* printHost_ = ownPrintHost_.get();
  std::array<QAction*, RecentFileCount> recentResultActions_{};
};

}  // namespace velmora
