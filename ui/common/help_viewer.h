// The help window: the program's HTML help file, opened at the topic of a context number. The
// file lies in share/velmora beside the installed program, or in the source tree when the
// program runs from its build folder; the English help, VEL348_en.html, lies beside the
// Japanese one and has the same anchors.
#pragma once

#include <QStringList>
#include <QWidget>

#include "ui/common/language.h"

class QTextBrowser;

namespace velmora {

class Dialogs;

enum HelpContext {
  HelpContents = 1000,
  HelpGameSettings = 1012,
  HelpSearch = 1015,
  HelpAuthor = 1024,
  HelpQuestionnaire = 1026,
};

// "VEL348.html", or "VEL348_en.html" in English.
QString HelpFileName(Language language = ProgramLanguage());
// Where the help file of language is looked for, in this order.
QStringList HelpFileCandidates(Language language = ProgramLanguage());
// The first candidate that exists; empty when none does.
QString FindHelpFile(const QStringList& candidates);
// The anchor of a context number in the help file: "ctx1000".
QString HelpAnchor(int context);

class HelpViewer final : public QWidget {
  Q_OBJECT
 public:
  explicit HelpViewer(QStringList candidates = HelpFileCandidates(), QWidget* owner = nullptr);
  // Shows the topic of context; a missing help file gets a message naming where it was looked
  // for. While a modal dialog runs, the topic opens in a help window of that dialog, since the
  // dialog blocks every other window.
  bool ShowTopic(int context, Dialogs& dialogs, QWidget* from);
  // The help window that ShowTopic used last.
  HelpViewer* LastShown() const { return lastShown_; }
  QTextBrowser* Browser() const { return browser_; }

 private:
  void Display(const QString& file, int context);

  QStringList candidates_;
  QTextBrowser* browser_;
  HelpViewer* lastShown_ = nullptr;
};

}  // namespace velmora
