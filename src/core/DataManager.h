#pragma once
// The only way the game reaches its saved values; also counts the coins credited this match.
#include <memory>

#include "core/Data.h"
#include "core/Singleton.h"

class DataManager : public Singleton<DataManager> {
public:
    void Init();
    void UnInit();
    void OnGameStart();
    int GetLevel() const;
    void SetLevel(int level);
    // Adds to the match's counter and to the saved total; it never replaces the total.
    void SetCoin(int value);
    int GetCoin() const;
    int GetAcquireCoin() const { return _aquireCoin; }
    void SetFx(bool value);
    bool GetFx() const;
    void SetBGM(bool value);
    bool GetBGM() const;
    void SetVibration(bool value);
    bool GetVibration() const;
    // The language chosen on the settings page; nothing before the first choice.
    void SetLanguage(Language value);
    std::optional<Language> GetLanguage() const;

private:
    std::unique_ptr<Data> _data;
    int _aquireCoin = 0;
};
