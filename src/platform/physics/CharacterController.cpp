#include "platform/physics/CharacterController.h"

#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {

// Sweep-and-slide passes per move: enough for a corner between two walls and the floor.
constexpr int kMovePasses = 4;
// Moves shorter than this are not swept.
constexpr float kMinMove = 1e-5f;
// Surfaces steeper than this (normal's up component below it) count as sides, not floor.
constexpr float kFloorNormalY = 0.7f;
// How far below the capsule the grounded probe looks, beyond the skin.
constexpr float kGroundProbe = 0.05f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

CollisionFlags CharacterController::Move(const Vector3& displacement) {
    _flags = CollisionFlags::None;
    Transform* t = transform();
    Vector3 start = t->Position();
    if (!Finite(displacement)) return _flags;
    if (!InWorld()) {
        // Switched off: no collision at all.
        t->SetPosition(start + displacement);
        float dt = Time::DeltaTime();
        _velocity = dt > 0 ? displacement / dt : Vector3(0);
        return _flags;
    }
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncCollider(this);
    Vector3 center = start + _localCenter;
    Vector3 remaining = displacement;
    for (int pass = 0; pass < kMovePasses; ++pass) {
        float len = Math::Magnitude(remaining);
        if (len < kMinMove) break;
        Vector3 dir = remaining / len;
        float fraction = 1.0f;
        Vector3 n(0);
        if (!w.Sweep(this, center, center + remaining, fraction, n)) {
            center += remaining;
            break;
        }
        // Stop a skin short of the surface, measured along its normal.
        float approach = -glm::dot(dir, n);
        float travel = fraction * len - (approach > 1e-3f ? _skinWidth / approach : _skinWidth);
        travel = Math::Clamp(travel, 0.0f, len);
        center += dir * travel;
        if (n.y > kFloorNormalY) {
            _flags = _flags | CollisionFlags::Below;
        } else if (n.y < -kFloorNormalY) {
            _flags = _flags | CollisionFlags::Above;
        } else {
            _flags = _flags | CollisionFlags::Sides;
        }
        // Slide: what is left of the move, without the part into the surface.
        remaining = dir * (len - travel);
        float into = glm::dot(remaining, n);
        if (into < 0) remaining -= n * into;
    }
    center = w.PushOut(this, center, _skinWidth);
    t->SetPosition(center - _localCenter);
    w.MoverMoved(this);
    float dt = Time::DeltaTime();
    _velocity = dt > 0 ? (t->Position() - start) / dt : Vector3(0);
    return _flags;
}

bool CharacterController::IsGrounded() const {
    if (!InWorld()) return false;
    PhysicsWorld& w = PhysicsWorld::Get();
    Vector3 center = transform()->Position() + _localCenter;
    float fraction = 1.0f;
    Vector3 n(0);
    Vector3 probe(0, -(_skinWidth * 2.0f + kGroundProbe), 0);
    return w.Sweep(this, center, center + probe, fraction, n) && n.y > kFloorNormalY;
}
