#pragma once
// Capsules along the object's local Y axis: the plain collider, and (CharacterController.h) the
// characters' mover, which shares the shape's centre, radius, height and Bullet shape from here.
#include "platform/physics/Collider.h"

class CapsuleShapedCollider : public Collider {
public:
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

protected:
    CapsuleShapedCollider(const Vector3& center, float radius, float height)
        : _center(center), _radius(radius), _height(height) {}
    btCollisionShape* CreateShape(const Vector3& lossyScale, Vector3& localCenter) const override;

private:
    Vector3 _center;
    float _radius;
    float _height;
};

class CapsuleCollider : public CapsuleShapedCollider {
public:
    CapsuleCollider() : CapsuleShapedCollider(Vector3(0), 0.5f, 2.0f) {}
    CapsuleCollider(const Vector3& center, float radius, float height)
        : CapsuleShapedCollider(center, radius, height) {}
};
