/*
 * Holds a box collider's centre and full size in local space; both setters store the new value,
 * then call ShapeChanged.
 */
#pragma once
#include "platform/physics/Collider.h"

class BoxCollider : public Collider {
public:
    // The member initialisers make this a unit cube centred on the object's origin.
    BoxCollider() = default;
    BoxCollider(const Vector3& center, const Vector3& size) : _center(center), _size(size) {}

    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& c) {
        _center = c;
        ShapeChanged();
    }
    // Full size along each local axis, before the object's scale.
    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& s) {
        // Stored first, so anything ShapeChanged runs already sees the new size.
        _size = s;
        ShapeChanged();
    }

protected:
    btCollisionShape* CreateShape(const Vector3& lossyScale, Vector3& localCenter) const override;

private:
    Vector3 _center{0};
    Vector3 _size{1};
};
