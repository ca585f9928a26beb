// Help, the version box, the language of the windows and the search window.
#include <QAction>
#include <QLocale>

#include "ui/board/about_box.h"
#include "ui/board/board_window.h"
#include "ui/common/dialogs.h"
#include "ui/common/help_viewer.h"
#include "ui/common/program_state.h"

namespace velmora {

void BoardWindow::ShowHelp(int context) { help_.ShowTopic(context, dialogs_, this); }

void BoardWindow::ShowHelpContents() { ShowHelp(HelpContents); }
void BoardWindow::ShowAuthorHelp() { ShowHelp(HelpAuthor); }
void BoardWindow::ShowQuestionnaire() { ShowHelp(HelpQuestionnaire); }

void BoardWindow::ShowAboutBox() {
  if (aboutBox_) dialogs_.Exec(*aboutBox_);
}

// The windows take their texts once, when they are created: a new language shows from the next
// start. The check marks the choice kept, which --lang overrides for a run.
void BoardWindow::ChooseLanguage(std::optional<Language> choice) {
  if (choice)
    program_.More.SetText(LanguageKey, LanguageCode(*choice));
  else
    program_.More.Remove(LanguageKey);
  ShowLanguageChoice();
  const Language next = StartLanguage(std::nullopt, program_.More, QLocale::system().uiLanguages());
  if (next != ProgramLanguage())
    dialogs_.Information(this, next == Language::English
                                   ? tr("次に起動したときから英語で表示します。")
                                   : tr("次に起動したときから日本語で表示します。"));
}

void BoardWindow::ShowLanguageChoice() {
  const std::optional<Language> chosen = ChosenLanguage(program_.More);
  languageItems_[0]->setChecked(!chosen);
  languageItems_[1]->setChecked(chosen == Language::Japanese);
  languageItems_[2]->setChecked(chosen == Language::English);
}

// The search window is not modal: it is shown and brought to the front.
void BoardWindow::ShowSearchWindow() {
  if (!searchWindow_) return;
  searchWindow_->show();
  searchWindow_->raise();
  searchWindow_->activateWindow();
}

}  // namespace velmora
