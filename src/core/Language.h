#pragma once
// The languages the screens are written in, and how the game picks one: the --lang option wins
// over the language saved from the settings page, which wins over the system's locale.
#include <optional>
#include <string_view>

enum class Language { Chinese = 0, English = 1 };

namespace Languages {
// "zh" or "en", as the option and the settings write them; nothing else.
std::optional<Language> Parse(std::string_view code);
std::string_view Code(Language language);
// The system's: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, as the C
// library reads them; Chinese for a zh* locale, English for any other named language, Chinese
// when the first one set names none ("C", "POSIX") or none is set (the game's own language).
Language FromLocale(const char* lcAll, const char* lcMessages, const char* lang);
Language FromEnvironment();
// The option, else the saved setting, else the locale.
Language Choose(std::optional<Language> option, std::optional<Language> saved, Language locale);
}  // namespace Languages
