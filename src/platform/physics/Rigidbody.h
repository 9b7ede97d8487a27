#pragma once
// A physics body on a scene object. Its shape is the first solid collider on the same object.
// A kinematic body follows its transform and pushes dynamic bodies; a dynamic body is moved by
// the simulation, which writes its world pose back to the transform after each step (moving the
// transform by hand teleports it). Colliders on child objects without a body of their own
// follow their transforms and report their contacts to this body's object as well.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class btRigidBody;
class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // mass x distance / time^2, applied over the step
    Impulse,         // mass x distance / time, at once
    VelocityChange,  // distance / time, at once, whatever the mass
    Acceleration,    // distance / time^2, over the step, whatever the mass
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetAngularDrag(float drag);

    // Velocity in world units per second. A kinematic body reports zero and ignores writes.
    Vector3 Velocity() const;

    // Wakes the body. Kinematic bodies are not moved by forces.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    // Part of the physics world right now (enabled, active object).
    bool InWorld() const { return _registered; }
    // Left out of the simulation for now: a kinematic body that nothing can touch (its layer
    // meets none of the layers in use) and that no joint ties to a moving body costs nothing
    // per step. It comes back, at its transform's pose, as soon as any of that changes or a
    // query asks for its layer.
    bool IsParked() const { return _parked; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class Joint;
    void ApplyFlags();

    bool _isKinematic = false;
    bool _useGravity = true;
    bool _registered = false;
    bool _parked = false;
    bool _held = false;  // scratch: a joint in force needs this body in the simulation
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    btRigidBody* _rb = nullptr;
    Collider* _shapeCollider = nullptr;  // whose shape the body uses, or null (no collision)
    unsigned _version = 0;               // transform version after the last sync or write-back
    int _depth = 0;                      // hierarchy depth: parents are written back first
    int _worldIndex = -1;
};
