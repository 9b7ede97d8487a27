/*
 * Ties colliders to the physics world and turns their sizes into Bullet shapes. The enable,
 * disable and destroy callbacks and the setters only notify PhysicsWorld, which does the
 * registering and rebuilding. A CreateShape override returns a new shape for a lossy scale and
 * writes the scaled centre offset, and GetBounds later places that shape at that offset. The
 * collider owns the shape and deletes it in its destructor.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

using BulletConvert::FromBt;
using BulletConvert::ToBt;

Collider::Collider() { PhysicsWorld::Get().RegisterLive(this); }

// The shape is deleted last, once the world has been told to drop the collider, because a Bullet
// object refers to its shape by plain pointer.
Collider::~Collider() {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.RemoveCollider(this);
    w.UnregisterLive(this);
    delete _shape;
}

void Collider::SetTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    PhysicsWorld::Get().ColliderTriggerChanged(this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (!gameObject()) return nullptr;
    // The parent search is repeated only when the structure stamp has changed. A null result is
    // cached too, so a collider without a body does not search on every call.
    if (_attachedStamp != GameObject::StructureStamp()) {
        _attached = gameObject()->GetComponentInParent<Rigidbody>();
        _attachedStamp = GameObject::StructureStamp();
    }
    return _attached;
}

Bounds Collider::GetBounds() const {
    Collider* self = const_cast<Collider*>(this);
    PhysicsWorld& w = PhysicsWorld::Get();
    btVector3 lo, hi;
    // A parked body's Bullet pose is not kept up to date.
    bool placed = !_body || !_body->IsParked();
    // Bullet's own pose is used only while it matches the transform and the shape is current.
    // Otherwise the pose is composed below, after EnsureShape, so that the shape and _localCenter
    // belong together.
    if (_registered && _object && placed && !_shapeDirty && _version == transform()->Version()) {
        _object->getCollisionShape()->getAabb(_object->getWorldTransform(), lo, hi);
    } else {
        w.EnsureShape(self);
        const Transform* t = transform();
        btTransform tr;
        tr.setIdentity();
        if (KeepsUpright()) {
            tr.setOrigin(ToBt(t->Position() + _localCenter));
        } else {
            tr.setRotation(ToBt(t->Rotation()));
            tr.setOrigin(ToBt(t->Position() + t->Rotation() * _localCenter));
        }
        _shape->getAabb(tr, lo, hi);
    }
    Bounds b;
    // Corners at x = 1 and x = 4 give a centre of 2.5 and an extent of 1.5, so Extents are half
    // sizes.
    b.Center = FromBt((lo + hi) * 0.5f);
    b.Extents = FromBt((hi - lo) * 0.5f);
    return b;
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }
void Collider::OnDisable() { PhysicsWorld::Get().RemoveCollider(this); }
void Collider::OnDestroy() { PhysicsWorld::Get().RemoveCollider(this); }

void Collider::ShapeChanged() { PhysicsWorld::Get().ColliderShapeChanged(this); }

namespace {

// Bullet keeps a collision margin inside a box; a small box gets a smaller one.
constexpr float kBoxMargin = 0.04f;
// Shapes never collapse to nothing (a zero size would make Bullet divide by zero).
constexpr float kMinExtent = 1e-3f;

// Mirrored scales count by their size: -2 gives 2, while 0, NaN and infinity all give 0.001.
float Safe(float v) { return std::isfinite(v) ? std::max(std::fabs(v), kMinExtent) : kMinExtent; }

}  // namespace

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"

btCollisionShape* BoxCollider::CreateShape(const Vector3& s, Vector3& localCenter) const {
    Vector3 half(Safe(_size.x * s.x) * 0.5f, Safe(_size.y * s.y) * 0.5f, Safe(_size.z * s.z) * 0.5f);
    auto* box = new btBoxShape(ToBt(half));
    float smallest = std::min({half.x, half.y, half.z});
    // Half extents of 0.1, 1 and 1 give a margin of 0.025; the cap of 0.04 applies once the
    // smallest reaches 0.16.
    box->setMargin(std::min(kBoxMargin, smallest * 0.25f));
    localCenter = _center * s;
    return box;
}

btCollisionShape* SphereCollider::CreateShape(const Vector3& s, Vector3& localCenter) const {
    // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 2, 3)
    // becomes 1.5.
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    localCenter = _center * s;
    return new btSphereShape(Safe(_radius * scale));
}

namespace {
btCollisionShape* MakeCapsule(float radius, float height, const Vector3& s) {
    float r = Safe(radius * std::max(std::fabs(s.x), std::fabs(s.z)));
    float h = Safe(height * std::fabs(s.y));
    // Bullet wants the height between the cap centres. Height 2 with radius 0.5 passes 1; a height
    // below the diameter passes 0, which leaves a sphere.
    return new btCapsuleShape(r, std::max(0.0f, h - 2.0f * r));
}
}  // namespace

btCollisionShape* CapsuleShapedCollider::CreateShape(const Vector3& s, Vector3& localCenter) const {
    localCenter = _center * s;
    return MakeCapsule(_radius, _height, s);
}
