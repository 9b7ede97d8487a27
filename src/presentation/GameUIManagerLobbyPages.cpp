// The lobby's costume and settings pages: the costume tabs, and the settings toggles, which
// write the saved choices (the language too: it is saved and every fixed text is rewritten at
// once). They answer the lobby's buttons between Init and UnInit.
#include "core/DataManager.h"
#include "platform/scene/GameObject.h"
#include "presentation/GameStrings.h"
#include "presentation/GameUIManager.h"
#include "presentation/LocalText.h"

void GameUIManager::OpenCostume() {
    SelectCostumeGroup(0);
    _wired.costume->SetActive(true);
}

void GameUIManager::CloseCostume() { _wired.costume->SetActive(false); }

void GameUIManager::SelectCostumeGroup(int index) {
    for (size_t k = 0; k < _wired.costumeGroupSelect.size(); ++k) {
        bool on = static_cast<int>(k) == index;
        _wired.costumeGroup[k]->SetActive(on);
        _wired.costumeGroupSelect[k]->SetActive(on);
    }
}

void GameUIManager::OpenSetting() {
    _wired.fxOff->SetActive(!_data->GetFx());
    _wired.bgmOff->SetActive(!_data->GetBGM());
    _wired.vibrationOff->SetActive(!_data->GetVibration());
    _wired.setting->SetActive(true);
}

void GameUIManager::CloseSetting() { _wired.setting->SetActive(false); }

void GameUIManager::OnOffFx() {
    bool v = _data->GetFx();
    _data->SetFx(!v);
    _wired.fxOff->SetActive(v);
}

void GameUIManager::OnOffBGM() {
    bool v = _data->GetBGM();
    _data->SetBGM(!v);
    _wired.bgmOff->SetActive(v);
}

void GameUIManager::OnOffVibration() {
    bool v = _data->GetVibration();
    _data->SetVibration(!v);
    _wired.vibrationOff->SetActive(v);
}

void GameUIManager::SwitchLanguage() {
    Language next = GameStrings::Current() == Language::Chinese ? Language::English : Language::Chinese;
    GameStrings::SetCurrent(next);
    // The player's choice now outweighs the option the game was started with.
    GameStrings::SetOption(std::nullopt);
    _data->SetLanguage(next);
    LocalText::ApplyAll(*gameObject()->scene());
}
