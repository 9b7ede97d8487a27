#include "core/DataManager.h"

#include <algorithm>
#include <climits>

#include "platform/prefs/Prefs.h"

void DataManager::Init() {
    _data = std::make_unique<Data>();
    _aquireCoin = 0;
    // A fresh installation has every setting on; a setting switched off stays off. The three are
    // saved together, in one write.
    PrefsBatch batch(PlayerPrefs::Store());
    if (!PlayerPrefs::HasKey("Fx")) SetFx(true);
    if (!PlayerPrefs::HasKey("BGM")) SetBGM(true);
    if (!PlayerPrefs::HasKey("Vibration")) SetVibration(true);
}

void DataManager::UnInit() { _data.reset(); }

void DataManager::OnGameStart() { _aquireCoin = 0; }

// Reads before Init (or after UnInit) go straight to the store rather than crash.
int DataManager::GetLevel() const { return _data ? _data->Level() : Data().Level(); }
void DataManager::SetLevel(int level) { Data().SetLevel(level); }

namespace {
// Coins only grow: a sum beyond the largest int stops there instead of wrapping.
int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}
}  // namespace

void DataManager::SetCoin(int value) {
    _aquireCoin = SaturatingAdd(_aquireCoin, value);
    Data d;
    d.SetCoin(SaturatingAdd(d.Coin(), value));
}

int DataManager::GetCoin() const { return Data().Coin(); }
void DataManager::SetFx(bool value) { Data().SetFx(value); }
bool DataManager::GetFx() const { return Data().Fx(); }
void DataManager::SetBGM(bool value) { Data().SetBGM(value); }
bool DataManager::GetBGM() const { return Data().BGM(); }
void DataManager::SetVibration(bool value) { Data().SetVibration(value); }
bool DataManager::GetVibration() const { return Data().Vibration(); }
void DataManager::SetLanguage(Language value) { Data().SetLang(value); }
std::optional<Language> DataManager::GetLanguage() const { return Data().Lang(); }
