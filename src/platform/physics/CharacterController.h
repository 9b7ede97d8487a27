#pragma once
// The characters' capsule mover. Move() sweeps an upright capsule through the world, stops a
// small skin short of whatever solid it meets, slides along it and pushes itself out of any
// overlap, so a character never sinks into the floor or walks into a wall. Triggers and layers
// that do not collide with the mover's layer are passed through. Switching the component off
// (SetEnabled(false)) takes its capsule out of the world: Move then goes straight through
// everything and the character has no contacts.
#include "platform/physics/CapsuleCollider.h"

enum class CollisionFlags : unsigned {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

class CharacterController : public CapsuleShapedCollider {
public:
    CharacterController() : CharacterController(Vector3(0, 1, 0), 0.5f, 2.0f) {}
    CharacterController(const Vector3& center, float radius, float height)
        : CapsuleShapedCollider(center, radius, height) {
        _characterMover = true;
    }

    // Moves the object by `displacement` (world units) with collision and sliding. Returns which
    // sides touched something during the move.
    CollisionFlags Move(const Vector3& displacement);
    // Whether the capsule rests on something solid (a short probe below it).
    bool IsGrounded() const;
    // Velocity of the last move (displacement over the frame time).
    const Vector3& Velocity() const { return _velocity; }

protected:
    bool KeepsUpright() const override { return true; }

private:
    // Gap kept between the capsule and what it touches.
    float _skinWidth = 0.01f;
    CollisionFlags _flags = CollisionFlags::None;
    Vector3 _velocity{0};
};
