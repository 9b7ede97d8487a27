/*
 * Turns a floor outline and obstacle boxes into the input of a navigation mesh build, and answers
 * position and path queries on the result. Bake drops the old mesh, validates the source, converts
 * it with NavMeshBakeInput::From and hands it to NavMeshBackend, where the mesh is kept. From
 * relies on that validation, since it reads the first floor point and divides by the cell sizes.
 * Queries return false while the backend has no mesh ready.
 */
#include "platform/navmesh/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/navmesh/NavMeshBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Transform.h"

namespace {

// Largest field one tile may hold, in cells per side (Detour stores tile coordinates in 16 bits).
constexpr int kMaxGridCells = 4000;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Positive(float v) { return std::isfinite(v) && v > 0; }

// Returns false in every case, so that a check can log and fail in one return statement.
bool Refuse(const NavMeshSource& src, const std::string& field, const std::string& expected) {
    Log::Error(src.Origin + ": NavMeshSource." + field + ": expected " + expected);
    return false;
}

bool Validate(const NavMeshSource& src) {
    if (src.Floor.size() < 3) {
        return Refuse(src, "Floor", "at least 3 points, got " + std::to_string(src.Floor.size()));
    }
    for (size_t i = 0; i < src.Floor.size(); ++i) {
        if (!Finite(src.Floor[i])) return Refuse(src, "Floor[" + std::to_string(i) + "]", "finite coordinates");
    }
    // Shoelace sum over the XZ plane: twice the enclosed area, with a sign that depends on the
    // winding. A unit square gives 2 or -2, points on one line give 0.
    float area = 0;
    for (size_t i = 0; i < src.Floor.size(); ++i) {
        const Vector3& a = src.Floor[i];
        const Vector3& b = src.Floor[(i + 1) % src.Floor.size()];
        area += a.x * b.z - b.x * a.z;
    }
    // The comparison is negated so that a NaN sum, from coordinates large enough to overflow, is
    // refused too.
    if (!(std::fabs(area) > 1e-4f)) return Refuse(src, "Floor", "an outline enclosing an area");
    struct Field {
        const char* name;
        float value;
        // The cell sizes are divisors later on and must be above 0, while an agent may have no
        // radius or climb.
        bool zeroAllowed;
    };
    const Field fields[] = {{"CellSize", src.CellSize, false},
                            {"CellHeight", src.CellHeight, false},
                            {"AgentHeight", src.AgentHeight, false},
                            {"AgentRadius", src.AgentRadius, true},
                            {"AgentMaxClimb", src.AgentMaxClimb, true}};
    for (const Field& f : fields) {
        bool ok = std::isfinite(f.value) && (f.zeroAllowed ? f.value >= 0 : f.value > 0);
        if (!ok) return Refuse(src, f.name, f.zeroAllowed ? "a number of at least 0" : "a number above 0");
    }
    if (!(src.AgentMaxSlope >= 0 && src.AgentMaxSlope < 90)) {
        return Refuse(src, "AgentMaxSlope", "degrees from 0 up to (not including) 90");
    }
    float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    for (const Vector3& p : src.Floor) {
        lo[0] = std::min(lo[0], p.x);
        lo[1] = std::min(lo[1], p.z);
        hi[0] = std::max(hi[0], p.x);
        hi[1] = std::max(hi[1], p.z);
    }
    // The longer side counts: a floor of 100 by 40 units with a cell size of 0.25 is 400 cells.
    // Checking here keeps the grid size computed in From within bounds.
    float cells = std::max(hi[0] - lo[0], hi[1] - lo[1]) / src.CellSize;
    if (!(cells <= static_cast<float>(kMaxGridCells))) {
        return Refuse(src, "Floor",
                      "a floor of at most " + std::to_string(kMaxGridCells) + " cells a side (it is " +
                          std::to_string(static_cast<long long>(std::ceil(cells))) + ")");
    }
    for (size_t i = 0; i < src.Obstacles.size(); ++i) {
        const NavMeshBox& b = src.Obstacles[i];
        std::string name = "Obstacles[" + std::to_string(i) + "]";
        if (!Finite(b.Center) || !std::isfinite(b.YawDegrees)) return Refuse(src, name, "a finite centre and turn");
        if (!Positive(b.Size.x) || !Positive(b.Size.y) || !Positive(b.Size.z)) {
            return Refuse(src, name + ".Size", "three sizes above 0");
        }
    }
    return true;
}

// The footprint of a box turned about Y, as four corners at the box's base height.
void Footprint(const NavMeshBox& b, float* out) {
    float yaw = b.YawDegrees * Math::Deg2Rad;
    float c = std::cos(yaw), s = std::sin(yaw);
    float hx = b.Size.x * 0.5f, hz = b.Size.z * 0.5f;
    // The corners go round the outline in order, because SetFloorBox uses them as the floor
    // polygon.
    const float corners[4][2] = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
    for (int i = 0; i < 4; ++i) {
        // The engine turns +Z towards +X for a positive yaw.
        float x = corners[i][0] * c + corners[i][1] * s;
        // At 90 degrees c is 0 and s is 1, so the local corner (hx, hz) lands at (hz, -hx) from
        // the centre.
        float z = -corners[i][0] * s + corners[i][1] * c;
        out[i * 3 + 0] = b.Center.x + x;
        out[i * 3 + 1] = b.Center.y - b.Size.y * 0.5f;
        out[i * 3 + 2] = b.Center.z + z;
    }
}

}  // namespace

NavMeshBakeInput NavMeshBakeInput::From(const NavMeshSource& src) {
    NavMeshBakeInput in;
    // The floor as a triangle fan, each triangle wound so that its normal points up.
    for (const Vector3& p : src.Floor) in.Verts.insert(in.Verts.end(), {p.x, p.y, p.z});
    int n = static_cast<int>(src.Floor.size());
    // Every triangle starts at point 0, so n points give n - 2 triangles: a four-point floor gives
    // 0, 1, 2 and 0, 2, 3.
    for (int i = 1; i + 1 < n; ++i) {
        const Vector3& a = src.Floor[0];
        const Vector3& b = src.Floor[static_cast<size_t>(i)];
        const Vector3& c = src.Floor[static_cast<size_t>(i) + 1];
        // The Y part of the cross product of b - a and c - a. When it is negative the triangle
        // faces down, and swapping its last two corners turns it over, so the outline may be given
        // in either winding.
        float ny = (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
        if (ny >= 0) {
            in.Tris.insert(in.Tris.end(), {0, i, i + 1});
        } else {
            in.Tris.insert(in.Tris.end(), {0, i + 1, i});
        }
    }
    in.CellSize = src.CellSize;
    in.CellHeight = src.CellHeight;
    in.WalkableSlopeAngle = src.AgentMaxSlope;
    // Lengths become whole cells, rounded to the stricter side: height and radius go up, climb
    // goes down. With a cell height of 0.3, an agent height of 2 needs 7 cells and a climb of 0.4
    // allows 1.
    in.WalkableHeight = static_cast<int>(std::ceil(src.AgentHeight / in.CellHeight));
    in.WalkableClimb = static_cast<int>(std::floor(src.AgentMaxClimb / in.CellHeight));
    in.WalkableRadius = static_cast<int>(std::ceil(src.AgentRadius / in.CellSize));
    // Twelve world units in cells, cut to a whole number: 48 at a cell size of 0.25.
    in.MaxEdgeLen = static_cast<int>(12.0f / in.CellSize);
    in.MaxSimplificationError = 1.3f;
    in.MinRegionArea = 8 * 8;
    in.MergeRegionArea = 20 * 20;
    in.MaxVertsPerPoly = 6;
    in.DetailSampleDist = in.CellSize * 6.0f;
    in.DetailSampleMaxError = in.CellHeight;
    // Starting from the first vertex rather than from zero keeps the bounds tight around a floor
    // far from the origin.
    for (int k = 0; k < 3; ++k) in.BoundsMin[k] = in.BoundsMax[k] = in.Verts[static_cast<size_t>(k)];
    for (size_t i = 3; i < in.Verts.size(); i += 3) {
        for (size_t k = 0; k < 3; ++k) {
            in.BoundsMin[k] = std::min(in.BoundsMin[k], in.Verts[i + k]);
            in.BoundsMax[k] = std::max(in.BoundsMax[k], in.Verts[i + k]);
        }
    }
    // Room above the floor for obstacles and agents, and some below it. The lowest floor point
    // sits just under a cell boundary, so that the walkable surface comes out at the floor's
    // height rather than a cell above it.
    in.BoundsMin[1] = in.BoundsMin[1] - 10.0f * in.CellHeight + 0.01f * in.CellHeight;
    // With a cell height of 0.2 and a floor at 0, the bottom just set is -1.998, which puts the
    // floor 9.99 cells up.
    in.BoundsMax[1] += src.AgentHeight + 1.0f;
    for (const NavMeshBox& b : src.Obstacles) {
        // A box that reaches higher than the agent's headroom raises the top to one unit above its
        // roof.
        in.BoundsMax[1] = std::max(in.BoundsMax[1], b.Center.y + b.Size.y * 0.5f + 1.0f);
    }
    // Adding 0.5 before the cut rounds to the nearest cell: 10.1 units at 0.25 are 40.4 cells and
    // give 40.
    in.GridWidth = static_cast<int>((in.BoundsMax[0] - in.BoundsMin[0]) / in.CellSize + 0.5f);
    in.GridHeight = static_cast<int>((in.BoundsMax[2] - in.BoundsMin[2]) / in.CellSize + 0.5f);
    // Obstacle footprints are marked, not rasterised, so that box roofs never become islands;
    // the band reaches a climb below the base so that the floor under the box is caught.
    for (const NavMeshBox& b : src.Obstacles) {
        // In this scope the plain name means the type; the helper function of the same name needs
        // the leading colons.
        Footprint fp{};
        ::Footprint(b, fp.Corners);
        float base = b.Center.y - b.Size.y * 0.5f;
        // For a base at 0, a climb of 0.4 and a cell height of 0.2 the band starts at -0.6.
        fp.MinY = base - src.AgentMaxClimb - in.CellHeight;
        fp.MaxY = b.Center.y + b.Size.y * 0.5f;
        in.Obstacles.push_back(fp);
    }
    // The agent's sizes are also kept in world units, beside the counts rounded to cells above.
    in.AgentHeight = src.AgentHeight;
    in.AgentRadius = src.AgentRadius;
    in.AgentMaxClimb = src.AgentMaxClimb;
    return in;
}

void NavMeshSource::SetFloorBox(const NavMeshBox& box) {
    NavMeshBox top = box;
    // For a centre at 0 and a height of 2, the lifted centre is 2; Footprint takes off half the
    // height and gives 1, the top face.
    top.Center.y = box.Center.y + box.Size.y;  // Footprint takes the base: lift it to the top face
    float fp[12];
    Footprint(top, fp);
    Floor.clear();
    for (int i = 0; i < 4; ++i) Floor.emplace_back(fp[i * 3], fp[i * 3 + 1], fp[i * 3 + 2]);
}

NavMeshBox NavMeshSource::WorldBox(const BoxCollider& box) {
    const Transform* t = box.transform();
    // A mirrored transform has a negative scale, which would make a negative size that Validate
    // refuses; the absolute value keeps the box's real extent.
    Vector3 scale = glm::abs(t->LossyScale());
    // Of the rotation only the turn about Y is kept, as a NavMeshBox has no tilt.
    return NavMeshBox{t->TransformPoint(box.Center()), box.Size() * scale, t->EulerAngles().y};
}

void NavMeshSource::SetFloorBox(const BoxCollider& floor) { SetFloorBox(WorldBox(floor)); }

void NavMeshSource::AddObstacle(const BoxCollider& box) { Obstacles.push_back(WorldBox(box)); }

bool NavMesh::Bake(const NavMeshSource& source) {
    // Clearing comes before validation, so a refused source leaves no mesh at all rather than the
    // previous one.
    Clear();
    if (!Validate(source)) return false;
    int polys = NavMeshBackend::Build(NavMeshBakeInput::From(source));
    if (polys <= 0) {
        // Zero polygons is reported as a floor with nowhere left to walk; a negative result gets
        // only the general message below.
        if (polys == 0) Refuse(source, "Floor", "room to walk once the obstacles and the agent radius are taken off");
        NavMeshBackend::Free();
        Log::Error(source.Origin + ": the navigation mesh could not be built");
        return false;
    }
    return true;
}

void NavMesh::Clear() { NavMeshBackend::Free(); }

bool NavMesh::HasMesh() { return NavMeshBackend::Ready(); }

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, Vector3* out, int /*areaMask*/) {
    if (!NavMeshBackend::Ready() || !Finite(point) || !Positive(maxDistance)) return false;
    Vector3 p;
    if (!NavMeshBackend::Nearest(point, Vector3(maxDistance), p)) return false;
    // The reach is passed per axis, so a point may fit it and still be too far: offsets of 0.8 on
    // X and Z are each within 1, but about 1.13 away together.
    if (Math::Distance(p, point) > maxDistance) return false;
    if (out) *out = p;
    return true;
}

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    Vector3 p;
    hit.Hit = SamplePosition(point, maxDistance, &p, areaMask);
    if (hit.Hit) {
        hit.Position = p;
        hit.Distance = Math::Distance(p, point);
    } else {
        // A miss overwrites the fields with infinity, so a reused hit never shows the position of
        // an earlier query.
        hit.Position = Vector3(INFINITY);
        hit.Distance = INFINITY;
    }
    return hit.Hit;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path, int /*areaMask*/) {
    // Cleared before the checks, so that a refused query does not leave the corners of an earlier
    // path behind.
    path.ClearCorners();
    if (!NavMeshBackend::Ready() || !Finite(from) || !Finite(to)) return false;
    return NavMeshBackend::Path(from, to, Vector3(kEndReach, kEndReachHeight, kEndReach), path);
}
