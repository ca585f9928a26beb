// Entering the pattern: left clicks add stones in alternating colours, Black first; Any adds a
// wildcard for one reply played elsewhere; a right click takes the last entry back; the clear
// starts again. The pattern is frozen from the first run until the next clear, but for the
// explorer's clicks outside a run (search_window_explorer.cpp).
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "core/notation.h"
#include "core/symmetry.h"
#include "ui/common/board_image.h"
#include "ui/common/program_state.h"
#include "ui/search/search_board.h"
#include "ui/search/search_window.h"

namespace velmora {

void SearchWindow::ShowPatternCount() {
  patternLabel_->setText(tr("検索手数 %1手").arg(state_.Pattern.PatternEntryCount));
}

bool SearchWindow::RefuseEntryBeyondLimit(int entries) {
  if (entries < MaxPatternEntries) return false;
  patternLabel_->setText(tr("検索手数は%1手までです").arg(MaxPatternEntries));
  return true;
}

void SearchWindow::DrawPatternPoint(int x, int y, Int16 mode) {
  // Pattern stones stand where they were entered, whatever view a hit was shown in.
  searchBoard_->DrawPoint(x, y, mode, state_.SearchColor);
  boardImage_->RepaintNow();
}

void SearchWindow::DrawRecordPoint(Int16 x, Int16 y, Int16 mode) {
  const BoardPoint s = ViewMap(state_.SearchSymmetry, state_.HitRecord.BoardSize, x, y);
  searchBoard_->DrawPoint(s.x, s.y, mode, state_.SearchColor);
}

void SearchWindow::SequenceEdited() {
  SearchPattern& pattern = state_.Pattern;
  ShowPatternCount();
  pattern.PatternLength = pattern.PatternEntryCount;
  state_.PatternChanged = true;
  state_.HitShown = false;
  state_.ResultsReadSinceChange = false;
  RefreshControls();
}

void SearchWindow::EnterStone(BoardPoint point) {
  SearchPattern& pattern = state_.Pattern;
  state_.SearchColor = static_cast<Int16>(-state_.SearchColor);
  ++pattern.PatternEntryCount;
  SetPatternEntry(pattern, pattern.PatternEntryCount, static_cast<Int16>(point.x),
                  static_cast<Int16>(point.y));
  state_.SearchBoard.Board[point.x][point.y] = state_.SearchColor;
  DrawPatternPoint(point.x, point.y, StoneMode);
  patternLabel_->setVisible(true);
  SequenceEdited();
}

void SearchWindow::TakeBackEntry() {
  SearchPattern& pattern = state_.Pattern;
  if (pattern.PatternEntryCount == 0) return;
  const int last = pattern.PatternEntryCount;
  if (!IsWildcardEntry(pattern, last)) {
    const auto& entry = pattern.PatternVariants[static_cast<std::size_t>(last)];
    DrawPatternPoint(entry[0], entry[1], EraseMode);
    state_.SearchBoard.Board[entry[0]][entry[1]] = Empty;
  }
  SetPatternEntry(pattern, last, 0, 0);
  state_.SearchColor = static_cast<Int16>(-state_.SearchColor);
  --pattern.PatternEntryCount;
  SequenceEdited();
}

void SearchWindow::PressBoard(Qt::MouseButton button, int x, int y) {
  if (runQueued_) return;  // the explorer's run is about to start
  if (state_.PositionMode) {
    PressPositionBoard(button, x, y);
    return;
  }
  if (session_.SearchBusy) {
    // During a run every click is ignored; after it (or while it is paused) only the explorer's.
    if (!runLoopActive_) ExploreAt(button, x, y);
    return;
  }
  if (button == Qt::LeftButton) {
    const BoardPoint point = SearchPointAtPixel(searchBoard_->Geometry(), x, y);
    if (state_.SearchBoard.Board[point.x][point.y] != Empty) return;
    if (RefuseEntryBeyondLimit(state_.Pattern.PatternEntryCount)) return;
    EnterStone(point);
  } else if (button == Qt::RightButton) {
    TakeBackEntry();
  }
}

void SearchWindow::PressAnyButton() {
  if (state_.AnyShowsHitPattern) {
    ShowHitPattern();
  } else {
    AddWildcard();
  }
}

void SearchWindow::ShowHitPattern() {
  // 検索手順: the pattern with which the selected hit was found, as it was entered.
  RefreshWindow();
  state_.SearchSymmetry = 0;
  state_.SearchColor = Black;
  const int k = SelectedHit();
  if (k >= 0 && hits_[static_cast<std::size_t>(k)].Kind == HitKind::Position) {
    PositionPattern pattern;
    if (ParsePositionPattern(hits_[static_cast<std::size_t>(k)].PatternText, pattern).empty())
      DrawPositionPattern(pattern, false);
  } else if (k >= 0) {
    const std::string& text = hits_[static_cast<std::size_t>(k)].PatternText;
    for (std::size_t j = 0; j + 1 < text.size(); j += 2) {
      const BoardPoint p = PointOfLetters(text[j], text[j + 1]);
      if (text.compare(j, 2, "TT") != 0)
        DrawRecordPoint(static_cast<Int16>(p.x), static_cast<Int16>(p.y), StoneMode);
      state_.SearchColor = static_cast<Int16>(-state_.SearchColor);
    }
    // The pattern of the table: its marks come back, to be clicked again.
    if (session_.SearchBusy && text == session_.PatternText) {
      marksOnBoard_ = true;
      DrawPatternBoard(true);
    }
  }
  boardImage_->RepaintNow();
}

void SearchWindow::AddWildcard() {
  // The pattern is frozen while a run has it. A position has no wildcard.
  if (state_.PositionMode || session_.SearchBusy ||
      RefuseEntryBeyondLimit(state_.Pattern.PatternEntryCount))
    return;
  SearchPattern& pattern = state_.Pattern;
  state_.SearchColor = static_cast<Int16>(-state_.SearchColor);
  ++pattern.PatternEntryCount;
  SetPatternEntry(pattern, pattern.PatternEntryCount, WildcardX, WildcardY);
  ShowPatternCount();
  RefreshControls();
}

void SearchWindow::ClearPattern() {
  // The file list and the continuations go; SearchBusy and SearchPaused are cleared.
  ClearSearch(session_);
  marksOnBoard_ = false;
  // The explorer's history starts again with the next run.
  state_.ExplorerSteps.clear();
  state_.ExplorerAt = -1;
  state_.ShowsStep = false;
  state_.ContinuationYears.Clear();
  ShowContinuations();
  state_.HitRecord.BoardSize = SearchBoardLines;
  // The search board's own copies; the board window's game is not the search window's to reset.
  ResetPosition(state_.SearchBoard, state_.HitRecord.BoardSize);
  state_.SearchColor = White;  // so that the first stone is Black
  state_.Pattern.PatternEntryCount = 0;
  runStatusLabel_->clear();
  ShowPatternCount();
  progress_->setValue(0);
  state_.SearchSymmetry = 0;
  state_.AnyShowsHitPattern = false;
  state_.PatternChanged = false;
  state_.HitShown = false;
  state_.ResultsReadSinceChange = false;
  refreshTimer_->start();
  hitCountLabel_->setText(tr("ヒット件数"));
  if (state_.PositionMode) {
    ClearPositionPattern();
    ShowPositionPatternState();
  }
  RefreshControls();
}

}  // namespace velmora
