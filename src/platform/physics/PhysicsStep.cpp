#include "platform/physics/PhysicsWorldImpl.h"

#include <cmath>

#include "platform/physics/Joint.h"

using BulletConvert::FromBt;
using BulletConvert::ToBt;
using namespace PhysicsInternal;

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::SyncCollider(Collider* c) {
    if (!c->_registered) return;
    Transform* t = c->transform();
    unsigned v = t->Version();
    if (v != c->_version || c->_shapeDirty) {
        EnsureShape(c);
        if (!c->_body) {
            c->_object->setWorldTransform(ShapePose(c, c->KeepsUpright(), c->_localCenter));
            if (c->_object->getBroadphaseHandle()) _impl->world.updateSingleAabb(c->_object);
        }
        c->_version = v;
    }
    if (!c->_body && c->_object) {
        int layer = c->gameObject()->Layer();
        if (layer != c->_layer || _matrixDirty) {
            btBroadphaseProxy* proxy = c->_object->getBroadphaseHandle();
            if (proxy) {
                proxy->m_collisionFilterGroup = static_cast<int>(Layers::Mask(layer));
                proxy->m_collisionFilterMask = static_cast<int>(LayerMaskFor(layer));
                _impl->world.refreshBroadphaseProxy(c->_object);
            }
            c->_layer = layer;
        }
    }
}

void PhysicsWorld::SyncBody(Rigidbody* rb) {
    btRigidBody* b = rb->_rb;
    Collider* c = rb->_shapeCollider;
    if (c && c->_shapeDirty) EnsureShape(c);
    int layer = rb->gameObject()->Layer();
    btBroadphaseProxy* proxy = b->getBroadphaseHandle();
    if (proxy && (_matrixDirty || proxy->m_collisionFilterGroup != static_cast<int>(Layers::Mask(layer)))) {
        proxy->m_collisionFilterGroup = static_cast<int>(Layers::Mask(layer));
        proxy->m_collisionFilterMask = static_cast<int>(LayerMaskFor(layer));
        _impl->world.refreshBroadphaseProxy(b);
        if (c) c->_layer = layer;
    }
    Transform* t = rb->transform();
    unsigned v = t->Version();
    if (v == rb->_version) return;
    rb->_version = v;
    Vector3 center = c ? c->_localCenter : Vector3(0);
    if (c && t->LossyScale() != c->_scale) EnsureShape(c);
    btTransform tr = c ? ShapePose(c, false, center) : btTransform(ToBt(t->Rotation()), ToBt(t->Position()));
    if (rb->_isKinematic) {
        // Bullet derives the kinematic velocity from the last pose, so only the target is set.
        b->setWorldTransform(tr);
    } else {
        // Moved by hand (or by a moving parent): teleport, keeping the velocity.
        b->setWorldTransform(tr);
        b->setInterpolationWorldTransform(tr);
        b->activate(true);
    }
    if (proxy) _impl->world.updateSingleAabb(b);
}

void PhysicsWorld::SyncTransforms() {
    unsigned used = 0;
    for (Collider* c : _colliders) {
        int layer = c->gameObject()->Layer();
        if (layer >= 0 && layer < 32) used |= Layers::Mask(layer);
        // A parked body's shape follows it when it comes back (PlaceBody).
        if (c->_body && c->_body->_parked) continue;
        SyncCollider(c);
    }
    _usedLayers = used;
    for (Rigidbody* rb : _bodies) {
        if (!rb->_parked) SyncBody(rb);
    }
    for (Joint* j : _joints) {
        if (j->_dirty || !j->_constraint) SyncJoint(j);
    }
    UpdateParking();
    _matrixDirty = false;
}

namespace {

// A joint holds something only when one of its bodies moves on its own.
bool InForce(const Rigidbody* a, const Rigidbody* b) { return (a && !a->IsKinematic()) || (b && !b->IsKinematic()); }

}  // namespace

void PhysicsWorld::PlaceBody(Rigidbody* rb) {
    btRigidBody* b = rb->_rb;
    Collider* c = rb->_shapeCollider;
    if (c) EnsureShape(c);
    Transform* t = rb->transform();
    btTransform tr = c ? ShapePose(c, false, c->_localCenter) : btTransform(ToBt(t->Rotation()), ToBt(t->Position()));
    b->setWorldTransform(tr);
    b->setInterpolationWorldTransform(tr);
    rb->_version = t->Version();
    if (c) c->_version = rb->_version;
}

void PhysicsWorld::Park(Rigidbody* rb) {
    _impl->world.removeRigidBody(rb->_rb);
    rb->_parked = true;
    _parked.push_back(rb);
}

void PhysicsWorld::Unpark(Rigidbody* rb) {
    // Order does not matter: the list is only scanned.
    auto it = std::find(_parked.begin(), _parked.end(), rb);
    *it = _parked.back();
    _parked.pop_back();
    rb->_parked = false;
    PlaceBody(rb);
    btRigidBody* b = rb->_rb;
    int layer = rb->gameObject()->Layer();
    if (rb->_shapeCollider) rb->_shapeCollider->_layer = layer;
    _impl->world.addRigidBody(b, static_cast<int>(Layers::Mask(layer)), static_cast<int>(LayerMaskFor(layer)));
    if (!rb->_isKinematic) b->activate(true);
}

void PhysicsWorld::UpdateParking() {
    // A kinematic body is parked while nothing can touch it and no joint in force holds it:
    // the limbs of a character's ragdoll follow the animation on a layer that meets nothing,
    // and cost nothing until the game lets them fall.
    for (Joint* j : _joints) {
        if (j->_constraint && InForce(j->_linkedA, j->_linkedB)) {
            j->_linkedA->_held = true;
            if (j->_linkedB) j->_linkedB->_held = true;
        }
    }
    unsigned parkedLayers = 0;
    for (Rigidbody* rb : _bodies) {
        bool touchable = false;
        int layer = rb->gameObject()->Layer();
        if (rb->_shapeCollider) touchable = (LayerMaskFor(layer) & _usedLayers) != 0;
        bool park = rb->_isKinematic && !rb->_held && !touchable;
        rb->_held = false;
        if (park && layer >= 0 && layer < 32) parkedLayers |= Layers::Mask(layer);
        if (park == rb->_parked) continue;
        if (park) Park(rb);
        else Unpark(rb);
    }
    _parkedLayers = parkedLayers;
    // Constraints follow their bodies in and out (after the bodies came back).
    for (Joint* j : _joints) {
        if (!j->_constraint) continue;
        bool inForce = InForce(j->_linkedA, j->_linkedB);
        if (inForce == j->_inWorld) continue;
        if (inForce) _impl->world.addConstraint(j->_constraint, true);
        else _impl->world.removeConstraint(j->_constraint);
        j->_inWorld = inForce;
    }
}

void PhysicsWorld::WakeParked(unsigned layerMask) {
    // A query sees every collider on its layers: the parked ones it would find come back (and
    // are parked again at the next step if still untouchable).
    for (size_t i = 0; i < _parked.size();) {
        Rigidbody* rb = _parked[i];
        int layer = rb->gameObject()->Layer();
        if (rb->_shapeCollider && layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u)) {
            Unpark(rb);  // moves the last entry here
        } else {
            ++i;
        }
    }
}

void PhysicsWorld::WriteBack() {
    bool any = false;
    for (Rigidbody* rb : _bodies) {
        if (rb->_isKinematic || !rb->_rb->isActive()) continue;
        const btTransform& tr = rb->_rb->getWorldTransform();
        Quaternion q = FromBt(tr.getRotation());
        Vector3 center = rb->_shapeCollider ? rb->_shapeCollider->_localCenter : Vector3(0);
        Transform* t = rb->transform();
        t->SetRotation(q);
        t->SetPosition(FromBt(tr.getOrigin()) - q * center);
        any = true;
    }
    if (!any) return;
    // Only after every body is written: a parent's write moves its children's transforms.
    for (Rigidbody* rb : _bodies) {
        if (!rb->_isKinematic) rb->_version = rb->transform()->Version();
    }
}

void PhysicsWorld::Step(float dt) {
    if (_stepping) return;
    _stepping = true;
    SyncTransforms();
    _impl->dispatcher.triggerTouches.clear();
    if (dt > 0 && std::isfinite(dt)) {
        _impl->world.stepSimulation(dt, 0);
    } else {
        _impl->world.performDiscreteCollisionDetection();
    }
    WriteBack();
    ScanContacts();
    _stepping = false;
    Dispatch();
}
