/*
 * Extracts the view volume's planes and measures the spheres tested against them. A sphere must be
 * in the space the matrix maps from, so a mesh's own sphere first needs its centre transformed and
 * its radius scaled.
 */
#include "platform/render/Culling.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Mesh.h"

Frustum Frustum::FromViewProjection(const Matrix4& m) {
    Frustum f;
    // GLM stores columns; after transposing, t[i] is row i. The clip rule -w <= x then reads as
    // row 3 + row 0 >= 0.
    Matrix4 t = glm::transpose(m);
    f.planes[0] = t[3] + t[0];
    f.planes[1] = t[3] - t[0];
    f.planes[2] = t[3] + t[1];
    f.planes[3] = t[3] - t[1];
    f.planes[4] = t[3] + t[2];
    f.planes[5] = t[3] - t[2];
    // With a normal of length 1 the plane equation gives a real distance, which SphereVisible can
    // compare with the radius.
    for (int i = 0; i < 6; ++i) f.planes[i] /= glm::length(Vector3(f.planes[i]));
    return f;
}

bool Frustum::SphereVisible(const Vector3& centre, float radius) const {
    for (const Vector4& p : planes) {
        if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
    }
    return true;
}

BoundingSphere MeshBoundingSphere(const Mesh& mesh) {
    BoundingSphere s;
    s.centre = (mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f;
    for (const Vector3& p : mesh.Positions) s.radius = std::max(s.radius, glm::length(p - s.centre));
    return s;
}

float MaxAxisScale(const Matrix4& model) {
    return std::sqrt(std::max(
        glm::dot(Vector3(model[0]), Vector3(model[0])),
        std::max(glm::dot(Vector3(model[1]), Vector3(model[1])), glm::dot(Vector3(model[2]), Vector3(model[2])))));
}

float MaxAbsScale(const Vector3& scale) {
    return std::max(std::abs(scale.x), std::max(std::abs(scale.y), std::abs(scale.z)));
}
