#pragma once
// On every pooled field piece: knows its kind and leaves the field when a character touches it
// (a computer-controlled character leaves coins where they are). Coins spin while shown.
//
// Set in the scene (GameSceneBuilder, on each material template): _kind. The object also needs a
// trigger BoxCollider; coins sit on layer "Coin".
#include "platform/scene/Component.h"
#include "world/MaterialKind.h"

class MatchEvents;
class MaterialManager;
class Transform;

class MaterialObject : public Component {
public:
    MaterialObject() = default;
    explicit MaterialObject(MaterialKind kind) : _kind(kind) {}

    static constexpr float CoinEffectHeight = 1.2f;

    void Init(MatchEvents* gameManager, MaterialManager* manager, MaterialKind kind);
    void UnInit();

    MaterialKind Kind() const { return _kind; }
    void SetKind(MaterialKind kind) { _kind = kind; }
    // The field switches contacts off at time-up.
    void SetTriggerOn(bool on) { _isTriggerOn = on; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider* other) override;

private:
    MaterialKind _kind = MaterialKind::Wood;
    MaterialManager* _manager = nullptr;
    MatchEvents* _gameManager = nullptr;
    Transform* _transform = nullptr;
    bool _isTriggerOn = false;
};
