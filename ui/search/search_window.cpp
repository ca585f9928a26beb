#include "ui/search/search_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <iterator>

#include "ui/common/board_image.h"
#include "ui/common/companion_activation.h"
#include "ui/common/dialogs.h"
#include "ui/common/fitted_button.h"
#include "ui/common/fitted_label.h"
#include "ui/common/folder_chooser.h"
#include "ui/common/hit_viewer.h"
#include "ui/common/japanese.h"
#include "ui/common/path_label.h"
#include "ui/common/program_state.h"
#include "ui/common/text_codec.h"
#include "ui/common/window_places.h"
#include "ui/information/information_window.h"
#include "ui/search/run_status_label.h"
#include "ui/search/search_board.h"
#include "ui/search/year_strip.h"

namespace velmora {

SearchWindow::SearchWindow(ProgramState& program, HitViewer& board, InformationWindow& information,
                           Dialogs& dialogs, HelpViewer& help)
    : program_(program), board_(board), information_(information), dialogs_(dialogs), help_(help) {
  setObjectName(QStringLiteral("frmKensaku"));
  setWindowTitle(tr("検索碁盤"));
  createControls();
  createMenus();

  // Its place, the information window's second list, the pattern cleared.
  information_.ShowSecondList();
  const SettingsData& settings = program_.Settings;
  WindowPlace place = DefaultSearchPlace;
  place.Width = SearchWindowWidth;
  place.Height = SearchWindowHeight;
  if (settings.FileExisted) {
    place.Top = settings.Search.Top;
    place.Left = settings.Search.Left;
    // A size from before the window could grow, or a smaller one, gives way to the least.
    place.Width = std::max<Int16>(settings.Search.Width, SearchWindowWidth);
    place.Height = std::max<Int16>(settings.Search.Height, SearchWindowHeight);
  }
  setMinimumSize(SearchWindowLeastWidth, SearchWindowHeight);
  const WindowPlace fallback{DefaultSearchPlace.Top, DefaultSearchPlace.Left, SearchWindowWidth,
                             SearchWindowHeight};
  // Wider than it was before the explorer, the window is fitted to a small screen even without a
  // settings file.
  ApplyPlace(*this, VisiblePlace(place, fallback));
  subfoldersBox_->setChecked(program_.More.Flag(SearchSubfoldersKey, true));
  connect(subfoldersBox_, &QCheckBox::toggled, this, [this] { RememberSearchFolder(); });
  fromStartBox_->setChecked(program_.More.Flag(SearchFromStartKey, true));
  connect(fromStartBox_, &QCheckBox::toggled, this,
          [this](bool on) { program_.More.SetFlag(SearchFromStartKey, on); });
  fixedPlaceBox_->setChecked(program_.More.Flag(SearchFixedKey, false));
  connect(fixedPlaceBox_, &QCheckBox::toggled, this,
          [this](bool on) { program_.More.SetFlag(SearchFixedKey, on); });
  foldDuplicatesBox_->setChecked(program_.More.Flag(SearchFoldDuplicatesKey, true));
  connect(foldDuplicatesBox_, &QCheckBox::toggled, this,
          [this](bool on) { program_.More.SetFlag(SearchFoldDuplicatesKey, on); });
  LoadFilterFields();
  folderLabel_->SetPath(FromUtf8(program_.ProgramDir));
  ClearPattern();

  // Only a change from another of the program's windows activates this one.
  new CompanionActivation(
      *this,
      [this] {
        return std::vector<const QWidget*>{boardWindow_, &information_, folderChooser_};
      },
      [this] { OnActivated(); });
}

SearchWindow::~SearchWindow() = default;

QPushButton* SearchWindow::Button(const char* name, const QString& caption, QRect place) {
  auto* button = new FittedButton(caption, centralWidget());
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  button->setAutoDefault(false);
  return button;
}

void SearchWindow::createControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);
  client->installEventFilter(this);  // its size lays out what grows with the window

  boardImage_ = new BoardImage(client);
  boardImage_->setObjectName(QStringLiteral("imgKensakuGOBAN"));
  boardImage_->setGeometry(0, 0, SearchImageSize, SearchImageSize);
  searchBoard_ = std::make_unique<SearchBoard>(*boardImage_, program_.BoardColour);
  // On a screen of another pixel ratio the picture is drawn again, as it was.
  connect(
      boardImage_, &BoardImage::PixelRatioChanged, this, [this] { searchBoard_->Redraw(); },
      Qt::QueuedConnection);
  connect(boardImage_, &BoardImage::Pressed, this,
          [this](Qt::MouseButton button, QPoint pos) { PressBoard(button, pos.x(), pos.y()); });
  connect(boardImage_, &BoardImage::Released, this,
          [this](Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers) {
            ReleaseBoard(button, pos.x(), pos.y(), modifiers);
          });

  hitList_ = new QTreeWidget(client);
  hitList_->setObjectName(QStringLiteral("lstKensakuFile"));
  hitList_->setGeometry(322, 0, 207, 281);
  hitList_->setSelectionMode(QAbstractItemView::SingleSelection);
  hitList_->setUniformRowHeights(true);
  hitList_->setRootIsDecorated(true);
  hitList_->setAllColumnsShowFocus(true);
  hitList_->setColumnCount(static_cast<int>(HitColumn::Count));
  hitList_->setHeaderLabels(
      {tr("黒"), tr("白"), tr("日付"), tr("結果"), tr("棋戦"), tr("一致手"), tr("ファイル")});
  // A long file name gives way in its middle: its start and extension stay readable.
  hitList_->setTextElideMode(Qt::ElideMiddle);
  QHeaderView* hitHeader = hitList_->header();
  hitHeader->setStretchLastSection(true);
  hitHeader->setSectionsClickable(true);
  hitHeader->setSortIndicatorShown(false);
  const int hitWidths[] = {96, 96, 76, 56, 96, 44};
  for (int c = 0; c < static_cast<int>(std::size(hitWidths)); ++c)
    hitList_->setColumnWidth(c, hitWidths[c]);
  // A click on a header sorts by its column, a second click the other way round.
  connect(hitHeader, &QHeaderView::sectionClicked, this, [this](int column) {
    hitSortOrder_ = column == hitSortColumn_ && hitSortOrder_ == Qt::AscendingOrder
                        ? Qt::DescendingOrder
                        : Qt::AscendingOrder;
    hitSortColumn_ = column;
    hitList_->header()->setSortIndicatorShown(true);
    hitList_->sortItems(column, hitSortOrder_);
  });
  hitList_->installEventFilter(this);
  connect(hitList_, &QTreeWidget::itemClicked, this, [this] { ShowSelectedHit(); });
  connect(hitList_, &QTreeWidget::itemDoubleClicked, this, [this] { OpenSelectedHit(); });

  // The two counters keep their whole text whatever the font.
  auto counter = [client](const char* name, const QString& caption, QRect place) {
    auto* l = new FittedLabel(client);
    l->setObjectName(QString::fromLatin1(name));
    l->setText(caption);
    l->setGeometry(place);
    return l;
  };
  patternLabel_ = counter("lblTesu", QString(), {325, 285, 196, 20});
  runStatusLabel_ = new RunStatusLabel(client);
  runStatusLabel_->setObjectName(QStringLiteral("Label1"));
  runStatusLabel_->setText(tr("検索ファイル名"));
  // Its text changes with every file of a run: as plain text of a fixed size, a change asks
  // for no layout.
  runStatusLabel_->setTextFormat(Qt::PlainText);
  runStatusLabel_->setGeometry(332, 320, 189, 52);
  runStatusLabel_->setFixedSize(189, 52);
  hitCountLabel_ = counter("lblKensu", tr("ヒット件数"), {328, 400, 193, 20});
  hitCountLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  hitCountLabel_->setTextFormat(Qt::PlainText);

  progress_ = new QProgressBar(client);
  progress_->setObjectName(QStringLiteral("Gauge1"));
  progress_->setGeometry(328, 376, 201, 17);
  progress_->setRange(0, 100);
  progress_->setAlignment(Qt::AlignCenter);
  progress_->setStyleSheet(
      QStringLiteral("QProgressBar { background: purple; color: black; border: 1px solid gray; }"
                     "QProgressBar::chunk { background: aqua; }"));

  folderLabel_ = new PathLabel(client);
  folderLabel_->setObjectName(QStringLiteral("Label2"));
  folderLabel_->setGeometry(8, 320, 153, 25);
  folderLabel_->SetPath(tr("ﾃﾞｨﾚｸﾄﾘ名称"));

  folderButton_ = Button("btnDir", tr("ﾃﾞｨﾚｸﾄﾘの選択"), {8, 352, 153, 30});
  connect(folderButton_, &QPushButton::clicked, this, &SearchWindow::ChooseFolder);
  subfoldersBox_ = new QCheckBox(tr("階層下も検索"), client);
  subfoldersBox_->setObjectName(QStringLiteral("CheckBox1"));
  subfoldersBox_->setGeometry(16, 392, 137, 25);
  subfoldersBox_->setChecked(true);

  positionModeBox_ = new QCheckBox(tr("局面検索"), client);
  positionModeBox_->setObjectName(QStringLiteral("chkPosition"));
  positionModeBox_->setGeometry(16, 416, 137, 18);
  connect(positionModeBox_, &QCheckBox::clicked, this, &SearchWindow::SwitchPositionMode);
  // The position mode's panel, beside the hit list while the mode is on.
  swapColoursBox_ = new QCheckBox(tr("白黒反転も検索"), client);
  swapColoursBox_->setObjectName(QStringLiteral("chkSwap"));
  swapColoursBox_->hide();
  fixedPlaceBox_ = new QCheckBox(tr("固定位置"), client);
  fixedPlaceBox_->setObjectName(QStringLiteral("chkFixed"));
  fixedPlaceBox_->setGeometry(168, 416, 153, 18);
  fixedPlaceBox_->hide();
  positionTable_ = new QTableWidget(0, 6, client);
  positionTable_->setObjectName(QStringLiteral("tblPositionNext"));
  positionTable_->setHorizontalHeaderLabels(
      {QString(), tr("次の手"), tr("局数"), tr("黒勝"), tr("白勝"), tr("年代")});
  positionTable_->setItemDelegateForColumn(PositionYearsColumn,
                                           new YearStripDelegate(positionTable_));
  positionTable_->verticalHeader()->hide();
  positionTable_->verticalHeader()->setDefaultSectionSize(18);
  positionTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  positionTable_->horizontalHeader()->setMinimumSectionSize(16);
  positionTable_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  positionTable_->setWordWrap(false);
  positionTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  positionTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
  positionTable_->setSelectionMode(QAbstractItemView::SingleSelection);
  positionTable_->hide();
  connect(positionTable_, &QTableWidget::cellClicked, this,
          [this](int row, int) { PlayPositionContinuation(row); });

  anyButton_ = Button("cmdAny", QStringLiteral("Any"), {168, 320, 73, 30});
  connect(anyButton_, &QPushButton::clicked, this, &SearchWindow::PressAnyButton);
  pauseButton_ = Button("cmdCyudan", tr("中断"), {247, 320, 74, 30});
  connect(pauseButton_, &QPushButton::clicked, this, &SearchWindow::PauseSearch);
  clearButton_ = Button("cmdClear", tr("手順ｸﾘｱ"), {168, 352, 73, 30});
  connect(clearButton_, &QPushButton::clicked, this, &SearchWindow::ClearPattern);
  clearAllButton_ = Button("btnAllClear", tr("ｵｰﾙｸﾘｱ"), {248, 352, 73, 30});
  connect(clearAllButton_, &QPushButton::clicked, this, &SearchWindow::ClearAll);
  searchButton_ = Button("cmdKensaku", tr("検索"), {168, 384, 73, 30});
  connect(searchButton_, &QPushButton::clicked, this, &SearchWindow::RunSearch);
  backButton_ = Button("cmdRet", tr("盤に戻る"), {247, 384, 74, 30});
  connect(backButton_, &QPushButton::clicked, this, &SearchWindow::BackToBoard);

  refreshTimer_ = new QTimer(this);
  refreshTimer_->setObjectName(QStringLiteral("Timer1"));
  refreshTimer_->setInterval(10);
  refreshTimer_->setSingleShot(true);
  connect(refreshTimer_, &QTimer::timeout, this, &SearchWindow::RefreshWindow);

  createExplorer(client);
  // The controls below the board move down as it grows; those beside it, under the table, move
  // right and down.
  for (QWidget* below : std::initializer_list<QWidget*>{
           folderLabel_, folderButton_, subfoldersBox_, positionModeBox_, fixedPlaceBox_,
           anyButton_, pauseButton_, clearButton_, clearAllButton_, searchButton_, backButton_})
    controlPlaces_.push_back({below, below->pos(), false, true});
  for (QWidget* beside :
       std::initializer_list<QWidget*>{patternLabel_, runStatusLabel_, progress_, hitCountLabel_})
    controlPlaces_.push_back({beside, beside->pos(), true, true});
  createFilterBar(client);
  LayOutControls();
}

namespace {

// The two opens keep the tags their menu items have always had.
constexpr int OpenInPlaceTag = 5;
constexpr int OpenInAdditionTag = 6;

}  // namespace

void SearchWindow::createMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  bar->setFont(SystemFont(DefaultFontSize));  // menus keep the desktop's font
  QMenu* file = bar->addMenu(tr("検索結果ファイル"));
  file->setObjectName(QStringLiteral("nmuFile"));
  auto item = [this, file](const char* name, const QString& caption, int tag) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setData(tag);
    file->addAction(action);
    return action;
  };
  connect(item("nmuOpen1", tr("開く"), OpenInPlaceTag), &QAction::triggered, this,
          [this] { OpenResults(ResultsOpen::InPlace); });
  connect(item("nmuOpen2", tr("開く（追加）"), OpenInAdditionTag), &QAction::triggered, this,
          [this] { OpenResults(ResultsOpen::InAddition); });
  saveResultsAction_ = item("nmuSave1", tr("上書き保存"), 0);
  connect(saveResultsAction_, &QAction::triggered, this, [this] { SaveResults(); });
  connect(item("nmuSave2", tr("名前を変えて保存"), 0), &QAction::triggered, this,
          [this] { SaveResultsAs(); });
  exportSgfAction_ = item("mnuExportSgf", tr("検索結果をSGFに書き出す..."), 0);
  connect(exportSgfAction_, &QAction::triggered, this, [this] { ExportHitsAsSgf(); });
  exportTableAction_ = item("mnuExportReport", tr("検索結果を表に書き出す..."), 0);
  connect(exportTableAction_, &QAction::triggered, this, [this] { ExportHitsAsTable(); });
  printHitsAction_ = item("mnuPrintHits", tr("検索結果を印刷..."), 0);
  connect(printHitsAction_, &QAction::triggered, this, [this] { PrintHits(); });
  exportHitsPdfAction_ = item("mnuExportHitsPdf", tr("検索結果をPDFに書き出す..."), 0);
  connect(exportHitsPdfAction_, &QAction::triggered, this, [this] { ExportHitsAsPdf(); });
  // The hits change in many places: the menu looks at them as it opens.
  connect(file, &QMenu::aboutToShow, this, [this] {
    exportSgfAction_->setEnabled(!hits_.empty());
    exportTableAction_->setEnabled(!hits_.empty());
    printHitsAction_->setEnabled(!hits_.empty());
    exportHitsPdfAction_->setEnabled(!hits_.empty());
  });
  file->addSeparator();
  connect(item("mnuModoru", tr("碁盤に戻る"), 0), &QAction::triggered, this,
          &SearchWindow::BackToBoard);
  file->addSeparator();
  for (int i = 0; i < RecentFileCount; ++i) {
    const QByteArray name = "mnuFile" + QByteArray::number(i);
    QAction* recent = item(name.constData(), QString(), i);
    recent->setVisible(false);
    connect(recent, &QAction::triggered, this, [this, i] { OpenRecentResults(i); });
    recentResultActions_[static_cast<std::size_t>(i)] = recent;
  }
  connect(item("mnuHelp", tr("ヘルプ"), 0), &QAction::triggered, this, &SearchWindow::ShowHelp);
}

void SearchWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) refreshTimer_->start();  // the refresh once it is on the screen
}

void SearchWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The coordinate labels take the window's font.
  if (event->type() == QEvent::FontChange) LayOutControls();
}

void SearchWindow::RefreshWindow() {
  refreshTimer_->stop();
  ShowRecentResultFiles();
  ShowSearchFolder();
  // The board is drawn without the pattern: outside a run 検索 waits until the pattern changes.
  // Within a run the commands stay those of its state, so that looking at a hit meanwhile takes
  // neither the pause nor the resumption away.
  state_.PatternChanged = false;
  RefreshControls();
  searchBoard_->DrawEmpty();
  marksOnBoard_ = false;
  if (state_.PositionMode) DrawPositionPattern(state_.PositionQuery.Pattern, true);
}

// Which commands are on, by what the window is doing:
//   entry     no run holds the pattern (!SearchBusy);
//   running   from the click on 検索 or 再開 to the run's end, the messages of its walk included
//             (program_.SearchActive: runLoopActive_ starts only after them);
//   pausing   中断 has been clicked and the run's loop is finishing the file it reads;
//   paused    SearchBusy and SearchPaused, the loop ended;
//   finished  SearchBusy, not paused, the loop ended: the pattern is frozen until 手順ｸﾘｱ, but for
//             the explorer's clicks, which leave the run and enter or take back a move.
//
//                   entry     running   pausing   paused    finished
//   検索            (a)       off       再開      再開      off
//   中断            off       on        off       off       off
//   盤に戻る        on        off       off       on        on
//   手順ｸﾘｱ         (b)       off       on        on        on
//   Any, 検索手順   (c)       (d)       (d)       (d)       (d)
//   ｵｰﾙｸﾘｱ          (e)       off       on        on        on
//   階層下も検索    on        off       off       on        on
//   ﾃﾞｨﾚｸﾄﾘの選択   on        (f)       (f)       on        on
//   局面検索        on        off       off       on        on
//   白黒反転も検索  on        off       off       off       off (g)
//   固定位置        on        off       off       off       off (g)
//   上書き保存      in every mode while the hits differ from their results file
//
//   (a) a pattern to search (a stone up to the last click; a position: a stone in its region)
//       that has changed since the last clear, run or refresh;
//   (b) an entry (a position: its region), or a results file read since the pattern changed;
//   (c) an entry, or a hit shown since the last stone entered or taken back;
//   (d) a hit shown since the run started;
//   (e) a run paused or ended, or a results file read, since the last ｵｰﾙｸﾘｱ;
//   (f) on unless the run is a resumption, which walks no folder of its own;
//   (g) the swap and the fixed place stay as the run took them until the clear: a resumption
//       goes on with them.
// 検索 reads 再開 while paused; Any reads 検索手順 while it draws the hit's pattern.
void SearchWindow::RefreshControls() {
  enum class Mode { Entry, Running, Pausing, Paused, Finished };
  Mode mode = Mode::Finished;
  if (program_.SearchActive) {
    mode = session_.SearchPaused ? Mode::Pausing : Mode::Running;
  } else if (!session_.SearchBusy) {
    mode = Mode::Entry;
  } else if (session_.SearchPaused) {
    mode = Mode::Paused;
  }
  const bool entry = mode == Mode::Entry;
  const bool inRun = mode == Mode::Running || mode == Mode::Pausing;
  const bool paused = mode == Mode::Pausing || mode == Mode::Paused;
  const bool entered = state_.PositionMode ? state_.PositionQuery.Pattern.PatternWidth != 0
                                           : state_.Pattern.PatternEntryCount > 0;

  searchButton_->setEnabled(paused || (entry && PatternReadyToSearch()));
  searchButton_->setText(paused ? tr("再開") : tr("検索"));
  pauseButton_->setEnabled(mode == Mode::Running);
  backButton_->setEnabled(!inRun);
  clearButton_->setEnabled(entry ? entered || state_.ResultsReadSinceChange
                                 : mode != Mode::Running);
  anyButton_->setEnabled(state_.HitShown ||
                         (entry && !state_.PositionMode && state_.Pattern.PatternEntryCount > 0));
  anyButton_->setText(state_.AnyShowsHitPattern ? tr("検索手順") : QStringLiteral("Any"));
  clearAllButton_->setEnabled(mode != Mode::Running && state_.ResultsSinceClearAll);
  subfoldersBox_->setEnabled(!inRun);
  folderButton_->setEnabled(!inRun || !runResumed_);
  positionModeBox_->setEnabled(!inRun);
  swapColoursBox_->setEnabled(entry);
  fixedPlaceBox_->setEnabled(entry);
  // As the swap: a paused run resumes as it started.
  fromStartBox_->setEnabled(entry);
  saveResultsAction_->setEnabled(state_.ResultsModified);
  exportSgfAction_->setEnabled(!hits_.empty());
  exportTableAction_->setEnabled(!hits_.empty());
  printHitsAction_->setEnabled(!hits_.empty());
  exportHitsPdfAction_->setEnabled(!hits_.empty());
  // The explorer's history, once a run has ended or paused.
  const bool explorer = !entry && !inRun && !state_.PositionMode;
  const bool earlier = state_.ShowsStep && state_.ExplorerAt > 0;
  exploreBackButton_->setEnabled(explorer && (earlier || state_.Pattern.PatternLength > 0));
  exploreForwardButton_->setEnabled(explorer && state_.ShowsStep &&
                                    state_.ExplorerAt + 1 <
                                        static_cast<int>(state_.ExplorerSteps.size()));
}

bool SearchWindow::PatternReadyToSearch() const {
  if (!state_.PatternChanged) return false;
  return state_.PositionMode ? HasPatternStone(state_.PositionQuery.Pattern)
                             : state_.Pattern.PatternLength > 0;
}

void SearchWindow::OnActivated() {
  information_.ShowSecondList();
  information_.PlaceBeside(*this);
}

void SearchWindow::ChooseFolder() {
  // The chooser opens at the folder its list shows, the folder the next run walks, and the
  // folder label names that folder however the chooser was closed.
  if (!folderChooser_) return;
  dialogs_.Exec(*folderChooser_);
  ShowSearchFolder();
  RememberSearchFolder();
}

std::string SearchWindow::SearchRoot() const {
  return folderChooser_ ? folderChooser_->Directory() : program_.ProgramDir;
}

bool SearchWindow::SearchSubfolders() const { return subfoldersBox_->isChecked(); }

void SearchWindow::SetSearchFolder(const QString& folder, bool subfolders) {
  folderLabel_->SetPath(folder);
  subfoldersBox_->setChecked(subfolders);
}

void SearchWindow::ShowSearchFolder() {
  if (folderChooser_) folderLabel_->SetPath(FromUtf8(SearchRoot()));
}

void SearchWindow::RememberSearchFolder() {
  // The chooser keeps its folder itself; the option lives here.
  program_.More.SetFlag(SearchSubfoldersKey, subfoldersBox_->isChecked());
  // The openings kept in memory are those of the last run's tree: another tree drops them.
  if (session_.IndexRoot != SearchRoot() || session_.IndexSubfolders != SearchSubfolders())
    ForgetOpenings();
}

void SearchWindow::ForgetOpenings() {
  if (runLoopActive_) return;  // the run in progress holds them; its tree is told at the next
  DropOpeningIndex(session_);
  watchProblemTold_ = false;
}

void SearchWindow::closeEvent(QCloseEvent* event) {
  // Closing hides the window, as 盤に戻る does.
  event->ignore();
  BackToBoard();
}

void SearchWindow::StopRun() {
  if (runLoopActive_) {
    RequestPause(session_);
    RefreshControls();
  }
  runQueued_ = false;  // nor does a run that the explorer asked for start
}

bool SearchWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget() && event->type() == QEvent::Resize) LayOutControls();
  if (watched == hitList_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete) {
      DeleteSelectedHit();
      return true;
    }
    // Moving through the list with the keys shows the hit as a click does, once the list has
    // moved.
    const QTreeWidgetItem* before = hitList_->currentItem();
    QTimer::singleShot(0, this, [this, before] {
      if (hitList_->currentItem() != before && SelectedHit() >= 0) ShowSelectedHit();
    });
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace velmora
