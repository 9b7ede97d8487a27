/*
 * Collects the skeleton's bodies in Init and then takes them through three phases: held, released
 * and thrown. ActiveKinematic(false) only marks the release, ActivePhysics turns that mark into
 * dynamic limbs with an upward speed, and Update watches the flight and holds the limbs again once
 * none is left in play. Init has to come first, because the other methods work on the list it
 * fills.
 */
#include "characters/CheckRigidbody.h"

#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

void CheckRigidbody::Init() {
    std::vector<Rigidbody*> bodies;
    gameObject()->GetComponentsInChildren(bodies, true);
    _length = static_cast<int>(bodies.size());

    _rigidbodys.clear();
    _rigidbodys.reserve(bodies.size() + 2);
    Transform* parent = transform()->Parent();
    Transform* grandParent = parent ? parent->Parent() : nullptr;
    // A missing body is stored as null instead of being skipped, so index 0 stays reserved and the
    // loops that start at 1 cover every limb. This is why each loop tests its entry.
    _rigidbodys.push_back(grandParent ? grandParent->gameObject()->GetComponent<Rigidbody>() : nullptr);
    _rigidbodys.push_back(GetComponent<Rigidbody>());
    _rigidbodys.insert(_rigidbodys.end(), bodies.begin(), bodies.end());

    for (size_t i = 1; i < _rigidbodys.size(); ++i) {
        if (Rigidbody* body = _rigidbodys[i]) {
            body->SetUseGravity(false);
            body->SetKinematic(true);
        }
    }
    _released = false;
    _flying = false;
}

void CheckRigidbody::ActiveKinematic(bool isActive) {
    _released = !isActive;
    if (!isActive) return;
    _flying = false;
    for (size_t i = 1; i < _rigidbodys.size(); ++i) {
        if (Rigidbody* body = _rigidbodys[i]) body->SetKinematic(true);
    }
}

void CheckRigidbody::ActivePhysics() {
    if (_released) {
        for (size_t i = 1; i < _rigidbodys.size(); ++i) {
            if (Rigidbody* body = _rigidbodys[i]) body->SetKinematic(false);
        }
        _flying = true;
    }
    if (!_rigidbodys.empty() && _rigidbodys[0]) _rigidbodys[0]->SetUseGravity(false);
    // Nothing pulls a thrown body back down: gravity is off on every entry.
    const Vector3 throwUp(0.0f, ThrowSpeedUnitsPerSecond, 0.0f);
    for (Rigidbody* body : _rigidbodys) {
        if (body) body->AddForce(throwUp, ForceMode::VelocityChange);
    }
}

void CheckRigidbody::Update() {
    if (!_flying) return;
    for (size_t i = 1; i < _rigidbodys.size(); ++i) {
        Rigidbody* body = _rigidbodys[i];
        // One dynamic limb at or below the limit keeps the whole ragdoll flying: heights of 25 and
        // 19 return here, 25 and 20.5 go on to the stop below.
        if (body && !body->IsKinematic() && body->transform()->Position().y <= OutOfPlayHeight) return;
    }
    // Out of play: the limbs and the joints between them cost nothing from here on.
    for (size_t i = 1; i < _rigidbodys.size(); ++i) {
        if (Rigidbody* body = _rigidbodys[i]) body->SetKinematic(true);
    }
    _flying = false;
}
