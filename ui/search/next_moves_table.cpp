/*
 * Presents continuation counts as a flat, read-only table: a model holds the rows and formats a
 * cell only when the view asks for it. SetRows on the view passes everything to the model, which
 * replaces its data in one reset and hands out the letters. The year column bypasses the text
 * path, since its delegate draws a strip from data fetched under a role of its own. Column widths
 * come from sample texts and captions rather than from the rows, so they are computed at
 * construction and again when the font changes.
 */
#include "ui/search/next_moves_table.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

#include "core/notation.h"
#include "ui/common/text_codec.h"
#include "ui/search/year_strip.h"

namespace velmora {

// The order is the order on screen, and other code relies on it: data() centres the columns up to
// PointColumn, and FitColumns lists its sample texts in the same sequence. NextColumnCount must
// stay last.
enum NextColumn {
  MarkColumn,
  PointColumn,
  CountColumn,
  ShareColumn,
  BlackColumn,
  WhiteColumn,
  KnownColumn,
  YearsColumn,
  NextColumnCount
};

// Being declared in a source file, this Q_OBJECT class needs the moc include at the end of the
// file.
class NextMovesModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Rows, hits, years and marks change together between the begin and end of the reset, so the
  // view never reads a mixture of old and new data.
  void SetRows(std::vector<ContinuationCount> rows, int hits, const YearProfile& years) {
    beginResetModel();
    rows_ = std::move(rows);
    hits_ = hits;
    years_ = years;
    // One mark per row, null at first, so that data() can index marks_ with any valid row.
    marks_.assign(rows_.size(), QChar());
    int letters = 0;
    for (std::size_t r = 0; r < rows_.size() && letters < MarkLetters; ++r) {
      // A row that is no point uses up no letter: for Q16, pass, D4 the marks are A, none, B.
      // After Z the loop ends and later rows stay unmarked.
      if (IsPointContinuation(rows_[r].Move)) marks_[r] = QChar(u'A' + letters++);
    }
    endResetModel();
  }
  const std::vector<ContinuationCount>& Rows() const { return rows_; }
  // Any row number may be asked for, including the -1 that RowOf returns; outside the table the
  // answer is a null character.
  QChar Mark(int row) const {
    return row >= 0 && row < static_cast<int>(marks_.size()) ? marks_[static_cast<std::size_t>(row)]
                                                             : QChar();
  }

  int rowCount(const QModelIndex& parent) const override {
    // Qt asks for the children of cells too; a table has none, so a valid parent gives zero.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : NextColumnCount;
  }
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  QString Cell(const ContinuationCount& row, int column, QChar mark) const;

 private:
  std::vector<ContinuationCount> rows_;
  std::vector<QChar> marks_;
  int hits_ = 0;
  YearProfile years_;
};

namespace {

// A share with one decimal ("12.5%"), a win rate in whole percent ("55%"); "-" of nothing.
QString Percent(int part, int whole, int decimals) {
  // Guards the division: without hits, or without a game of known result, there is no ratio to
  // show.
  if (whole <= 0) return QStringLiteral("-");
  return QString::number(100.0 * part / whole, 'f', decimals) + u'%';
}

}  // namespace

QString NextMovesModel::Cell(const ContinuationCount& row, int column, QChar mark) const {
  // Win rates leave out games without a known winner, while the share is taken of all hits. With
  // 240 hits and a row of 30 games, 11 won by Black and 9 by White, the share is 12.5%, the rates
  // are 55% and 45%, and the known count is 20.
  const int known = row.BlackWins + row.WhiteWins;
  switch (column) {
    case MarkColumn:
      return mark.isNull() ? QString() : QString(mark);
    case PointColumn:
      // The board window's notation; a record that ends after the match has no next move.
      if (row.Move == EndContinuation) return tr("終わり");
      return FromUtf8(PointDisplayText(row.Move.X, row.Move.Y));
    case CountColumn:
      return QString::number(row.Count);
    case ShareColumn:
      return Percent(row.Count, hits_, 1);
    case BlackColumn:
      return Percent(row.BlackWins, known, 0);
    case WhiteColumn:
      return Percent(row.WhiteWins, known, 0);
    case KnownColumn:
      return QString::number(known);
    case YearsColumn:
      break;  // drawn, not written
  }
  return {};
}

QVariant NextMovesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  if (role == Qt::TextAlignmentRole) {
    // Marks and points are centred; the numbers are right-aligned so that their digits line up.
    const Qt::Alignment align = index.column() <= PointColumn ? Qt::AlignCenter
                                                               : Qt::AlignRight | Qt::AlignVCenter;
    return static_cast<int>(align);
  }
  const auto r = static_cast<std::size_t>(index.row());
  // The delegate gets the strip for this row's move, looked up in years_ by the move's text form,
  // the same key the tooltip uses.
  if (index.column() == YearsColumn && role == YearStripRole)
    return QVariant::fromValue(StripOf(years_, ContinuationText(rows_[r].Move)));
  if (index.column() == YearsColumn && role == Qt::ToolTipRole) {
    const QString tip = YearStripToolTip(years_, ContinuationText(rows_[r].Move));
    // An invalid variant means no tooltip at all.
    return tip.isEmpty() ? QVariant() : QVariant(tip);
  }
  if (role != Qt::DisplayRole) return {};
  return Cell(rows_[r], index.column(), marks_[r]);
}

// FitColumns also calls this directly to measure the captions. A column without a case in the
// tooltip switch simply has no tooltip.
QVariant NextMovesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::ToolTipRole) {
    switch (section) {
      case MarkColumn: return tr("検索碁盤の上の記号");
      case CountColumn: return tr("この手に進んだ局数");
      case ShareColumn: return tr("検索で見つかった局のうちの割合");
      case BlackColumn: return tr("勝敗の分かっている局のうち、手順の黒（最初の手を打った側）が勝った割合");
      case WhiteColumn: return tr("勝敗の分かっている局のうち、手順の白が勝った割合");
      case KnownColumn: return tr("勝敗の分かっている局数");
      case YearsColumn:
        return tr("年ごとの局数（棒の高さ）");
    }
    return {};
  }
  if (role != Qt::DisplayRole) return {};
  switch (section) {
    case MarkColumn: return tr("記号");
    case PointColumn: return tr("着手");
    case CountColumn: return tr("局数");
    case ShareColumn: return tr("比率");
    case BlackColumn: return tr("黒勝率");
    case WhiteColumn: return tr("白勝率");
    case KnownColumn: return tr("判明");
    case YearsColumn:
      return tr("年代");
  }
  return {};
}

NextMovesTable::NextMovesTable(QWidget* parent)
    : QTableView(parent), model_(new NextMovesModel(this)) {
  // The model has to be set before FitColumns runs, since the header has no sections to size until
  // then. The view is parent of both model and delegate and deletes them.
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(18);
  horizontalHeader()->setHighlightSections(false);
  // A low minimum keeps the header from widening the narrow columns beyond the width FitColumns
  // gives them.
  horizontalHeader()->setMinimumSectionSize(8);
  setItemDelegateForColumn(YearsColumn, new YearStripDelegate(this));
  FitColumns();
  connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit RowChosen(index.row());
  });
}

void NextMovesTable::SetRows(std::vector<ContinuationCount> rows, int hits,
                             const YearProfile& years) {
  model_->SetRows(std::move(rows), hits, years);
}

const std::vector<ContinuationCount>& NextMovesTable::Rows() const { return model_->Rows(); }

QChar NextMovesTable::Mark(int row) const { return model_->Mark(row); }

int NextMovesTable::RowOf(Continuation move) const {
  // A linear search in display order; the index found is also the one that Mark and RowChosen use.
  const std::vector<ContinuationCount>& rows = model_->Rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].Move == move) return static_cast<int>(r);
  }
  return -1;
}

void NextMovesTable::FitColumns() {
  // Each column as wide as the widest text it can hold, whatever the rows: a refresh during a
  // run never moves them.
  const QString widest[NextColumnCount] = {QStringLiteral("W"),     QStringLiteral("Q16"),
                                           QStringLiteral("99999"), QStringLiteral("100.0%"),
                                           QStringLiteral("100%"),  QStringLiteral("100%"),
                                           QStringLiteral("99999"), QString()};
  const QFontMetrics text = fontMetrics();
  const QFontMetrics header = horizontalHeader()->fontMetrics();
  for (int c = 0; c < NextColumnCount; ++c) {
    QString cell = widest[c];
    if (c == PointColumn) {
      // The end-of-record text is translated and may be wider than "Q16", so it is taken from Cell
      // as displayed and measured against the sample.
      const QString end = model_->Cell({EndContinuation, 0, 0, 0}, PointColumn, QChar());
      if (text.horizontalAdvance(end) > text.horizontalAdvance(cell)) cell = end;
    }
    const QString caption = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // Caption and cells can have different fonts, so each is measured with its own metrics and the
    // wider one counts. A cell text of 34 pixels under a caption of 40 gives a column of 48, with
    // the 8 added below.
    int width = std::max(text.horizontalAdvance(cell), header.horizontalAdvance(caption));
    if (c == YearsColumn) width = std::max(width, YearStripWidth);
    setColumnWidth(c, width + 8);
  }
}

void NextMovesTable::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  // The widths are set before the signal goes out, so a receiver that reads FullWidth gets the new
  // value.
  FitColumns();
  emit ColumnsFitted();
}

int NextMovesTable::FullWidth() const {
  // The scroll bar's width is counted even while the bar is hidden, so its appearance covers no
  // column.
  return horizontalHeader()->length() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

}  // namespace velmora

#include "next_moves_table.moc"
