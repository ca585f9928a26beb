/*
 * Builds the main board window, brings it up in two stages and keeps picture, window size and
 * record state in step. The constructor wires the widgets, loads the settings and starts a
 * one-shot timer; the timer's handler sets up an empty 19-line board and only then sets
 * boardReady_, which redraws, activation and drops test first. DrawBoard computes the geometry
 * from the client area and may resize the window to fit, while RedrawBoard adds back what a plain
 * drawing loses. ResetBoard and SetUpNewGame put the position back to a start, and closeEvent
 * settles unsaved changes before the settings are written.
 */
#include "ui/board/goban_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "core/replay.h"
#include "records/reader.h"
#include "records/record_texts.h"
#include "ui/board/about_box.h"
#include "ui/board/board_geometry.h"
#include "ui/board/settei_dialog.h"
#include "ui/common/board_image.h"
#include "ui/common/companion_activation.h"
#include "ui/common/dialogs.h"
#include "ui/common/japanese.h"
#include "ui/common/program_state.h"
#include "ui/common/text_codec.h"
#include "ui/common/tool_icons.h"
#include "ui/information/zyouhou_window.h"

namespace velmora {

// canvas_ is built on *imgGOBAN_, and members are initialised in the order of their declaration,
// so imgGOBAN_ has to stay declared before canvas_.
TfrmGOBAN::TfrmGOBAN(ProgramState& program, Dialogs& dialogs, HelpViewer& help)
    : program_(program), dialogs_(dialogs), help_(help), imgGOBAN_(new BoardImage),
      canvas_(*imgGOBAN_, program.BoardColour) {
  setObjectName(QStringLiteral("frmGOBAN"));
  setWindowTitle(QStringLiteral("Velmora"));
  setWindowIcon(ProgramIcon());
  setFont(SystemFontPixels(13));
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setAutoFillBackground(true);
  QPalette white = client->palette();
  white.setColor(QPalette::Window, Qt::white);
  client->setPalette(white);
  setCentralWidget(client);
  imgGOBAN_->setParent(client);
  createMenus();
  createToolBar();
  createStatusLine();
  createKeys();
  connect(imgGOBAN_, &BoardImage::Pressed, this, &TfrmGOBAN::imgGOBANMouseDown);
  connect(imgGOBAN_, &BoardImage::Wheeled, this, &TfrmGOBAN::imgGOBANWheel);
  // On a screen of another pixel ratio the picture is drawn again for that screen.
  connect(
      imgGOBAN_, &BoardImage::PixelRatioChanged, this,
      [this] {
        if (boardReady_) RedrawBoard();
      },
      Qt::QueuedConnection);
  canvas_.SetStatusLine([this](const std::string& text) { ShowStatusLine(FromUtf8(text)); });
  resize(522, 520 + menuBar()->sizeHint().height());
  setAcceptDrops(true);

  // FormCreate: not ready until the start-up timer has run.
  boardReady_ = false;
  Panel2_->resize(Panel2_->width(), ToolPanelHeight);
  // Needs the menus to exist, since it checks mnuTesuu_, and must run before the timer fires,
  // because Timer1Timer applies the font loaded here.
  LoadSettingsFile();
  Timer1_ = new QTimer(this);
  Timer1_->setObjectName(QStringLiteral("Timer1"));
  Timer1_->setInterval(10);
  Timer1_->setSingleShot(true);
  connect(Timer1_, &QTimer::timeout, this, &TfrmGOBAN::Timer1Timer);
  // The timeout comes only from the event loop, so a name given to OpenAtStartUp after
  // construction but before the loop runs is still picked up.
  Timer1_->start();

  // Only the program's own windows activate the board window.
  new CompanionActivation(
      *this,
      [this] {
        // The pointers are read at each call, so a window created later is included and one not
        // yet created is a null entry.
        return std::vector<const QWidget*>{frmZyouhou_, BtnBottomDlg_, AboutBox_, frmKensaku_,
                                           frmDir_};
      },
      [this] { FormActivate(); });
}

TfrmGOBAN::~TfrmGOBAN() = default;

// A pending layout is carried out first; otherwise the central widget could still report its size
// from before a resize.
QSize TfrmGOBAN::ClientSize() const {
  if (QLayout* l = layout()) l->activate();
  return centralWidget()->size();
}

// The menu bar's share is the difference between outer and client size. With an outer height of
// 545 and a client height of 520, asking for 500 resizes the window to 525.
void TfrmGOBAN::SetClientSize(int width, int height) {
  const QSize client = ClientSize();
  const QSize outer = size();
  resize(width + (outer.width() - client.width()), height + (outer.height() - client.height()));
}

void TfrmGOBAN::LayoutPanels() {
  const QSize client = ClientSize();
  Panel2_->setGeometry(0, 0, client.width(), ToolPanelHeight);
  Panel1_->setGeometry(0, client.height() - StatusPanelHeight, client.width(), StatusPanelHeight);
  lblUnder_->setGeometry(8, 4, std::max(0, client.width() - 16), StatusPanelHeight - 8);
  imgGOBAN_->setGeometry(0, ToolPanelHeight, client.width(),
                         std::max(0, client.height() - ToolPanelHeight - StatusPanelHeight));
}

// The font is set before the first drawing because the geometry depends on the label extent.
// boardReady_ turns true only after the window is shown, so activation during show() draws
// nothing.
void TfrmGOBAN::Timer1Timer() {
  Timer1_->stop();
  FontSet();
  record_.BoardSize = 19;
  record_.HandicapCount = 0;
  canvas_.View().ViewSymmetry = 0;
  ResetBoard();
  SetStartPosition(record_, position_, canvas_);
  DrawBoard();
  if (frmZyouhou_) frmZyouhou_->show();
  show();
  raise();
  activateWindow();
  boardReady_ = true;
  resizeEnabled_ = true;
  currentFileName_.clear();
  // The name is emptied as it is handed over, and the opening comes last because it needs a ready
  // board.
  if (!startFile_.empty()) OpenRecordFromOutside(std::exchange(startFile_, {}));
}

void TfrmGOBAN::FontSet() {
  setFont(fontDialogFont_);
  canvas_.SetFont(fontDialogFont_);
  for (QWidget* w : {static_cast<QWidget*>(BtnBottomDlg_), static_cast<QWidget*>(frmZyouhou_),
                     frmKensaku_, frmDir_})
    if (w) w->setFont(fontDialogFont_);
}

// Draws the board and stones only: the status line is cleared and the last-move mark is not drawn,
// so callers that need them must restore them afterwards.
void TfrmGOBAN::DrawBoard() {
  Panel1_->show();
  ShowStatusLine(QString());
  LayoutPanels();
  QSize client = ClientSize();
  BoardView& view = canvas_.View();
  const BoardGeometry g =
      ComputeBoardGeometry(client.width(), client.height(), StatusPanelHeight, ToolPanelHeight,
                           record_.BoardSize, view.BaseMargin, canvas_.LabelExtent());
  // BaseMargin is both an input and a result of the calculation, so each drawing starts from the
  // margin the previous one left.
  view.BaseMargin = static_cast<Int16>(g.BaseMargin);
  view.BoardMargin = static_cast<Int16>(g.Margin);
  view.StoneRadius = static_cast<Int16>(g.Radius);
  view.CellSize = static_cast<Int16>(g.Cell);
  // A maximised or full-screen window keeps its size; otherwise the client area shrinks or grows
  // to the fitted size.
  if (g.FitsWindow && !isMaximized() && !isFullScreen() &&
      client != QSize(g.FitClientWidth, g.FitClientHeight)) {
    SetClientSize(g.FitClientWidth, g.FitClientHeight);
    LayoutPanels();
  }
  canvas_.DrawBoardPicture(record_, position_);
}

void TfrmGOBAN::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  LayoutPanels();
  if (!resizeEnabled_) return;
  // DrawBoard may resize the window itself. With the flag down, that nested event only lays out
  // the panels instead of starting another redraw.
  resizeEnabled_ = false;
  if (boardReady_) RedrawBoard();
  resizeEnabled_ = true;
}

// One step back and one forward leave the position unchanged but redraw the mark and status text.
// At move 0 there is neither to restore. The scoring picture goes last, over the finished board.
void TfrmGOBAN::RedrawBoard() {
  DrawBoard();
  if (position_.CurrentMove > 0) {  // the last-move mark and the status line come back
    StepBack(record_, position_, canvas_);
    StepForward(record_, position_, canvas_);
  }
  RestoreScoringPicture();
}

void TfrmGOBAN::FormActivate() {
  if (!boardReady_) return;
  if (frmZyouhou_) frmZyouhou_->PlaceBeside(*this);
  // Redrawn as a resize redraws: coming back from the information window, where the comment is
  // read, keeps the last-move mark and the status line.
  RedrawBoard();
}

// record_.BoardSize must be set beforehand. The record's moves stay, which lets K17Click return to
// the start and still replay them.
void TfrmGOBAN::ResetBoard() {
  StopComputerThinking();  // the position asked about is gone
  InitGO(position_, record_.BoardSize);
  ClearScoringModes();
}

void TfrmGOBAN::ClearScoringModes() {
  modes_.ScoringMode = false;
  scoring_.DeadStonesMarked = false;
  for (QAction* action : resetEnabledActions_) action->setEnabled(true);
}

// The flag is tested before it is set, so repeated changes add a single asterisk: "Velmora"
// becomes "Velmora*" and stays so.
void TfrmGOBAN::MarkRecordModified() {
  if (!modes_.RecordModified) setWindowTitle(windowTitle() + u'*');
  modes_.RecordModified = true;
  K4_->setEnabled(true);
}

void TfrmGOBAN::SetUpNewGame(Int16 boardSize, Int16 handicapCount) {
  setWindowTitle(QStringLiteral("Velmora"));
  recordFileName_.clear();
  // Nothing of the old record goes with the new game: not its header, comments or game
  // information, nor its charset (the default, Shift-JIS undeclared, again).
  views_ = RecordViews{};
  if (frmZyouhou_) frmZyouhou_->ListBox1()->clear();
  record_.BoardSize = boardSize;
  record_.HandicapCount = handicapCount;
  // Board size and handicap stones must be in the record before SetStartPosition builds the
  // position from it.
  SetAddBlack(record_.HandicapStones, handicapCount, boardSize);
  ResetBoard();
  record_.MoveCount = 0;
  SetStartPosition(record_, position_, canvas_);
  DrawBoard();
  modes_.RecordModified = false;
  ShowCurrentMove();
  RefreshComputerItems();
  ShowStatusLine(QString());  // when the computer moves first, how to let it
}

void TfrmGOBAN::ShowInFront() {
  show();
  raise();
  activateWindow();
}

void TfrmGOBAN::ShowInformationWindow() {
  if (!frmZyouhou_) return;
  if (frmZyouhou_->isHidden()) {
    const bool active = isActiveWindow();
    frmZyouhou_->PlaceBeside(*this);
    // The attribute holds for this one show() and is cleared again, so later showings behave
    // normally.
    frmZyouhou_->setAttribute(Qt::WA_ShowWithoutActivating);
    frmZyouhou_->show();
    frmZyouhou_->setAttribute(Qt::WA_ShowWithoutActivating, false);
    // A window manager may give the new window the focus all the same: the board keeps it.
    if (active) activateWindow();
  }
  frmZyouhou_->raise();
}

void TfrmGOBAN::ShowCurrentMove() {
  imgGOBAN_->RepaintNow();
  if (frmZyouhou_) frmZyouhou_->SetMoveComment(MoveComment(position_.CurrentMove));
}

void TfrmGOBAN::ShowRecordInformation() {
  if (!frmZyouhou_) return;
  frmZyouhou_->ShowInformationList();
  frmZyouhou_->SetInformationLines(views_);
}

void TfrmGOBAN::closeEvent(QCloseEvent* event) {
  // While the question is open, activation does not redraw and drops are refused; the flag is
  // raised again if the window stays.
  boardReady_ = false;
  if (modes_.RecordModified) {
    const Answer answer =
        dialogs_.AskYesNoCancel(this, tr("手順が変更されています。保存しますか?"));
    // A save that did not happen (its dialog cancelled, the file not written) keeps the
    // program open, so the record is not lost.
    if (answer == Answer::Cancel || (answer == Answer::Yes && !K4Click())) {
      boardReady_ = true;
      event->ignore();
      return;
    }
  }
  SaveSettingsFile();
  event->accept();
  emit Closed();
}

}  // namespace velmora
