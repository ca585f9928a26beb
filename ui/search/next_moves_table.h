// The continuation table beside the search board. One row per continuation of the run,
// most frequent first: its mark, its point in the board window's notation ("Q16", "pass", or
// the end of the record), its count, its share of the hits, and each side's win rate over the
// games whose result is known, with their number. The first MarkLetters rows of points carry the
// letters A, B, C, ... that mark them on the search board. Refilling it costs no widget per
// cell, so a run can refresh it a few times a second.
#pragma once

#include <QTableView>
#include <vector>

#include "search/continuations.h"
#include "search/year_profile.h"

namespace velmora {

inline constexpr int MarkLetters = 26;  // A..Z

class NextMovesModel;

class NextMovesTable final : public QTableView {
  Q_OBJECT
 public:
  explicit NextMovesTable(QWidget* parent = nullptr);

  // Shows rows (as ContinuationRows gives them) of a table of hits hits, with the years of
  // their games (by ContinuationText).
  void SetRows(std::vector<ContinuationCount> rows, int hits, const YearProfile& years = {});
  const std::vector<ContinuationCount>& Rows() const;
  // The letter of row r, or a null character for a row without one (a pass, the end, a point
  // beyond the first MarkLetters).
  QChar Mark(int row) const;
  // The row of a point, or -1.
  int RowOf(Continuation move) const;
  // The width that shows every column whole.
  int FullWidth() const;

 protected:
  void changeEvent(QEvent* event) override;

 signals:
  // A click on row r.
  void RowChosen(int row);
  // The columns took new widths (the font changed): FullWidth changed with them.
  void ColumnsFitted();

 private:
  void FitColumns();

  NextMovesModel* model_;
};

}  // namespace velmora
