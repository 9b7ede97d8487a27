// The navigation mesh in the browser: the same library, compiled for the web (npm's
// recast-navigation), baked and queried through the page's bridge with the bake settings worked
// out for every backend.
#include <vector>

#include "platform/navmesh/NavMeshBackend.h"
#include "platform/web/PageBridge.h"

namespace {
// True only between a bake that gave polygons and the next Free, so the page is asked to free a
// mesh only when there is one.
bool gReady = false;
// Corners of one path query (x y z each), kept from query to query.
float gCorners[NavMeshPath::kMaxCorners * 3];
}  // namespace

// Replaces any earlier mesh. The page's count is returned as it came, and 0 or -1 leaves the
// backend not ready.
int NavMeshBackend::Build(const NavMeshBakeInput& in) {
    Free();
    // Flat layout read by bridge.js: settings, then the counts, then the floor and the obstacles.
    std::vector<float> f = {in.CellSize,
                            in.CellHeight,
                            in.WalkableSlopeAngle,
                            static_cast<float>(in.WalkableHeight),
                            static_cast<float>(in.WalkableClimb),
                            static_cast<float>(in.WalkableRadius),
                            static_cast<float>(in.MaxEdgeLen),
                            in.MaxSimplificationError,
                            static_cast<float>(in.MinRegionArea),
                            static_cast<float>(in.MergeRegionArea),
                            static_cast<float>(in.MaxVertsPerPoly),
                            in.DetailSampleDist,
                            in.DetailSampleMaxError,
                            in.BoundsMin[0],
                            in.BoundsMin[1],
                            in.BoundsMin[2],
                            in.BoundsMax[0],
                            in.BoundsMax[1],
                            in.BoundsMax[2],
                            static_cast<float>(in.GridWidth),
                            static_cast<float>(in.GridHeight),
                            in.AgentHeight,
                            in.AgentRadius,
                            in.AgentMaxClimb,
                            static_cast<float>(in.Verts.size() / 3),
                            static_cast<float>(in.Tris.size() / 3),
                            static_cast<float>(in.Obstacles.size())};
    // 24 settings and 3 counts come first, so the vertices start at index 27. A floor of 4
    // vertices and 2 triangles with 1 obstacle gives 27 + 12 + 6 + 14 = 59 floats. Adding or
    // moving a value shifts everything behind it for the reader in the page.
    f.insert(f.end(), in.Verts.begin(), in.Verts.end());
    // A float holds whole numbers exactly up to 16777216, which bounds the vertex indices that
    // survive this.
    for (int t : in.Tris) f.push_back(static_cast<float>(t));
    // Each obstacle takes 14 floats: 12 for its corners, then its lowest and highest y.
    for (const NavMeshBakeInput::Footprint& fp : in.Obstacles) {
        f.insert(f.end(), fp.Corners, fp.Corners + 12);
        f.push_back(fp.MinY);
        f.push_back(fp.MaxY);
    }
    int polys = haulers_nav_bake(f.data(), static_cast<int>(f.size()));
    gReady = polys > 0;
    return polys;
}

void NavMeshBackend::Free() {
    if (gReady) haulers_nav_free();
    gReady = false;
}

bool NavMeshBackend::Ready() { return gReady; }

// Leaves out untouched when the page finds no point, so a caller must check the result first.
bool NavMeshBackend::Nearest(const Vector3& point, const Vector3& reach, Vector3& out) {
    const float q[6] = {point.x, point.y, point.z, reach.x, reach.y, reach.z};
    float p[3];
    if (!haulers_nav_nearest(q, p)) return false;
    out = Vector3(p[0], p[1], p[2]);
    return true;
}

// A failed query returns before path is changed, so its old corners and status remain.
bool NavMeshBackend::Path(const Vector3& from, const Vector3& to, const Vector3& reach, NavMeshPath& path) {
    const float q[9] = {from.x, from.y, from.z, to.x, to.y, to.z, reach.x, reach.y, reach.z};
    int partial = 0;
    int n = haulers_nav_path(q, gCorners, NavMeshPath::kMaxCorners, &partial);
    if (n <= 0) return false;
    // Corner i starts at i * 3, so corner 2 is read from 6, 7 and 8. Corners are appended to those
    // path already holds, and copied because the next query overwrites gCorners.
    for (int i = 0; i < n; ++i) path.Corners.emplace_back(gCorners[i * 3], gCorners[i * 3 + 1], gCorners[i * 3 + 2]);
    path.Status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}
