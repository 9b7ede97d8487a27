#pragma once
// What the renderer leaves out before it draws: the view volume as six planes, the bounding
// sphere of a mesh and how far a model matrix stretches it. No GL: tests use it headless.
#include "platform/math/Math.h"

class Mesh;

// The six planes of the view volume, pointing inwards (rows of the view-projection matrix).
struct Frustum {
    Vector4 planes[6];

    static Frustum FromViewProjection(const Matrix4& viewProj);
    // False only when the sphere lies wholly outside one of the planes.
    bool SphereVisible(const Vector3& centre, float radius) const;
};

struct BoundingSphere {
    Vector3 centre{0};
    float radius = 0;
};

// The centre of the mesh's box and the distance to its farthest vertex, in the mesh's own space.
BoundingSphere MeshBoundingSphere(const Mesh& mesh);
// The longest of a model matrix's three axes: a sphere it carries grows by this much.
float MaxAxisScale(const Matrix4& model);
// The largest of a scale's three components, sign dropped.
float MaxAbsScale(const Vector3& scale);
