// Position mode: the pattern is a region of the search board with each point black, white,
// empty or any; a run finds the games that reach it whatever the order of moves, and the table
// beside shows what was played next in the region, marked A, B, ... on the board, where a click
// on a mark (or a row) plays it into the pattern and searches again.
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>

#include "core/notation.h"
#include "core/symmetry.h"
#include "search/position_board.h"
#include "ui/common/board_image.h"
#include "ui/common/program_state.h"
#include "ui/common/text_codec.h"
#include "ui/information/information_window.h"
#include "ui/search/next_moves_table.h"
#include "ui/search/search_board.h"
#include "ui/search/search_window.h"
#include "ui/search/year_strip.h"

namespace velmora {
namespace {

// Marks A..Z: the table's first 26 rows.
constexpr int MarkedRows = 26;

PointContent& ContentAt(PositionPattern& p, int x, int y) {
  return p.Points[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

// The region from corner a to corner b; the points that it shares with the old one keep their
// content, the others are empty.
void MarkRegion(PositionPattern& p, BoardPoint a, BoardPoint b) {
  PositionPattern region;
  region.PatternLeft = static_cast<Int16>(std::min(a.x, b.x));
  region.PatternTop = static_cast<Int16>(std::min(a.y, b.y));
  region.PatternWidth = static_cast<Int16>(std::abs(a.x - b.x) + 1);
  region.PatternHeight = static_cast<Int16>(std::abs(a.y - b.y) + 1);
  for (int x = region.PatternLeft; x < region.PatternLeft + region.PatternWidth; ++x)
    for (int y = region.PatternTop; y < region.PatternTop + region.PatternHeight; ++y)
      ContentAt(region, x, y) =
          InPatternRectangle(p, x, y) ? ContentAt(p, x, y) : PointContent::EmptyPoint;
  p = region;
}

PointContent NextContent(PointContent c) {
  switch (c) {
    case PointContent::EmptyPoint:
      return PointContent::BlackPoint;
    case PointContent::BlackPoint:
      return PointContent::WhitePoint;
    case PointContent::WhitePoint:
    case PointContent::AnyPoint:
      break;
  }
  return PointContent::EmptyPoint;
}

}  // namespace

void SearchWindow::SwitchPositionMode(bool on) {
  if (on == state_.PositionMode) return;
  // The hit list holds one kind of hits: the switch empties it as ｵｰﾙｸﾘｱ does, which asks
  // about hits not saved; Cancel keeps the mode.
  if (!hits_.empty() || session_.SearchBusy) {
    ClearAll();
    if (!hits_.empty()) {
      positionModeBox_->setChecked(state_.PositionMode);
      return;
    }
  }
  SetPositionMode(on);
}

void SearchWindow::SetPositionMode(bool on) {
  state_.PositionMode = on;
  positionModeBox_->setChecked(on);
  // The position's swap and continuation table take the place of the sequence's table; the
  // fixed place stands beside 局面検索.
  swapColoursBox_->setVisible(on);
  fixedPlaceBox_->setVisible(on);
  positionTable_->setVisible(on);
  continuationTable_->setVisible(!on);
  fromStartBox_->setVisible(!on);
  LayOutControls();
  ClearPattern();
}

void SearchWindow::ClearPositionPattern() {
  state_.PositionQuery.Pattern = PositionPattern{};
  state_.PositionNext.Clear();
  state_.PositionRows.clear();
  positionTable_->setRowCount(0);
}

void SearchWindow::ShowPositionPatternState() {
  const PositionPattern& p = state_.PositionQuery.Pattern;
  patternLabel_->setVisible(true);
  if (p.PatternWidth == 0) {
    patternLabel_->setText(tr("ドラッグで範囲を指定"));
  } else {
    patternLabel_->setText(tr("範囲 %1×%2").arg(p.PatternWidth).arg(p.PatternHeight));
  }
}

void SearchWindow::DrawPositionPattern(const PositionPattern& p, bool marks) {
  for (int x = p.PatternLeft; x < p.PatternLeft + p.PatternWidth; ++x) {
    for (int y = p.PatternTop; y < p.PatternTop + p.PatternHeight; ++y) {
      const PointContent c = p.Points[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      if (c == PointContent::BlackPoint || c == PointContent::WhitePoint)
        searchBoard_->DrawPoint(x, y, StoneMode, c == PointContent::BlackPoint ? Black : White);
      if (c == PointContent::AnyPoint) searchBoard_->DrawCross(x, y);
    }
  }
  if (p.PatternWidth > 0)
    searchBoard_->DrawFrame(p.PatternLeft, p.PatternTop, p.PatternLeft + p.PatternWidth - 1,
                            p.PatternTop + p.PatternHeight - 1);
  if (marks) {
    // One mark a point: the more frequent continuation on it.
    std::array<std::array<bool, GridSpan>, GridSpan> marked{};
    const int rows = std::min<int>(MarkedRows, static_cast<int>(state_.PositionRows.size()));
    for (int r = 0; r < rows; ++r) {
      const PositionContinuationRow& row = state_.PositionRows[static_cast<std::size_t>(r)];
      const Continuation m = row.Counts.Move;
      if (row.Colour == 0 || marked[static_cast<std::size_t>(m.X)][static_cast<std::size_t>(m.Y)])
        continue;
      marked[static_cast<std::size_t>(m.X)][static_cast<std::size_t>(m.Y)] = true;
      searchBoard_->DrawMark(m.X, m.Y, QChar(u'A' + r), row.Colour);
    }
  }
  boardImage_->RepaintNow();
}

void SearchWindow::PressPositionBoard(Qt::MouseButton button, int x, int y) {
  if (button != Qt::LeftButton) return;
  state_.PressPoint = SearchPointAtPixel(searchBoard_->Geometry(), x, y);
}

void SearchWindow::ReleaseBoard(Qt::MouseButton button, int x, int y,
                                Qt::KeyboardModifiers modifiers) {
  if (!state_.PositionMode || button != Qt::LeftButton || state_.PressPoint.x == 0) return;
  const BoardPoint from = std::exchange(state_.PressPoint, BoardPoint{0, 0});
  const BoardPoint to = SearchPointAtPixel(searchBoard_->Geometry(), x, y);
  if (runLoopActive_) return;
  if (session_.SearchBusy) {
    // The pattern stays as the run had it; a click on a mark plays that continuation.
    if (from != to) return;
    const int rows = std::min<int>(MarkedRows, static_cast<int>(state_.PositionRows.size()));
    for (int r = 0; r < rows; ++r) {
      const PositionContinuationRow& row = state_.PositionRows[static_cast<std::size_t>(r)];
      if (row.Colour != 0 &&
          row.Counts.Move == Continuation{static_cast<Int16>(to.x), static_cast<Int16>(to.y)}) {
        PlayPositionContinuation(r);
        return;
      }
    }
    return;
  }
  PositionPattern& p = state_.PositionQuery.Pattern;
  if (from != to) {
    MarkRegion(p, from, to);
  } else if (InPatternRectangle(p, to.x, to.y)) {
    PointContent& c = ContentAt(p, to.x, to.y);
    if ((modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) != 0) {
      c = c == PointContent::AnyPoint ? PointContent::EmptyPoint : PointContent::AnyPoint;
    } else {
      c = NextContent(c);
    }
  } else {
    return;  // a click outside the region: the region is marked by dragging
  }
  state_.PositionRows.clear();
  positionTable_->setRowCount(0);
  searchBoard_->DrawEmpty();
  DrawPositionPattern(p, false);
  ShowPositionPatternState();
  state_.PatternChanged = true;
  state_.ResultsReadSinceChange = false;
  RefreshControls();
}

void SearchWindow::ShowPositionContinuations() {
  state_.PositionRows = state_.PositionNext.Rows();
  const auto& rows = state_.PositionRows;
  positionTable_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const PositionContinuationRow& row = rows[static_cast<std::size_t>(r)];
    const QString mark = r < MarkedRows && row.Colour != 0 ? QString(QChar(u'A' + r)) : QString();
    // The key as a player reads it: the colour and the point in the board window's notation,
    // as the sequence's table shows its points.
    const QString key = row.Colour == 0
                            ? tr("終わり")
                            : (row.Colour == Black ? tr("黒") : tr("白")) + u' ' +
                                  FromUtf8(PointDisplayText(row.Counts.Move.X, row.Counts.Move.Y));
    const QString cells[] = {mark, key, QString::number(row.Counts.Count),
                             QString::number(row.Counts.BlackWins),
                             QString::number(row.Counts.WhiteWins)};
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      positionTable_->setItem(r, c, item);
    }
    auto* years = new QTableWidgetItem;
    years->setData(YearStripRole, QVariant::fromValue(StripOf(state_.ContinuationYears, row.Key)));
    years->setToolTip(YearStripToolTip(state_.ContinuationYears, row.Key));
    positionTable_->setItem(r, PositionYearsColumn, years);
  }
  searchBoard_->DrawEmpty();
  DrawPositionPattern(state_.PositionQuery.Pattern, true);
}

void SearchWindow::PlayPositionContinuation(int row) {
  if (runLoopActive_ || row < 0 || row >= static_cast<int>(state_.PositionRows.size())) return;
  const PositionContinuationRow& r = state_.PositionRows[static_cast<std::size_t>(row)];
  if (r.Colour == 0) return;  // "end": nothing to play
  const Continuation m = r.Counts.Move;
  ContentAt(state_.PositionQuery.Pattern, m.X, m.Y) =
      r.Colour == Black ? PointContent::BlackPoint : PointContent::WhitePoint;
  // A new search of the new pattern, whose hits the list shows.
  ClearSearch(session_);
  state_.PositionRows.clear();
  positionTable_->setRowCount(0);
  RunSearch();
}

FileError SearchWindow::StartSessionRun() {
  const std::string root = SearchRoot();
  const bool subfolders = subfoldersBox_->isChecked();
  // A resumption goes on with the filter and the folding it started with.
  if (!session_.SearchPaused) {
    session_.Filter = FilterOfFields();
    session_.FoldDuplicates = foldDuplicatesBox_->isChecked();
    state_.ContinuationYears.Clear();
  }
  if (!state_.PositionMode) {
    if (!session_.SearchPaused) state_.Pattern.FromStart = fromStartBox_->isChecked();
    return StartSearch(session_, state_.Pattern, root, subfolders);
  }
  if (!session_.SearchPaused) state_.PositionNext.Clear();
  state_.PositionQuery.Swap = swapColoursBox_->isChecked();
  state_.PositionQuery.Fixed = fixedPlaceBox_->isChecked();
  return StartPositionSearch(session_, state_.PositionQuery, root, subfolders);
}

void SearchWindow::ShowPositionHit(const HitEntry& hit) {
  // The record's position at the hit, its captures played, in the orientation in which the
  // pattern was entered, with the pattern's region.
  const Record& r = state_.HitRecord;
  searchBoard_->DrawEmpty();
  if (r.BoardSize == MaxBoardSize) {
    PositionBoard board;
    ReplayPosition(r, hit.FirstMove, board);
    for (int x = 1; x <= MaxBoardSize; ++x)
      for (int y = 1; y <= MaxBoardSize; ++y) {
        const int c = board.Colour[static_cast<std::size_t>(BoardIndex(x, y))];
        if (c != Black && c != White) continue;
        const BoardPoint s = ViewMap(hit.SearchSymmetry & 7, MaxBoardSize, x, y);
        searchBoard_->DrawPoint(s.x, s.y, StoneMode, static_cast<Int16>(c));
      }
  }
  PositionPattern pattern;
  if (ParsePositionPattern(hit.PatternText, pattern).empty()) {
    // A rectangle that moves is framed where it matched.
    const bool moved = OnBoard(MaxBoardSize, hit.PlaceX, hit.PlaceY);
    const int left = moved ? hit.PlaceX : pattern.PatternLeft;
    const int top = moved ? hit.PlaceY : pattern.PatternTop;
    searchBoard_->DrawFrame(left, top, left + pattern.PatternWidth - 1,
                            top + pattern.PatternHeight - 1);
  }
  boardImage_->RepaintNow();
}

}  // namespace velmora
