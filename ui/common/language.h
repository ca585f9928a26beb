// The language of the windows. Japanese is the program's own (the source texts of every tr());
// English comes from the translation built into the program. The language is chosen once, at
// start: by --lang, else by the choice of the ヘルプ menu kept in Velmora.conf, else by the
// desktop's languages. Record data, the clipboard texts and every file the program writes are
// the same in both.
#pragma once

#include <QStringList>
#include <optional>
#include <string_view>

namespace velmora {

class MoreSettings;

enum class Language { Japanese, English };

// The key of the ヘルプ menu's choice in Velmora.conf; no line means the desktop's language.
inline constexpr std::string_view LanguageKey = "ui.language";

// "ja" and "en", as --lang and Velmora.conf write them; nothing for any other name.
std::optional<Language> LanguageNamed(std::string_view name);
std::string_view LanguageCode(Language language);

// The first of the desktop's languages (QLocale::uiLanguages(): LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG) that the program has, Japanese or English; English when it has none of them.
Language LanguageOfDesktop(const QStringList& uiLanguages);
// The menu's choice in settings; nothing while it follows the desktop (or holds no language).
std::optional<Language> ChosenLanguage(const MoreSettings& settings);
// --lang over the menu's choice over the desktop.
Language StartLanguage(std::optional<Language> option, const MoreSettings& settings,
                       const QStringList& uiLanguages);

// Loads the program's texts and the toolkit's own (standard buttons, file dialogs) in language
// into the application, in place of those an earlier call loaded. False when a translation is
// missing; the texts concerned then stay in the toolkit's English or the program's Japanese.
bool InstallLanguage(Language language);
// The language the windows were given by the last InstallLanguage; Japanese before any.
Language ProgramLanguage();

}  // namespace velmora
