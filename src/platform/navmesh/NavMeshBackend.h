#pragma once
// Inside the navigation mesh service: what a backend bakes from, worked out once for every
// backend so that the desktop library and the browser's build of it bake with the same settings,
// and the calls a backend answers.
#include <vector>

#include "platform/math/Math.h"
#include "platform/navmesh/NavMeshPath.h"
#include "platform/navmesh/NavMeshSource.h"

struct NavMeshBakeInput {
    // The floor as triangles wound so that their normals point up.
    std::vector<float> Verts;
    std::vector<int> Tris;
    // Obstacle footprints (four corners each, x y z) and the height band marked unwalkable.
    struct Footprint {
        float Corners[12];
        float MinY, MaxY;
    };
    std::vector<Footprint> Obstacles;

    float CellSize = 0, CellHeight = 0, WalkableSlopeAngle = 0;
    int WalkableHeight = 0, WalkableClimb = 0, WalkableRadius = 0, MaxEdgeLen = 0;
    float MaxSimplificationError = 0;
    int MinRegionArea = 0, MergeRegionArea = 0, MaxVertsPerPoly = 0;
    float DetailSampleDist = 0, DetailSampleMaxError = 0;
    float BoundsMin[3] = {0, 0, 0}, BoundsMax[3] = {0, 0, 0};
    int GridWidth = 0, GridHeight = 0;
    float AgentHeight = 0, AgentRadius = 0, AgentMaxClimb = 0;

    static NavMeshBakeInput From(const NavMeshSource& source);
};

namespace NavMeshBackend {
// Replaces the mesh. Returns the number of polygons baked (0: no room to walk, the mesh is then
// cleared), or -1 when the library failed.
int Build(const NavMeshBakeInput& input);
void Free();
bool Ready();
// The mesh point nearest `point` within the box of half-extents `reach`.
bool Nearest(const Vector3& point, const Vector3& reach, Vector3& out);
// The path's corners between the mesh points nearest both ends (within `reach`); the status is
// partial when the goal cannot be reached. `path` comes cleared.
bool Path(const Vector3& from, const Vector3& to, const Vector3& reach, NavMeshPath& path);
}  // namespace NavMeshBackend
