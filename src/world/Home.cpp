/*
 * Keeps a home's delivered counts and turns changes in them into labels, bunker parts and effects.
 * The total and the per-kind counts are set by separate calls, and nothing here derives one from
 * the other. Init must follow Wire, since it resets the counts and the bunker through the wired
 * pointers.
 */
#include "world/Home.h"

#include <string>

#include "core/GameDataEditor.h"
#include "core/Yielders.h"
#include "platform/log/Assert.h"
#include "platform/math/NumberFormat.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "world/Bunker.h"

void Home::Init(int index, int characterIndex) {
    HAULERS_ASSERT(_wired.homeTarget && _wired.bunker, "Home needs its delivery pad and its bunker wired");
    _index = index;
    _characterIndex = characterIndex;
    _transform = transform();
    if (GameDataEditor* data = GameDataEditor::Instance()) _buildNumber = data->BuildNumber;
    if (characterIndex > 0) OffIndicator();
    ClearCounts();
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
        _wired.bunker->Build(static_cast<float>(value));
    } else if (value == 0) {
        _wired.bunker->Build(0.0f);
        return;
    }
    // A total of zero has already returned above, so clearing the counts plays no effect. Any
    // positive total plays it, even one lower than before.
    if (value >= 1 && _wired.takeParticle) _wired.takeParticle->Play();
}

void Home::SetKindNumber(MaterialKind kind, int value) {
    // Guards the index below: only building materials have a slot in the counts and labels.
    if (!IsBuildingMaterial(kind)) return;
    const auto i = static_cast<size_t>(ToIndex(kind));
    _kindNumbers[i] = value;
    if (TextMesh* label = _wired.kindTexts[i]) {
        _countText.clear();
        NumberFormat::AppendInt(_countText, value);
        label->SetText(_countText);
    }
}

void Home::ClearCounts() {
    for (int k = 0; k < BuildingMaterialKindCount; ++k) SetKindNumber(static_cast<MaterialKind>(k), 0);
    SetMaterialNumber(0);
}

void Home::Complete() {
    if (_wired.buildParticle) _wired.buildParticle->Play();
    // Stopping an earlier wait makes a second call restart the delay, so that only one is pending.
    // The name must match the one given to StartCoroutine.
    StopCoroutine("WaitBuild");
    StartCoroutine("WaitBuild", WaitBuild());
}

Coroutine Home::WaitBuild() {
    co_await Yielders::Get(BuildWaitSeconds);
    _wired.bunker->Complete();
}

void Home::Enter() { ClearCounts(); }

void Home::UnInit() { _transform = nullptr; }
