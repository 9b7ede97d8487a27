#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
#include <vector>

#include "platform/math/Math.h"

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : _gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return _gameObject; }

    // World space.
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return Math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }
    Vector3 Forward() const { return Rotation() * Math::Forward; }
    Vector3 Right() const { return Rotation() * Math::Right; }
    Vector3 Up() const { return Rotation() * Math::Up; }
    Vector3 LossyScale() const;

    // Relative to the parent.
    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p) {
        _localPosition = p;
        Touch();
    }
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        _localRotation = q;
        Touch();
    }
    Vector3 LocalEulerAngles() const { return Math::EulerAngles(_localRotation); }
    void SetLocalEulerAngles(const Vector3& d) { SetLocalRotation(Math::Euler(d)); }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) {
        _localScale = s;
        Touch();
    }

    void LookAt(const Vector3& worldPoint, const Vector3& up = Math::Up);
    void Translate(const Vector3& worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees);  // in local space, as the engine does

    Matrix4 LocalToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }

    // Hierarchy. SetParent keeps the world position, rotation and scale unless told otherwise.
    Transform* Parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& Children() const { return _children; }
    // Makes room for `count` children, so that parenting that many allocates nothing.
    void ReserveChildren(int count) {
        if (count > 0) _children.reserve(static_cast<size_t>(count));
    }
    // Direct child by object name, or null.
    Transform* Find(const char* name) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Root();

    // Grows by one at every change of this transform or any of its ancestors' local values,
    // so that a physics body can tell whether it has to follow.
    unsigned Version() const;

private:
    void Touch() { ++_version; }

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1};
    unsigned _version = 0;
};
