/*
 * Stores each transform as local values relative to its parent and works out world values on
 * demand by walking up the parent chain, so moving a parent needs no update of its children. World
 * setters convert back to local values through the parent and then bump the version. Reparenting
 * edits both child lists and keeps the tree free of cycles, which the upward walks and recursion
 * need in order to end.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/scene/GameObject.h"

Vector3 Transform::Position() const {
    if (!_parent) return _localPosition;
    return _parent->TransformPoint(_localPosition);
}

void Transform::SetPosition(const Vector3& p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::Rotation() const {
    if (!_parent) return _localRotation;
    return _parent->Rotation() * _localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * q) : q;
    Touch();
}

Vector3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    Vector3 d = worldPoint - Position();
    // A target at this very position gives no direction, so the rotation is left as it was.
    if (Math::SqrMagnitude(d) > 0) SetRotation(Math::LookRotation(d, up));
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    SetLocalRotation(glm::normalize(_localRotation * Math::Euler(eulerDegrees)));
}

Matrix4 Transform::LocalToWorldMatrix() const {
    Matrix4 local = glm::translate(Matrix4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(Matrix4(1.0f), _localScale);
    return _parent ? _parent->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = _localRotation * (_localScale * local) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

// Undoes TransformPoint from the outermost parent inwards: offset, rotation, then scale. With no
// rotation, position 10 and scale 2, world 16 gives (16 - 10) / 2 = 3. An axis scaled to zero
// yields 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = glm::inverse(_localRotation) * (p - _localPosition);
    return {_localScale.x != 0 ? p.x / _localScale.x : 0, _localScale.y != 0 ? p.y / _localScale.y : 0,
            _localScale.z != 0 ? p.z / _localScale.z : 0};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(this))) return;
    // World values have to be read before the parent changes.
    Vector3 wp = Position();
    Quaternion wr = Rotation();
    Vector3 ws = LossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = _parent ? _parent->LossyScale() : Vector3(1);
        // World scale 6 under a parent of scale 2 becomes local 3.
        _localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    Touch();
    _gameObject->OnParentChanged();
}

Transform* Transform::Find(const char* name) const {
    for (Transform* c : _children) {
        if (c->gameObject()->Name() == name) return c;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == ancestor) return true;
    }
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

// An ancestor's change moves this by a multiple of the constant, modulo 2^32, so compare versions
// for difference, not order.
unsigned Transform::Version() const { return _parent ? _version + _parent->Version() * 2654435761u : _version; }
