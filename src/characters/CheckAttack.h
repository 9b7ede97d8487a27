#pragma once
// The hit box of a character: a trigger box in front of it, switched on only during the hit
// window of an attack. Any other character on layer "Character" it touches is stunned and turns
// to face the attacker; characters on "StunCharacter" (stunned or still invincible) are spared.
//
// Set in the scene through Wiring, once, before Init: boxCollider, a trigger BoxCollider on this component's
// object (a child of the character's root, in front of it; off until the game switches it on).
#include "platform/events/Callback.h"
#include "platform/scene/Component.h"

class BoxCollider;
class Hauler;

class CheckAttack : public Component {
public:
    // Switches the hit box on or off; nothing without one.
    void ActiveCollider(bool isOn);
    bool IsColliderOn() const;

    void OnTriggerEnter(Collider* other) override;

    // The controller of the player's character listens to it; the hit box itself never raises it.
    Callback<> AttackEvent;

    struct Wiring {
        BoxCollider* boxCollider = nullptr;
    };
    void Wire(const Wiring& wiring) { _boxCollider = wiring.boxCollider; }

private:
    // The character this hit box belongs to (its nearest Hauler upwards).
    Hauler* Owner();

    BoxCollider* _boxCollider = nullptr;
    Hauler* _owner = nullptr;
};
