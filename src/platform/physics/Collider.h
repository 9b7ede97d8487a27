#pragma once
// Base of the shapes that take part in physics: a box, a sphere, a capsule or the capsule of a
// character mover. A collider follows its object's transform (world pose, lossy scale) and sits
// on its object's layer; for contacts and blocking, layer and pose changes take effect at the next
// physics step. Queries read the layer as it is now and the poses of the last step (or of
// Physics::SyncTransforms). Only an enabled collider of an active object takes
// part. A trigger reports OnTriggerEnter/Exit and blocks nothing; a solid collider blocks movers
// and bodies and reports OnCollisionEnter/Exit when a dynamic body touches it, or when it appears
// overlapping a character mover (a blast switched on over a character).
//
// Contacts: a pair meets when the matrix lets its layers meet and at least one side moves (a
// character mover, or a collider under a Rigidbody); two static colliders never meet, and the
// colliders of one object tree (a character's capsule, hit box and limbs) never meet each other.
// Begins and ends are found at each physics step and dispatched after it, to the enabled
// components of both objects and of the objects of their bodies. A collider switched off, made
// inactive or destroyed leaves its contacts without an end being reported.
#include <cstdint>

#include "platform/math/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/scene/Component.h"

class btCollisionObject;
class btCollisionShape;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);

    // The body that moves this collider: a Rigidbody on its object or on the nearest ancestor.
    Rigidbody* AttachedRigidbody() const;

    // World-space box around the collider (from its current transform when it is not in the world).
    Bounds GetBounds() const;

    // Part of the physics world right now (enabled, active object).
    bool InWorld() const { return _registered; }
    // A character's capsule mover (a CharacterController): the physics step asks for every pair.
    bool IsCharacterMover() const { return _characterMover; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Builds the Bullet shape for the given lossy scale; `localCenter` receives the shape's centre
    // offset in the object's local space.
    virtual btCollisionShape* CreateShape(const Vector3& lossyScale, Vector3& localCenter) const = 0;
    // Setters call this: the shape is rebuilt before it is next used.
    void ShapeChanged();
    // The character mover keeps its capsule upright whatever its object's rotation.
    virtual bool KeepsUpright() const { return false; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;

    bool _isTrigger = false;
    bool _characterMover = false;
    bool _registered = false;
    bool _shapeDirty = true;
    uint32_t _id = 0;         // creation order; queries and contacts sort by it
    int _handle = -1;         // slot in the world's table of live colliders
    int _worldIndex = -1;     // slot in the world's list of registered colliders
    int _layer = 0;           // layer the Bullet proxy was filtered with
    unsigned _version = 0;    // transform version the Bullet pose was taken from
    Vector3 _scale{1};        // lossy scale the shape was built for
    Vector3 _localCenter{0};  // shape centre in the object's local space (scaled)
    btCollisionShape* _shape = nullptr;
    btCollisionObject* _object = nullptr;  // own object, or the body's when it is the body's shape
    Rigidbody* _body = nullptr;            // the body whose shape this is (same object), or null
    // AttachedRigidbody as of the hierarchy's structure stamp (the contact scan asks every step).
    mutable Rigidbody* _attached = nullptr;
    mutable unsigned _attachedStamp = 0;
};
