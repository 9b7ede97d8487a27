#include "platform/physics/PhysicsWorldImpl.h"

#include "platform/physics/Joint.h"
#include "platform/physics/TriggerOverlap.h"

using BulletConvert::ToBt;
using namespace PhysicsInternal;

namespace {

// Room reserved up front so that a warm step allocates nothing.
constexpr size_t kReservedPairs = 2048;
constexpr size_t kReservedColliders = 1024;

}  // namespace

namespace PhysicsInternal {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
    if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
    Collider* c0 = ColliderOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    Collider* c1 = ColliderOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!c0 || !c1 || c0 == c1) return false;
    if (!IsMover(c0) && !IsMover(c1)) return false;
    return RootOf(c0) != RootOf(c1);
}

// A character mover whose lowest point is no more than this below the top of a static solid
// stands on it: it cannot be caught inside it by the depth the contact scan asks for.
constexpr float kStandingSlack = 0.01f;

// Whether a pair's exact test can only come to nothing: a character mover against a static solid
// (no response, both are moved by hand) reports only when caught deeper than kMoverOverlapDepth
// inside it, which a mover standing on the solid's top never is. The floor under every character
// is such a pair, every step.
static bool MoverStandsOn(const btCollisionObject* o0, const btCollisionObject* o1) {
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

static void ClearManifolds(btBroadphasePair& pair) {
    if (!pair.m_algorithm) return;
    // Kept between steps, so that a warm step allocates nothing.
    static btManifoldArray manifolds;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

// A trigger box and a capsule (a character's mover or a limb): whether they overlap is all the
// contact scan asks of the pair. The box and the capsule, in that order, or false.
static bool TriggerBoxAndCapsule(const btCollisionObject*& box, const btCollisionObject*& capsule) {
    const Collider* c0 = ColliderOf(box);
    const Collider* c1 = ColliderOf(capsule);
    if (!c0 || !c1 || !(c0->IsTrigger() || c1->IsTrigger())) return false;
    int t0 = box->getCollisionShape()->getShapeType();
    int t1 = capsule->getCollisionShape()->getShapeType();
    if (t0 == CAPSULE_SHAPE_PROXYTYPE && t1 == BOX_SHAPE_PROXYTYPE) {
        std::swap(box, capsule);
        return true;
    }
    return t0 == BOX_SHAPE_PROXYTYPE && t1 == CAPSULE_SHAPE_PROXYTYPE;
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (MoverStandsOn(o0, o1)) {
        // What the pair held from a step when the mover was lower goes with it.
        ClearManifolds(pair);
        return;
    }
    const btCollisionObject* box = o0;
    const btCollisionObject* capsule = o1;
    if (TriggerBoxAndCapsule(box, capsule) && dispatcher.needsCollision(o0, o1) &&
        CapsuleCoreInBoxCore(*static_cast<const btBoxShape*>(box->getCollisionShape()), box->getWorldTransform(),
                             *static_cast<const btCapsuleShape*>(capsule->getCollisionShape()),
                             capsule->getWorldTransform())) {
        // Deep inside: touching, whatever the manifold held. What it held goes, as the deep
        // contact the general solver would have found would have replaced it.
        static_cast<Dispatcher&>(dispatcher).triggerTouches.emplace_back(o0, o1);
        ClearManifolds(pair);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace PhysicsInternal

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
    _impl->dispatcher.triggerTouches.reserve(kReservedPairs);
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

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->_registered) return;
    c->_registered = true;
    c->_worldIndex = static_cast<int>(_colliders.size());
    _colliders.push_back(c);
    EnsureShape(c);
    Rigidbody* rb = c->gameObject()->GetComponent<Rigidbody>();
    bool mover = c->IsCharacterMover();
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
    _pairs.erase(
        std::remove_if(_pairs.begin(), _pairs.end(), [id](const PairKey& p) { return p.idA == id || p.idB == id; }),
        _pairs.end());
    if (c->_body) {
        Rigidbody* rb = c->_body;
        UnbindFromBody(rb);
        // Another solid collider on the object takes over as the body's shape.
        for (auto& comp : rb->gameObject()->Components()) {
            auto* other = dynamic_cast<Collider*>(comp.get());
            if (other && other != c && other->_registered && !other->_isTrigger && !other->_body &&
                !other->IsCharacterMover()) {
                RemoveStandalone(other);
                BindToBody(rb, other);
                break;
            }
        }
    } else {
        RemoveStandalone(c);
    }
}

void PhysicsWorld::ColliderShapeChanged(Collider* c) { c->_shapeDirty = true; }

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
    bool mover = c->IsCharacterMover() || c->AttachedRigidbody() != nullptr;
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
    _impl->world.addCollisionObject(o, static_cast<int>(Layers::Mask(c->_layer)),
                                    static_cast<int>(LayerMaskFor(c->_layer)));
}

void PhysicsWorld::RemoveStandalone(Collider* c) {
    if (!c->_object || c->_body) return;
    _impl->world.removeCollisionObject(c->_object);
    delete c->_object;
    c->_object = nullptr;
}
