#pragma once
// The saved values, read from and written to the preferences store on every access. "Lang" (the
// language chosen on the settings page: 0 Chinese, 1 English) came later: older saves lack it.
#include <optional>
#include <vector>

#include "core/Language.h"

#include "platform/prefs/Prefs.h"

class Data {
public:
    // What the save file may hold under each key; anything else is a damaged save. Coins and
    // levels only grow from 0, and their additions stop at the largest int.
    static const std::vector<PrefsRule>& Rules();

    int Coin() const;
    void SetCoin(int value);
    int Level() const;
    void SetLevel(int value);
    bool Fx() const;
    void SetFx(bool value);
    bool BGM() const;
    void SetBGM(bool value);
    bool Vibration() const;
    void SetVibration(bool value);
    // Nothing when the save has no language yet.
    std::optional<Language> Lang() const;
    void SetLang(Language value);
};
