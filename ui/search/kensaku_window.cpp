#include "ui/search/kensaku_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "ui/common/board_image.h"
#include "ui/common/fitted_button.h"
#include "ui/common/fitted_label.h"
#include "ui/common/companion_activation.h"
#include "ui/common/dialogs.h"
#include "ui/common/hit_viewer.h"
#include "ui/common/japanese.h"
#include "ui/common/path_label.h"
#include "ui/common/program_state.h"
#include "ui/common/text_codec.h"
#include "ui/common/window_places.h"
#include "ui/information/zyouhou_window.h"
#include "ui/search/kensaku_board.h"
#include "ui/search/run_status_label.h"
#include "ui/settings/dir_window.h"

namespace velmora {

TfrmKensaku::TfrmKensaku(ProgramState& program, HitViewer& board, TfrmZyouhou& information,
                         Dialogs& dialogs, HelpViewer& help)
    : program_(program), board_(board), information_(information), dialogs_(dialogs),
      help_(help) {
  setObjectName(QStringLiteral("frmKensaku"));
  setWindowTitle(tr("検索碁盤"));
  createControls();
  createMenus();

  // FormCreate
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
  CheckBox1_->setChecked(program_.More.Flag(SearchSubfoldersKey, true));
  connect(CheckBox1_, &QCheckBox::toggled, this, [this] { RememberSearchFolder(); });
  Label2_->SetPath(FromUtf8(program_.ProgramDir));
  cmdClearClick();

  // Only a change from another of the program's windows activates this one.
  new CompanionActivation(
      *this,
      [this] { return std::vector<const QWidget*>{boardWindow_, &information_, frmDir_}; },
      [this] { FormActivate(); });
}

TfrmKensaku::~TfrmKensaku() = default;

QPushButton* TfrmKensaku::Button(const char* name, const QString& caption, QRect place) {
  auto* button = new FittedButton(caption, centralWidget());
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  button->setAutoDefault(false);
  return button;
}

void TfrmKensaku::createControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);
  client->installEventFilter(this);  // its size lays out what grows with the window

  imgKensakuGOBAN_ = new BoardImage(client);
  imgKensakuGOBAN_->setObjectName(QStringLiteral("imgKensakuGOBAN"));
  imgKensakuGOBAN_->setGeometry(0, 0, SearchImageSize, SearchImageSize);
  connect(imgKensakuGOBAN_, &BoardImage::Pressed, this,
          [this](Qt::MouseButton button, QPoint pos) {
            imgKensakuGOBANMouseDown(button, pos.x(), pos.y());
          });
  connect(imgKensakuGOBAN_, &BoardImage::Released, this,
          [this](Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers) {
            PositionMouseUp(button, pos.x(), pos.y(), modifiers);
          });

  lstKensakuFile_ = new QListWidget(client);
  lstKensakuFile_->setObjectName(QStringLiteral("lstKensakuFile"));
  lstKensakuFile_->setGeometry(322, 0, 207, 281);
  lstKensakuFile_->setSelectionMode(QAbstractItemView::SingleSelection);
  lstKensakuFile_->setUniformItemSizes(true);
  // A long file name gives way in its middle: the numbers at the end stay readable.
  lstKensakuFile_->setTextElideMode(Qt::ElideMiddle);
  lstKensakuFile_->installEventFilter(this);
  connect(lstKensakuFile_, &QListWidget::itemClicked, this, [this] { lstKensakuFileClick(); });
  connect(lstKensakuFile_, &QListWidget::itemDoubleClicked, this,
          [this] { lstKensakuFileDblClick(); });

  // The two counters keep their whole text whatever the font.
  auto counter = [client](const char* name, const QString& caption, QRect place) {
    auto* l = new FittedLabel(client);
    l->setObjectName(QString::fromLatin1(name));
    l->setText(caption);
    l->setGeometry(place);
    return l;
  };
  lblTesu_ = counter("lblTesu", QString(), {325, 285, 196, 20});
  Label1_ = new RunStatusLabel(client);
  Label1_->setObjectName(QStringLiteral("Label1"));
  Label1_->setText(tr("検索ファイル名"));
  // Its text changes with every file of a run: as plain text of a fixed size, a change asks
  // for no layout.
  Label1_->setTextFormat(Qt::PlainText);
  Label1_->setGeometry(332, 320, 189, 52);
  Label1_->setFixedSize(189, 52);
  lblKensu_ = counter("lblKensu", tr("ヒット件数"), {328, 400, 193, 20});
  lblKensu_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblKensu_->setTextFormat(Qt::PlainText);

  Gauge1_ = new QProgressBar(client);
  Gauge1_->setObjectName(QStringLiteral("Gauge1"));
  Gauge1_->setGeometry(328, 376, 201, 17);
  Gauge1_->setRange(0, 100);
  Gauge1_->setAlignment(Qt::AlignCenter);
  Gauge1_->setStyleSheet(QStringLiteral(
      "QProgressBar { background: purple; color: black; border: 1px solid gray; }"
      "QProgressBar::chunk { background: aqua; }"));

  Label2_ = new PathLabel(client);
  Label2_->setObjectName(QStringLiteral("Label2"));
  Label2_->setGeometry(8, 320, 153, 25);
  Label2_->SetPath(tr("ﾃﾞｨﾚｸﾄﾘ名称"));

  btnDir_ = Button("btnDir", tr("ﾃﾞｨﾚｸﾄﾘの選択"), {8, 352, 153, 30});
  connect(btnDir_, &QPushButton::clicked, this, &TfrmKensaku::btnDirClick);
  CheckBox1_ = new QCheckBox(tr("階層下も検索"), client);
  CheckBox1_->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1_->setGeometry(16, 392, 137, 25);
  CheckBox1_->setChecked(true);

  chkPosition_ = new QCheckBox(tr("局面検索"), client);
  chkPosition_->setObjectName(QStringLiteral("chkPosition"));
  chkPosition_->setGeometry(16, 416, 137, 18);
  connect(chkPosition_, &QCheckBox::clicked, this, &TfrmKensaku::chkPositionClick);
  // The position mode's panel, beside the hit list while the mode is on.
  chkSwap_ = new QCheckBox(tr("白黒反転も検索"), client);
  chkSwap_->setObjectName(QStringLiteral("chkSwap"));
  chkSwap_->hide();
  tblPositionNext_ = new QTableWidget(0, 5, client);
  tblPositionNext_->setObjectName(QStringLiteral("tblPositionNext"));
  tblPositionNext_->setHorizontalHeaderLabels(
      {QString(), tr("次の手"), tr("局数"), tr("黒勝"), tr("白勝")});
  tblPositionNext_->verticalHeader()->hide();
  tblPositionNext_->verticalHeader()->setDefaultSectionSize(18);
  tblPositionNext_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tblPositionNext_->horizontalHeader()->setMinimumSectionSize(16);
  tblPositionNext_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tblPositionNext_->setWordWrap(false);
  tblPositionNext_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblPositionNext_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tblPositionNext_->setSelectionMode(QAbstractItemView::SingleSelection);
  tblPositionNext_->hide();
  connect(tblPositionNext_, &QTableWidget::cellClicked, this,
          [this](int row, int) { PlayPositionContinuation(row); });

  cmdAny_ = Button("cmdAny", QStringLiteral("Any"), {168, 320, 73, 30});
  connect(cmdAny_, &QPushButton::clicked, this, &TfrmKensaku::cmdAnyClick);
  cmdCyudan_ = Button("cmdCyudan", tr("中断"), {247, 320, 74, 30});
  connect(cmdCyudan_, &QPushButton::clicked, this, &TfrmKensaku::cmdCyudanClick);
  cmdClear_ = Button("cmdClear", tr("手順ｸﾘｱ"), {168, 352, 73, 30});
  connect(cmdClear_, &QPushButton::clicked, this, &TfrmKensaku::cmdClearClick);
  btnAllClear_ = Button("btnAllClear", tr("ｵｰﾙｸﾘｱ"), {248, 352, 73, 30});
  btnAllClear_->setEnabled(false);
  connect(btnAllClear_, &QPushButton::clicked, this, &TfrmKensaku::btnAllClearClick);
  cmdKensaku_ = Button("cmdKensaku", tr("検索"), {168, 384, 73, 30});
  connect(cmdKensaku_, &QPushButton::clicked, this, &TfrmKensaku::cmdKensakuClick);
  cmdRet_ = Button("cmdRet", tr("盤に戻る"), {247, 384, 74, 30});
  connect(cmdRet_, &QPushButton::clicked, this, &TfrmKensaku::cmdRetClick);

  Timer1_ = new QTimer(this);
  Timer1_->setObjectName(QStringLiteral("Timer1"));
  Timer1_->setInterval(10);
  Timer1_->setSingleShot(true);
  connect(Timer1_, &QTimer::timeout, this, &TfrmKensaku::Timer1Timer);

  createExplorer(client);
  LayOutControls();
}

void TfrmKensaku::createMenus() {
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
  connect(item("nmuOpen1", tr("開く"), static_cast<int>(ResultsOpen::InPlace)),
          &QAction::triggered, this, [this] { nmuOpen1Click(ResultsOpen::InPlace); });
  connect(item("nmuOpen2", tr("開く（追加）"), static_cast<int>(ResultsOpen::InAddition)),
          &QAction::triggered, this, [this] { nmuOpen1Click(ResultsOpen::InAddition); });
  nmuSave1_ = item("nmuSave1", tr("上書き保存"), 0);
  nmuSave1_->setEnabled(false);
  connect(nmuSave1_, &QAction::triggered, this, [this] { nmuSave1Click(); });
  connect(item("nmuSave2", tr("名前を変えて保存"), 0), &QAction::triggered, this,
          [this] { nmuSave2Click(); });
  file->addSeparator();
  connect(item("mnuModoru", tr("碁盤に戻る"), 0), &QAction::triggered, this,
          &TfrmKensaku::cmdRetClick);
  file->addSeparator();
  for (int i = 0; i < RecentFileCount; ++i) {
    const QByteArray name = "mnuFile" + QByteArray::number(i);
    QAction* recent = item(name.constData(), QString(), i);
    recent->setVisible(false);
    connect(recent, &QAction::triggered, this, [this, i] { mnuFile0Click(i); });
    mnuFile_[static_cast<std::size_t>(i)] = recent;
  }
  connect(item("mnuHelp", tr("ヘルプ"), 0), &QAction::triggered, this,
          &TfrmKensaku::imgHelpClick);
}

void TfrmKensaku::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) Timer1_->start();  // FormShow
}

void TfrmKensaku::Timer1Timer() {
  Timer1_->stop();
  ShowRecentResultFiles();
  ShowSearchFolder();
  // Within a run the buttons stay those of its state, so that looking at a hit meanwhile takes
  // neither the pause nor the resumption away: 中断 (and no 盤に戻る) while it runs, 再開 while
  // it is paused. Outside a run 検索 waits until the pattern changes.
  const bool running = runLoopActive_ && !session_.SearchPaused;
  const bool paused = session_.SearchBusy && session_.SearchPaused;
  cmdKensaku_->setEnabled(paused);
  cmdCyudan_->setEnabled(running);
  cmdRet_->setEnabled(!running);
  chkPosition_->setEnabled(!running);
  DrawEmptySearchBoard(*imgKensakuGOBAN_, program_.BoardColour);
  marksOnBoard_ = false;
  if (state_.PositionMode) DrawPositionPattern(state_.PositionQuery.Pattern, true);
}

void TfrmKensaku::FormActivate() {
  information_.ShowSecondList();
  information_.PlaceBeside(*this);
}

void TfrmKensaku::btnDirClick() {
  // The chooser opens at the folder its list shows, the folder the next run walks, and Label2
  // names that folder however the chooser was closed.
  if (!frmDir_) return;
  dialogs_.Exec(*frmDir_);
  ShowSearchFolder();
  RememberSearchFolder();
}

std::string TfrmKensaku::SearchRoot() const {
  return frmDir_ ? frmDir_->Directory() : program_.ProgramDir;
}

bool TfrmKensaku::SearchSubfolders() const { return CheckBox1_->isChecked(); }

void TfrmKensaku::SetSearchFolder(const QString& folder, bool subfolders) {
  Label2_->SetPath(folder);
  CheckBox1_->setChecked(subfolders);
}

void TfrmKensaku::ShowSearchFolder() {
  if (frmDir_) Label2_->SetPath(FromUtf8(SearchRoot()));
}

void TfrmKensaku::RememberSearchFolder() {
  // The chooser keeps its folder itself; the option lives here.
  program_.More.SetFlag(SearchSubfoldersKey, CheckBox1_->isChecked());
}

void TfrmKensaku::closeEvent(QCloseEvent* event) {
  // Closing hides the window, as 盤に戻る does.
  event->ignore();
  cmdRetClick();
}

void TfrmKensaku::StopRun() {
  if (runLoopActive_) RequestPause(session_);
  runQueued_ = false;  // nor does a run that the explorer asked for start
}

bool TfrmKensaku::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget() && event->type() == QEvent::Resize) LayOutControls();
  if (watched == lstKensakuFile_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete) {
      lstKensakuFileKeyDown(key);
      return true;
    }
    // Moving through the list with the keys shows the hit as a click does, once the list has
    // moved.
    const int before = lstKensakuFile_->currentRow();
    QTimer::singleShot(0, this, [this, before] {
      if (lstKensakuFile_->currentRow() != before && SelectedHit() >= 0) lstKensakuFileClick();
    });
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace velmora
