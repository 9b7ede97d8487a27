#pragma once
// A capsule along the object's local Y axis.
#include "platform/physics/Collider.h"

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const Vector3& center, float radius, float height)
        : _center(center), _radius(radius), _height(height) {}

    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& c) {
        _center = c;
        ShapeChanged();
    }
    float Radius() const { return _radius; }
    void SetRadius(float r) {
        _radius = r;
        ShapeChanged();
    }
    // Total height, caps included; never less than twice the radius.
    float Height() const { return _height; }
    void SetHeight(float h) {
        _height = h;
        ShapeChanged();
    }

protected:
    btCollisionShape* CreateShape(const Vector3& lossyScale, Vector3& localCenter) const override;

private:
    Vector3 _center{0};
    float _radius = 0.5f;
    float _height = 2.0f;
};
