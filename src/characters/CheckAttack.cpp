#include "characters/CheckAttack.h"

#include "characters/Hauler.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"

void CheckAttack::ActiveCollider(bool isOn) {
    if (_boxCollider) _boxCollider->SetEnabled(isOn);
}

bool CheckAttack::IsColliderOn() const { return _boxCollider && _boxCollider->Enabled(); }

Hauler* CheckAttack::Owner() {
    if (!_owner) _owner = GetComponentInParent<Hauler>();
    return _owner;
}

void CheckAttack::OnTriggerEnter(Collider* other) {
    if (!IsColliderOn()) return;
    // Stunned and invincible characters sit on "StunCharacter" and are spared.
    GameObject* touched = other->gameObject();
    if (touched->Layer() != Layers::Character) return;
    Hauler* struck = touched->GetComponent<Hauler>();
    Hauler* attacker = Owner();
    if (!struck || struck == attacker) return;
    // The struck model turns to face whoever struck it.
    const Vector3 from = attacker ? attacker->WorldPosition() : transform()->Position();
    struck->PlayStun(from);
}
