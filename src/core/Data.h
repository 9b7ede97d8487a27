#pragma once
// The five saved values, read from and written to the preferences store on every access.
#include <vector>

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
};
