// The hit list: one row a game, with its players, date, result, event, the matched moves and
// the file (its full path in the tool tip); the same game found again (DuplicateOf) stands as a
// row under the first hit of its game, whose file column counts them all ("a.sgf (×3)"). A
// click on a header sorts the rows by its column. A click shows the hit's game on the search
// board in the orientation of the entered pattern, a double click opens it in the board window
// at the first matched move, the Delete key removes it; 盤に戻る goes back to the board window.
#include <QCheckBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <algorithm>

#include "base/paths.h"
#include "core/notation.h"
#include "records/reader.h"
#include "search/duplicates.h"
#include "ui/common/board_image.h"
#include "ui/common/dialogs.h"
#include "ui/common/file_messages.h"
#include "ui/common/help_viewer.h"
#include "ui/common/hit_viewer.h"
#include "ui/common/program_state.h"
#include "ui/common/text_codec.h"
#include "ui/common/window_reader_hooks.h"
#include "ui/information/information_window.h"
#include "ui/search/search_window.h"

namespace velmora {
namespace {

constexpr int HitIndexRole = Qt::UserRole;     // the row's hit, an index of the hits
constexpr int SortKeyRole = Qt::UserRole + 1;  // a number that sorts a column, where text does not

int Column(HitColumn c) { return static_cast<int>(c); }

// A row sorts by its column's number when it has one, else by its text; rows that are equal in
// it keep the order of their hits.
class HitRow final : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    const QVariant mine = data(column, SortKeyRole);
    const QVariant theirs = other.data(column, SortKeyRole);
    if (mine.isValid() && theirs.isValid() && mine != theirs)
      return mine.toLongLong() < theirs.toLongLong();
    if (!mine.isValid()) {
      const int order = QString::localeAwareCompare(text(column), other.text(column));
      if (order != 0) return order < 0;
    }
    return data(0, HitIndexRole).toInt() < other.data(0, HitIndexRole).toInt();
  }
};

QString Player(const std::string& name, const std::string& rank) {
  return rank.empty() ? FromUtf8(name) : FromUtf8(name) + u' ' + FromUtf8(rank);
}

QString FileCell(const HitEntry& hit, int games) {
  const QString name = ShownName(FileNamePart(hit.Path));
  return games > 1 ? QStringLiteral("%1 (×%2)").arg(name).arg(games) : name;
}

// The cells of a hit's row; a hit without the details of its game shows only where it matched
// and its file.
void FillHitRow(QTreeWidgetItem& row, const HitEntry& hit, std::size_t k) {
  row.setData(0, HitIndexRole, static_cast<int>(k));
  if (const GameDetails* details = hit.Details.get()) {
    const GameInformation& info = details->Info;
    row.setText(Column(HitColumn::BlackPlayer), Player(info.Black, info.BlackRank));
    row.setText(Column(HitColumn::WhitePlayer), Player(info.White, info.WhiteRank));
    row.setText(Column(HitColumn::Date), FromUtf8(info.Date));
    row.setText(Column(HitColumn::Result), FromUtf8(info.Result));
    row.setText(Column(HitColumn::Event), FromUtf8(info.Event));
  }
  // A position hit names the move after which the position stood; a sequence hit its first and
  // last matched moves.
  row.setText(Column(HitColumn::Moves),
              hit.Kind == HitKind::Position
                  ? QString::number(hit.FirstMove)
                  : QStringLiteral("%1-%2").arg(hit.FirstMove).arg(hit.LastMove));
  row.setData(Column(HitColumn::Moves), SortKeyRole,
              static_cast<qlonglong>(hit.FirstMove) * 10000 + hit.LastMove);
  row.setTextAlignment(Column(HitColumn::Moves), Qt::AlignRight | Qt::AlignVCenter);
  row.setText(Column(HitColumn::File), FileCell(hit, 1));
  row.setToolTip(Column(HitColumn::File), ShownName(hit.Path));
}

}  // namespace

int SearchWindow::SelectedHit() const {
  const QList<QTreeWidgetItem*> selected = hitList_->selectedItems();
  if (selected.isEmpty()) return -1;
  const int k = selected.front()->data(0, HitIndexRole).toInt();
  return k >= 0 && k < static_cast<int>(hits_.size()) ? k : -1;
}

QTreeWidgetItem* SearchWindow::HitItem(std::size_t k) const {
  return k < hitItems_.size() ? hitItems_[k] : nullptr;
}

void SearchWindow::AppendHitItem(std::size_t k) {
  const HitEntry& hit = hits_[k];
  const int parent = k < hitParents_.size() ? hitParents_[k] : -1;
  QTreeWidgetItem* first = parent >= 0 && static_cast<std::size_t>(parent) < hitItems_.size()
                               ? hitItems_[parent]
                               : nullptr;
  auto* row = new HitRow;
  FillHitRow(*row, hit, k);
  if (first) {
    first->addChild(row);
    // The first hit counts the games of its row: itself and those under it.
    first->setText(Column(HitColumn::File),
                   FileCell(hits_[static_cast<std::size_t>(parent)], first->childCount() + 1));
  } else {
    hitList_->addTopLevelItem(row);
  }
  hitItems_.push_back(row);
}

void SearchWindow::FlushHitItems() {
  // The list shows the hits in the order they came, or sorted by the column last clicked.
  const std::size_t before = hitItems_.size();
  for (std::size_t k = before; k < hits_.size(); ++k) AppendHitItem(k);
  if (hitSortColumn_ >= 0 && hitItems_.size() != before)
    hitList_->sortItems(hitSortColumn_, hitSortOrder_);
}

void SearchWindow::RebuildHitItems() {
  hitList_->clear();
  hitItems_.clear();
  hitParents_.resize(hits_.size(), -1);
  FlushHitItems();
}

void SearchWindow::StartHitList() {
  // A run shows its own hits: those of the run before give way.
  if (!hits_.empty()) MarkResultsModified();
  hits_.clear();
  hitParents_.clear();
  firstHits_.clear();
  RebuildHitItems();
  hitDetails_->clear();
}

void SearchWindow::RefoldHits() {
  hitParents_.assign(hits_.size(), -1);
  if (!foldDuplicatesBox_->isChecked()) return;
  DuplicateFolding folding;
  std::vector<int> firsts;  // the hits that are firsts, by their numbers
  for (std::size_t k = 0; k < hits_.size(); ++k) {
    if (!hits_[k].Details) continue;
    const GameDetails& game = *hits_[k].Details;
    const int of = folding.Add(KeyOfGame(game.Signature, game.Info.Black, game.Info.White));
    if (of >= 0) {
      hitParents_[k] = firsts[static_cast<std::size_t>(of)];
    } else {
      firsts.push_back(static_cast<int>(k));
    }
  }
}

bool SearchWindow::ReadHitRecord(const std::string& path, int game) {
  // Into the window's own copies and views: the board record's header, comments and game
  // information stay as they are, so a later save of it writes its own data.
  Record& r = state_.HitRecord;
  // The reader's effects of a hit's read: the information window shows its first list, and a
  // record that ended normally places it beside the search window and names the folder of the
  // board window's open dialog.
  WindowReaderHooks hooks;
  ReaderContext context;
  context.Views = &state_.HitViews;
  context.Hooks = &hooks;
  context.Buffer = &state_.HitBytes;
  context.Game = game;
  // The views are filled during a run too, for the game beside the list; the information window
  // stays empty then, as the reader leaves it during a run. A search-mode read keeps the game
  // information of the record before when this one has none: it starts empty here.
  context.SearchActive = false;
  state_.HitViews.GameInfo = {};
  const LoadResult load = ReadRecordFile(path, r, ReadMode::Search, context);
  if (load.State == LoadResult::Status::CannotOpen) {
    dialogs_.Error(this, CannotOpenMessage(path, load.Error));
    return false;
  }
  if (hooks.Effects.ShowList) information_.ShowRecordList();
  if (program_.SearchActive) {
    information_.ClearRecordLines();
  } else {
    information_.SetRecordLines(state_.HitViews);
  }
  if (hooks.Effects.Ended) {
    information_.PlaceBeside(*this);
    program_.OpenDialogFolder = hooks.Effects.Folder;
  }
  DecodeMoves(r);
  return true;
}

void SearchWindow::ShowSelectedHit() {
  const int k = SelectedHit();
  if (k < 0) return;
  information_.ClearSecondList();
  state_.AnyShowsHitPattern = true;
  state_.HitShown = true;
  RefreshControls();
  information_.PlaceBeside(*this);
  const HitEntry hit = hits_[static_cast<std::size_t>(k)];
  state_.SearchSymmetry = hit.SearchSymmetry;
  state_.HitFirstMove = hit.FirstMove;
  const bool read = ReadHitRecord(hit.Path, hit.Game);
  ShowHitDetails(hit, read);
  if (!read) return;
  RefreshWindow();
  if (hit.Kind == HitKind::Position) {
    ShowPositionHit(hit);
    return;
  }
  const Record& r = state_.HitRecord;
  state_.SearchColor = ColorOfMove(r, 1);
  // Moves up to the last matched one, each drawn as a stone in the colour the record writes
  // for it (captures are not played); a record that has changed since the hit was found is
  // drawn as far as it goes.
  const int last = std::min<int>(hit.LastMove, r.MoveCount);
  for (int m = 1; m <= last; ++m) {
    const auto mm = static_cast<std::size_t>(m);
    state_.SearchColor = ColorOfMove(r, m);
    if (r.MoveY[mm] != 0) DrawRecordPoint(r.MoveX[mm], r.MoveY[mm], 1);
    state_.SearchColor = static_cast<Int16>(-state_.SearchColor);
  }
  boardImage_->RepaintNow();
}

void SearchWindow::OpenSelectedHit() {
  const int k = SelectedHit();
  if (k < 0) return;
  const HitEntry hit = hits_[static_cast<std::size_t>(k)];
  state_.HitFirstMove = hit.FirstMove;
  // The game opens with the whole pattern on the board, its last move the last one shown: the
  // next step is the move that followed the pattern. The board window asks about a modified
  // record first; a hit that is not shown (Cancel, a save that did not happen, a file that
  // cannot be opened) leaves it as it was.
  const Int16 shown = std::max(hit.FirstMove, hit.LastMove);
  board_.ShowHit(hit.Path, shown, static_cast<Int16>(hit.SearchSymmetry & 7), hit.Game);
}

void SearchWindow::DeleteSelectedHit() {
  if (!dialogs_.AskYesNo(this, tr("削除します ＯＫ？"))) return;
  const int k = SelectedHit();
  if (k < 0) return;
  // The first of the hits under a deleted first takes its place; the others follow it.
  int heir = -1;
  for (std::size_t j = 0; j < hitParents_.size(); ++j) {
    int& parent = hitParents_[j];
    if (parent == k) {
      if (heir < 0) {
        heir = static_cast<int>(j);
        parent = -1;
      } else {
        parent = heir;
      }
    }
    if (parent > k) --parent;
  }
  // A paused run's later duplicates go under the first of their game as it now stands.
  for (int& first : firstHits_) {
    if (first == k) first = heir;
    if (first > k) --first;
  }
  hits_.erase(hits_.begin() + k);
  hitParents_.erase(hitParents_.begin() + k);
  RebuildHitItems();
  hitDetails_->clear();
  hitList_->setFocus();
  MarkResultsModified();
  RefreshWindow();
}

void SearchWindow::BackToBoard() {
  // The hits' reads used the window's own views: the board record's information comes back.
  board_.ShowRecordInformation();
  hide();
  board_.ShowInFront();
}

void SearchWindow::ShowHelp() { help_.ShowTopic(HelpSearch, dialogs_, this); }

}  // namespace velmora
