// The search as an opening explorer. A run counts what its hits went on with (the engine's
// continuation table); the table beside the board lists those moves, and letters mark them on
// the board in the colour of the side to play, refreshed a few times a second while the run
// goes and at its end. After the run a click on a mark or on a row extends the pattern by that
// move and searches the same folder again, and a right click on the board takes the last move
// back and searches again: with the opening cache a user walks down the opening tree one click
// at a time. Beside the hit list stands the game of the hit shown. Above the table 序盤から
// (on by default) takes the pattern as the games' first moves, so that a row's count is the
// number of games that its click finds; off, the pattern may lie anywhere in the opening.
// Each finished run is a step of the explorer's history: 戻る (or the right click) goes back to
// the step before, 進む forward again, each step coming back with its hit list and table as
// its run left them, without searching again.
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include "base/paths.h"
#include "records/sgf_tree.h"
#include "ui/common/board_image.h"
#include "ui/common/file_messages.h"
#include "ui/common/program_state.h"
#include "ui/common/text_codec.h"
#include "ui/search/next_moves_table.h"
#include "ui/search/search_board.h"
#include "ui/search/search_window.h"

namespace velmora {
namespace {

constexpr int NextRefreshMilliseconds = 250;
// The places of what came with the explorer, beside the controls that keep the places they have
// always had: the table where the hit list stood, under it the run's labels and gauge as
// before; the hit list beyond it, with the game of the hit shown below it.
constexpr int TableLeft = 322;
constexpr int TableHeight = 281;
// The check box above either table: 序盤から above the sequence's, the swap above the position's.
constexpr int PositionSwapHeight = 22;
constexpr int ColumnGap = 8;
constexpr int Margin = 4;
constexpr int DetailsHeight = 132;  // seven lines
constexpr int MinimumListWidth = 120;
constexpr int HistoryButtonWidth = 48;

}  // namespace

void SearchWindow::createExplorer(QWidget* client) {
  fromStartBox_ = new QCheckBox(tr("序盤から"), client);
  fromStartBox_->setObjectName(QStringLiteral("chkFromStart"));
  fromStartBox_->setChecked(true);

  foldDuplicatesBox_ = new QCheckBox(tr("重複をまとめる"), client);
  foldDuplicatesBox_->setObjectName(QStringLiteral("chkFoldDuplicates"));
  foldDuplicatesBox_->setChecked(true);
  foldDuplicatesBox_->setToolTip(
      tr("向きの違うものを含め、同じ対局を一局と数え、最初のヒットの下にまとめます"));
  exploreBackButton_ = Button("cmdExploreBack", tr("戻る"), {});
  exploreBackButton_->setToolTip(tr("一手前の検索結果に戻ります"));
  connect(exploreBackButton_, &QPushButton::clicked, this, &SearchWindow::ExploreBack);
  exploreForwardButton_ = Button("cmdExploreForward", tr("進む"), {});
  exploreForwardButton_->setToolTip(tr("戻る前の検索結果に進みます"));
  connect(exploreForwardButton_, &QPushButton::clicked, this, &SearchWindow::ExploreForward);

  continuationTable_ = new NextMovesTable(client);
  continuationTable_->setObjectName(QStringLiteral("tblNext"));
  connect(continuationTable_, &NextMovesTable::RowChosen, this, &SearchWindow::ExploreRow);
  connect(continuationTable_, &NextMovesTable::ColumnsFitted, this, &SearchWindow::LayOutControls);

  hitDetails_ = new QPlainTextEdit(client);
  hitDetails_->setObjectName(QStringLiteral("memHitInfo"));
  hitDetails_->setReadOnly(true);
  hitDetails_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

  continuationTimer_ = new QTimer(this);
  continuationTimer_->setObjectName(QStringLiteral("tmrNext"));
  continuationTimer_->setInterval(NextRefreshMilliseconds);
  connect(continuationTimer_, &QTimer::timeout, this, &SearchWindow::ShowContinuations);
}

void SearchWindow::LayOutControls() {
  if (!continuationTable_ || !positionTable_ || !searchBoard_ || !filterBar_) return;
  const QSize client = centralWidget()->size();
  const int tableWidth = std::max(continuationTable_->FullWidth(), 207);
  // The board grows by what the window has beyond its least height, as far as the width leaves
  // the table and a hit list wide enough for its columns beside it.
  const int widthRoom = client.width() - (TableLeft + tableWidth + ColumnGap +
                                          SearchHitListWidthBesideBoard + Margin);
  const int growth = std::max(0, std::min(height() - SearchWindowHeight, widthRoom));
  const int side = SearchImageSize + growth;
  boardImage_->setGeometry(0, 0, side, side);
  searchBoard_->SetLayout(side, font());
  // Moved, not sized: a counter keeps the height it takes for its font.
  for (const ControlPlace& c : controlPlaces_)
    c.Widget->move(c.Place + QPoint(c.Right ? growth : 0, c.Down ? growth : 0));
  const int tableLeft = TableLeft + growth;
  const int tableHeight = TableHeight + growth;
  // In the row above the table: 序盤から (or the swap), 重複をまとめる after it, 戻る and 進む at
  // its right end.
  const int historyLeft = tableLeft + tableWidth - 2 * HistoryButtonWidth - 2;
  const int boxWidth =
      std::max(fromStartBox_->sizeHint().width(), swapColoursBox_->sizeHint().width());
  const int foldLeft = tableLeft + boxWidth + ColumnGap;
  foldDuplicatesBox_->setGeometry(foldLeft, 0, std::max(historyLeft - foldLeft - 2, 0),
                                  PositionSwapHeight);
  fromStartBox_->setGeometry(tableLeft, 0, boxWidth, PositionSwapHeight);
  exploreBackButton_->setGeometry(historyLeft, 0, HistoryButtonWidth, PositionSwapHeight);
  exploreForwardButton_->setGeometry(historyLeft + HistoryButtonWidth + 2, 0, HistoryButtonWidth,
                                     PositionSwapHeight);
  continuationTable_->setGeometry(tableLeft, PositionSwapHeight + 4, tableWidth,
                                  tableHeight - PositionSwapHeight - 4);
  swapColoursBox_->setGeometry(tableLeft, 0, boxWidth, PositionSwapHeight);
  positionTable_->setGeometry(tableLeft, PositionSwapHeight + 4, tableWidth,
                              tableHeight - PositionSwapHeight - 4);
  const int listLeft = tableLeft + tableWidth + ColumnGap;
  const int listWidth = std::max(client.width() - listLeft - Margin, MinimumListWidth);
  const int columnHeight = std::max(client.height() - DetailsHeight - 2 * Margin, tableHeight);
  // The filter bar above the hit list, the game of the hit shown below it.
  LayOutFilterBar(listLeft, listWidth);
  const int listTop = SearchFilterBarHeight + Margin;
  hitList_->setGeometry(listLeft, listTop, listWidth, columnHeight - listTop);
  hitDetails_->setGeometry(listLeft, columnHeight + Margin, listWidth, DetailsHeight);
}

void SearchWindow::ShowContinuations() {
  continuationTable_->SetRows(ContinuationRows(session_.Continuations), session_.Continuations.Hits,
                              state_.ContinuationYears);
  if (marksOnBoard_) DrawPatternBoard(true);
}

void SearchWindow::DrawPatternBoard(bool marks) {
  searchBoard_->DrawEmpty();
  const SearchPattern& pattern = state_.Pattern;
  Int16 colour = Black;
  for (int j = 1; j <= pattern.PatternEntryCount; ++j) {
    const auto& entry = pattern.PatternVariants[static_cast<std::size_t>(j)];
    if (!IsWildcardEntry(pattern, j))
      searchBoard_->DrawPoint(entry[0], entry[1], StoneMode, colour);
    colour = static_cast<Int16>(-colour);
  }
  if (!marks) return;
  // The continuation is the move after the last searched entry.
  const Int16 toPlay = pattern.PatternLength % 2 == 0 ? Black : White;
  const std::vector<ContinuationCount>& rows = continuationTable_->Rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const QChar mark = continuationTable_->Mark(static_cast<int>(r));
    const Continuation move = rows[r].Move;
    if (mark.isNull() || state_.SearchBoard.Board[move.X][move.Y] != Empty) continue;
    searchBoard_->DrawMark(move.X, move.Y, mark, toPlay);
  }
}

void SearchWindow::ExploreAt(Qt::MouseButton button, int x, int y) {
  if (button == Qt::RightButton) {
    ExploreTakeBack();
    return;
  }
  // Only the marks that the board shows are answers to click.
  if (button != Qt::LeftButton || !marksOnBoard_) return;
  const BoardPoint point = SearchPointAtPixel(searchBoard_->Geometry(), x, y);
  const int row =
      continuationTable_->RowOf({static_cast<Int16>(point.x), static_cast<Int16>(point.y)});
  if (row >= 0 && !continuationTable_->Mark(row).isNull())
    ExploreMove(continuationTable_->Rows()[static_cast<std::size_t>(row)].Move);
}

void SearchWindow::ExploreRow(int row) {
  if (!session_.SearchBusy || runLoopActive_ || runQueued_) return;
  const std::vector<ContinuationCount>& rows = continuationTable_->Rows();
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  ExploreMove(rows[static_cast<std::size_t>(row)].Move);  // a pass or the end goes nowhere
}

void SearchWindow::LeaveRunForExplorer() {
  // As the clear leaves the run, but the pattern stays: only the entries taken after the last
  // click, which the run did not search, go.
  ClearSearch(session_);
  SearchPattern& pattern = state_.Pattern;
  pattern.PatternEntryCount = pattern.PatternLength;
  state_.SearchColor = pattern.PatternLength % 2 == 1 ? Black : White;
  state_.SearchSymmetry = 0;
  state_.HitRecord.BoardSize = SearchBoardLines;
  state_.AnyShowsHitPattern = false;
  progress_->setValue(0);
  ShowPatternCount();
  RefreshControls();
}

void SearchWindow::QueueExplorerRun() {
  // The run starts once the click that asked for it is handled: the run processes events, and
  // the table it refreshes must not change under its own click. Until then the board and the
  // table take no click; a clear meanwhile leaves nothing to run.
  runQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!runQueued_) return;  // the program is closing
        runQueued_ = false;
        if (session_.SearchBusy || !PatternReadyToSearch()) return;
        RunSearch();
      },
      Qt::QueuedConnection);
}

void SearchWindow::ExploreMove(Continuation move) {
  if (!IsPointContinuation(move)) return;
  if (state_.SearchBoard.Board[move.X][move.Y] != Empty) return;
  // The entries after the last click go when the run is left: the move comes after the others.
  if (RefuseEntryBeyondLimit(state_.Pattern.PatternLength)) return;
  // The step goes after the one shown; the steps beyond it (taken back) give way to it.
  nextStepPlace_ = state_.ShowsStep ? ExplorerPlace::After : ExplorerPlace::Fresh;
  LeaveRunForExplorer();
  EnterStone({move.X, move.Y});
  DrawPatternBoard(false);
  ShowContinuations();
  QueueExplorerRun();
}

void SearchWindow::ExploreTakeBack() {
  // A step before the one shown comes back as its run left it.
  if (state_.ShowsStep && state_.ExplorerAt > 0) {
    RestoreExplorerStep(state_.ExplorerAt - 1);
    return;
  }
  if (state_.Pattern.PatternLength == 0) return;
  // Beyond the first step the pattern is searched again, the step going before the others.
  nextStepPlace_ = state_.ShowsStep ? ExplorerPlace::Before : ExplorerPlace::Fresh;
  LeaveRunForExplorer();
  TakeBackEntry();
  DrawPatternBoard(false);
  boardImage_->RepaintNow();
  ShowContinuations();
  if (state_.Pattern.PatternEntryCount > 0) QueueExplorerRun();
}

bool SearchWindow::ExplorerReady() const {
  return session_.SearchBusy && !runLoopActive_ && !runQueued_ && !state_.PositionMode;
}

void SearchWindow::ExploreBack() {
  if (ExplorerReady()) ExploreTakeBack();
}

void SearchWindow::ExploreForward() {
  if (!ExplorerReady() || !state_.ShowsStep) return;
  if (state_.ExplorerAt + 1 < static_cast<int>(state_.ExplorerSteps.size()))
    RestoreExplorerStep(state_.ExplorerAt + 1);
}

void SearchWindow::KeepExplorerStep() {
  std::vector<ExplorerStep>& steps = state_.ExplorerSteps;
  ExplorerStep step{state_.Pattern, state_.SearchBoard,      state_.SearchColor,      hits_,
                    hitParents_,    FinishedRunOf(session_), state_.ContinuationYears};
  switch (runStepPlace_) {
    case ExplorerPlace::Fresh:
      steps.clear();
      steps.push_back(std::move(step));
      state_.ExplorerAt = 0;
      break;
    case ExplorerPlace::After:
      steps.resize(static_cast<std::size_t>(state_.ExplorerAt + 1));
      steps.push_back(std::move(step));
      state_.ExplorerAt = static_cast<int>(steps.size()) - 1;
      break;
    case ExplorerPlace::Before:
      steps.insert(steps.begin(), std::move(step));
      state_.ExplorerAt = 0;
      break;
  }
  state_.ShowsStep = true;
}

void SearchWindow::RestoreExplorerStep(int at) {
  LeaveRunForExplorer();
  const ExplorerStep& step = state_.ExplorerSteps[static_cast<std::size_t>(at)];
  state_.ExplorerAt = at;
  state_.ShowsStep = true;
  state_.Pattern = step.Pattern;
  state_.SearchBoard = step.SearchBoard;
  state_.SearchColor = step.SearchColor;
  state_.ContinuationYears = step.Years;
  state_.PatternChanged = false;
  state_.HitShown = false;
  RestoreFinishedRun(session_, step.Run);
  if (!hits_.empty() || !step.Hits.empty()) MarkResultsModified();
  hits_ = step.Hits;
  hitParents_ = step.HitParents;
  RebuildHitItems();
  hitDetails_->clear();
  ShowPatternCount();
  ShowCounter(session_.HitCount, step.Run.Files);
  marksOnBoard_ = true;
  ShowContinuations();
  boardImage_->RepaintNow();
  RefreshControls();
}

// The event of an SGF hit: the root node's EV of the hit's game, which the search's read does
// not keep, taken from the bytes that read read; else the game's name.
QString SearchWindow::HitEvent(const RecordViews& views, int game) const {
  SgfTree tree;
  std::string decoded;  // the bytes as the read read them (UTF-16 as UTF-8)
  ParseSgfTree(DecodedRecordBytes(state_.HitBytes, decoded).Bytes, views.Charset, tree);
  if (const std::optional<std::string_view> ev = RootValue(tree, "EV", game); ev && !ev->empty())
    return DecodeRecordText(*ev, views.Charset);
  return DecodeRecordText(views.GameInfo[GN], views.Charset);
}

void SearchWindow::ShowHitDetails(const HitEntry& hit, bool read) {
  QStringList lines;
  const RecordViews& views = state_.HitViews;
  if (read && views.Form == RecordForm::SGF) {
    const auto text = [&](GameInfoIndex i) {
      return DecodeRecordText(views.GameInfo[i], views.Charset);
    };
    const auto player = [&](GameInfoIndex name, GameInfoIndex rank) {
      return views.GameInfo[rank].empty() ? text(name) : text(name) + u' ' + text(rank);
    };
    // The result as the record writes it: its first RE value that holds more than spaces.
    QString result;
    for (const InformationLine& line : views.InformationList) {
      if (line.Kind != InformationKind::RE) continue;
      if (line.Value.find_first_not_of(' ') == std::string_view::npos) continue;
      result = DecodeRecordText(line.Value, views.Charset);
      break;
    }
    lines << tr("黒：%1").arg(player(PB, BR)) << tr("白：%1").arg(player(PW, WR))
          << tr("日付：%1").arg(text(DT)) << tr("結果：%1").arg(result)
          << tr("棋戦：%1").arg(HitEvent(views, hit.Game));
  } else if (read) {
    // IG1 and UGF records say who played in their header.
    for (const std::string& line : views.HeaderText) lines << DecodeRecordText(line, views.Charset);
  }
  lines << tr("フォルダ：%1").arg(ShownName(FolderOf(hit.Path)));
  hitDetails_->setPlainText(lines.join(u'\n'));
}

}  // namespace velmora
