#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"

using BulletConvert::FromBt;
using BulletConvert::ToBt;

namespace {

// A solid pair counts as touching a little before the surfaces meet, so that a body resting on
// the floor (which the solver holds at about zero distance) does not flicker in and out.
constexpr float kSolidContactOffset = 0.01f;
// A character mover never pushes itself into a static solid by more than its tolerance; a static
// solid that overlaps it deeper than this appeared on top of it (a blast switched on) and counts
// as a collision.
constexpr float kMoverOverlapDepth = 0.05f;
// Room reserved up front so that a warm step allocates nothing.
constexpr size_t kReservedPairs = 2048;
constexpr size_t kReservedColliders = 1024;

Collider* ColliderOf(const btCollisionObject* o) { return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr; }

GameObject* RootOf(const Collider* c) { return c->transform()->Root()->gameObject(); }

// Moves on its own: a character mover or anything under a body.
bool IsMover(const Collider* c) {
    return dynamic_cast<const CharacterController*>(c) != nullptr || c->AttachedRigidbody() != nullptr;
}

bool IsCharacterMover(const Collider* c) { return dynamic_cast<const CharacterController*>(c) != nullptr; }

bool IsDynamicBody(const Collider* c) {
    Rigidbody* rb = c->AttachedRigidbody();
    return rb && rb->InWorld() && !rb->IsKinematic();
}

// Which broadphase pairs are worth a narrow phase: the layers meet, one side moves (two static
// colliders never touch anything), and the two are not parts of the same object tree (a
// character's capsule, its hit box and its limbs never touch each other).
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        Collider* c0 = ColliderOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        Collider* c1 = ColliderOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!c0 || !c1 || c0 == c1) return false;
        if (!IsMover(c0) && !IsMover(c1)) return false;
        return RootOf(c0) != RootOf(c1);
    }
};

// A character mover whose lowest point is no more than this below the top of a static solid
// stands on it: it cannot be caught inside it by the depth the contact scan asks for.
constexpr float kStandingSlack = 0.01f;

// Whether a pair's exact test can only come to nothing: a character mover against a static solid
// (no response, both are moved by hand) reports only when caught deeper than kMoverOverlapDepth
// inside it, which a mover standing on the solid's top never is. The floor under every character
// is such a pair, every step.
bool MoverStandsOn(const btCollisionObject* o0, const btCollisionObject* o1) {
    const Collider* c0 = ColliderOf(o0);
    const Collider* c1 = ColliderOf(o1);
    if (!c0 || !c1 || c0->IsTrigger() || c1->IsTrigger()) return false;
    if (!IsCharacterMover(c0)) std::swap(c0, c1), std::swap(o0, o1);
    if (!IsCharacterMover(c0) || IsCharacterMover(c1) || c1->AttachedRigidbody()) return false;
    btVector3 moverLo, moverHi, solidLo, solidHi;
    o0->getCollisionShape()->getAabb(o0->getWorldTransform(), moverLo, moverHi);
    o1->getCollisionShape()->getAabb(o1->getWorldTransform(), solidLo, solidHi);
    return moverLo.y() >= solidHi.y() - kStandingSlack;
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (MoverStandsOn(o0, o1)) {
        // What the pair held from a step when the mover was lower goes with it.
        if (pair.m_algorithm) {
            // Kept between steps, so that a warm step allocates nothing.
            static btManifoldArray manifolds;
            manifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    btEmptyShape emptyShape;
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btNodeStack nodeStack;              // kept between box queries, so that they allocate nothing
    std::vector<Collider*> nearby;      // a box query's colliders

    // Every collider whose broadphase box may meet [lo, hi] (a superset), in the order they
    // joined the world's list, so that whoever walks them sees the order the full list gives.
    void CollidersNear(const btVector3& lo, const btVector3& hi) {
        struct Gather : btDbvt::ICollide {
            std::vector<Collider*>* out;
            void Process(const btDbvtNode* n) override {
                auto* proxy = static_cast<btBroadphaseProxy*>(n->data);
                if (Collider* c = ColliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject))) out->push_back(c);
            }
        } gather;
        gather.out = &nearby;
        nearby.clear();
        btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
        for (btDbvt& set : broadphase.m_sets) set.collideTVNoStackAlloc(set.m_root, volume, nodeStack, gather);
        std::sort(nearby.begin(), nearby.end(), [](const Collider* a, const Collider* b) { return a->_worldIndex < b->_worldIndex; });
    }

    Impl() {
        dispatcher.setNearCallback(&NearCallback);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders get their boxes refreshed when their transform changes (SyncCollider);
        // only active objects are refreshed by Bullet itself.
        world.setForceUpdateAllAabbs(false);
    }
};

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld* world = [] {
        auto* w = new PhysicsWorld();
        App::Get().AddService(w);
        return w;
    }();
    return *world;
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {
    ResetLayerCollisions();
    _impl->world.setGravity(ToBt(_gravity));
    _colliders.reserve(kReservedColliders);
    _impl->nearby.reserve(kReservedColliders);
    _parked.reserve(kReservedColliders);
    _live.reserve(kReservedColliders);
    _pairs.reserve(kReservedPairs);
    _scan.reserve(kReservedPairs);
    _began.reserve(kReservedPairs);
    _ended.reserve(kReservedPairs);
}

PhysicsWorld::~PhysicsWorld() = default;

// ---------------------------------------------------------------------------------------------
// Layers

void PhysicsWorld::ResetLayerCollisions() {
    for (unsigned& row : _matrix) row = 0xFFFFFFFFu;
    _matrixDirty = true;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (collide) {
        _matrix[a] |= 1u << b;
        _matrix[b] |= 1u << a;
    } else {
        _matrix[a] &= ~(1u << b);
        _matrix[b] &= ~(1u << a);
    }
    _matrixDirty = true;
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (_matrix[a] >> b) & 1u;
}

unsigned PhysicsWorld::LayerMaskFor(int layer) const { return (layer >= 0 && layer < 32) ? _matrix[layer] : 0u; }

void PhysicsWorld::SetGravity(const Vector3& g) {
    _gravity = g;
    _impl->world.setGravity(ToBt(g));
    for (Rigidbody* rb : _bodies) {
        if (rb->_rb && rb->_useGravity) rb->_rb->setGravity(ToBt(g));
    }
}

void PhysicsWorld::Reset() {
    _pairs.clear();
    _scan.clear();
    _began.clear();
    _ended.clear();
    ResetLayerCollisions();
    SetGravity(Vector3(0, -9.81f, 0));
}

// ---------------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld::RegisterLive(Collider* c) {
    int handle;
    if (!_freeHandles.empty()) {
        handle = _freeHandles.back();
        _freeHandles.pop_back();
        _live[static_cast<size_t>(handle)] = c;
    } else {
        handle = static_cast<int>(_live.size());
        _live.push_back(c);
    }
    c->_handle = handle;
    static uint32_t nextId = 0;
    c->_id = ++nextId;
}

void PhysicsWorld::UnregisterLive(Collider* c) {
    if (c->_handle < 0) return;
    _live[static_cast<size_t>(c->_handle)] = nullptr;
    _freeHandles.push_back(c->_handle);
    c->_handle = -1;
}

namespace {

// The pose of a collider's shape in the world, from its object's transform.
btTransform ShapePose(const Collider* c, bool upright, const Vector3& localCenter) {
    const Transform* t = c->transform();
    Vector3 p = t->Position();
    btTransform tr;
    if (upright) {
        tr.setIdentity();
        tr.setOrigin(ToBt(p + localCenter));
    } else {
        Quaternion q = t->Rotation();
        tr.setRotation(ToBt(q));
        tr.setOrigin(ToBt(p + q * localCenter));
    }
    return tr;
}

}  // namespace

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->_registered) return;
    c->_registered = true;
    c->_worldIndex = static_cast<int>(_colliders.size());
    _colliders.push_back(c);
    EnsureShape(c);
    Rigidbody* rb = c->gameObject()->GetComponent<Rigidbody>();
    bool mover = dynamic_cast<CharacterController*>(c) != nullptr;
    if (rb && rb->_registered && !rb->_shapeCollider && !c->_isTrigger && !mover) {
        BindToBody(rb, c);
    } else {
        AddStandalone(c);
    }
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (!c->_registered) return;
    c->_registered = false;
    // Swap-remove; queries sort by id, so the list order does not matter.
    size_t i = static_cast<size_t>(c->_worldIndex);
    _colliders[i] = _colliders.back();
    _colliders[i]->_worldIndex = static_cast<int>(i);
    _colliders.pop_back();
    c->_worldIndex = -1;
    // Its contacts end silently: its handlers may be going away with it.
    uint32_t id = c->_id;
    _pairs.erase(std::remove_if(_pairs.begin(), _pairs.end(), [id](const PairKey& p) { return p.idA == id || p.idB == id; }),
                 _pairs.end());
    if (c->_body) {
        Rigidbody* rb = c->_body;
        UnbindFromBody(rb);
        // Another solid collider on the object takes over as the body's shape.
        for (auto& comp : rb->gameObject()->Components()) {
            auto* other = dynamic_cast<Collider*>(comp.get());
            if (other && other != c && other->_registered && !other->_isTrigger && !other->_body &&
                !dynamic_cast<CharacterController*>(other)) {
                RemoveStandalone(other);
                BindToBody(rb, other);
                break;
            }
        }
    } else {
        RemoveStandalone(c);
    }
}

void PhysicsWorld::ColliderShapeChanged(Collider* c) {
    c->_shapeDirty = true;
}

void PhysicsWorld::ColliderTriggerChanged(Collider* c) {
    if (!c->_registered) return;
    RemoveCollider(c);
    AddCollider(c);
}

void PhysicsWorld::EnsureShape(Collider* c) {
    Transform* t = c->transform();
    Vector3 scale = t->LossyScale();
    if (!c->_shape || c->_shapeDirty || scale != c->_scale) {
        btCollisionShape* old = c->_shape;
        c->_shape = c->CreateShape(scale, c->_localCenter);
        c->_scale = scale;
        c->_shapeDirty = false;
        if (c->_object) {
            if (c->_body) {
                ApplyBodyShape(c->_body);
            } else {
                c->_object->setCollisionShape(c->_shape);
                if (c->_object->getBroadphaseHandle()) _impl->world.refreshBroadphaseProxy(c->_object);
            }
        }
        delete old;
    }
}

void PhysicsWorld::AddStandalone(Collider* c) {
    auto* o = new btCollisionObject();
    o->setCollisionShape(c->_shape);
    o->setUserPointer(c);
    bool mover = dynamic_cast<CharacterController*>(c) != nullptr || c->AttachedRigidbody() != nullptr;
    int flags = mover ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c->_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    // Movers stay awake so that their pairs are always processed; static colliders sleep (a pair
    // is processed while either side is awake) and get their boxes refreshed when they move.
    o->forceActivationState(mover ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    o->setWorldTransform(ShapePose(c, c->KeepsUpright(), c->_localCenter));
    c->_object = o;
    c->_layer = c->gameObject()->Layer();
    c->_version = c->transform()->Version();
    _impl->world.addCollisionObject(o, static_cast<int>(Layers::Mask(c->_layer)), static_cast<int>(LayerMaskFor(c->_layer)));
}

void PhysicsWorld::RemoveStandalone(Collider* c) {
    if (!c->_object || c->_body) return;
    _impl->world.removeCollisionObject(c->_object);
    delete c->_object;
    c->_object = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::ApplyBodyShape(Rigidbody* rb) {
    btRigidBody* b = rb->_rb;
    Collider* c = rb->_shapeCollider;
    btCollisionShape* shape = c ? c->_shape : &_impl->emptyShape;
    bool inWorld = b->isInWorld();
    if (inWorld) _impl->world.removeRigidBody(b);
    b->setCollisionShape(shape);
    b->setUserPointer(c);
    ApplyBodyFlags(rb);
    if (inWorld) {
        int layer = rb->gameObject()->Layer();
        if (c) c->_layer = layer;
        _impl->world.addRigidBody(b, static_cast<int>(Layers::Mask(layer)), static_cast<int>(LayerMaskFor(layer)));
    }
}

void PhysicsWorld::ApplyBodyFlags(Rigidbody* rb) {
    btRigidBody* b = rb->_rb;
    int flags = b->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb->_isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b->setMassProps(0, btVector3(0, 0, 0));
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        if (b->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) {
            // Released from its transform: it starts at rest, not with the speed it was dragged at.
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            b->setInterpolationWorldTransform(b->getWorldTransform());
        }
        btVector3 inertia(0, 0, 0);
        float mass = std::max(rb->_mass, 1e-4f);
        btCollisionShape* s = b->getCollisionShape();
        if (s && s->getShapeType() != EMPTY_SHAPE_PROXYTYPE) s->calculateLocalInertia(mass, inertia);
        b->setMassProps(mass, inertia);
        b->forceActivationState(ACTIVE_TAG);
        b->activate(true);
    }
    b->setCollisionFlags(flags);
    int bodyFlags = b->getFlags();
    if (rb->_useGravity) {
        b->setFlags(bodyFlags & ~BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(ToBt(_gravity));
    } else {
        b->setFlags(bodyFlags | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
    b->setDamping(rb->_drag, rb->_angularDrag);
    b->updateInertiaTensor();
}

void PhysicsWorld::BindToBody(Rigidbody* rb, Collider* c) {
    rb->_shapeCollider = c;
    c->_body = rb;
    c->_object = rb->_rb;
    ApplyBodyShape(rb);
    // The body's frame sits at the shape's centre.
    rb->_rb->setWorldTransform(ShapePose(c, false, c->_localCenter));
    rb->_rb->setInterpolationWorldTransform(rb->_rb->getWorldTransform());
}

void PhysicsWorld::UnbindFromBody(Rigidbody* rb) {
    Collider* c = rb->_shapeCollider;
    if (!c) return;
    rb->_shapeCollider = nullptr;
    c->_body = nullptr;
    c->_object = nullptr;
    ApplyBodyShape(rb);
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->_registered) return;
    rb->_registered = true;
    if (!rb->_rb) {
        btRigidBody::btRigidBodyConstructionInfo info(rb->_mass, nullptr, &_impl->emptyShape);
        rb->_rb = new btRigidBody(info);
    }
    btRigidBody* b = rb->_rb;
    b->setCollisionShape(&_impl->emptyShape);
    b->setUserPointer(nullptr);
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    btTransform tr;
    tr.setRotation(ToBt(rb->transform()->Rotation()));
    tr.setOrigin(ToBt(rb->transform()->Position()));
    b->setWorldTransform(tr);
    b->setInterpolationWorldTransform(tr);
    ApplyBodyFlags(rb);
    int layer = rb->gameObject()->Layer();
    _impl->world.addRigidBody(b, static_cast<int>(Layers::Mask(layer)), static_cast<int>(LayerMaskFor(layer)));
    // The first solid collider on the object becomes the body's shape.
    for (auto& comp : rb->gameObject()->Components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (c && c->_registered && !c->_isTrigger && !c->_body && !dynamic_cast<CharacterController*>(c)) {
            RemoveStandalone(c);
            BindToBody(rb, c);
            break;
        }
    }
    rb->_version = rb->transform()->Version();
    int depth = 0;
    for (Transform* t = rb->transform()->Parent(); t; t = t->Parent()) ++depth;
    rb->_depth = depth;
    // Parents before children, then in the order they joined, so write-back is hierarchy-safe.
    auto at = std::upper_bound(_bodies.begin(), _bodies.end(), rb,
                               [](const Rigidbody* a, const Rigidbody* b2) { return a->_depth < b2->_depth; });
    _bodies.insert(at, rb);
    // Joints waiting for this body link at the next step (SyncTransforms).
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    if (!rb->_registered) return;
    for (Joint* j : _joints) {
        if (j->_linkedA == rb || j->_linkedB == rb) DestroyConstraint(j);
    }
    Collider* c = rb->_shapeCollider;
    if (c) UnbindFromBody(rb);
    if (rb->_parked) {
        rb->_parked = false;
        _parked.erase(std::find(_parked.begin(), _parked.end(), rb));
    } else {
        _impl->world.removeRigidBody(rb->_rb);
    }
    rb->_registered = false;
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), rb), _bodies.end());
    // The collider stays, on its own again.
    if (c && c->_registered) AddStandalone(c);
}

void PhysicsWorld::BodyFlagsChanged(Rigidbody* rb) {
    if (!rb->_registered) return;
    btRigidBody* b = rb->_rb;
    if (rb->_parked) {
        // A body that moves on its own is always simulated; it starts from its transform's pose.
        ApplyBodyFlags(rb);
        if (!rb->_isKinematic) Unpark(rb);
        return;
    }
    _impl->world.removeRigidBody(b);
    ApplyBodyFlags(rb);
    int layer = rb->gameObject()->Layer();
    _impl->world.addRigidBody(b, static_cast<int>(Layers::Mask(layer)), static_cast<int>(LayerMaskFor(layer)));
    if (rb->_isKinematic) {
        // Follows its transform from now on.
        rb->_version = rb->transform()->Version() + 1;
    }
}

// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsWorld::AddJoint(Joint* j) {
    if (j->_registered) return;
    j->_registered = true;
    j->_dirty = true;
    _joints.push_back(j);
}

void PhysicsWorld::RemoveJoint(Joint* j) {
    if (!j->_registered) return;
    DestroyConstraint(j);
    j->_registered = false;
    _joints.erase(std::remove(_joints.begin(), _joints.end(), j), _joints.end());
}

void PhysicsWorld::DestroyConstraint(Joint* j) {
    if (!j->_constraint) return;
    if (j->_inWorld) _impl->world.removeConstraint(j->_constraint);
    j->_inWorld = false;
    delete j->_constraint;
    j->_constraint = nullptr;
    j->_linkedA = j->_linkedB = nullptr;
    j->_dirty = true;
}

void PhysicsWorld::JointAlive(Joint* j, bool alive) {
    if (alive) {
        _allJoints.push_back(j);
    } else {
        _allJoints.erase(std::remove(_allJoints.begin(), _allJoints.end(), j), _allJoints.end());
    }
}

void PhysicsWorld::BodyGone(Rigidbody* rb) {
    // No joint keeps a pointer to a body that no longer exists.
    for (Joint* j : _allJoints) {
        if (j->_connected == rb) {
            DestroyConstraint(j);
            j->_connected = nullptr;
        }
    }
}

void PhysicsWorld::SyncJoint(Joint* j) {
    Rigidbody* a = j->gameObject()->GetComponent<Rigidbody>();
    Rigidbody* b = j->_connected;
    // Without a connected body the joint holds its body to a fixed point in the world.
    bool ready = a && a != b && a->_registered && (!b || b->_registered);
    if (j->_constraint && (!ready || j->_dirty || j->_linkedA != a || j->_linkedB != b)) DestroyConstraint(j);
    if (!ready || j->_constraint) {
        j->_dirty = false;
        return;
    }
    // A parked body's Bullet pose is left behind by its transform: bring it up to date first.
    if (a->_parked) PlaceBody(a);
    if (b && b->_parked) PlaceBody(b);
    const btTransform& ta = a->_rb->getWorldTransform();
    Vector3 worldAnchor = j->transform()->TransformPoint(j->_anchor);
    btVector3 pivotA = ta.inverse() * ToBt(worldAnchor);
    btTypedConstraint* con = nullptr;
    if (j->_type == JointType::BallSocket) {
        if (b) {
            btVector3 pivotB = b->_rb->getWorldTransform().inverse() * ToBt(worldAnchor);
            con = new btPoint2PointConstraint(*a->_rb, *b->_rb, pivotA, pivotB);
        } else {
            con = new btPoint2PointConstraint(*a->_rb, pivotA);
        }
    } else {
        // Bullet twists about the frame's X axis: turn X onto the joint's axis.
        Vector3 axisWorld = Math::Normalized(j->transform()->TransformDirection(j->_axis));
        if (Math::SqrMagnitude(axisWorld) == 0) axisWorld = Math::Up;
        btQuaternion toAxis = shortestArcQuat(btVector3(1, 0, 0), ToBt(axisWorld));
        btTransform frameWorld(toAxis, ToBt(worldAnchor));
        btTransform frameA = ta.inverse() * frameWorld;
        btConeTwistConstraint* cone;
        if (b) {
            btTransform frameB = b->_rb->getWorldTransform().inverse() * frameWorld;
            cone = new btConeTwistConstraint(*a->_rb, *b->_rb, frameA, frameB);
        } else {
            cone = new btConeTwistConstraint(*a->_rb, frameA);
        }
        float swing = j->_swingLimit * Math::Deg2Rad;
        cone->setLimit(swing, swing, j->_twistLimit * Math::Deg2Rad);
        con = cone;
    }
    // It enters the simulation with UpdateParking, once it holds a body that moves.
    j->_inWorld = false;
    j->_constraint = con;
    j->_linkedA = a;
    j->_linkedB = b;
    j->_dirty = false;
}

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

void PhysicsWorld::ScanContacts() {
    _scan.clear();
    btDispatcher& d = _impl->dispatcher;
    int n = d.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        Collider* a = ColliderOf(m->getBody0());
        Collider* b = ColliderOf(m->getBody1());
        if (!a || !b || !a->_registered || !b->_registered) continue;
        bool trigger = a->_isTrigger || b->_isTrigger;
        float threshold = trigger ? 0.0f : kSolidContactOffset;
        if (!trigger && !IsDynamicBody(a) && !IsDynamicBody(b)) {
            // Without a dynamic body a solid pair reports only a mover caught inside a static
            // solid; a mover against kinematic limbs or another mover reports nothing.
            bool moverInStatic = (IsCharacterMover(a) && !b->AttachedRigidbody()) ||
                                 (IsCharacterMover(b) && !a->AttachedRigidbody());
            if (!moverInStatic) continue;
            threshold = -kMoverOverlapDepth;
        }
        bool touching = false;
        for (int p = 0; p < points && !touching; ++p) touching = m->getContactPoint(p).getDistance() < threshold;
        if (!touching) continue;
        if (a->_id > b->_id) std::swap(a, b);
        _scan.push_back(PairKey{a->_id, b->_id, a->_handle, b->_handle, trigger});
    }
    std::sort(_scan.begin(), _scan.end());
    _scan.erase(std::unique(_scan.begin(), _scan.end()), _scan.end());
    _began.clear();
    _ended.clear();
    std::set_difference(_scan.begin(), _scan.end(), _pairs.begin(), _pairs.end(), std::back_inserter(_began));
    std::set_difference(_pairs.begin(), _pairs.end(), _scan.begin(), _scan.end(), std::back_inserter(_ended));
    _pairs.swap(_scan);
}

Collider* PhysicsWorld::Resolve(int handle, uint32_t id) const {
    if (handle < 0 || static_cast<size_t>(handle) >= _live.size()) return nullptr;
    Collider* c = _live[static_cast<size_t>(handle)];
    return (c && c->_id == id) ? c : nullptr;
}

bool PhysicsWorld::DeliverTo(GameObject* go, const PairKey& k, bool selfIsA, bool enter) {
    // An object marked for removal still hears of this step's contacts (it goes at the end of
    // the frame); an inactive one does not. The two colliders are looked up again before every
    // call: a handler may have destroyed either, and with it this object.
    auto alive = [&](Collider*& self, Collider*& other) {
        Collider* a = Resolve(k.handleA, k.idA);
        Collider* b = Resolve(k.handleB, k.idB);
        self = selfIsA ? a : b;
        other = selfIsA ? b : a;
        return a && b;
    };
    Collider* self;
    Collider* other;
    if (!alive(self, other) || !go->ActiveInHierarchy()) return true;
    // Over the count at the start: a handler may add components.
    size_t n = go->Components().size();
    for (size_t i = 0; i < n && i < go->Components().size(); ++i) {
        Component* comp = go->Components()[i].get();
        if (!comp->Enabled()) continue;
        if (k.trigger) {
            if (enter) comp->OnTriggerEnter(other);
            else comp->OnTriggerExit(other);
        } else {
            if (enter) comp->OnCollisionEnter(other);
            else comp->OnCollisionExit(other);
        }
        if (!alive(self, other)) return false;
        if (!go->ActiveInHierarchy()) return true;
    }
    return true;
}

void PhysicsWorld::DeliverSide(const PairKey& k, bool selfIsA, bool enter) {
    // To the collider's own object, and to the object of the body it belongs to when that is a
    // parent (a live collider means its object and its ancestors are alive too).
    Collider* self = selfIsA ? Resolve(k.handleA, k.idA) : Resolve(k.handleB, k.idB);
    if (!self) return;
    GameObject* own = self->gameObject();
    Rigidbody* rb = self->AttachedRigidbody();
    GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
    if (!DeliverTo(own, k, selfIsA, enter)) return;
    if (bodyObject && bodyObject != own) DeliverTo(bodyObject, k, selfIsA, enter);
}

void PhysicsWorld::Dispatch() {
    // Both lists were filled before any handler ran. Ends first, then begins.
    for (int pass = 0; pass < 2; ++pass) {
        bool enter = pass == 1;
        std::vector<PairKey>& list = enter ? _began : _ended;
        for (size_t i = 0; i < list.size(); ++i) {
            PairKey k = list[i];
            DeliverSide(k, true, enter);
            DeliverSide(k, false, enter);
        }
    }
    _began.clear();
    _ended.clear();
}

void PhysicsWorld::Step(float dt) {
    if (_stepping) return;
    _stepping = true;
    SyncTransforms();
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

// ---------------------------------------------------------------------------------------------
// Queries

namespace {

bool PassesQuery(const Collider* c, unsigned layerMask, QueryTriggers triggers) {
    if (!c || !c->InWorld()) return false;
    if (triggers == QueryTriggers::Ignore && c->IsTrigger()) return false;
    int layer = c->gameObject()->Layer();
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u);
}

float SqrDistancePointSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    btVector3 ab = b - a;
    float len2 = ab.length2();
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
            btVector3 axis = tr.getBasis().getColumn(cap->getUpAxis()) * cap->getHalfHeight();
            float r = cap->getRadius() + radius;
            return SqrDistancePointSegment(center, tr.getOrigin() - axis, tr.getOrigin() + axis) <= r * r;
        }
        case EMPTY_SHAPE_PROXYTYPE:
            return false;
        default: {
            if (!s->isConvex()) return false;
            btSphereShape sphere(radius);
            btGjkPairDetector gjk(static_cast<const btConvexShape*>(s), &sphere, &_impl->simplex, &_impl->epa);
            btGjkPairDetector::ClosestPointInput in;
            in.m_transformA = tr;
            in.m_transformB.setIdentity();
            in.m_transformB.setOrigin(center);
            btPointCollector out;
            gjk.getClosestPoints(in, out, nullptr);
            return out.m_hasResult && out.m_distance <= 0;
        }
    }
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, unsigned layerMask, std::vector<Collider*>& out,
                                QueryTriggers triggers) {
    out.clear();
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
        hit->Distance = t * length;
        hit->Point = origin + dir * hit->Distance;
        hit->Normal = Math::Normalized(FromBt(cb.normal));
        hit->Collider = ColliderOf(cb.object);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The character mover's sweeps and push-out

namespace {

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
        if (dir.length2() > 0) dir.normalize();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Collider* c = ColliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!c || c == self || !c->InWorld() || c->IsTrigger()) return false;
        int layer = c->gameObject()->Layer();
        if (layer < 0 || layer >= 32 || !((layerMask >> layer) & 1u)) return false;
        return RootOf(c) != selfRoot;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface the move leaves or runs along does not stop it.
        if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_hitCollisionObject = r.m_hitCollisionObject;
        m_hitNormalWorld = n;
        m_hitPointWorld = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

bool PhysicsWorld::Sweep(const Collider* self, const Vector3& from, const Vector3& to, float& fraction, Vector3& normal) {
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
    if (!cb.hasHit()) return false;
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
    for (int it = 0; it < kIterations; ++it) {
        btTransform me;
        me.setIdentity();
        me.setOrigin(ToBt(pos));
        btVector3 lo, hi;
        shape->getAabb(me, lo, hi);
        btVector3 pad(skin, skin, skin);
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
            btGjkPairDetector gjk(shape, static_cast<const btConvexShape*>(c->_object->getCollisionShape()), &_impl->simplex,
                                  &_impl->epa);
            btGjkPairDetector::ClosestPointInput in;
            in.m_transformA = me;
            in.m_transformB = c->_object->getWorldTransform();
            btPointCollector out;
            gjk.getClosestPoints(in, out, nullptr);
            if (out.m_hasResult && out.m_distance < 0) {
                // Normal on the other shape, pointing at the mover.
                Vector3 n = Math::Normalized(FromBt(out.m_normalOnBInWorld));
                pos += n * (-out.m_distance + skin * 0.5f);
                me.setOrigin(ToBt(pos));
                moved = true;
            }
        }
        if (!moved) break;
    }
    return pos;
}

void PhysicsWorld::MoverMoved(Collider* c) {
    if (!c->_registered || !c->_object || c->_body) return;
    c->_object->setWorldTransform(ShapePose(c, c->KeepsUpright(), c->_localCenter));
    if (c->_object->getBroadphaseHandle()) _impl->world.updateSingleAabb(c->_object);
    c->_version = c->transform()->Version();
}
