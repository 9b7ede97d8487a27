#pragma once
// The ragdoll switch: holds the physics bodies of the character's skeleton, keeps them kinematic
// and without gravity during play, and throws them into the air when a missile strikes.
//
// Entries of _rigidbodys: 0 the body on the parent of this object's parent (may be none), 1 the
// body on this object (may be none), then every body on this object and below, in search order.
//
// Set in the scene: the component on the skeleton's top bone object (whose
// descendants carry the bone bodies).
#include <vector>

#include "platform/scene/Component.h"

class Rigidbody;

class CheckRigidbody : public Component {
public:
    // The upward throw of a missile, in units per second, whatever a body's mass.
    static constexpr float ThrowSpeedUnitsPerSecond = 30.0f;
    // A thrown ragdoll whose every limb is higher than this is out of play (nothing reaches it,
    // nothing pulls it back): its limbs stop there, until the next match holds them again.
    static constexpr float OutOfPlayHeight = 20.0f;

    CheckRigidbody() { SetWantsUpdate(); }
    void Update() override;

    void Init();
    // Sets the kinematic flag of entries 1 and up; entry 0 keeps its setting. Releasing them
    // (false) only readies the ragdoll: the bodies stay kinematic, following the animation, until
    // ActivePhysics throws them. Dynamic limbs under an animator that rewrites their bones every
    // frame would cost a full joint solve a step and show nothing different.
    void ActiveKinematic(bool isActive);
    // Throws every body upwards; bodies still held kinematic (not released) do not move.
    void ActivePhysics();
    // Released by ActiveKinematic(false) and not held again since: a missile throws the ragdoll.
    bool IsReleased() const { return _released; }

    int Length() const { return _length; }
    const std::vector<Rigidbody*>& Rigidbodys() const { return _rigidbodys; }

private:
    int _length = 0;
    bool _released = false;
    bool _flying = false;  // thrown, and not yet out of play
    std::vector<Rigidbody*> _rigidbodys;
};
