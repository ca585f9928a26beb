// The game tree on the board: the record and position of the node shown, the marks over the
// board, the game-tree panel beside it, walking by the keys and the panel, and the edits of the
// menu 編集 with their undo. Every edit is one change of the tree (records/game_tree.h); the
// window shows the node the change leaves current.
#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

#include "core/replay.h"
#include "records/edited_record.h"
#include "records/game_info_fields.h"
#include "ui/board/board_window.h"
#include "ui/board/game_info_dialog.h"
#include "ui/board/game_tree_panel.h"
#include "ui/common/board_image.h"
#include "ui/common/dialogs.h"
#include "ui/common/fitted_label.h"
#include "ui/common/program_state.h"
#include "ui/common/text_codec.h"
#include "ui/information/information_window.h"

namespace velmora {
namespace {

// The words kept in the settings under NextMovesKey, indexed by the number of the NextMoveStyle.
// ChooseNextMoveStyle writes the entry at the style's number and ChosenNextMoveStyle reads entry 1
// as FaintStones and entry 2 as Hidden, so the order here must follow the enum.
constexpr std::string_view NextMoveStyleNames[] = {"letters", "stones", "hidden"};
constexpr int TreePanelWidth = 260;  // the panel's width when it first shows

// The dock's close button hides the panel as the menu item does: the choice is remembered.
class DockCloseWatcher final : public QObject {
 public:
  DockCloseWatcher(QObject* parent, std::function<void()> onClose)
      : QObject(parent), onClose_(std::move(onClose)) {}
  // Runs the callback and then passes the event on: QObject::eventFilter returns false, so the
  // dock still receives its close event and hides itself. Hiding it with setVisible sends no close
  // event, so SetTreeDockShown does not pass through here and cannot overwrite the stored choice.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) onClose_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onClose_;
};

}  // namespace

// A null window is accepted: TakeCommentEdit and ShowTreeInformation then return at once. With a
// window, its CommentEdited signal leads to TakeCommentEdit, the same path the commands take
// before they leave the node.
void BoardWindow::SetInformationWindow(InformationWindow* window) {
  informationWindow_ = window;
  if (!window) return;
  window->SetCommentEditable(true);
  connect(window, &InformationWindow::CommentEdited, this, &BoardWindow::TakeCommentEdit);
}

// Builds the panel hidden; TakeTree or ShowGameTreePanel decides when it appears. The panel gets
// the address of walk_.Tree, a member that stays in place when TakeTree assigns a new walk, but
// its content changes, so a new tree is followed by SetTree and an edit by Refresh.
void BoardWindow::createGameTreePanel() {
  treeDock_ = new QDockWidget(tr("棋譜ツリー"), this);
  treeDock_->setObjectName(QStringLiteral("gameTreeDock"));
  treeDock_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                         QDockWidget::DockWidgetFloatable);
  treePanel_ = new GameTreePanel(treeDock_);
  treeDock_->setWidget(treePanel_);
  addDockWidget(Qt::RightDockWidgetArea, treeDock_);
  treeDock_->hide();
  // An empty tree has no root to read a size from, so 19 is used until TakeTree gives the real
  // one.
  treePanel_->SetTree(&walk_.Tree,
                      walk_.Tree.Nodes.empty() ? Int16{19} : TreeBoardSize(walk_.Tree));
  // A press in the panel is ignored while scoring, because GoToNode would replace the position
  // that is being counted.
  connect(treePanel_, &GameTreePanel::NodeChosen, this, [this](NodeId node) {
    if (!modes_.ScoringMode) GoToNode(node);
  });
  // The watcher is a child of the dock and is deleted with it.
  treeDock_->installEventFilter(new DockCloseWatcher(treeDock_, [this] {
    program_.More.SetFlag(GameTreePanelKey, false);
    if (gameTreeAction_) gameTreeAction_->setChecked(false);
  }));
}

void BoardWindow::createEditMenu(QMenuBar* bar) {
  editMenu_ = bar->addMenu(tr("編集"));
  editMenu_->setObjectName(QStringLiteral("mnuEdit"));
  // Adds the action to the menu as it is created, so the order of the calls below, with the
  // separators between them, is the order of the menu.
  auto item = [this](const char* name, const QString& caption) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    editMenu_->addAction(action);
    return action;
  };
  undoAction_ = item("mnuUndo", tr("元に戻す"));
  undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  connect(undoAction_, &QAction::triggered, this, &BoardWindow::UndoEdit);
  redoAction_ = item("mnuRedo", tr("やり直す"));
  redoAction_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  connect(redoAction_, &QAction::triggered, this, &BoardWindow::RedoEdit);
  editMenu_->addSeparator();
  deleteBranchAction_ = item("mnuDeleteBranch", tr("この手から先を削除"));
  deleteBranchAction_->setShortcut(QKeySequence(Qt::Key_Delete));
  connect(deleteBranchAction_, &QAction::triggered, this, &BoardWindow::DeleteBranch);
  promoteAction_ = item("mnuPromote", tr("変化を一つ上へ"));
  connect(promoteAction_, &QAction::triggered, this, &BoardWindow::PromoteVariation);
  mainLineAction_ = item("mnuMainLine", tr("この変化を本譜にする"));
  connect(mainLineAction_, &QAction::triggered, this, &BoardWindow::MakeMainLine);
  editMenu_->addSeparator();
  connect(item("mnuGameInfo", tr("対局情報...")), &QAction::triggered, this,
          &BoardWindow::EditGameInformation);
  editMenu_->addSeparator();
  auto* tools = new QActionGroup(this);
  tools->setExclusive(true);
  // The row number is cast to EditTool and also indexes toolActions_, so the rows must stand in
  // the order of the enum.
  const struct {
    const char* Name;
    QString Caption;
  } toolItems[EditToolCount] = {
      {"mnuToolPlay", tr("着手")},           {"mnuToolBlack", tr("黒石を置く")},
      {"mnuToolWhite", tr("白石を置く")},    {"mnuToolEmpty", tr("石を取り除く")},
      {"mnuToolTriangle", tr("△を付ける")},  {"mnuToolSquare", tr("□を付ける")},
      {"mnuToolCircle", tr("○を付ける")},    {"mnuToolCross", tr("×を付ける")},
      {"mnuToolLetter", tr("文字を付ける")}, {"mnuToolNumber", tr("数字を付ける")},
  };
  for (int i = 0; i < EditToolCount; ++i) {
    QAction* action = item(toolItems[i].Name, toolItems[i].Caption);
    action->setCheckable(true);
    action->setChecked(i == 0);
    tools->addAction(action);
    // The connection is to triggered, not toggled: setChecked in ChooseTool emits no triggered
    // signal, so setting the check mark from code does not call ChooseTool again.
    connect(action, &QAction::triggered, this, [this, i] { ChooseTool(static_cast<EditTool>(i)); });
    toolActions_[static_cast<std::size_t>(i)] = action;
  }
}

// Replaces the walk with the tree of the record just loaded, or with one built from record_ when
// views_ holds none. The game analysis is cancelled before the old tree goes, and the judgements
// kept in review_ are dropped with it.
void BoardWindow::TakeTree() {
  std::optional<GameTree> tree;
  if (views_.Tree) tree = ReadGameTree(views_.Tree->Tree, game_);
  CancelGameAnalysis();
  walk_ = WalkOf(tree ? std::move(*tree) : TreeOfRecord(record_, views_));
  review_.Line.clear();  // the judgements of the tree before are not this one's
  review_.GraphNodes.clear();
  review_.Analysed = false;
  // Must be copied before SetUpTreePosition, which rewrites record_ from the tree and takes the
  // handicap back from this copy. Copied later, the handicap of the game before would be used.
  loaded_ = std::make_unique<Record>(record_);
  recordLine_.clear();  // a new tree: its line's record is made afresh
  SetUpTreePosition();
  if (treePanel_) {
    treePanel_->SetTree(&walk_.Tree, record_.BoardSize);
    const std::string choice = program_.More.Text(GameTreePanelKey);
    // Without a stored choice the panel opens just for a tree that has variations. A stored "1"
    // opens it and any other text keeps it closed. The result is not written back, so the choice
    // stays open for the next record.
    const bool show = choice.empty() ? HasVariations(walk_.Tree) : choice == "1";
    SetTreeDockShown(show);
    if (gameTreeAction_) gameTreeAction_->setChecked(show);
    treePanel_->SetCurrent(walk_.Current, walk_.Line);
  }
}

// Does nothing when the dock is already as asked: with show true and isHidden() false the two
// differ and the method returns. isHidden is used because isVisible is also false for a dock whose
// main window has not been shown yet.
void BoardWindow::SetTreeDockShown(bool show) {
  if (treeDock_->isHidden() != show) return;
  // The board keeps its size: the window grows by the panel, or gives its room back.
  const QSize client = ClientSize();
  treeDock_->setVisible(show);
  if (show) resizeDocks({treeDock_}, {TreePanelWidth}, Qt::Horizontal);
  // A maximized or full-screen window cannot grow, so there the panel takes its room from the
  // board.
  if (!isMaximized() && !isFullScreen()) SetClientSize(client.width(), client.height());
}

// The common way to another node. The typed comment is taken first, since TakeCommentEdit writes
// to walk_.Current and would otherwise put the text on the node gone to.
void BoardWindow::GoToNode(NodeId node) {
  TakeCommentEdit();
  StopComputerThinking();
  velmora::GoTo(walk_, node);
  ShowTreePosition();
}

// Brings everything that depends on the current node up to date. SetUpTreePosition comes first
// because the painting and the steps after it read the position, record and marks it fills.
void BoardWindow::ShowTreePosition() {
  SetUpTreePosition();
  // The start of the record after a command that left the line empty keeps it empty.
  PaintBoard(position_.CurrentMove > 0 || !statusLabel_->text().isEmpty());
  if (treePanel_) treePanel_->SetCurrent(walk_.Current, walk_.Line);
  RefreshActions();
  FollowNodeWithAnalysis();
  ShowCurrentMove();
}

void BoardWindow::SetUpTreePosition() {
  // The record is the whole line shown; the position that of the path to the node shown, which
  // leaves out what nodes after it set up.
  const Int16 handicap = loaded_ ? loaded_->HandicapCount : record_.HandicapCount;
  std::vector<int> moves;
  // A step along the line shown leaves its record as it is.
  if (walk_.Line != recordLine_ || walk_.Edits != recordEdits_) {
    // This runs when the line or the edit count differs from those of the last call. Both are
    // compared, because an edit can change a node's moves while the line keeps the same node
    // numbers.
    RecordOfLine(walk_.Tree, walk_.Line, record_, moves);
    recordLine_ = walk_.Line;
    recordEdits_ = walk_.Edits;
  }
  // RecordOfLine fills record_ from the nodes, so the handicap of the loaded record is put back
  // after it, and likewise on the path's record below.
  record_.HandicapCount = handicap;
  const std::size_t depth = CurrentDepth(walk_);
  // The nodes from the root to the current one, both included: at depth 3 the path has four nodes,
  // at depth 0 just the root.
  const std::vector<NodeId> path(walk_.Line.begin(),
                                 walk_.Line.begin() + static_cast<std::ptrdiff_t>(depth + 1));
  RecordOfLine(walk_.Tree, path, *pathRecord_, moves);
  pathRecord_->HandicapCount = handicap;
  // Before its first move the path is played by the colour the line's first move gives.
  if (pathRecord_->MoveCount == 0 && pathRecord_->FirstPlayer == Empty && record_.MoveCount > 0)
    pathRecord_->FirstPlayer = ColorOfMove(record_, 1);
  ReplayTo(*pathRecord_, position_, pathRecord_->MoveCount);
  const NodeId node = walk_.Current;
  const Int16 size = record_.BoardSize;
  marks_.Marks = MarkupOfNode(walk_.Tree, node, size);
  // Label texts come from the tree in the record's character set and are turned into UTF-8 for
  // drawing.
  for (PointMark& mark : marks_.Marks)
    if (mark.Kind == MarkKind::Label)
      mark.Text = ToUtf8(DecodeRecordText(mark.Text, views_.Charset));
  marks_.NextMoves.clear();
  marks_.Candidates.clear();  // the analysis of the node shown draws its own
  marks_.Variation.clear();
  // Next moves are marked where there is a choice: a node with a single child gets none.
  if (walk_.Tree.Nodes[node].Children.size() > 1)
    marks_.NextMoves = NextMovesOf(walk_.Tree, node, size);
  marks_.Style = ChosenNextMoveStyle();
}

void BoardWindow::ShowTreeInformation() {
  if (!informationWindow_) return;
  informationWindow_->SetRecordLines(GameInformationLines(walk_.Tree, views_), views_.Charset);
  informationWindow_->SetCommentEditable(true);
  ShowCurrentMove();
}

// Where the editing commands meet. An empty change means there was nothing to do: no undo step is
// kept and the record is not marked as modified. Otherwise the change goes into the walk first,
// and the panel, the information window and the board are then drawn from the new tree.
void BoardWindow::ApplyEdit(std::optional<TreeChange> change, bool byHand) {
  if (!change) return;
  // Worked out before the change is moved into KeepEdit, after which its list may no longer be
  // read. A change that touches the root can alter the game information, which is then shown
  // again.
  const bool root = std::any_of(change->Before.begin(), change->Before.end(),
                                [](const auto& entry) { return entry.first == RootNode; });
  KeepEdit(walk_, std::move(*change), byHand);
  if (treePanel_) treePanel_->Refresh();
  MarkRecordModified();
  if (root) ShowTreeInformation();
  ShowTreePosition();
}

// A comment still being typed is taken first and becomes an edit of its own. The velmora:: prefix
// is needed: without it the name would find this member instead of the function that works on the
// walk.
void BoardWindow::UndoEdit() {
  if (modes_.ScoringMode) return;
  TakeCommentEdit();
  StopComputerThinking();
  if (!velmora::UndoEdit(walk_)) return;
  if (treePanel_) treePanel_->Refresh();
  MarkRecordModified();
  // Shown after each undo, since the call tells just that something was undone, not whether the
  // root was part of it.
  ShowTreeInformation();
  ShowTreePosition();
}

// Runs the same steps as UndoEdit, in the same order; with nothing to redo it returns before the
// record is marked as modified.
void BoardWindow::RedoEdit() {
  if (modes_.ScoringMode) return;
  TakeCommentEdit();
  StopComputerThinking();
  if (!velmora::RedoEdit(walk_)) return;
  if (treePanel_) treePanel_->Refresh();
  MarkRecordModified();
  ShowTreeInformation();
  ShowTreePosition();
}

// Stays where it is when SiblingVariation gives no node on that side; -1 asks for the one before,
// 1 for the one after.
void BoardWindow::PreviousVariation() {
  if (const auto node = SiblingVariation(walk_, -1)) GoToNode(*node);
}

void BoardWindow::NextVariation() {
  if (const auto node = SiblingVariation(walk_, 1)) GoToNode(*node);
}

void BoardWindow::DeleteBranch() {
  if (modes_.ScoringMode) return;
  TakeCommentEdit();
  StopComputerThinking();
  // The first walk_.Current is the node acted on, the second the node the walk stands at. They are
  // the same here, but differ in EditGameInformation, which changes the root from wherever the
  // walk stands.
  ApplyEdit(velmora::DeleteBranch(walk_.Tree, walk_.Current, walk_.Current));
}

void BoardWindow::PromoteVariation() {
  if (modes_.ScoringMode) return;
  TakeCommentEdit();
  ApplyEdit(velmora::PromoteVariation(walk_.Tree, walk_.Current, walk_.Current));
}

void BoardWindow::MakeMainLine() {
  if (modes_.ScoringMode) return;
  TakeCommentEdit();
  ApplyEdit(velmora::MakeMainLine(walk_.Tree, walk_.Current, walk_.Current));
}

void BoardWindow::EditGameInformation() {
  if (modes_.ScoringMode) return;
  TakeCommentEdit();
  // The dialog is made at the first use and kept as a child of the window.
  if (!gameInfoDialog_) {
    gameInfoDialog_ = new GameInfoDialog(dialogs_, this);
    gameInfoDialog_->setFont(font());
  }
  const GameInfoValues before = ReadGameInfo(walk_.Tree.Nodes[RootNode].Properties);
  const std::optional<GameInfoValues> after = gameInfoDialog_->Edit(before, views_.Charset);
  if (!after) return;
  // Just the fields that differ are written, so confirming the dialog without a change leaves no
  // undo step.
  const auto changes = ChangedGameInfo(before, *after);
  if (changes.empty()) return;
  ApplyEdit(SetProperties(walk_.Tree, RootNode, changes, walk_.Current));
  // What the other commands read of the game information (the komi the engine is told).
  for (std::size_t i = 0; i < GameInfoNames.size(); ++i) {
    // A property the root does not have is stored as an empty string, so a field that was cleared
    // does not keep its old value.
    const auto value = NodeValue(walk_.Tree, RootNode, GameInfoNames[i]);
    views_.GameInfo[i] = value ? std::string(*value) : std::string();
  }
}

// Callers other than the menu need the check mark set here; the exclusive group then clears the
// mark of the tool before.
void BoardWindow::ChooseTool(EditTool tool) {
  tool_ = tool;
  const auto i = static_cast<std::size_t>(tool);
  if (toolActions_[i] && !toolActions_[i]->isChecked()) toolActions_[i]->setChecked(true);
}

// Unlike TakeTree, this stores the choice, which then holds for later records whether or not they
// have variations. The current node is set again on showing.
void BoardWindow::ShowGameTreePanel(bool on) {
  program_.More.SetFlag(GameTreePanelKey, on);
  if (gameTreeAction_) gameTreeAction_->setChecked(on);
  if (!treeDock_) return;
  SetTreeDockShown(on);
  if (on) treePanel_->SetCurrent(walk_.Current, walk_.Line);
}

// A missing setting or an unknown word gives Letters.
NextMoveStyle BoardWindow::ChosenNextMoveStyle() const {
  const std::string style = program_.More.Text(NextMovesKey, NextMoveStyleNames[0]);
  return style == NextMoveStyleNames[1]   ? NextMoveStyle::FaintStones
         : style == NextMoveStyleNames[2] ? NextMoveStyle::Hidden
                                          : NextMoveStyle::Letters;
}

void BoardWindow::ChooseNextMoveStyle(NextMoveStyle style) {
  const auto i = static_cast<std::size_t>(style);
  program_.More.SetText(NextMovesKey, NextMoveStyleNames[i]);
  if (nextMoveActions_[i]) nextMoveActions_[i]->setChecked(true);
  // SetUpTreePosition reads the style again, so showing the same node once more is enough to apply
  // it.
  if (boardReady_) ShowTreePosition();
}

// Moves a comment typed in the information window into the current node. Commands call it before
// they change the node or the tree, so that the text lands on the node it was typed for. It
// returns quietly when nothing was edited.
void BoardWindow::TakeCommentEdit() {
  if (!informationWindow_) return;
  const std::optional<QString> text = informationWindow_->TakeEditedComment();
  if (!text) return;
  bool ok = true;
  const std::string bytes = EncodeRecordText(*text, views_.Charset, &ok);
  if (!ok) {
    dialogs_.Error(this, tr("このコメントには、棋譜の文字コードで書けない文字があります。"
                            "コメントは変わりません"));
    // The node's own comment replaces the typed text, so the window again shows what the tree
    // holds.
    informationWindow_->ShowComment(
        DecodeRecordText(CommentOfNode(walk_.Tree, walk_.Current), views_.Charset));
    return;
  }
  std::vector<std::string> values;
  // A comment that was emptied passes no value at all, rather than one empty value.
  if (!bytes.empty()) values.push_back(bytes);
  auto change = SetProperty(walk_.Tree, walk_.Current, "C", values, walk_.Current);
  if (!change) return;
  // Kept directly rather than through ApplyEdit, which would set up and paint the position again:
  // a comment changes nothing on the board, and GoToNode calls this just before it shows another
  // node.
  KeepEdit(walk_, std::move(*change));
  if (treePanel_) treePanel_->Refresh();
  MarkRecordModified();
  RefreshActions();
}

// Applies the chosen tool to one point of the current node. Play changes nothing here. Every other
// tool builds a change and hands it to ApplyEdit, so each press that alters the tree is one undo
// step.
void BoardWindow::EditAt(int x, int y) {
  const Int16 size = record_.BoardSize;
  const auto px = static_cast<Int16>(x);
  const auto py = static_cast<Int16>(y);
  const NodeId node = walk_.Current;
  switch (tool_) {
    case EditTool::Play:
      return;
    case EditTool::BlackStone:
    case EditTool::WhiteStone:
    case EditTool::EmptyPoint: {
      const Int16 colour = tool_ == EditTool::BlackStone   ? Black
                           : tool_ == EditTool::WhiteStone ? White
                                                           : Empty;
      // The toggle is also given what stands on the point now, taken from the position that
      // SetUpTreePosition replayed.
      ApplyEdit(ToggleSetupStone(walk_.Tree, node, colour, px, py, position_.Board[x][y], size));
      return;
    }
    case EditTool::Triangle:
      ApplyEdit(ToggleMark(walk_.Tree, node, MarkKind::Triangle, px, py, {}, size));
      return;
    case EditTool::Square:
      ApplyEdit(ToggleMark(walk_.Tree, node, MarkKind::Square, px, py, {}, size));
      return;
    case EditTool::Circle:
      ApplyEdit(ToggleMark(walk_.Tree, node, MarkKind::Circle, px, py, {}, size));
      return;
    case EditTool::Cross:
      ApplyEdit(ToggleMark(walk_.Tree, node, MarkKind::Cross, px, py, {}, size));
      return;
    case EditTool::Letter:
    case EditTool::Number: {
      // Letters and numbers are both marks of the kind Label and differ just in the text, which is
      // chosen from the node before the mark is set.
      const std::string text = NextLabelText(walk_.Tree, node, tool_ == EditTool::Number);
      ApplyEdit(ToggleMark(walk_.Tree, node, MarkKind::Label, px, py, text, size));
      return;
    }
  }
}

// Finds the comment of move k by counting the nodes on the line that hold a move; the root is not
// counted. On a line of root, move, setup, move, k = 0 gives the root, k = 1 the second node and k
// = 2 the fourth. For k = 3 the count never gets there and the text is empty.
QString BoardWindow::MoveComment(int k) const {
  if (walk_.Tree.Nodes.empty()) return {};
  NodeId found = RootNode;
  int moves = 0;
  for (NodeId n : walk_.Line) {
    if (n != RootNode && MoveOfNode(walk_.Tree, n, record_.BoardSize)) ++moves;
    if (moves == k) {
      found = n;
      break;
    }
  }
  if (moves != k) return {};
  return DecodeRecordText(CommentOfNode(walk_.Tree, found), views_.Charset);
}

}  // namespace velmora
