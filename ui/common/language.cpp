/*
 * Chooses the program's language and installs the Qt translators for it. A language given as an
 * option wins over the stored setting, and that over the desktop's list. The current language and
 * its translators are kept in file-level variables that InstallLanguage replaces together.
 */
#include "ui/common/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include "settings/more_settings.h"

namespace velmora {
namespace {

Language installed = Language::Japanese;

// The translators in the application, those of the last InstallLanguage.
QPointer<QTranslator> toolkitTexts;
QPointer<QTranslator> programTexts;

void Remove(QPointer<QTranslator>& translator) {
  // The application is the translators' parent; once it has deleted one, the QPointer is null and
  // nothing is left to remove.
  if (!translator) return;
  QCoreApplication::removeTranslator(translator);
  // The QPointer becomes null here, so the slot is empty even if the next Install fails.
  delete translator;
}

// A translator of the file base (as QTranslator::load names it) in folder, installed; false
// when there is no such file.
bool Install(QPointer<QTranslator>& slot, const QString& base, const QString& folder) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(base, folder)) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  slot = translator;
  return true;
}

}  // namespace

std::optional<Language> LanguageNamed(std::string_view name) {
  if (name == "ja") return Language::Japanese;
  if (name == "en") return Language::English;
  return std::nullopt;
}

std::string_view LanguageCode(Language language) {
  return language == Language::Japanese ? "ja" : "en";
}

Language LanguageOfDesktop(const QStringList& uiLanguages) {
  for (const QString& name : uiLanguages) {
    // Languages other than these two are passed over: de-DE, ja-JP, en-US gives Japanese.
    const QLocale::Language language = QLocale(name).language();
    if (language == QLocale::Japanese) return Language::Japanese;
    if (language == QLocale::English) return Language::English;
  }
  return Language::English;
}

std::optional<Language> ChosenLanguage(const MoreSettings& settings) {
  // A stored text other than "ja" or "en" counts as no choice, and StartLanguage goes on to the
  // desktop.
  return LanguageNamed(settings.Text(LanguageKey));
}

Language StartLanguage(std::optional<Language> option, const MoreSettings& settings,
                       const QStringList& uiLanguages) {
  if (option) return *option;
  if (const std::optional<Language> chosen = ChosenLanguage(settings)) return *chosen;
  return LanguageOfDesktop(uiLanguages);
}

bool InstallLanguage(Language language) {
  // The old translators go first: Japanese installs no program texts, so the English ones would
  // otherwise stay in use after a change.
  Remove(toolkitTexts);
  Remove(programTexts);
  installed = language;
  const bool english = language == Language::English;
  const QString toolkit = english ? QStringLiteral("qtbase_en") : QStringLiteral("qtbase_ja");
  bool complete =
      Install(toolkitTexts, toolkit, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  // The Japanese texts are the sources themselves; the English come built into the program.
  if (english)
    complete = Install(programTexts, QStringLiteral("velmora_en"), QStringLiteral(":/i18n")) && complete;
  // False when a needed file did not load, though the language has changed all the same. Install
  // stands before the && above so that the program's texts are tried even when the toolkit's are
  // missing.
  return complete;
}

Language ProgramLanguage() { return installed; }

}  // namespace velmora
