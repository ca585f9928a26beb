/*
 * Builds a fixed-size modal box from labels placed at pixel positions, fills in the version from
 * the program's digits and centres itself whenever it is shown. The constructor lays everything
 * out once; pressing OK runs Dismiss, which closes the box and then calls the handler given to
 * SetOnClosed.
 */
#include "ui/board/about_box.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "settings/settings_file.h"
#include "ui/common/text_codec.h"
#include "ui/common/tool_icons.h"

namespace velmora {
namespace {

QLabel* Text(QWidget* parent, const char* name, int left, int top, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  if (name) label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  label->adjustSize();
  return label;
}

}  // namespace

QString VersionText() {
  const QString digits = FromUtf8(VersionDigits);
  // The first digit, a point, then at most two more digits; anything after the third is dropped.
  return digits.left(1) + u'.' + digits.mid(1, 2);
}

AboutBox::AboutBox() {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(tr("バージョン情報"));
  setWindowIcon(ProgramIcon());
  setFixedSize(413, 259);
  setModal(true);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setGeometry(11, 11, 389, 206);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(2);

  auto* icon = new QLabel(panel);
  icon->setObjectName(QStringLiteral("ProgramIcon"));
  icon->setGeometry(11, 11, 32, 32);
  icon->setScaledContents(true);
  // The pixmap is asked for at 64 and scaled into the 32 x 32 label.
  icon->setPixmap(ProgramPixmap(64));

  Text(panel, "ProductName", 87, 14, QStringLiteral("Product Name"));
  Text(panel, "Label1", 214, 14, QStringLiteral("Velmora"));
  Text(panel, "lblVersion", 87, 39, QStringLiteral("Version"));
  Text(panel, "Label2", 222, 39, QString());
  Text(panel, "Label10", 87, 63, tr("作者"));
  Text(panel, "Label3", 184, 65, tr("Velmora 開発チーム"));
  Text(panel, "Label4", 33, 105, QStringLiteral("Copyright (C)"));
  Text(panel, "Label8", 142, 103, tr("2025 Velmora 開発チーム"));
  Text(panel, "Comments", 33, 133, QStringLiteral("Comments"));
  Text(panel, "Label5", 144, 133, tr("フラッシュ機能付きです"));
  Text(panel, "Label6", 144, 155, tr("SGFフォーマット簡易対応版"));
  Text(panel, "Label7", 144, 179, tr("階層下まで検索可能です。"));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setGeometry(154, 224, 106, 27);
  ok->setDefault(true);
  ok->setFocus();
  connect(ok, &QPushButton::clicked, this, &AboutBox::Dismiss);

  // The version text.
  QLabel* version = panel->findChild<QLabel*>(QStringLiteral("Label2"));
  // Label2 was sized for an empty text, so it must be resized once the version is in it.
  version->setText(VersionText());
  version->adjustSize();
}

void AboutBox::Dismiss() {
  // The box is closed before the handler runs, so the handler can bring another window forward.
  // Escape goes to QDialog's reject and does not pass here.
  accept();
  if (onClosed_) onClosed_();
}

void AboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

}  // namespace velmora
