// The filter bar above the hit list: the games the next run tests, by who played (either colour,
// Black, White), the event, a span of dates, the result, the handicap and the least number of
// moves. A date that does not read is marked and left out, its tool tip telling why. The fields
// are kept in Velmora.conf.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QSpinBox>

#include "search/game_filter.h"
#include "ui/common/program_state.h"
#include "ui/common/text_codec.h"
#include "ui/search/search_window.h"

namespace velmora {
namespace {

// Three rows of fields fill the bar.
constexpr int FieldGap = 2;
// The height left after the two gaps between three rows, shared by three. The division drops a
// remainder, so up to two pixels stay over, and the rows never need more than the bar has.
constexpr int FieldHeight = (SearchFilterBarHeight - 2 * FieldGap) / 3;
constexpr int FieldLeastWidth = 24;
constexpr int LongestGame = 9999;

// The kept values of the result combo, in the order of its items after "any".
constexpr std::string_view ResultValues[] = {"black", "white", "draw", "unknown"};
// Runs parallel to ResultValues: entry i of both stands for item i + 1 of the result combo. A new
// result has to go into both arrays and into the labels in createFilterBar, at the same place in
// each.
constexpr ResultFilter ResultFilters[] = {ResultFilter::BlackWins, ResultFilter::WhiteWins,
                                          ResultFilter::Draw, ResultFilter::Unknown};
constexpr int MostHandicap = 9;

// Both the kept values and the filter go through this, so a field holding only spaces counts as
// empty.
QString Trimmed(const QLineEdit* field) { return field->text().trimmed(); }

}  // namespace

// The signals are connected last. Adding the first item to a combo already changes its current
// index, and RememberFilterFields reads all nine fields, some of which would not exist yet.
void SearchWindow::createFilterBar(QWidget* client) {
  filterBar_ = new QWidget(client);
  filterBar_->setObjectName(QStringLiteral("pnlFilter"));
  // Three fields a row, sharing the width alike.
  auto* grid = new QGridLayout(filterBar_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(FieldGap);
  for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
  int placed = 0;
  // Cells fill row by row in the order of the calls, which is therefore the layout: filterFr_ is
  // the fifth widget, so placed is 4 and it lands in row 1, column 1.
  const auto place = [&](QWidget* w) {
    w->setFixedHeight(FieldHeight);
    w->setMinimumWidth(FieldLeastWidth);
    grid->addWidget(w, placed / 3, placed % 3);
    ++placed;
  };
  const auto field = [&](const char* name, const QString& shown, const QString& tip) {
    auto* edit = new QLineEdit(filterBar_);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(shown);
    edit->setToolTip(tip);
    // FilterOfFields overwrites the tool tip while something is wrong with the field; this copy
    // lets it put the ordinary one back.
    edit->setProperty("normalTip", tip);
    edit->setClearButtonEnabled(true);
    place(edit);
    return edit;
  };
  filterPlayer_ = field("edtFilterPlayer", tr("対局者"),
                        tr("黒か白にこの名前を含む局（大文字小文字、全角半角を区別しません）"));
  filterBlack_ = field("edtFilterBlack", tr("黒番"), tr("黒の名前にこの文字を含む局"));
  filterWhite_ = field("edtFilterWhite", tr("白番"), tr("白の名前にこの文字を含む局"));
  filterEvent_ = field("edtFilterEvent", tr("棋戦"), tr("棋戦名にこの文字を含む局"));
  filterFrom_ = field("edtFilterFrom", tr("日付から"),
                      tr("この日付より前の局を除きます（例：2017、2017-05、2017-05-12）"));
  filterTo_ = field("edtFilterTo", tr("日付まで"),
                    tr("この日付より後の局を除きます（例：2017、2017-05、2017-05-12）"));

  const auto combo = [&](const char* name) {
    auto* box = new QComboBox(filterBar_);
    box->setObjectName(QString::fromLatin1(name));
    // However narrow the bar, a combo gives way: its text is cut, not the bar.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(2);
    place(box);
    return box;
  };
  filterResult_ = combo("cboFilterResult");
  // Item 0 sets no condition, so the index less one leads into ResultValues and ResultFilters.
  filterResult_->addItem(tr("結果：すべて"));
  for (const QString& text : {tr("黒勝ち"), tr("白勝ち"), tr("持碁"), tr("不明")})
    filterResult_->addItem(text);
  filterHandicap_ = combo("cboFilterHandicap");
  // Each handicap item carries its kept value as data: empty, "even" or a number from "2" to "9".
  // The order matters only in that the item without a condition comes first, as LoadFilterFields
  // falls back to item 0.
  filterHandicap_->addItem(tr("置石：すべて"), QString());
  filterHandicap_->addItem(tr("互先"), QStringLiteral("even"));
  for (int stones = 2; stones <= MostHandicap; ++stones)
    filterHandicap_->addItem(tr("%1子").arg(stones), QString::number(stones));
  filterMinMoves_ = new QSpinBox(filterBar_);
  filterMinMoves_->setObjectName(QStringLiteral("spnFilterMinMoves"));
  filterMinMoves_->setRange(0, LongestGame);
  // Shown in place of the number at the minimum, 0, which stands for no condition; 50 shows as "≥
  // 50".
  filterMinMoves_->setSpecialValueText(tr("手数"));
  filterMinMoves_->setPrefix(QStringLiteral("≥ "));
  filterMinMoves_->setToolTip(tr("この手数に満たない局を除きます"));
  place(filterMinMoves_);

  for (QLineEdit* edit :
       {filterPlayer_, filterBlack_, filterWhite_, filterEvent_, filterFrom_, filterTo_})
    connect(edit, &QLineEdit::textChanged, this, [this] { RememberFilterFields(); });
  for (QComboBox* box : {filterResult_, filterHandicap_})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { RememberFilterFields(); });
  connect(filterMinMoves_, &QSpinBox::valueChanged, this, [this] { RememberFilterFields(); });
}

void SearchWindow::LayOutFilterBar(int left, int width) {
  filterBar_->setGeometry(left, 0, width, SearchFilterBarHeight);
}

void SearchWindow::LoadFilterFields() {
  const MoreSettings& more = program_.More;
  // Without the blocks the first setText would run RememberFilterFields, which writes every field
  // and so would replace kept values not loaded yet with what the other widgets hold. They last to
  // the end of the method, hence the direct call of FilterOfFields there.
  const QSignalBlocker blocks[] = {QSignalBlocker(filterPlayer_),  QSignalBlocker(filterBlack_),
                                   QSignalBlocker(filterWhite_),   QSignalBlocker(filterEvent_),
                                   QSignalBlocker(filterFrom_),    QSignalBlocker(filterTo_),
                                   QSignalBlocker(filterResult_),  QSignalBlocker(filterHandicap_),
                                   QSignalBlocker(filterMinMoves_)};
  const std::pair<QLineEdit*, std::string_view> texts[] = {
      {filterPlayer_, SearchFilterPlayerKey}, {filterBlack_, SearchFilterBlackKey},
      {filterWhite_, SearchFilterWhiteKey},   {filterEvent_, SearchFilterEventKey},
      {filterFrom_, SearchFilterFromKey},     {filterTo_, SearchFilterToKey}};
  for (const auto& [edit, key] : texts) edit->setText(DecodeCp932(more.Text(key)));
  const std::string result = more.Text(SearchFilterResultKey);
  // A kept value that matches none of ResultValues leaves the combo here, without a condition;
  // "draw" has index 2 and selects item 3.
  filterResult_->setCurrentIndex(0);
  for (std::size_t i = 0; i < std::size(ResultValues); ++i)
    if (result == ResultValues[i]) filterResult_->setCurrentIndex(static_cast<int>(i) + 1);
  const int handicap = filterHandicap_->findData(FromUtf8(more.Text(SearchFilterHandicapKey)));
  // findData gives -1 for a value that no item carries, which becomes item 0.
  filterHandicap_->setCurrentIndex(std::max(handicap, 0));
  filterMinMoves_->setValue(more.Number(SearchFilterMinMovesKey, 0, 0, LongestGame));
  FilterOfFields();  // marks a kept date that does not read
}

// Runs on a change of any field and stores them all. FilterOfFields comes last because its tool
// tips depend on the notKept marks set here.
void SearchWindow::RememberFilterFields() {
  MoreSettings& more = program_.More;
  // A field without a condition has its key removed instead of being stored blank.
  const auto keep = [&more](std::string_view key, const std::string& value) {
    if (value.empty()) {
      more.Remove(key);
    } else {
      more.SetText(key, value);
    }
  };
  const std::pair<QLineEdit*, std::string_view> texts[] = {
      {filterPlayer_, SearchFilterPlayerKey}, {filterBlack_, SearchFilterBlackKey},
      {filterWhite_, SearchFilterWhiteKey},   {filterEvent_, SearchFilterEventKey},
      {filterFrom_, SearchFilterFromKey},     {filterTo_, SearchFilterToKey}};
  for (const auto& [edit, key] : texts) {
    bool ok = true;
    const std::string bytes = EncodeCp932(Trimmed(edit), &ok);
    // A name that Shift-JIS cannot write is used but not kept: the next start would read
    // another name.
    keep(key, ok ? bytes : std::string());
    edit->setProperty("notKept", !ok);
  }
  const int result = filterResult_->currentIndex();
  keep(SearchFilterResultKey, result > 0
                                  ? std::string(ResultValues[static_cast<std::size_t>(result - 1)])
                                  : std::string());
  keep(SearchFilterHandicapKey, ToUtf8(filterHandicap_->currentData().toString()));
  keep(SearchFilterMinMovesKey,
       filterMinMoves_->value() > 0 ? std::to_string(filterMinMoves_->value()) : std::string());
  FilterOfFields();
}

// Reads the widgets, not the kept settings, so a name that cannot be kept still filters. It also
// refreshes the marks and tool tips, which is why callers run it and drop the result.
GameFilter SearchWindow::FilterOfFields() {
  GameFilter filter;
  filter.Player = ToUtf8(Trimmed(filterPlayer_));
  filter.Black = ToUtf8(Trimmed(filterBlack_));
  filter.White = ToUtf8(Trimmed(filterWhite_));
  filter.Event = ToUtf8(Trimmed(filterEvent_));
  // A field's tool tip tells what is wrong with it, else what it is for.
  const auto date = [](QLineEdit* edit, std::optional<DateSpan>& into) {
    const QString text = Trimmed(edit);
    DateSpan span;
    // An empty date is no error: it just sets no bound. In both cases the optional stays unset.
    const bool bad = !text.isEmpty() && !ParseDateSpan(ToUtf8(text), span);
    if (!text.isEmpty() && !bad) into = span;
    // Read by the tool tip loop below, so both dates have to be parsed before it.
    edit->setProperty("badDate", bad);
    edit->setStyleSheet(bad ? QStringLiteral("QLineEdit { background: #ffd8d8; }") : QString());
  };
  date(filterFrom_, filter.From);
  date(filterTo_, filter.To);
  for (QLineEdit* edit :
       {filterPlayer_, filterBlack_, filterWhite_, filterEvent_, filterFrom_, filterTo_}) {
    // Starting from the ordinary tip each time makes an old message vanish once the field is in
    // order.
    QString tip = edit->property("normalTip").toString();
    // Tested before notKept, as a field can be both: that the condition is not used at all matters
    // more than that it is not kept.
    if (edit->property("badDate").toBool()) {
      tip = tr("「%1」は日付として読めないため、この条件は使いません（例：2017、2017-05、"
               "2017-05-12）")
                .arg(Trimmed(edit));
    } else if (edit->property("notKept").toBool()) {
      tip = tr("Shift-JISで書けない文字を含むため、この条件は設定ファイルに残りません");
    }
    edit->setToolTip(tip);
  }
  const int result = filterResult_->currentIndex();
  if (result > 0) filter.Result = ResultFilters[static_cast<std::size_t>(result - 1)];
  const QString handicap = filterHandicap_->currentData().toString();
  // "even" sets its own flag, while "3" gives a Handicap of 3; the empty data of the first item
  // touches neither.
  if (handicap == QStringLiteral("even")) {
    filter.Even = true;
  } else if (!handicap.isEmpty()) {
    filter.Handicap = handicap.toInt();
  }
  filter.MinMoves = filterMinMoves_->value();
  return filter;
}

}  // namespace velmora
