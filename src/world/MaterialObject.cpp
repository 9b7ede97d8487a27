#include "world/MaterialObject.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/tween/Tween.h"
#include "world/MaterialManager.h"
#include "world/ObjectPoolManager.h"

namespace {
// A coin lying on the field turns half round every second, so it catches the eye.
constexpr float CoinSpinDegreesPerLoop = 180.0f;
constexpr float CoinSpinLoopSeconds = 1.0f;
}  // namespace

void MaterialObject::Init(MatchEvents* gameManager, MaterialManager* manager, MaterialKind kind) {
    _gameManager = gameManager;
    _manager = manager;
    _kind = kind;
    _transform = transform();
    _isTriggerOn = true;
}

void MaterialObject::UnInit() {
    _gameManager = nullptr;
    _manager = nullptr;
    _transform = nullptr;
}

void MaterialObject::OnEnable() {
    // A pool shows a piece before Init gives it its kind, so this reads the kind of the copy's
    // previous use (or the template's).
    if (_kind != MaterialKind::Coin) return;
    if (!_transform) _transform = transform();
    TweenManager::Kill(_transform);
    TweenManager::LocalRotate(_transform, Vector3(0.0f, CoinSpinDegreesPerLoop, 0.0f), CoinSpinLoopSeconds, true)
        ->SetRelative()
        ->SetEase(Ease::Linear)
        ->SetLoops(-1, LoopType::Incremental);
}

void MaterialObject::OnDisable() {
    // A coin back in its pool stops spinning until it is shown again.
    if (_kind == MaterialKind::Coin) TweenManager::Kill(transform());
}

void MaterialObject::OnTriggerEnter(Collider* other) {
    if (!_isTriggerOn || !_manager || !other) return;
    GameObject* toucher = other->gameObject();
    if (toucher->Layer() != Layers::Character) return;
    if (toucher->CompareTag("Player")) {
        if (_kind == MaterialKind::Coin) {
            if (ObjectPoolManager* pools = _manager->ObjectPool()) {
                pools->PopFromPool(ParticleKind::Coin, _transform->Position() + Vector3(0.0f, CoinEffectHeight, 0.0f),
                                   Vector3(0.0f));
            }
        }
        _manager->PushToPool(this, _transform, _kind);
        return;
    }
    // A computer-controlled character collects no coins: the coin stays for the player.
    if (_kind != MaterialKind::Coin) _manager->PushToPool(this, _transform, _kind);
}
