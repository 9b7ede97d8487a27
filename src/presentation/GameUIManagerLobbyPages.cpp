// The lobby's pop-ups: the costume tabs and the settings toggles, which write the saved choices
// (the language too: it is saved and every fixed text is rewritten at once).
#include "core/DataManager.h"
#include "platform/scene/GameObject.h"
#include "presentation/GameStrings.h"
#include "presentation/GameUIManager.h"
#include "presentation/LocalText.h"

namespace {
void Show(GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}
}  // namespace

void GameUIManager::OpenCostume() {
    SelectCostumeGroup(0);
    Show(_wired.costume, true);
}

void GameUIManager::CloseCostume() { Show(_wired.costume, false); }

void GameUIManager::SelectCostumeGroup(int index) {
    for (int k = 0; k < static_cast<int>(_wired.costumeGroupSelect.size()); ++k) {
        bool on = k == index;
        if (k < static_cast<int>(_wired.costumeGroup.size())) Show(_wired.costumeGroup[static_cast<size_t>(k)], on);
        Show(_wired.costumeGroupSelect[static_cast<size_t>(k)], on);
    }
}

void GameUIManager::OpenSetting() {
    if (_data) {
        Show(_wired.fxOff, !_data->GetFx());
        Show(_wired.bgmOff, !_data->GetBGM());
        Show(_wired.vibrationOff, !_data->GetVibration());
    }
    Show(_wired.setting, true);
}

void GameUIManager::CloseSetting() { Show(_wired.setting, false); }

void GameUIManager::OnOffFx() {
    if (!_data) return;
    bool v = _data->GetFx();
    _data->SetFx(!v);
    Show(_wired.fxOff, v);
}

void GameUIManager::OnOffBGM() {
    if (!_data) return;
    bool v = _data->GetBGM();
    _data->SetBGM(!v);
    Show(_wired.bgmOff, v);
}

void GameUIManager::OnOffVibration() {
    if (!_data) return;
    bool v = _data->GetVibration();
    _data->SetVibration(!v);
    Show(_wired.vibrationOff, v);
}

void GameUIManager::SwitchLanguage() {
    Language next = GameStrings::Current() == Language::Chinese ? Language::English : Language::Chinese;
    GameStrings::SetCurrent(next);
    // The player's choice now outweighs the option the game was started with.
    GameStrings::SetOption(std::nullopt);
    if (_data) _data->SetLanguage(next);
    if (gameObject() && gameObject()->scene()) LocalText::ApplyAll(*gameObject()->scene());
}
