#pragma once
// The field's navigation mesh: one tile baked at scene load, then nearest-point and path
// queries. All queries are for every area (the mask is accepted and ignored: the field has one).
#include "platform/math/Math.h"
#include "platform/navmesh/NavMeshPath.h"
#include "platform/navmesh/NavMeshSource.h"

struct NavMeshHit {
    Vector3 Position{0};
    float Distance = 0.0f;
    bool Hit = false;
};

class NavMesh {
public:
    // Replaces the mesh. A source with bad values (fewer than three floor points, a size that
    // is not positive, values that are not finite) is refused with a log line naming the field;
    // the old mesh is then cleared. Returns whether a mesh now exists.
    static bool Bake(const NavMeshSource& source);
    static void Clear();
    static bool HasMesh();

    // The mesh point nearest `point` within maxDistance (straight-line). False when none.
    static bool SamplePosition(const Vector3& point, float maxDistance, Vector3* out, int areaMask = -1);
    static bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask = -1);

    // Path from `from` to `to` into `path` (corners, status). Both ends must lie on the mesh, or
    // within a short reach of it (kEndReach horizontally); otherwise no path. A goal that cannot
    // be reached gives a partial path to the nearest reachable point. Returns path.Found().
    static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path, int areaMask = -1);

    // How far, horizontally, an end point may lie off the mesh and still be taken to it.
    static constexpr float kEndReach = 1.0f;
    // How far, vertically.
    static constexpr float kEndReachHeight = 2.0f;
};
