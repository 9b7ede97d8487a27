/*
 * Keeps the current language and the run's language option in process-wide variables, and formats
 * the texts that carry a number. ChooseForScreens reads the stored option, so SetOption has to
 * come before it to have an effect.
 */
#include "presentation/GameStrings.h"

#include "core/Data.h"
#include "platform/math/NumberFormat.h"

namespace {
Language g_current = Language::Chinese;
std::optional<Language> g_option;
}  // namespace

Language GameStrings::Current() { return g_current; }
void GameStrings::SetCurrent(Language language) { g_current = language; }
void GameStrings::SetOption(std::optional<Language> language) { g_option = language; }
std::optional<Language> GameStrings::Option() { return g_option; }

Language GameStrings::ChooseForScreens() {
    g_current = Languages::Choose(g_option, Data().Lang(), Languages::FromEnvironment());
    return g_current;
}

void GameStrings::PlaceLine(Language language, int place, std::string& out) {
    out.clear();
    if (language == Language::Chinese) {
        out.append("第 ");
        NumberFormat::AppendInt(out, place);
        out.append(" 名");
        return;
    }
    // 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th ... 21st.
    static constexpr std::string_view Suffixes[4] = {"th", "st", "nd", "rd"};
    // The last digit picks the suffix unless the last two digits are 11 to 13: 22 gives "22nd",
    // but 112 has 12 at its end and gives "112th".
    int last = place % 10;
    bool teen = place % 100 >= 11 && place % 100 <= 13;
    NumberFormat::AppendInt(out, place);
    out.append(Suffixes[!teen && last >= 1 && last <= 3 ? last : 0]);
    out.append(" place");
}

std::string GameStrings::WithNumber(Id id, int number) {
    std::string out(Text(id));
    size_t at = out.find("{}");
    // An entry without the mark comes back unchanged, and only the first mark is replaced.
    if (at == std::string::npos) return out;
    std::string digits;
    NumberFormat::AppendInt(digits, number);
    out.replace(at, 2, digits);
    return out;
}
