#pragma once
// An axis-aligned box in world space, as colliders report their extent.
#include "platform/math/Math.h"

struct Bounds {
    Vector3 Center{0};
    Vector3 Extents{0};  // half the size along each axis

    Vector3 Size() const { return Extents * 2.0f; }
    Vector3 Min() const { return Center - Extents; }
    Vector3 Max() const { return Center + Extents; }
    bool Contains(const Vector3& p) const {
        Vector3 d = glm::abs(p - Center);
        return d.x <= Extents.x && d.y <= Extents.y && d.z <= Extents.z;
    }
};
