// The board window's menu bar, tool bar and status line.
#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include "settings/settings_file.h"
#include "ui/board/board_window.h"
#include "ui/common/board_image.h"
#include "ui/common/fitted_label.h"
#include "ui/common/japanese.h"
#include "ui/common/tool_icons.h"

namespace velmora {
namespace {

// The action belongs to owner and not to the menu, so it can also stand outside any menu. With a
// null menu the caller places it: 検索 goes straight on the menu bar and the step keys on the
// window. The tag is kept as the action's data, such as the index of a recent file or of an
// orientation; the default empty shortcut gives the action no key.
QAction* Item(QWidget* owner, QMenu* menu, const char* name, const QString& caption,
              QKeySequence shortcut = {}, int tag = 0) {
  auto* action = new QAction(caption, owner);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(shortcut);
  action->setData(tag);
  if (menu) menu->addAction(action);
  return action;
}

// The bar owns the menu it makes here, and menus stand on it in the order they are added.
QMenu* Menu(QMenuBar* bar, const char* name, const QString& caption) {
  QMenu* menu = bar->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

QKeySequence Ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }

}  // namespace

// Fills the menu bar from left to right and keeps the actions whose state changes later in
// members. RefreshActions uses those members, and backToGameButton_ of createToolBar, without a
// null check, so they must all be set before its first call.
void BoardWindow::createMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  // Menus keep the desktop's font whatever font the board window is given.
  bar->setFont(SystemFont(DefaultFontSize));

  QMenu* fileMenu = Menu(bar, "K1", tr("ﾌｧｲﾙ"));
  connect(Item(this, fileMenu, "K3", tr("新規")), &QAction::triggered, this, &BoardWindow::NewGame);
  connect(Item(this, fileMenu, "K2", tr("開く"), Ctrl(Qt::Key_O)), &QAction::triggered, this,
          &BoardWindow::OpenRecord);
  // Kept in a member because RefreshActions enables it only while the record is modified. The
  // lambda calls Save without the checked flag that triggered carries.
  saveAction_ = Item(this, fileMenu, "K4", tr("上書き保存"), Ctrl(Qt::Key_S));
  connect(saveAction_, &QAction::triggered, this, [this] { Save(); });
  connect(Item(this, fileMenu, "K5", tr("名前をつけて保存")), &QAction::triggered, this,
          [this] { SaveAs(); });
  fileMenu->addSeparator();
  // The board as a picture, the line shown as printed figures.
  connect(Item(this, fileMenu, "mnuSavePicture", tr("画像を保存...")), &QAction::triggered, this,
          &BoardWindow::SavePicture);
  connect(Item(this, fileMenu, "mnuPrint", tr("印刷...")), &QAction::triggered, this,
          &BoardWindow::PrintGame);
  connect(Item(this, fileMenu, "mnuPrintPreview", tr("印刷プレビュー...")), &QAction::triggered,
          this, &BoardWindow::PreviewPrint);
  connect(Item(this, fileMenu, "mnuExportPdf", tr("PDFに書き出す...")), &QAction::triggered, this,
          &BoardWindow::ExportPdf);
  fileMenu->addSeparator();
  // The games of a file of several (an SGF collection), one after the other.
  previousGameAction_ = Item(this, fileMenu, "PreviousGame", tr("前の対局"), Ctrl(Qt::Key_PageUp));
  connect(previousGameAction_, &QAction::triggered, this, &BoardWindow::PreviousGame);
  nextGameAction_ = Item(this, fileMenu, "NextGame", tr("次の対局"), Ctrl(Qt::Key_PageDown));
  connect(nextGameAction_, &QAction::triggered, this, &BoardWindow::NextGame);
  fileMenu->addSeparator();
  connect(Item(this, fileMenu, "K20", tr("フォント")), &QAction::triggered, this,
          &BoardWindow::ChooseFont);
  connect(Item(this, fileMenu, "K21", tr("碁盤の色")), &QAction::triggered, this,
          &BoardWindow::ChooseBoardColour);
  fileMenu->addSeparator();
  connect(Item(this, fileMenu, "K6", tr("終了"), Ctrl(Qt::Key_Q)), &QAction::triggered, this,
          &BoardWindow::Quit);
  fileMenu->addSeparator();
  // The entries for recent files are made once, without caption and hidden, so that showing a file
  // later needs only a text and setVisible. Each lambda copies its own i, and recentFileActions_
  // needs room for RecentFileCount entries.
  for (int i = 0; i < RecentFileCount; ++i) {
    // The array must live until Item returns, since only a pointer to its characters is passed;
    // Item copies them into the object name. For i = 2 the name is mnuFile2.
    const QByteArray name = "mnuFile" + QByteArray::number(i);
    QAction* item = Item(this, fileMenu, name.constData(), QString(), {}, i);
    item->setVisible(false);
    connect(item, &QAction::triggered, this, [this, i] { OpenRecentFile(i); });
    recentFileActions_[static_cast<std::size_t>(i)] = item;
  }

  QMenu* gameMenu = Menu(bar, "K7", tr("対局"));
  // 対局 → 設定 is ﾌｧｲﾙ → 新規 under another name: both set up a new game in the dialog.
  connect(Item(this, gameMenu, "K18", tr("設定")), &QAction::triggered, this,
          &BoardWindow::NewGame);
  // 開始 hands the move to the computer; ComputerMayMove decides in RefreshActions whether it can be
  // chosen.
  computerMoveAction_ = Item(this, gameMenu, "K19", tr("開始"));
  connect(computerMoveAction_, &QAction::triggered, this, &BoardWindow::LetComputerMove);
  gameMenu->addSeparator();
  scoringAction_ = Item(this, gameMenu, "mnuSyukyoku", tr("終局処理"));
  connect(scoringAction_, &QAction::triggered, this, &BoardWindow::ScorePosition);
  backToGameAction_ = Item(this, gameMenu, "mnuTaikyokuGamen", tr("対局画面に戻る"));
  connect(backToGameAction_, &QAction::triggered, this, &BoardWindow::LeaveScoring);
  gameMenu->addSeparator();
  passAction_ = Item(this, gameMenu, "K22", tr("パス"));
  connect(passAction_, &QAction::triggered, this, &BoardWindow::Pass);
  resignAction_ = Item(this, gameMenu, "mnuResign", tr("投了"));
  connect(resignAction_, &QAction::triggered, this, &BoardWindow::Resign);
  gameMenu->addSeparator();
  connect(Item(this, gameMenu, "mnuEngine", tr("囲碁エンジンの設定...")), &QAction::triggered, this,
          &BoardWindow::ShowEngineDialog);
  // Whether the computer has the move changes with every step through the record.
  connect(gameMenu, &QMenu::aboutToShow, this, &BoardWindow::RefreshActions);

  // Whatever this adds to the bar stands between 対局 and 検索, because the bar keeps the order of the
  // calls.
  createEditMenu(bar);

  // An action without a menu, put on the bar itself, so that a click opens the search window at
  // once. The second argument of tr tells this text from the same word in the tool bar's hint, so
  // the two can be translated differently.
  searchAction_ = Item(this, nullptr, "K8", tr("検索", "menu bar"));
  bar->addAction(searchAction_);
  connect(searchAction_, &QAction::triggered, this, &BoardWindow::ShowSearchWindow);

  replayMenu_ = Menu(bar, "K9", tr("鑑賞"));
  connect(Item(this, replayMenu_, "K15", tr("次の手"), Ctrl(Qt::Key_N)), &QAction::triggered, this,
          &BoardWindow::NextMove);
  connect(Item(this, replayMenu_, "K16", tr("前の手"), Ctrl(Qt::Key_P)), &QAction::triggered, this,
          &BoardWindow::PreviousMove);
  connect(Item(this, replayMenu_, "K17", tr("第１手目"), Ctrl(Qt::Key_F)), &QAction::triggered,
          this, &BoardWindow::FirstMove);
  connect(Item(this, replayMenu_, "K11", tr("最後の手"), Ctrl(Qt::Key_L)), &QAction::triggered,
          this, &BoardWindow::LastMove);
  // Up and Down have no modifier, so they go through StepByKey as the plain keys of createKeys do,
  // and not straight to the command as the Ctrl shortcuts above.
  connect(Item(this, replayMenu_, "mnuPreviousVariation", tr("前の変化"), QKeySequence(Qt::Key_Up)),
          &QAction::triggered, this, [this] { StepByKey(&BoardWindow::PreviousVariation); });
  connect(Item(this, replayMenu_, "mnuNextVariation", tr("次の変化"), QKeySequence(Qt::Key_Down)),
          &QAction::triggered, this, [this] { StepByKey(&BoardWindow::NextVariation); });
  replayMenu_->addSeparator();
  gameTreeAction_ = Item(this, replayMenu_, "mnuGameTree", tr("棋譜ツリー"));
  gameTreeAction_->setCheckable(true);
  connect(gameTreeAction_, &QAction::triggered, this, &BoardWindow::ShowGameTreePanel);
  QMenu* nextMoves = replayMenu_->addMenu(tr("変化の次の手"));
  nextMoves->setObjectName(QStringLiteral("mnuNextMoves"));
  auto* nextGroup = new QActionGroup(this);
  nextGroup->setExclusive(true);
  const struct {
    const char* Name;
    QString Caption;
  } nextItems[] = {{"mnuNextMovesLetters", tr("文字で示す")},
                   {"mnuNextMovesStones", tr("薄い石で示す")},
                   {"mnuNextMovesHidden", tr("示さない")}};
  // The index is cast to NextMoveStyle, so nextItems must follow the order of that enumeration,
  // and nextMoveActions_ must not have more entries than the table, or the loop reads past its
  // end.
  for (std::size_t i = 0; i < nextMoveActions_.size(); ++i) {
    QAction* action = Item(this, nextMoves, nextItems[i].Name, nextItems[i].Caption);
    action->setCheckable(true);
    nextGroup->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, i] { ChooseNextMoveStyle(static_cast<NextMoveStyle>(i)); });
    nextMoveActions_[i] = action;
  }
  replayMenu_->addSeparator();
  moveNumbersAction_ = Item(this, replayMenu_, "mnuTesuu", tr("手数表示"));
  moveNumbersAction_->setCheckable(true);
  connect(moveNumbersAction_, &QAction::triggered, this, &BoardWindow::ShowMoveNumbers);
  connect(Item(this, replayMenu_, "mnuZyouhou", tr("情報window")), &QAction::triggered, this,
          &BoardWindow::ShowInformationWindow);

  rotationMenu_ = Menu(bar, "K10", tr("回転"));
  rotationGroup_ = new QActionGroup(this);
  rotationGroup_->setExclusive(true);
  // Names, captions and keys are parallel tables read with the same k, which is also the number
  // given to SetOrientation. For k = 3 the item is N1801, its caption 180度反転, its key Ctrl+F4, and
  // it calls SetOrientation(3). A change of order in one table needs the same change in the
  // others.
  static constexpr const char* RotationNames[8] = {"K12",   "K13",  "K14",  "N1801",
                                                   "Ky1x1", "K901", "K902", "Kyx1"};
  const QString captions[8] = {tr("正立"),       tr("上下反転"),      tr("左右反転"),
                               tr("180度反転"),  tr("y=1-xにて反転"), tr("左90度回転"),
                               tr("右90度回転"), tr("y=xにて反転")};
  static constexpr Qt::Key Keys[8] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4,
                                      Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
  for (int k = 0; k < 8; ++k) {
    QAction* item = Item(this, rotationMenu_, RotationNames[k], captions[k], Ctrl(Keys[k]), k);
    item->setCheckable(true);
    // The upright board is the choice at the start. setChecked does not emit triggered, so a check
    // set by the program never calls SetOrientation.
    item->setChecked(k == 0);
    rotationGroup_->addAction(item);
    connect(item, &QAction::triggered, this, [this, k] { SetOrientation(k); });
    rotationItems_[static_cast<std::size_t>(k)] = item;
  }

  clipboardMenu_ = Menu(bar, "N1", tr("ｸﾘｯﾌﾟﾎﾞｰﾄﾞ"));
  connect(Item(this, clipboardMenu_, "K25", tr("棋譜コピー")), &QAction::triggered, this,
          &BoardWindow::CopyMoveList);
  connect(Item(this, clipboardMenu_, "K27", tr("　盤コピー(Text)"), Ctrl(Qt::Key_C)),
          &QAction::triggered, this, &BoardWindow::CopyDiagram);
  connect(Item(this, clipboardMenu_, "mnuCopyPicture", tr("クリップボードに画像をコピー")),
          &QAction::triggered, this, &BoardWindow::CopyPicture);

  // The menu and its first item have the same Japanese word; the note "menu bar" keeps them apart
  // for translation.
  QMenu* helpMenu = Menu(bar, "K24", tr("ヘルプ", "menu bar"));
  connect(Item(this, helpMenu, "K29", tr("ヘルプ")), &QAction::triggered, this,
          &BoardWindow::ShowHelpContents);
  connect(Item(this, helpMenu, "mnuQUENTA", tr("作者紹介")), &QAction::triggered, this,
          &BoardWindow::ShowAuthorHelp);
  connect(Item(this, helpMenu, "mnuAnke", tr("アンケート用紙")), &QAction::triggered, this,
          &BoardWindow::ShowQuestionnaire);
  connect(Item(this, helpMenu, "N2", tr("ﾊﾞｰｼﾞｮﾝ")), &QAction::triggered, this,
          &BoardWindow::ShowAboutBox);
  helpMenu->addSeparator();
  createLanguageMenu(helpMenu);
}

// Works out the state of the actions afresh from modes_, the walk through the tree and the place
// in the game file, and keeps nothing of its own. Code that changes one of these calls it
// afterwards, or the menus show the state before the change.
void BoardWindow::RefreshActions() {
  const bool scoring = modes_.ScoringMode;
  saveAction_->setEnabled(modes_.RecordModified);
  // Games are counted from 1. In a file of three, game 1 enables only the next game, game 2 both
  // and game 3 only the previous one; without a game file both stay disabled.
  const bool games = !gameFile_.empty();
  previousGameAction_->setEnabled(games && game_ > 1);
  nextGameAction_->setEnabled(games && game_ < gameCount_);
  computerMoveAction_->setEnabled(ComputerMayMove());
  const bool personsMove = !scoring && !ComputerThinking();
  passAction_->setEnabled(personsMove);
  scoringAction_->setEnabled(personsMove);
  // The same three conditions as at the start of Resign. The computer's thinking is left out on
  // purpose, unlike for パス and 終局処理, because Resign stops it first.
  resignAction_->setEnabled(!scoring && modes_.ComputerSides == 1 && !modes_.GameEnded);
  // A menu's menuAction is its entry on the bar, so disabling it closes the whole menu during
  // scoring. 対局 is not in the list, since it holds the way back to the game.
  for (QAction* item : {searchAction_, replayMenu_->menuAction(), rotationMenu_->menuAction(),
                        clipboardMenu_->menuAction(), editMenu_->menuAction()})
    item->setEnabled(!scoring);
  // An empty tree has no node to look up. This flag is tested before walk_.Current is used as an
  // index, here through below and in the loop further down.
  const bool tree = !walk_.Tree.Nodes.empty();
  undoAction_->setEnabled(!scoring && !walk_.Done.empty());
  redoAction_->setEnabled(!scoring && !walk_.Undone.empty());
  const bool below = tree && walk_.Current != RootNode;
  deleteBranchAction_->setEnabled(!scoring && below);
  // The first child of its parent has index 0 and nothing before it, so only a later child can be
  // promoted. The test of below comes first and keeps ChildIndex from being asked about the root.
  promoteAction_->setEnabled(!scoring && below && ChildIndex(walk_.Tree, walk_.Current) > 0);
  // Climbs from the current node to the root and notes whether any node on the way is not the
  // first child of its parent. With the indexes 0, 1, 0 from the root down, the current node is
  // itself a first child, so promoting it is disabled, yet the line left the main one at the
  // second step and offMain is true.
  bool offMain = false;
  for (NodeId n = walk_.Current; tree && n != RootNode && n != NoNodeId;
       n = walk_.Tree.Nodes[n].Parent)
    offMain = offMain || ChildIndex(walk_.Tree, n) > 0;
  mainLineAction_->setEnabled(!scoring && offMain);
  // The menu item and the button differ: the item is disabled only in the state Chosen, while the
  // button appears only in the state Offered.
  backToGameAction_->setEnabled(modes_.BackToGame != WayBack::Chosen);
  backToGameButton_->setVisible(modes_.BackToGame == WayBack::Offered);
}

// ヘルプ → 表示言語: the language of the next start, or the desktop's. Each language is named
// in itself, so that a user finds it whatever language the menus show.
void BoardWindow::createLanguageMenu(QMenu* help) {
  QMenu* menu = help->addMenu(tr("表示言語"));
  menu->setObjectName(QStringLiteral("mnuLanguage"));
  auto* group = new QActionGroup(this);
  group->setExclusive(true);
  // The order is fixed by ShowLanguageChoice, which checks languageItems_ by number: 0 for the
  // desktop's language, 1 for Japanese, 2 for English. The empty choice makes ChooseLanguage
  // remove the stored key instead of writing a language.
  const struct {
    const char* Name;
    QString Caption;
    std::optional<Language> Choice;
  } items[] = {{"mnuLanguageDesktop", tr("デスクトップの言語"), std::nullopt},
               {"mnuLanguageJa", QStringLiteral("日本語"), Language::Japanese},
               {"mnuLanguageEn", QStringLiteral("English"), Language::English}};
  for (std::size_t i = 0; i < languageItems_.size(); ++i) {
    QAction* item = Item(this, menu, items[i].Name, items[i].Caption);
    item->setCheckable(true);
    group->addAction(item);
    // The choice is copied into the lambda, as the table is gone when this method returns.
    // Connecting triggered and not toggled matters, since ShowLanguageChoice sets the checks
    // itself and would otherwise start ChooseLanguage again.
    connect(item, &QAction::triggered, this,
            [this, choice = items[i].Choice] { ChooseLanguage(choice); });
    languageItems_[i] = item;
  }
}

// Places the tool panel and its buttons by fixed coordinates, without a layout. The central widget
// must exist before, as it is the parent of the panel.
void BoardWindow::createToolBar() {
  toolPanel_ = new QFrame(centralWidget());
  toolPanel_->setObjectName(QStringLiteral("Panel2"));
  toolPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // Without this the panel would not paint the Window colour set in its palette below.
  toolPanel_->setAutoFillBackground(true);
  QPalette aqua = toolPanel_->palette();
  aqua.setColor(QPalette::Window, QColor(0, 255, 255));
  toolPanel_->setPalette(aqua);
  toolPanel_->setGeometry(0, 0, width(), ToolPanelHeight);

  struct ToolButtonDesign {
    int Left;
    const char* Name;
    const char* Hint;
    ToolPicture Picture;
    void (BoardWindow::*Command)();
  };
  // Buttons are 25 wide and 24 apart within a group, so neighbours share an edge: the one at 8
  // ends at 33 and the next starts at 32. A step of 32 leaves a gap of 7 between groups. The hints
  // are only marked for translation here; tr looks them up when the button is made.
  const ToolButtonDesign buttons[] = {
      {8, "SpeedButton9", QT_TR_NOOP("新規ﾌｧｲﾙ"), ToolPicture::NewGame, &BoardWindow::NewGame},
      {32, "SpeedButton2", QT_TR_NOOP("ﾌｧｲﾙ開く"), ToolPicture::Open, &BoardWindow::OpenRecord},
      {56, "SpeedButton3", QT_TR_NOOP("上書き保存"), ToolPicture::Save, nullptr},
      {88, "SpeedButton13", QT_TR_NOOP("検索"), ToolPicture::Search,
       &BoardWindow::ShowSearchWindow},
      {120, "SpeedButton11", QT_TR_NOOP("最初の手へ"), ToolPicture::First, &BoardWindow::FirstMove},
      {144, "SpeedButton5", QT_TR_NOOP("10手戻る"), ToolPicture::TenBack, &BoardWindow::TenBack},
      {168, "SpeedButton6", QT_TR_NOOP("１手戻る"), ToolPicture::Back, &BoardWindow::PreviousMove},
      {192, "SpeedButton7", QT_TR_NOOP("１手進む"), ToolPicture::Forward, &BoardWindow::NextMove},
      {216, "SpeedButton8", QT_TR_NOOP("10手進む"), ToolPicture::TenForward,
       &BoardWindow::TenForward},
      {240, "SpeedButton12", QT_TR_NOOP("最終手へ"), ToolPicture::Last, &BoardWindow::LastMove},
      {272, "SpeedButton10", QT_TR_NOOP("ｸﾘｯﾌﾟﾎﾞｰﾄﾞへ盤ｺﾋﾟｰ"), ToolPicture::Clipboard,
       &BoardWindow::CopyDiagram},
      {304, "SpeedButton1", QT_TR_NOOP("help"), ToolPicture::Help, &BoardWindow::ShowHelpContents},
  };
  for (const ToolButtonDesign& design : buttons) {
    auto* button = new QToolButton(toolPanel_);
    button->setObjectName(QString::fromLatin1(design.Name));
    button->setGeometry(design.Left, 8, 25, 25);
    button->setToolTip(tr(design.Hint));
    button->setIcon(ToolIcon(design.Picture));
    button->setIconSize(QSize(20, 20));
    // A null command leaves the button for the connection below, which finds it by its object
    // name; the name in the table and the one searched for must agree.
    if (design.Command) connect(button, &QToolButton::clicked, this, design.Command);
  }
  // The save button stays enabled while the menu item follows the record's state.
  connect(toolPanel_->findChild<QToolButton*>(QStringLiteral("SpeedButton3")),
          &QToolButton::clicked, this, [this] { Save(); });

  backToGameButton_ = new QPushButton(tr("対局画面に戻る"), toolPanel_);
  backToGameButton_->setObjectName(QStringLiteral("Button1"));
  // Lies below the row of icons, which ends at 33, and is as wide as that row: from 8 to 329,
  // where the last button at 304 ends.
  backToGameButton_->setGeometry(8, 40, 321, 25);
  backToGameButton_->hide();  // until a scoring offers it
  connect(backToGameButton_, &QPushButton::clicked, this, &BoardWindow::LeaveScoring);
}

// Window shortcuts, so that they act whichever control of the window has the focus (a tool
// button would take arrow keys for moving the focus); keys with modifiers stay the menus'.
void BoardWindow::createKeys() {
  struct StepKey {
    const char* Name;
    Qt::Key Key;
    void (BoardWindow::*Command)();
  };
  static constexpr StepKey Keys[] = {
      {"KeyLeft", Qt::Key_Left, &BoardWindow::PreviousMove},
      {"KeyRight", Qt::Key_Right, &BoardWindow::NextMove},
      {"KeyPageUp", Qt::Key_PageUp, &BoardWindow::TenBack},
      {"KeyPageDown", Qt::Key_PageDown, &BoardWindow::TenForward},
      {"KeyHome", Qt::Key_Home, &BoardWindow::FirstMove},
      {"KeyEnd", Qt::Key_End, &BoardWindow::LastMove},
  };
  for (const StepKey& k : Keys) {
    QAction* action = Item(this, nullptr, k.Name, QString(), QKeySequence(k.Key));
    // An action's shortcut works only once the action is on a widget. These have no menu, so the
    // window itself takes them.
    addAction(action);
    connect(action, &QAction::triggered, this, [this, command = k.Command] { StepByKey(command); });
  }
}

// The panel starts hidden at the top left corner. Its label is set in by 8 at the left and right
// and by 4 above and below, hence the 16 and the 8 taken from its size.
void BoardWindow::createStatusLine() {
  statusPanel_ = new QFrame(centralWidget());
  statusPanel_->setObjectName(QStringLiteral("Panel1"));
  statusPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  statusPanel_->setAutoFillBackground(true);
  QPalette face = statusPanel_->palette();
  face.setColor(QPalette::Window, QColor(212, 208, 200));
  statusPanel_->setPalette(face);
  statusPanel_->setGeometry(0, 0, width(), StatusPanelHeight);
  statusPanel_->hide();
  statusLabel_ = new FittedLabel(statusPanel_);
  statusLabel_->setObjectName(QStringLiteral("lblUnder"));
  statusLabel_->setGeometry(8, 4, width() - 16, StatusPanelHeight - 8);
  statusLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace velmora
