#include "ui/board/board_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "core/replay.h"
#include "records/reader.h"
#include "records/record_texts.h"
#include "ui/board/about_box.h"
#include "ui/board/board_geometry.h"
#include "ui/board/game_texts.h"
#include "ui/board/new_game_dialog.h"
#include "ui/common/board_image.h"
#include "ui/common/companion_activation.h"
#include "ui/common/dialogs.h"
#include "ui/common/fitted_label.h"
#include "ui/common/japanese.h"
#include "ui/common/program_state.h"
#include "ui/common/text_codec.h"
#include "ui/common/tool_icons.h"
#include "ui/information/information_window.h"

namespace velmora {

BoardWindow::BoardWindow(ProgramState& program, Dialogs& dialogs, HelpViewer& help)
    : program_(program),
      dialogs_(dialogs),
      help_(help),
      boardImage_(new BoardImage),
      canvas_(*boardImage_, program.BoardColour) {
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
  boardImage_->setParent(client);
  createMenus();
  createGameTreePanel();
  createToolBar();
  createStatusLine();
  createKeys();
  RefreshActions();
  connect(boardImage_, &BoardImage::Pressed, this, &BoardWindow::PressBoard);
  connect(boardImage_, &BoardImage::Wheeled, this, &BoardWindow::TurnWheel);
  // On a screen of another pixel ratio the picture is drawn again for that screen.
  connect(
      boardImage_, &BoardImage::PixelRatioChanged, this,
      [this] {
        if (boardReady_) RedrawBoard();
      },
      Qt::QueuedConnection);
  resize(522, 520 + menuBar()->sizeHint().height());
  setAcceptDrops(true);

  // Not ready until the start-up timer has run.
  boardReady_ = false;
  toolPanel_->resize(toolPanel_->width(), ToolPanelHeight);
  LoadSettingsFile();
  startUpTimer_ = new QTimer(this);
  startUpTimer_->setObjectName(QStringLiteral("Timer1"));
  startUpTimer_->setInterval(10);
  startUpTimer_->setSingleShot(true);
  connect(startUpTimer_, &QTimer::timeout, this, &BoardWindow::CompleteStartUp);
  startUpTimer_->start();

  // Only the program's own windows activate the board window.
  new CompanionActivation(
      *this,
      [this] {
        return std::vector<const QWidget*>{informationWindow_, newGameDialog_, aboutBox_,
                                           searchWindow_, folderChooser_};
      },
      [this] { OnActivated(); });
}

BoardWindow::~BoardWindow() = default;

QSize BoardWindow::ClientSize() const {
  if (QLayout* l = layout()) l->activate();
  return centralWidget()->size();
}

void BoardWindow::SetClientSize(int width, int height) {
  const QSize client = ClientSize();
  const QSize outer = size();
  resize(width + (outer.width() - client.width()), height + (outer.height() - client.height()));
}

int BoardWindow::StatusHeight() const {
  // The label lies 4 pixels inside the panel above and below.
  return std::max(StatusPanelHeight, statusLabel_->LineHeight() + 8);
}

void BoardWindow::LayoutPanels() {
  const QSize client = ClientSize();
  const int status = StatusHeight();
  toolPanel_->setGeometry(0, 0, client.width(), ToolPanelHeight);
  statusPanel_->setGeometry(0, client.height() - status, client.width(), status);
  // A status line wider than the label is drawn in a smaller size of the font (FittedLabel).
  statusLabel_->setGeometry(8, 4, std::max(0, client.width() - 16), status - 8);
  boardImage_->setGeometry(0, ToolPanelHeight, client.width(),
                           std::max(0, client.height() - ToolPanelHeight - status));
}

void BoardWindow::CompleteStartUp() {
  startUpTimer_->stop();
  ApplyFont();
  record_.BoardSize = 19;
  record_.HandicapCount = 0;
  canvas_.View().ViewSymmetry = 0;
  ResetBoard();
  SetStartPosition(record_, position_);
  TakeTree();
  DrawBoard();
  ShowTreeInformation();
  if (informationWindow_) informationWindow_->show();
  show();
  raise();
  activateWindow();
  boardReady_ = true;
  resizeEnabled_ = true;
  currentFileName_.clear();
  if (!startFile_.empty()) OpenRecordFromOutside(std::exchange(startFile_, {}));
}

void BoardWindow::ApplyFont() {
  setFont(fontDialogFont_);
  canvas_.SetFont(fontDialogFont_);
  for (QWidget* w : {static_cast<QWidget*>(newGameDialog_),
                     static_cast<QWidget*>(informationWindow_), searchWindow_, folderChooser_})
    if (w) w->setFont(fontDialogFont_);
}

void BoardWindow::DrawBoard() {
  LayOutBoard();
  ShowStatusLine(QString());
  PaintBoard(false);
}

void BoardWindow::LayOutBoard() {
  statusPanel_->show();
  LayoutPanels();
  QSize client = ClientSize();
  BoardView& view = canvas_.View();
  const BoardGeometry g =
      ComputeBoardGeometry(client.width(), client.height(), StatusHeight(), ToolPanelHeight,
                           record_.BoardSize, view.BaseMargin, canvas_.LabelExtent());
  view.BaseMargin = static_cast<Int16>(g.BaseMargin);
  view.BoardMargin = static_cast<Int16>(g.Margin);
  view.StoneRadius = static_cast<Int16>(g.Radius);
  view.CellSize = static_cast<Int16>(g.Cell);
  if (g.FitsWindow && !isMaximized() && !isFullScreen() &&
      client != QSize(g.FitClientWidth, g.FitClientHeight)) {
    SetClientSize(g.FitClientWidth, g.FitClientHeight);
    LayoutPanels();
  }
}

void BoardWindow::PaintBoard(bool moveStatus) {
  if (modes_.ScoringMode) {
    RestoreScoringPicture();
    return;
  }
  canvas_.DrawBoardPicture(record_, position_, marks_);
  if (moveStatus) ShowStatusLine(MoveStatusText(record_, position_));
}

void BoardWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  LayoutPanels();
  if (!resizeEnabled_) return;
  resizeEnabled_ = false;
  if (boardReady_) RedrawBoard();
  resizeEnabled_ = true;
}

void BoardWindow::RedrawBoard() {
  LayOutBoard();
  const bool moveStatus = position_.CurrentMove > 0;
  if (!moveStatus) ShowStatusLine(QString());
  PaintBoard(moveStatus);
}

void BoardWindow::OnActivated() {
  if (!boardReady_) return;
  if (informationWindow_) informationWindow_->PlaceBeside(*this);
  // Redrawn as a resize redraws: coming back from the information window, where the comment is
  // read, keeps the last-move mark and the status line.
  RedrawBoard();
}

void BoardWindow::ResetBoard() {
  StopComputerThinking();  // the position asked about is gone
  ResetPosition(position_, record_.BoardSize);
  ClearScoringModes();
}

void BoardWindow::ClearScoringModes() {
  modes_.ScoringMode = false;
  passesEnded_ = false;
  scoring_.DeadStonesMarked = false;
  RefreshActions();
}

void BoardWindow::MarkRecordModified() {
  if (!modes_.RecordModified) setWindowTitle(windowTitle() + u'*');
  modes_.RecordModified = true;
  RefreshActions();
}

void BoardWindow::SetUpNewGame(Int16 boardSize, Int16 handicapCount) {
  NewGameSetUp game;
  game.BoardSize = boardSize;
  game.HandicapCount = handicapCount;
  SetUpNewGame(game);
}

void BoardWindow::SetUpNewGame(const NewGameSetUp& game) {
  const Int16 boardSize = game.BoardSize;
  newGame_ = game;
  // Free stones are Black's presses; an engine playing Black puts them on the star points.
  const bool free = game.Placement == HandicapPlacement::Free && game.HandicapCount > 0 &&
                    modes_.BlackPlayer == Player::Person;
  const Int16 handicapCount = free ? Int16{0} : game.HandicapCount;
  modes_.HandicapToPlace = free ? game.HandicapCount : Int16{0};
  modes_.GameEnded = false;
  setWindowTitle(QStringLiteral("Velmora"));
  recordFileName_.clear();
  gameFile_.clear();
  game_ = 1;
  gameCount_ = 1;
  // Nothing of the old record goes with the new game: not its header, comments or game
  // information, nor its charset (the default, Shift-JIS undeclared, again).
  views_ = RecordViews{};
  if (informationWindow_) informationWindow_->ClearRecordLines();
  record_.BoardSize = boardSize;
  record_.HandicapCount = handicapCount;
  // A new game is seen as it is played, whatever view the last record or search hit had.
  canvas_.View().ViewSymmetry = 0;
  CheckRotationItem(0);
  SetStandardHandicapStones(record_.HandicapStones, handicapCount, boardSize);
  ResetBoard();
  record_.MoveCount = 0;
  record_.Setup.clear();
  record_.FirstPlayer = Empty;
  SetStartPosition(record_, position_);
  TakeTree();
  WriteNewGameInformation();
  DrawBoard();
  modes_.RecordModified = false;
  ShowTreeInformation();
  RefreshActions();
  ShowStatusLine(QString());  // when the computer moves first, how to let it
}

void BoardWindow::ShowInFront() {
  show();
  raise();
  activateWindow();
}

void BoardWindow::ShowInformationWindow() {
  if (!informationWindow_) return;
  if (informationWindow_->isHidden()) {
    const bool active = isActiveWindow();
    informationWindow_->PlaceBeside(*this);
    informationWindow_->setAttribute(Qt::WA_ShowWithoutActivating);
    informationWindow_->show();
    informationWindow_->setAttribute(Qt::WA_ShowWithoutActivating, false);
    // A window manager may give the new window the focus all the same: the board keeps it.
    if (active) activateWindow();
  }
  informationWindow_->raise();
}

void BoardWindow::ShowCurrentMove() {
  boardImage_->RepaintNow();
  if (informationWindow_ && !walk_.Tree.Nodes.empty())
    informationWindow_->ShowComment(
        DecodeRecordText(CommentOfNode(walk_.Tree, walk_.Current), views_.Charset));
}

void BoardWindow::ShowRecordInformation() {
  if (!informationWindow_) return;
  informationWindow_->ShowRecordList();
  ShowTreeInformation();
}

void BoardWindow::closeEvent(QCloseEvent* event) {
  TakeCommentEdit();
  boardReady_ = false;
  if (modes_.RecordModified) {
    const Answer answer =
        dialogs_.AskYesNoCancel(this, tr("手順が変更されています。保存しますか?"));
    // A save that did not happen (its dialog cancelled, the file not written) keeps the
    // program open, so the record is not lost.
    if (answer == Answer::Cancel || (answer == Answer::Yes && !Save())) {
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
