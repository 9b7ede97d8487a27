#include "core/Language.h"

#include <cstdlib>

std::optional<Language> Languages::Parse(std::string_view code) {
    if (code == "zh") return Language::Chinese;
    if (code == "en") return Language::English;
    return std::nullopt;
}

std::string_view Languages::Code(Language language) { return language == Language::English ? "en" : "zh"; }

namespace {
// The language of a locale name such as "zh_CN.UTF-8" or "en_GB": Chinese for zh*, English for
// any other named language, nothing for an unset, "C" or "POSIX" locale.
std::optional<Language> FromLocaleName(std::string_view locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.") return std::nullopt;
    if (locale.substr(0, 2) == "zh") return Language::Chinese;
    return Language::English;
}
}  // namespace

Language Languages::FromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* v : {lcAll, lcMessages, lang}) {
        if (!v || !*v) continue;
        // The first one set decides, as in the C library, even when it names no language.
        return FromLocaleName(v).value_or(Language::Chinese);
    }
    return Language::Chinese;
}

Language Languages::FromEnvironment() {
    return FromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

Language Languages::Choose(std::optional<Language> option, std::optional<Language> saved, Language locale) {
    if (option) return *option;
    if (saved) return *saved;
    return locale;
}
