#include "ui/information/information_window.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyledItemDelegate>
#include <algorithm>

#include "records/reader.h"
#include "ui/common/japanese.h"
#include "ui/common/text_codec.h"
#include "ui/common/tool_icons.h"
#include "ui/common/window_places.h"

namespace velmora {
namespace {

constexpr int ItemHeight = 18;  // at the window's first font, and never less
constexpr int ListMargin = 8;
constexpr int ListLeft = 11;
constexpr int ListTop = 16;
constexpr int CommentLines = 4;  // the comment shows at least so many lines

// Rows of one line as high as the font needs, descenders and all, and 18 pixels at least,
// whatever height the writer of a row asked for.
class FontRows final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(ItemHeight, option.fontMetrics.height() + 3));
    return size;
  }
};

// A line of the list as one row: the line breaks a value holds (an SGF comment's) are shown as
// spaces.
QString OneRow(QString line) {
  line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  line.replace(u'\r', u' ');
  line.replace(u'\n', u' ');
  return line;
}

QListWidget* MakeList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setGeometry(ListLeft, ListTop, 511, 174);
  list->setUniformItemSizes(true);
  list->setItemDelegate(new FontRows(list));
  return list;
}

}  // namespace

InformationWindow::InformationWindow(const SettingsData& settings)
    : QWidget(nullptr, Qt::Window),
      recordList_(MakeList(this, "ListBox1")),
      secondList_(MakeList(this, "ListBox2")),
      copiedText_(new QPlainTextEdit(this)),
      comment_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("frmZyouhou"));
  setWindowTitle(tr("情報window"));
  setWindowIcon(InformationIcon());
  resize(540, 418);
  secondList_->hide();
  copiedText_->setObjectName(QStringLiteral("Memo2"));
  copiedText_->setGeometry(32, 594, 353, 80);
  copiedText_->setFont(MonospacedJapaneseFont(13));
  copiedText_->setLineWrapMode(QPlainTextEdit::NoWrap);
  copiedText_->setPlainText(QStringLiteral("Memo1"));
  copiedText_->hide();
  comment_->setObjectName(QStringLiteral("memComment"));
  comment_->setReadOnly(true);
  comment_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  comment_->installEventFilter(this);
  ApplyPlace(*this, settings.FileExisted
                        ? VisiblePlace(settings.Information, DefaultInformationPlace)
                        : DefaultInformationPlace);
}

void InformationWindow::ShowRecordList() {
  secondList_->clear();
  secondList_->hide();
  recordList_->show();
}

void InformationWindow::ClearRecordLines() { recordList_->clear(); }

void InformationWindow::ClearForRead() {
  if (!secondList_->isHidden() || secondList_->count() > 0 || recordList_->isHidden())
    ShowRecordList();
  if (recordList_->count() > 0) recordList_->clear();
}

void InformationWindow::ShowSecondList() {
  recordList_->hide();
  secondList_->show();
}

void InformationWindow::ClearSecondList() { secondList_->clear(); }

void InformationWindow::ShowScoreLines(const QStringList& lines) {
  ShowSecondList();
  secondList_->clear();
  secondList_->addItems(lines);
}

void InformationWindow::HideScoreLines() {
  secondList_->clear();
  recordList_->show();
  secondList_->hide();
}

void InformationWindow::KeepCopiedLines(const QStringList& lines) {
  copiedText_->setPlainText(lines.join(u'\n'));
}

void InformationWindow::SetRecordLines(const RecordViews& views) {
  SetRecordLines(views.InformationList, views.Charset);
  // The lines of a record read elsewhere (a search hit): its comment is not the board's to edit.
  SetCommentEditable(false);
}

void InformationWindow::SetRecordLines(const InformationLines& lines,
                                       const RecordCharset& charset) {
  recordList_->clear();
  for (const InformationLine line : lines) {
    if (line.Kind == InformationKind::C) continue;
    const bool name = line.Kind == InformationKind::FileName;
    recordList_->addItem(
        OneRow(name ? FromUtf8(line.Value) : DecodeRecordText(line.Text(), charset)));
  }
  ShowComment(QString());
}

void InformationWindow::ShowComment(const QString& text) {
  shownComment_ = text;
  if (comment_->toPlainText() != text) comment_->setPlainText(text);
}

void InformationWindow::SetCommentEditable(bool editable) { comment_->setReadOnly(!editable); }

std::optional<QString> InformationWindow::TakeEditedComment() {
  if (comment_->isReadOnly()) return std::nullopt;
  const QString text = comment_->toPlainText();
  if (text == shownComment_) return std::nullopt;
  shownComment_ = text;
  return text;
}

bool InformationWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == comment_ && event->type() == QEvent::FocusOut && !comment_->isReadOnly() &&
      comment_->toPlainText() != shownComment_)
    emit CommentEdited();
  return QWidget::eventFilter(watched, event);
}

void InformationWindow::PlaceBeside(const QWidget& window) {
  QPoint place(window.x() + window.frameGeometry().width(), window.y());
  // Beside a wide window on a narrow screen it would stand off the screen: it is moved back in,
  // over the window's right edge, as far as it takes.
  if (const QScreen* screen = window.screen()) {
    const QRect area = screen->availableGeometry();
    const QSize frame = frameGeometry().size();
    place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - frame.width())));
    place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - frame.height())));
  }
  // A search run places it after every record: a move to where it stands is skipped.
  if (pos() != place) move(place);
}

void InformationWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void InformationWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) LayOut();
}

// The lists keep their top-left corner and 8 pixels of margin at the right; the comment below
// them takes two fifths of the height, and at least a few lines of the font.
void InformationWindow::LayOut() {
  const int width = std::max(0, this->width() - ListLeft - ListMargin);
  const int room = std::max(0, height() - ListTop - 2 * ListMargin);
  const int frame = 2 * comment_->frameWidth() + 8;
  const int least = CommentLines * comment_->fontMetrics().lineSpacing() + frame;
  const int comment = std::min(room, std::max(room * 2 / 5, least));
  const int lists = room - comment;
  for (QListWidget* list : {recordList_, secondList_})
    list->setGeometry(ListLeft, ListTop, width, lists);
  comment_->setGeometry(ListLeft, ListTop + lists + ListMargin, width, comment);
}

void InformationWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
  if (onClosed_) onClosed_();
}

}  // namespace velmora
