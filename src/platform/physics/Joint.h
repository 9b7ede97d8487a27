#pragma once
// Links this object's Rigidbody to another (ragdoll limbs). A ball-socket joint only keeps the
// anchors together; a cone-twist joint also limits the swing and twist about the joint's axis.
// The linked bodies do not collide with each other. Without a connected body the joint holds its
// body to the anchor's place in the world.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class btTypedConstraint;
class Rigidbody;
class PhysicsWorld;

enum class JointType { BallSocket, ConeTwist };

class Joint : public Component {
public:
    Joint();
    Joint(JointType type, Rigidbody* connectedBody);
    ~Joint() override;

    JointType Type() const { return _type; }
    // Cleared when the connected body is destroyed.
    Rigidbody* ConnectedBody() const { return _connected; }
    // Anchor point in this object's local space.
    void SetAnchor(const Vector3& a) {
        _anchor = a;
        _dirty = true;
    }
    // Twist axis in this object's local space (cone-twist).
    const Vector3& Axis() const { return _axis; }
    void SetAxis(const Vector3& a) {
        _axis = a;
        _dirty = true;
    }
    void SetSwingLimitDegrees(float d) {
        _swingLimit = d;
        _dirty = true;
    }
    void SetTwistLimitDegrees(float d) {
        _twistLimit = d;
        _dirty = true;
    }

    // Whether the joint is in force right now (both bodies in the world). A joint between two
    // kinematic bodies holds nothing: it stays linked but is left out of the simulation.
    bool Linked() const { return _constraint != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    JointType _type = JointType::BallSocket;
    Rigidbody* _connected = nullptr;
    Vector3 _anchor{0};
    Vector3 _axis{0, 1, 0};
    float _swingLimit = 45.0f;
    float _twistLimit = 30.0f;
    bool _registered = false;
    bool _dirty = true;
    bool _inWorld = false;  // the constraint is in the simulation (it holds a body that moves)
    btTypedConstraint* _constraint = nullptr;
    Rigidbody* _linkedA = nullptr;  // bodies the constraint was built for (alive while it exists)
    Rigidbody* _linkedB = nullptr;
};
