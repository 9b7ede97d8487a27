/*
 * Maps each saved value to a fixed key of the preferences store and keeps no copy, so separate
 * Data objects read the same values. Rules, getters and setters repeat the key strings, which must
 * stay identical.
 */
#include "core/Data.h"

#include <climits>

#include "platform/prefs/Prefs.h"

const std::vector<PrefsRule>& Data::Rules() {
    static const std::vector<PrefsRule> rules = {
        {"Coin", false, 0, INT_MAX}, {"Level", false, 0, INT_MAX}, {"Fx", true, 0, 0},
        {"BGM", true, 0, 0},         {"Vibration", true, 0, 0},    {"Lang", false, 0, 1},
    };
    return rules;
}

int Data::Coin() const { return PlayerPrefs::GetInt("Coin", 0); }
void Data::SetCoin(int value) { PlayerPrefs::SetInt("Coin", value); }
int Data::Level() const { return PlayerPrefs::GetInt("Level", 0); }
void Data::SetLevel(int value) { PlayerPrefs::SetInt("Level", value); }
// The false fallback shows only while the key is missing; DataManager::Init stores true for it.
bool Data::Fx() const { return PlayerPrefs::GetBool("Fx", false); }
void Data::SetFx(bool value) { PlayerPrefs::SetBool("Fx", value); }
bool Data::BGM() const { return PlayerPrefs::GetBool("BGM", false); }
void Data::SetBGM(bool value) { PlayerPrefs::SetBool("BGM", value); }
bool Data::Vibration() const { return PlayerPrefs::GetBool("Vibration", false); }
void Data::SetVibration(bool value) { PlayerPrefs::SetBool("Vibration", value); }
std::optional<Language> Data::Lang() const {
    // Without this check a missing key would read as 0 and pass for a chosen Chinese.
    if (!PlayerPrefs::HasKey("Lang")) return std::nullopt;
    return PlayerPrefs::GetInt("Lang", 0) == 1 ? Language::English : Language::Chinese;
}
void Data::SetLang(Language value) { PlayerPrefs::SetInt("Lang", value == Language::English ? 1 : 0); }
