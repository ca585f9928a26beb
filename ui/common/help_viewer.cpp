/*
 * Finds the help file among candidate paths and opens it at the anchor made from a context number.
 * The paths are tried again at each request, so a file that appears later is found without a
 * restart. The viewer asked for a topic either shows it itself or passes it to another viewer that
 * belongs to the running modal dialog.
 */
#include "ui/common/help_viewer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "settings/settings_file.h"
#include "ui/common/dialogs.h"
#include "ui/common/file_messages.h"
#include "ui/common/language.h"
#include "ui/common/text_codec.h"

namespace velmora {

QString HelpFileName(Language language) {
  const QString base = QStringLiteral("VEL") + FromUtf8(VersionDigits);
  return language == Language::English ? base + QStringLiteral("_en.html") : base + ".html";
}

QStringList HelpFileCandidates(Language language) {
  const QString name = HelpFileName(language);
  // The path is relative to the program's folder: a program in /usr/bin looks in
  // /usr/share/velmora.
  const QString installed = QDir(QCoreApplication::applicationDirPath())
                                .filePath(QStringLiteral("../share/velmora/") + name);
  QStringList list{QDir::cleanPath(installed)};
#ifdef VELMORA_SOURCE_HELP_DIR
  list << QDir(QStringLiteral(VELMORA_SOURCE_HELP_DIR)).filePath(name);
#endif
  return list;
}

QString FindHelpFile(const QStringList& candidates) {
  for (const QString& path : candidates)
    if (QFileInfo(path).isFile()) return path;
  return {};
}

QString HelpAnchor(int context) { return QStringLiteral("ctx%1").arg(context); }

// Qt::Window keeps the viewer a window of its own even with an owner, which as its parent still
// deletes it.
HelpViewer::HelpViewer(QStringList candidates, QWidget* owner)
    : QWidget(owner, Qt::Window), candidates_(std::move(candidates)),
      browser_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("frmHelp"));
  setWindowTitle(tr("Velmora ヘルプ"));
  browser_->setObjectName(QStringLiteral("HelpBrowser"));
  browser_->setOpenExternalLinks(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(640, 560);
}

bool HelpViewer::ShowTopic(int context, Dialogs& dialogs, QWidget* from) {
  const QString file = FindHelpFile(candidates_);
  if (file.isEmpty()) {
    QStringList places;
    for (const QString& path : candidates_) places << ShownName(ToUtf8(path));
    dialogs.Error(from, tr("ヘルプファイル %1 が見つかりません。\n探した場所:\n%2")
                            .arg(HelpFileName(), places.join(u'\n')));
    return false;
  }
  HelpViewer* target = this;
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
    // A viewer made for this dialog earlier is used again. The search stops at direct children, so
    // one that belongs to a dialog nested below is not picked up.
    target = modal->findChild<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!target) target = new HelpViewer(candidates_, modal);
  }
  target->Display(file, context);
  lastShown_ = target;
  return true;
}

void HelpViewer::Display(const QString& file, int context) {
  QUrl url = QUrl::fromLocalFile(file);
  url.setFragment(HelpAnchor(context));
  browser_->setSource(url);
  browser_->scrollToAnchor(HelpAnchor(context));
  show();
  // show() changes nothing for a viewer that is already open behind other windows, so it is also
  // raised and activated.
  raise();
  activateWindow();
}

}  // namespace velmora
