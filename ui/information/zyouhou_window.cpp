/*
 * Two list widgets occupy the same rectangle of a top-level window, and the Show methods decide
 * which of them is seen. Filling the first list changes no visibility, so its lines can be
 * replaced while the second is showing. Resizing stretches both, hidden or not, so a switch needs
 * no new layout. Closing only hides the window, which keeps its contents and lets it be shown
 * again.
 */
#include "ui/information/zyouhou_window.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPlainTextEdit>

#include "records/reader.h"
#include "ui/common/japanese.h"
#include "ui/common/text_codec.h"
#include "ui/common/tool_icons.h"
#include "ui/common/window_places.h"

namespace velmora {
namespace {

constexpr int ItemHeight = 18;
constexpr int ListMargin = 8;

QListWidget* MakeList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setGeometry(11, 16, 511, 174);
  // The view measures one item and reuses that size, so items of one list must share a height, as
  // ItemHeight ensures in SetInformationLines.
  list->setUniformItemSizes(true);
  return list;
}

}  // namespace

TfrmZyouhou::TfrmZyouhou(const SettingsData& settings)
    : QWidget(nullptr, Qt::Window), listBox1_(MakeList(this, "ListBox1")),
      listBox2_(MakeList(this, "ListBox2")), memo2_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("frmZyouhou"));
  setWindowTitle(QStringLiteral("情報window"));
  setWindowIcon(InformationIcon());
  resize(540, 418);
  listBox2_->hide();
  memo2_->setObjectName(QStringLiteral("Memo2"));
  memo2_->setGeometry(32, 594, 353, 80);
  memo2_->setFont(MonospacedJapaneseFont(13));
  memo2_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo2_->setPlainText(QStringLiteral("Memo1"));
  memo2_->hide();
  // FormCreate
  ApplyPlace(*this, settings.FileExisted
                        ? VisiblePlace(settings.Information, DefaultInformationPlace)
                        : DefaultInformationPlace);
}

void TfrmZyouhou::ShowInformationList() {
  listBox2_->clear();
  listBox2_->hide();
  listBox1_->show();
}

// Unlike ShowInformationList, this empties neither list.
void TfrmZyouhou::ShowSecondList() {
  listBox1_->hide();
  listBox2_->show();
}

void TfrmZyouhou::SetInformationLines(const RecordViews& views) {
  listBox1_->clear();
  for (const InformationLine line : views.InformationList) {
    // The file name is UTF-8 whatever the record's charset; decoding it like the other lines could
    // garble the path.
    const bool name = line.Kind == InformationKind::FileName;
    auto* item = new QListWidgetItem(
        name ? FromUtf8(line.Value) : DecodeRecordText(line.Text(), views.Charset), listBox1_);
    item->setSizeHint(QSize(0, ItemHeight));
  }
}

void TfrmZyouhou::PlaceBeside(const QWidget& window) {
  // x() and move() both count the window frame, so adding the frame's width makes the two frames
  // touch.
  move(window.x() + window.frameGeometry().width(), window.y());
}

void TfrmZyouhou::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (QListWidget* list : {listBox1_, listBox2_}) {
    list->resize(width() - list->x() - ListMargin, height() - list->y() - ListMargin);
  }
}

void TfrmZyouhou::closeEvent(QCloseEvent* event) {
  // Ignoring the event stops Qt from closing the window; it is hidden before the callback runs.
  event->ignore();
  hide();
  if (onClosed_) onClosed_();
}

}  // namespace velmora
