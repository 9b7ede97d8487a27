/*
 * Works out how a character mover's convex shape meets solid colliders. Sweep finds how far it can
 * travel along a line, and PushOut finds a nearby place where it overlaps less or not at all. Both
 * only calculate, with the shape unrotated and already built; MoverMoved then copies the pose to
 * Bullet once the transform has changed. Both leave out triggers, colliders of the mover's own
 * object tree and layers its mask excludes, and both wake parked bodies that the mask could meet.
 */
#include "platform/physics/PhysicsWorldImpl.h"

#include <cmath>

using BulletConvert::FromBt;
using BulletConvert::ToBt;
using namespace PhysicsInternal;

// ---------------------------------------------------------------------------------------------
// The character mover's sweeps and push-out

namespace {

// Keeps the nearest blocking hit of one sweep. Its needsCollision replaces Bullet's group test, so
// filtering goes by the object's present layer and not by the one its proxy was added with.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const Collider* self;
    GameObject* selfRoot;
    unsigned layerMask;
    btVector3 dir;

    SweepCallback(const Collider* s, unsigned mask, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(s), selfRoot(RootOf(s)), layerMask(mask) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
        dir = (to - from);
        // A move of zero length leaves dir at zero. Each dot product below is then 0, so such a
        // sweep reports no hit.
        if (dir.length2() > 0) dir.normalize();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Collider* c = ColliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!c || c == self || !c->InWorld() || c->IsTrigger()) return false;
        int layer = c->gameObject()->Layer();
        // The range is checked before the shift, because shifting a 32-bit mask by a negative
        // count or by 32 is undefined.
        if (layer < 0 || layer >= 32 || !((layerMask >> layer) & 1u)) return false;
        return RootOf(c) != selfRoot;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface the move leaves or runs along does not stop it.
        if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
        // Returning the hit's fraction narrows the rest of the sweep to nearer hits. A rejected
        // surface returns the old fraction, so whatever lies behind it can still be found.
        m_closestHitFraction = r.m_hitFraction;
        m_hitCollisionObject = r.m_hitCollisionObject;
        m_hitNormalWorld = n;
        m_hitPointWorld = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

bool PhysicsWorld::Sweep(const Collider* self, const Vector3& from, const Vector3& to, float& fraction,
                         Vector3& normal) {
    auto* shape = static_cast<btConvexShape*>(self->_shape);
    btTransform a, b;
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(ToBt(from));
    b.setOrigin(ToBt(to));
    unsigned mask = LayerMaskFor(self->gameObject()->Layer());
    // Blocking goes by the layers of the last step: a mover meets a parked body only when its
    // own layer changed since (a parked body's layer meets none in use).
    if (mask & _parkedLayers) WakeParked(mask);
    SweepCallback cb(self, mask, a.getOrigin(), b.getOrigin());
    _impl->world.convexSweepTest(shape, a, b, cb);
    // On a miss, fraction and normal keep the caller's values, so they mean something only when
    // the result is true.
    if (!cb.hasHit()) return false;
    // The fraction is a share of the whole move: 0.25 on a move of 4 units allows 1 unit.
    fraction = cb.m_closestHitFraction;
    normal = Math::Normalized(FromBt(cb.m_hitNormalWorld));
    return true;
}

Vector3 PhysicsWorld::PushOut(const Collider* self, const Vector3& center, float skin) {
    auto* shape = static_cast<btConvexShape*>(self->_shape);
    unsigned mask = LayerMaskFor(self->gameObject()->Layer());
    if (mask & _parkedLayers) WakeParked(mask);
    GameObject* selfRoot = RootOf(self);
    Vector3 pos = center;
    constexpr int kIterations = 4;
    // Leaving one collider can push the mover into another, so the pass is repeated until nothing
    // moves it. After four passes the position is returned even if some overlap remains.
    for (int it = 0; it < kIterations; ++it) {
        btTransform me;
        me.setIdentity();
        me.setOrigin(ToBt(pos));
        btVector3 lo, hi;
        shape->getAabb(me, lo, hi);
        btVector3 pad(skin, skin, skin);
        // Candidates are gathered from a box widened by the skin, and this box stays put during
        // the pass while the mover's own pose may shift.
        lo -= pad;
        hi += pad;
        bool moved = false;
        _impl->CollidersNear(lo, hi);
        for (Collider* c : _impl->nearby) {
            if (c == self || !c->_registered || c->_isTrigger || !c->_object) continue;
            int layer = c->gameObject()->Layer();
            if (layer < 0 || layer >= 32 || !((mask >> layer) & 1u)) continue;
            btBroadphaseProxy* proxy = c->_object->getBroadphaseHandle();
            if (!proxy || !TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
            if (!c->_shape || !c->_shape->isConvex() || RootOf(c) == selfRoot) continue;
            // Only a shape that overlaps can push: when the mover's own box, where it stands now,
            // misses the other's box there is a gap between them and the exact test would find it.
            btVector3 meLo, meHi;
            shape->getAabb(me, meLo, meHi);
            if (!TestAabbAgainstAabb2(meLo, meHi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
            btGjkPairDetector gjk(shape, static_cast<const btConvexShape*>(c->_object->getCollisionShape()),
                                  &_impl->simplex, &_impl->epa);
            btGjkPairDetector::ClosestPointInput in;
            in.m_transformA = me;
            in.m_transformB = c->_object->getWorldTransform();
            // A negative distance is the depth of the overlap; touching at exactly 0 does not
            // push.
            btPointCollector out;
            gjk.getClosestPoints(in, out, nullptr);
            if (out.m_hasResult && out.m_distance < 0) {
                // Normal on the other shape, pointing at the mover.
                Vector3 n = Math::Normalized(FromBt(out.m_normalOnBInWorld));
                // The extra half skin leaves a small gap: a depth of 0.1 with a skin of 0.02 moves
                // the mover by 0.11.
                pos += n * (-out.m_distance + skin * 0.5f);
                // The remaining colliders of this pass are tested from the new place, so one push
                // is not applied twice for neighbours that it already cleared.
                me.setOrigin(ToBt(pos));
                moved = true;
            }
        }
        if (!moved) break;
    }
    return pos;
}

void PhysicsWorld::MoverMoved(Collider* c) {
    // A collider that serves as a body's shape shares the body's object, so its pose is not
    // written here.
    if (!c->_registered || !c->_object || c->_body) return;
    c->_object->setWorldTransform(ShapePose(c, c->KeepsUpright(), c->_localCenter));
    // Refreshing the broadphase box at once lets later sweeps and push-outs in the same frame find
    // the mover where it now stands.
    if (c->_object->getBroadphaseHandle()) _impl->world.updateSingleAabb(c->_object);
    // Recording the version marks Bullet's pose as current, which lets GetBounds read it directly.
    c->_version = c->transform()->Version();
}
