#include "platform/physics/PhysicsWorldImpl.h"

using namespace PhysicsInternal;

// ---------------------------------------------------------------------------------------------
// Contact tracking and dispatch

void PhysicsWorld::ScanContacts() {
    _scan.clear();
    Dispatcher& d = _impl->dispatcher;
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
            bool moverInStatic =
                (IsCharacterMover(a) && !b->AttachedRigidbody()) || (IsCharacterMover(b) && !a->AttachedRigidbody());
            if (!moverInStatic) continue;
            threshold = -kMoverOverlapDepth;
        }
        bool touching = false;
        for (int p = 0; p < points && !touching; ++p) touching = m->getContactPoint(p).getDistance() < threshold;
        if (!touching) continue;
        if (a->_id > b->_id) std::swap(a, b);
        _scan.push_back(PairKey{a->_id, b->_id, a->_handle, b->_handle, trigger});
    }
    // Trigger boxes against capsules: the narrow phase kept the overlapping ones.
    for (const auto& [o0, o1] : d.triggerTouches) {
        Collider* a = ColliderOf(o0);
        Collider* b = ColliderOf(o1);
        if (!a || !b || !a->_registered || !b->_registered) continue;
        if (a->_id > b->_id) std::swap(a, b);
        _scan.push_back(PairKey{a->_id, b->_id, a->_handle, b->_handle, true});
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
