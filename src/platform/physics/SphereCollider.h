/*
 * Holds a sphere's centre and radius as given, and reports each set through ShapeChanged, even
 * when the value is the same; CreateShape takes the scale and hands back the shape's centre
 * through localCenter.
 */
#pragma once
#include "platform/physics/Collider.h"

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const Vector3& center, float radius) : _center(center), _radius(radius) {}

    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& c) {
        _center = c;
        ShapeChanged();
    }
    // Scaled by the largest axis of the object's scale.
    float Radius() const { return _radius; }
    void SetRadius(float r) {
        _radius = r;
        ShapeChanged();
    }

protected:
    btCollisionShape* CreateShape(const Vector3& lossyScale, Vector3& localCenter) const override;

private:
    Vector3 _center{0};
    float _radius = 0.5f;
};
