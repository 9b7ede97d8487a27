/*
 * Answers sphere overlap and ray queries against the Bullet world. Both wake the parked bodies on
 * the asked layers first, because a parked body is out of the world and would be missed, and both
 * put colliders through the same layer and trigger test. An overlap narrows broadphase candidates
 * by bounding box, then by exact shape, and returns them sorted; a ray leaves the walk to Bullet
 * and keeps the nearest hit. Neither calls SyncTransforms itself.
 */
#include "platform/physics/PhysicsWorldImpl.h"

using BulletConvert::FromBt;
using BulletConvert::ToBt;
using namespace PhysicsInternal;

// ---------------------------------------------------------------------------------------------
// Queries

namespace {

bool PassesQuery(const Collider* c, unsigned layerMask, QueryTriggers triggers) {
    if (!c || !c->InWorld()) return false;
    // Triggers are dropped only under Ignore; the layer test below still applies to those let
    // through.
    if (triggers == QueryTriggers::Ignore && c->IsTrigger()) return false;
    int layer = c->gameObject()->Layer();
    // The range test must come before the shift, which is undefined for a negative count or one of
    // 32 and up. Layer 3 passes a mask of 8, since 8 >> 3 is 1.
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u);
}

float SqrDistancePointSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    btVector3 ab = b - a;
    float len2 = ab.length2();
    // Projects p on the segment and clamps to its ends; a zero-length segment uses a, avoiding a
    // division by zero. With a (0,0,0), b (0,2,0) and p (1,3,0), t is 6/4, cut to 1, and the
    // squared distance is 2.
    float t = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).length2();
}

}  // namespace

bool PhysicsWorld::SphereOverlaps(const btCollisionObject* o, const btVector3& center, float radius) {
    const btCollisionShape* s = o->getCollisionShape();
    const btTransform& tr = o->getWorldTransform();
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            auto* box = static_cast<const btBoxShape*>(s);
            btVector3 local = tr.invXform(center);
            btVector3 h = box->getHalfExtentsWithMargin();
            // The nearest point of the box to the centre, in box space. A centre inside clamps to
            // itself, so the distance is 0 and it overlaps at any radius.
            btVector3 clamped(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                              std::clamp(local.z(), -h.z(), h.z()));
            return (local - clamped).length2() <= radius * radius;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float r = static_cast<const btSphereShape*>(s)->getRadius() + radius;
            return (tr.getOrigin() - center).length2() <= r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* cap = static_cast<const btCapsuleShape*>(s);
            // The half height leaves out the round caps, so this segment joins the cap centres and
            // the radius is added separately.
            btVector3 axis = tr.getBasis().getColumn(cap->getUpAxis()) * cap->getHalfHeight();
            float r = cap->getRadius() + radius;
            return SqrDistancePointSegment(center, tr.getOrigin() - axis, tr.getOrigin() + axis) <= r * r;
        }
        case EMPTY_SHAPE_PROXYTYPE: return false;
        default: {
            // Non-convex shapes are never reported, and the cast below relies on this check.
            if (!s->isConvex()) return false;
            btSphereShape sphere(radius);
            btGjkPairDetector gjk(static_cast<const btConvexShape*>(s), &sphere, &_impl->simplex, &_impl->epa);
            btGjkPairDetector::ClosestPointInput in;
            in.m_transformA = tr;
            in.m_transformB.setIdentity();
            in.m_transformB.setOrigin(center);
            btPointCollector out;
            gjk.getClosestPoints(in, out, nullptr);
            // Touching counts as overlap, as in the cases above; the distance is negative when the
            // shapes penetrate.
            return out.m_hasResult && out.m_distance <= 0;
        }
    }
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, unsigned layerMask, std::vector<Collider*>& out,
                                QueryTriggers triggers) {
    out.clear();
    // Written as a negation so that NaN fails too. Radius 0 is allowed and tests a point.
    if (!(radius >= 0) || !std::isfinite(radius)) return 0;
    if (!_parked.empty()) WakeParked(layerMask);
    btVector3 c = ToBt(center);
    btVector3 lo = c - btVector3(radius, radius, radius);
    btVector3 hi = c + btVector3(radius, radius, radius);
    // Only what the broadphase holds near the sphere; the answer is sorted below, so the order
    // of the walk does not matter.
    _impl->CollidersNear(lo, hi);
    for (Collider* col : _impl->nearby) {
        if (!PassesQuery(col, layerMask, triggers) || !col->_object) continue;
        btBroadphaseProxy* proxy = col->_object->getBroadphaseHandle();
        if (!proxy || !TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
        if (SphereOverlaps(col->_object, c, radius)) out.push_back(col);
    }
    // RegisterLive hands out rising ids, so the result runs from the earliest registered collider
    // to the latest.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->_id < b->_id; });
    return static_cast<int>(out.size());
}

namespace {

struct RayCallback : btCollisionWorld::RayResultCallback {
    unsigned layerMask;
    QueryTriggers triggers;
    btVector3 normal{0, 0, 0};
    const btCollisionObject* object = nullptr;

    RayCallback(unsigned mask, QueryTriggers t) : layerMask(mask), triggers(t) {
        m_collisionFilterGroup = -1;  // a query belongs to every group
        m_collisionFilterMask = -1;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Collider* c = ColliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return PassesQuery(c, layerMask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Lowering the closest fraction makes Bullet pass over farther hits, so the last result
        // stored is the nearest.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        object = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, unsigned layerMask,
                           RaycastHit* hit, QueryTriggers triggers) {
    Vector3 dir = Math::Normalized(direction);
    if (Math::SqrMagnitude(dir) == 0 || !(maxDistance > 0)) return false;
    // An unbounded ray is cut at a distance far beyond any arena.
    float length = std::isfinite(maxDistance) ? maxDistance : 1.0e4f;
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + dir * length);
    if (!_parked.empty()) WakeParked(layerMask);
    RayCallback cb(layerMask, triggers);
    _impl->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    if (hit) {
        float t = cb.m_closestHitFraction;
        // The direction has unit length, so the fraction scales straight to distance: 0.25 of a 20
        // unit ray is 5. On a miss the caller's hit is left untouched.
        hit->Distance = t * length;
        hit->Point = origin + dir * hit->Distance;
        hit->Normal = Math::Normalized(FromBt(cb.normal));
        hit->Collider = ColliderOf(cb.object);
    }
    return true;
}
