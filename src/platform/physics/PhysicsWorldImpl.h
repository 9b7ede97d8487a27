#pragma once
// What the physics world's source files share and nothing else includes: the Bullet objects
// behind PhysicsWorld, the tuning of the contact scan and the small helpers that read a
// collider from a Bullet object.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <vector>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"

namespace PhysicsInternal {

// A solid pair counts as touching a little before the surfaces meet, so that a body resting on
// the floor (which the solver holds at about zero distance) does not flicker in and out.
inline constexpr float kSolidContactOffset = 0.01f;
// A character mover never pushes itself into a static solid by more than its tolerance; a static
// solid that overlaps it deeper than this appeared on top of it (a blast switched on) and counts
// as a collision.
inline constexpr float kMoverOverlapDepth = 0.05f;

inline Collider* ColliderOf(const btCollisionObject* o) {
    return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

inline GameObject* RootOf(const Collider* c) { return c->transform()->Root()->gameObject(); }

// Moves on its own: a character mover or anything under a body.
inline bool IsMover(const Collider* c) { return c->IsCharacterMover() || c->AttachedRigidbody() != nullptr; }

inline bool IsCharacterMover(const Collider* c) { return c->IsCharacterMover(); }

inline bool IsDynamicBody(const Collider* c) {
    Rigidbody* rb = c->AttachedRigidbody();
    return rb && rb->InWorld() && !rb->IsKinematic();
}

// The pose of a collider's shape in the world, from its object's transform.
inline btTransform ShapePose(const Collider* c, bool upright, const Vector3& localCenter) {
    const Transform* t = c->transform();
    Vector3 p = t->Position();
    btTransform tr;
    if (upright) {
        tr.setIdentity();
        tr.setOrigin(BulletConvert::ToBt(p + localCenter));
    } else {
        Quaternion q = t->Rotation();
        tr.setRotation(BulletConvert::ToBt(q));
        tr.setOrigin(BulletConvert::ToBt(p + q * localCenter));
    }
    return tr;
}

// Which broadphase pairs are worth a narrow phase: the layers meet, one side moves (two static
// colliders never touch anything), and the two are not parts of the same object tree (a
// character's capsule, its hit box and its limbs never touch each other).
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Bullet's narrow phase, less the pairs whose exact test can only come to nothing, and with the
// trigger boxes against capsules answered by an exact overlap test instead of a contact manifold.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
// The dispatcher, with the trigger pairs found overlapping in this step's narrow phase (they have
// no manifold; the contact scan reads them from here).
struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> triggerTouches;
};

}  // namespace PhysicsInternal

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    PhysicsInternal::Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PhysicsInternal::PairFilter filter;
    btEmptyShape emptyShape;
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btNodeStack nodeStack;          // kept between box queries, so that they allocate nothing
    std::vector<Collider*> nearby;  // a box query's colliders

    // Every collider whose broadphase box may meet [lo, hi] (a superset), in the order they
    // joined the world's list, so that whoever walks them sees the order the full list gives.
    void CollidersNear(const btVector3& lo, const btVector3& hi) {
        struct Gather : btDbvt::ICollide {
            std::vector<Collider*>* out;
            void Process(const btDbvtNode* n) override {
                auto* proxy = static_cast<btBroadphaseProxy*>(n->data);
                if (Collider* c = PhysicsInternal::ColliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject)))
                    out->push_back(c);
            }
        } gather;
        gather.out = &nearby;
        nearby.clear();
        btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
        for (btDbvt& set : broadphase.m_sets) set.collideTVNoStackAlloc(set.m_root, volume, nodeStack, gather);
        std::sort(nearby.begin(), nearby.end(),
                  [](const Collider* a, const Collider* b) { return a->_worldIndex < b->_worldIndex; });
    }

    Impl() {
        dispatcher.setNearCallback(&PhysicsInternal::NearCallback);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders get their boxes refreshed when their transform changes (SyncCollider);
        // only active objects are refreshed by Bullet itself.
        world.setForceUpdateAllAabbs(false);
    }
};
