/*
 * Keeps a body's settings in plain fields and tells PhysicsWorld when the body comes, goes or
 * changes its flags or mass. Velocity, forces and angular drag go straight to the Bullet object,
 * so each checks first that there is one. Settings made before it exists stay in the fields.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Transform.h"

using BulletConvert::FromBt;
using BulletConvert::ToBt;

Rigidbody::Rigidbody() { PhysicsWorld::Get(); }

Rigidbody::~Rigidbody() {
    PhysicsWorld::Get().RemoveBody(this);
    PhysicsWorld::Get().BodyGone(this);
    delete _rb;
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().RemoveBody(this); }
void Rigidbody::OnDestroy() { PhysicsWorld::Get().RemoveBody(this); }

void Rigidbody::ApplyFlags() { PhysicsWorld::Get().BodyFlagsChanged(this); }

void Rigidbody::SetKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    ApplyFlags();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
    ApplyFlags();
}

void Rigidbody::SetMass(float mass) {
    if (!(mass > 0) || !std::isfinite(mass)) return;  // the engine refuses a mass that is not positive
    _mass = mass;
    ApplyFlags();
}

void Rigidbody::SetAngularDrag(float drag) {
    // NaN, infinity and negative values become zero. Bullet sets both dampings in one call, so the
    // linear one is passed again unchanged.
    _angularDrag = std::isfinite(drag) && drag > 0 ? drag : 0.0f;
    if (_rb) _rb->setDamping(_drag, _angularDrag);
}

Vector3 Rigidbody::Velocity() const {
    if (!_rb || _isKinematic) return Vector3(0);
    return FromBt(_rb->getLinearVelocity());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!_rb || !_registered || _isKinematic) return;
    _rb->activate(true);
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: _rb->applyCentralForce(f); break;
        // Bullet divides a force by the mass, so multiplying first cancels it: acceleration 3 on
        // mass 2 is applied as force 6.
        case ForceMode::Acceleration: _rb->applyCentralForce(f * _mass); break;
        case ForceMode::Impulse: _rb->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: _rb->setLinearVelocity(_rb->getLinearVelocity() + f); break;
    }
}
