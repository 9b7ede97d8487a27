#pragma once
// The one physics world: a Bullet world in a float build, stepped once per frame by the app.
// Colliders, bodies and joints add themselves while enabled on an active object and leave when
// switched off or destroyed. Each step: bring poses and layers over from the transforms, simulate,
// write dynamic bodies back, scan the contact manifolds for touching pairs, diff the sorted pair
// list against the previous step and dispatch begins and ends after the whole step is done.
//
// Its parts: PhysicsWorld.cpp (layers, colliders), PhysicsBodies.cpp (bodies and joints),
// PhysicsStep.cpp (the step and parking), PhysicsContacts.cpp (contact tracking and dispatch),
// PhysicsQueries.cpp (overlaps and rays), PhysicsMover.cpp (the character mover's sweep and
// push-out); PhysicsWorldImpl.h holds the Bullet objects they share.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/app/App.h"
#include "platform/math/Math.h"
#include "platform/physics/Physics.h"

class Collider;
class CharacterController;
class Rigidbody;
class Joint;
class GameObject;
class btCollisionObject;
class btVector3;

class PhysicsWorld : public AppService {
public:
    // Created on first use and added to the app's services; never destroyed (scene teardown at
    // exit may still remove colliders from it).
    static PhysicsWorld& Get();

    ServiceSlot Slot() const override { return ServiceSlot::Physics; }
    void StepPhysics(float dt) override { Step(dt); }

    void Step(float dt);
    void SyncTransforms();
    void Reset();

    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;
    void ResetLayerCollisions();
    unsigned LayerMaskFor(int layer) const;

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(const Vector3& g);

    int OverlapSphere(const Vector3& center, float radius, unsigned layerMask, std::vector<Collider*>& out,
                      QueryTriggers triggers);
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, unsigned layerMask,
                 RaycastHit* hit, QueryTriggers triggers);

    // Counts for tests and the benchmark.
    int ColliderCount() const { return static_cast<int>(_colliders.size()); }
    int BodyCount() const { return static_cast<int>(_bodies.size()); }
    // Bodies taking part in the simulation: all but the parked ones (Rigidbody::IsParked).
    int SimulatedBodyCount() const { return static_cast<int>(_bodies.size() - _parked.size()); }
    int ContactPairCount() const { return static_cast<int>(_pairs.size()); }

    // Engine internals (components call these).
    void RegisterLive(Collider* c);
    void UnregisterLive(Collider* c);
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void ColliderShapeChanged(Collider* c);
    void ColliderTriggerChanged(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void BodyFlagsChanged(Rigidbody* rb);
    void AddJoint(Joint* j);
    void RemoveJoint(Joint* j);
    void DestroyConstraint(Joint* j);
    void JointAlive(Joint* j, bool alive);
    void BodyGone(Rigidbody* rb);

    // The character mover's queries: a sweep of its capsule (first blocking hit, normal facing
    // the mover), a push out of overlaps, and bringing its Bullet pose to its transform.
    bool Sweep(const Collider* self, const Vector3& from, const Vector3& to, float& fraction, Vector3& normal);
    Vector3 PushOut(const Collider* self, const Vector3& center, float skin);
    void MoverMoved(Collider* c);
    void EnsureShape(Collider* c);
    void SyncCollider(Collider* c);

private:
    PhysicsWorld();
    void AddStandalone(Collider* c);
    void RemoveStandalone(Collider* c);
    void ApplyBodyShape(Rigidbody* rb);
    void ApplyBodyFlags(Rigidbody* rb);
    void BindToBody(Rigidbody* rb, Collider* c);
    void UnbindFromBody(Rigidbody* rb);
    void SyncJoint(Joint* j);
    void SyncBody(Rigidbody* rb);
    void PlaceBody(Rigidbody* rb);
    void Park(Rigidbody* rb);
    void Unpark(Rigidbody* rb);
    void UpdateParking();
    void WakeParked(unsigned layerMask);
    void WriteBack();
    void ScanContacts();
    void Dispatch();
    struct PairKey;
    void DeliverSide(const PairKey& k, bool selfIsA, bool enter);
    bool DeliverTo(GameObject* go, const PairKey& k, bool selfIsA, bool enter);
    Collider* Resolve(int handle, uint32_t id) const;
    bool SphereOverlaps(const btCollisionObject* o, const btVector3& center, float radius);
    ~PhysicsWorld() override;
    struct Impl;
    std::unique_ptr<Impl> _impl;

    // What the frame's dispatch works from; colliders are named by (handle, id) so that one
    // destroyed by an earlier handler is skipped instead of touched.
    struct PairKey {
        uint32_t idA, idB;  // idA < idB
        int handleA, handleB;
        bool trigger;
        bool operator<(const PairKey& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
        bool operator==(const PairKey& o) const { return idA == o.idA && idB == o.idB; }
    };
    std::vector<Collider*> _colliders;  // registered, in the order they joined
    std::vector<Rigidbody*> _bodies;
    std::vector<Rigidbody*> _parked;  // registered but out of the Bullet world
    std::vector<Joint*> _joints;      // enabled
    std::vector<Joint*> _allJoints;   // alive
    std::vector<Collider*> _live;     // every collider alive, by handle
    std::vector<int> _freeHandles;
    std::vector<PairKey> _pairs;  // touching now, sorted
    std::vector<PairKey> _scan;   // this step's scan
    std::vector<PairKey> _began;
    std::vector<PairKey> _ended;
    unsigned _matrix[32];
    unsigned _usedLayers = 0;    // layers of the colliders in the world at the last sync
    unsigned _parkedLayers = 0;  // layers of the parked bodies at the last sync
    Vector3 _gravity{0, -9.81f, 0};
    bool _matrixDirty = false;
    bool _stepping = false;
};
