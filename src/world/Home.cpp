#include "world/Home.h"

#include <string>

#include "core/GameDataEditor.h"
#include "core/Yielders.h"
#include "platform/log/Assert.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "world/Bunker.h"

void Home::Init(int index, int characterIndex) {
    _index = index;
    _characterIndex = characterIndex;
    _transform = transform();
    if (GameDataEditor* data = GameDataEditor::Instance()) _buildNumber = data->BuildNumber;
    if (characterIndex > 0) OffIndicator();
    SetWoodNumber(0);
    SetStoneNumber(0);
    SetIronNumber(0);
    SetGoldNumber(0);
    SetMaterialNumber(0);
    HAULERS_ASSERT(_wired.homeTarget && _wired.bunker, "Home needs its delivery pad and its bunker wired");
    _wired.bunker->Init();
}

void Home::OffIndicator() {
    if (_wired.indicator) _wired.indicator->SetActive(false);
}

void Home::OnGameStart() {
    if (_wired.indicator) _wired.indicator->SetActive(_characterIndex == 0);
}

void Home::SetMaterialNumber(int value) {
    _materialNumber = value;
    if (value > _buildNumber) {
        if (_wired.bunker) _wired.bunker->Build(static_cast<float>(value));
    } else if (value == 0) {
        if (_wired.bunker) _wired.bunker->Build(0.0f);
        return;
    }
    if (value >= 1 && _wired.takeParticle) _wired.takeParticle->Play();
}

void Home::SetWoodNumber(int value) {
    _woodNumber = value;
    SetLabel(_wired.woodText, value);
}

void Home::SetStoneNumber(int value) {
    _stoneNumber = value;
    SetLabel(_wired.stoneText, value);
}

void Home::SetIronNumber(int value) {
    _ironNumber = value;
    SetLabel(_wired.ironText, value);
}

void Home::SetGoldNumber(int value) {
    _goldNumber = value;
    SetLabel(_wired.goldText, value);
}

void Home::SetLabel(TextMesh* label, int value) {
    if (label) label->SetText(std::to_string(value));
}

void Home::Complete() {
    if (_wired.buildParticle) _wired.buildParticle->Play();
    StopCoroutine("WaitBuild");
    StartCoroutine("WaitBuild", WaitBuild());
}

Coroutine Home::WaitBuild() {
    co_await Yielders::Get(BuildWaitSeconds);
    if (_wired.bunker) _wired.bunker->Complete();
}

void Home::Enter() {
    SetWoodNumber(0);
    SetStoneNumber(0);
    SetIronNumber(0);
    SetGoldNumber(0);
    SetMaterialNumber(0);
}

void Home::UnInit() { _transform = nullptr; }
