// The hit list: a click shows the hit's game on the search board in the orientation of the
// entered pattern, a double click opens it in the board window at the first matched move, the
// Delete key removes it; 盤に戻る goes back to the board window.
#include <QListWidget>
#include <QPlainTextEdit>

#include <algorithm>

#include "core/notation.h"
#include "records/reader.h"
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
int SearchWindow::SelectedHit() const {
  // The lowest selected index.
  int lowest = -1;
  for (const QListWidgetItem* item : hitList_->selectedItems()) {
    const int row = hitList_->row(item);
    if (lowest < 0 || row < lowest) lowest = row;
  }
  return lowest < static_cast<int>(hits_.size()) ? lowest : -1;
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

void SearchWindow::RebuildHitItems() {
  hitList_->clear();
  for (const HitEntry& hit : hits_) AppendHitItem(ShortHitEntry(hit));
}

void SearchWindow::DeleteSelectedHit() {
  if (!dialogs_.AskYesNo(this, tr("削除します ＯＫ？"))) return;
  const int k = SelectedHit();
  if (k < 0) return;
  hits_.erase(hits_.begin() + k);
  delete hitList_->takeItem(k);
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
