#include "platform/navmesh/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Transform.h"

namespace {

// Largest field one tile may hold, in cells per side (Detour stores tile coordinates in 16 bits).
constexpr int kMaxGridCells = 4000;
// Search nodes of the path query: far more than one open arena needs.
constexpr int kQueryNodes = 2048;
constexpr int kMaxPathPolys = 256;
// Every walkable polygon carries this flag; the query filter includes it.
constexpr unsigned short kWalkableFlag = 0x01;

struct State {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    dtPolyRef polys[kMaxPathPolys];
    float straight[NavMeshPath::kMaxCorners * 3];
    unsigned char straightFlags[NavMeshPath::kMaxCorners];
    dtPolyRef straightRefs[NavMeshPath::kMaxCorners];

    void Free() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        query = nullptr;
        mesh = nullptr;
    }
};

State& S() {
    static State s;
    return s;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Positive(float v) { return std::isfinite(v) && v > 0; }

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
    float area = 0;
    for (size_t i = 0; i < src.Floor.size(); ++i) {
        const Vector3& a = src.Floor[i];
        const Vector3& b = src.Floor[(i + 1) % src.Floor.size()];
        area += a.x * b.z - b.x * a.z;
    }
    if (!(std::fabs(area) > 1e-4f)) return Refuse(src, "Floor", "an outline enclosing an area");
    struct Field {
        const char* name;
        float value;
        bool zeroAllowed;
    };
    const Field fields[] = {{"CellSize", src.CellSize, false},        {"CellHeight", src.CellHeight, false},
                            {"AgentHeight", src.AgentHeight, false},  {"AgentRadius", src.AgentRadius, true},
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
    float cells = std::max(hi[0] - lo[0], hi[1] - lo[1]) / src.CellSize;
    if (!(cells <= static_cast<float>(kMaxGridCells))) {
        return Refuse(src, "Floor", "a floor of at most " + std::to_string(kMaxGridCells) + " cells a side (it is " +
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
    const float corners[4][2] = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
    for (int i = 0; i < 4; ++i) {
        // The engine turns +Z towards +X for a positive yaw.
        float x = corners[i][0] * c + corners[i][1] * s;
        float z = -corners[i][0] * s + corners[i][1] * c;
        out[i * 3 + 0] = b.Center.x + x;
        out[i * 3 + 1] = b.Center.y - b.Size.y * 0.5f;
        out[i * 3 + 2] = b.Center.z + z;
    }
}

// Frees Recast's intermediate results whichever way the bake leaves.
struct BuildData {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~BuildData() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// The last mesh baked, as Detour's tile data: a scene built again from the same source (every
// load of the game scene, every match of a headless run) takes a copy instead of baking anew.
struct Baked {
    bool valid = false;
    NavMeshSource source;
    std::vector<unsigned char> data;
};

Baked& LastBaked() {
    static Baked baked;
    return baked;
}

bool SameBox(const NavMeshBox& a, const NavMeshBox& b) {
    return a.Center == b.Center && a.Size == b.Size && a.YawDegrees == b.YawDegrees;
}

bool SameSource(const NavMeshSource& a, const NavMeshSource& b) {
    return a.Floor == b.Floor && a.CellSize == b.CellSize && a.CellHeight == b.CellHeight &&
           a.AgentRadius == b.AgentRadius && a.AgentHeight == b.AgentHeight && a.AgentMaxClimb == b.AgentMaxClimb &&
           a.AgentMaxSlope == b.AgentMaxSlope && a.Obstacles.size() == b.Obstacles.size() &&
           std::equal(a.Obstacles.begin(), a.Obstacles.end(), b.Obstacles.begin(), SameBox);
}

bool Use(unsigned char* data, int dataSize);

bool Build(const NavMeshSource& src) {
    // The floor as a triangle fan, each triangle wound so that its normal points up.
    std::vector<float> verts;
    for (const Vector3& p : src.Floor) verts.insert(verts.end(), {p.x, p.y, p.z});
    std::vector<int> tris;
    int n = static_cast<int>(src.Floor.size());
    for (int i = 1; i + 1 < n; ++i) {
        const Vector3& a = src.Floor[0];
        const Vector3& b = src.Floor[static_cast<size_t>(i)];
        const Vector3& c = src.Floor[static_cast<size_t>(i + 1)];
        float ny = (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
        if (ny >= 0) {
            tris.insert(tris.end(), {0, i, i + 1});
        } else {
            tris.insert(tris.end(), {0, i + 1, i});
        }
    }
    int ntris = static_cast<int>(tris.size() / 3);

    rcConfig cfg{};
    cfg.cs = src.CellSize;
    cfg.ch = src.CellHeight;
    cfg.walkableSlopeAngle = src.AgentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(src.AgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(src.AgentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(src.AgentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), n, cfg.bmin, cfg.bmax);
    // Room above the floor for obstacles and agents, and some below it. The lowest floor point
    // sits just under a cell boundary, so that the walkable surface comes out at the floor's
    // height rather than a cell above it.
    cfg.bmin[1] = cfg.bmin[1] - 10.0f * cfg.ch + 0.01f * cfg.ch;
    cfg.bmax[1] += src.AgentHeight + 1.0f;
    for (const NavMeshBox& b : src.Obstacles) cfg.bmax[1] = std::max(cfg.bmax[1], b.Center.y + b.Size.y * 0.5f + 1.0f);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    BuildData bd;
    bd.solid = rcAllocHeightfield();
    if (!bd.solid || !rcCreateHeightfield(&ctx, *bd.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return false;
    }
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), n, tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), n, tris.data(), areas.data(), ntris, *bd.solid, cfg.walkableClimb)) {
        return false;
    }
    bd.chf = rcAllocCompactHeightfield();
    if (!bd.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *bd.solid, *bd.chf)) {
        return false;
    }
    // Obstacle footprints first, then the erosion, so that the agent radius is kept from them
    // too (marking them instead of rasterising them keeps box roofs from becoming islands).
    for (const NavMeshBox& b : src.Obstacles) {
        float fp[12];
        Footprint(b, fp);
        float base = b.Center.y - b.Size.y * 0.5f;
        rcMarkConvexPolyArea(&ctx, fp, 4, base - src.AgentMaxClimb - cfg.ch, b.Center.y + b.Size.y * 0.5f, RC_NULL_AREA,
                             *bd.chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *bd.chf)) return false;
    if (!rcBuildDistanceField(&ctx, *bd.chf)) return false;
    if (!rcBuildRegions(&ctx, *bd.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
    bd.cset = rcAllocContourSet();
    if (!bd.cset || !rcBuildContours(&ctx, *bd.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *bd.cset)) return false;
    bd.pmesh = rcAllocPolyMesh();
    if (!bd.pmesh || !rcBuildPolyMesh(&ctx, *bd.cset, cfg.maxVertsPerPoly, *bd.pmesh)) return false;
    bd.dmesh = rcAllocPolyMeshDetail();
    if (!bd.dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *bd.pmesh, *bd.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *bd.dmesh)) {
        return false;
    }
    if (bd.pmesh->npolys == 0) {
        return Refuse(src, "Floor", "room to walk once the obstacles and the agent radius are taken off");
    }
    for (int i = 0; i < bd.pmesh->npolys; ++i) {
        bd.pmesh->flags[i] = bd.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = bd.pmesh->verts;
    params.vertCount = bd.pmesh->nverts;
    params.polys = bd.pmesh->polys;
    params.polyAreas = bd.pmesh->areas;
    params.polyFlags = bd.pmesh->flags;
    params.polyCount = bd.pmesh->npolys;
    params.nvp = bd.pmesh->nvp;
    params.detailMeshes = bd.dmesh->meshes;
    params.detailVerts = bd.dmesh->verts;
    params.detailVertsCount = bd.dmesh->nverts;
    params.detailTris = bd.dmesh->tris;
    params.detailTriCount = bd.dmesh->ntris;
    params.walkableHeight = src.AgentHeight;
    params.walkableRadius = src.AgentRadius;
    params.walkableClimb = src.AgentMaxClimb;
    rcVcopy(params.bmin, bd.pmesh->bmin);
    rcVcopy(params.bmax, bd.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return false;
    Baked& last = LastBaked();
    last.source = src;
    last.data.assign(data, data + dataSize);
    last.valid = true;
    return Use(data, dataSize);
}

bool Use(unsigned char* data, int dataSize) {
    State& s = S();
    s.mesh = dtAllocNavMesh();
    if (!s.mesh || dtStatusFailed(s.mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        if (!s.mesh) dtFree(data);
        s.Free();
        return false;
    }
    s.query = dtAllocNavMeshQuery();
    if (!s.query || dtStatusFailed(s.query->init(s.mesh, kQueryNodes))) {
        s.Free();
        return false;
    }
    s.filter.setIncludeFlags(kWalkableFlag);
    s.filter.setExcludeFlags(0);
    return true;
}

}  // namespace

void NavMeshSource::SetFloorBox(const NavMeshBox& box) {
    NavMeshBox top = box;
    top.Center.y = box.Center.y + box.Size.y;  // Footprint takes the base: lift it to the top face
    float fp[12];
    Footprint(top, fp);
    Floor.clear();
    for (int i = 0; i < 4; ++i) Floor.emplace_back(fp[i * 3], fp[i * 3 + 1], fp[i * 3 + 2]);
}

NavMeshBox NavMeshSource::WorldBox(const BoxCollider& box) {
    const Transform* t = box.transform();
    Vector3 scale = glm::abs(t->LossyScale());
    return NavMeshBox{t->TransformPoint(box.Center()), box.Size() * scale, t->EulerAngles().y};
}

void NavMeshSource::SetFloorBox(const BoxCollider& floor) { SetFloorBox(WorldBox(floor)); }

void NavMeshSource::AddObstacle(const BoxCollider& box) { Obstacles.push_back(WorldBox(box)); }

bool NavMesh::Bake(const NavMeshSource& source) {
    Clear();
    if (!Validate(source)) return false;
    const Baked& last = LastBaked();
    if (last.valid && SameSource(last.source, source)) {
        auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(last.data.size()), DT_ALLOC_PERM));
        if (copy) {
            std::copy(last.data.begin(), last.data.end(), copy);
            if (Use(copy, static_cast<int>(last.data.size()))) return true;
            S().Free();
        }
    }
    if (!Build(source)) {
        S().Free();
        Log::Error(source.Origin + ": the navigation mesh could not be built");
        return false;
    }
    return true;
}

void NavMesh::Clear() { S().Free(); }

bool NavMesh::HasMesh() { return S().query != nullptr; }

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, Vector3* out, int /*areaMask*/) {
    State& s = S();
    if (!s.query || !Finite(point) || !Positive(maxDistance)) return false;
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(s.query->findNearestPoly(&point.x, ext, &s.filter, &ref, nearest)) || ref == 0) return false;
    Vector3 p(nearest[0], nearest[1], nearest[2]);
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
        hit.Position = Vector3(INFINITY);
        hit.Distance = INFINITY;
    }
    return hit.Hit;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path, int /*areaMask*/) {
    path.ClearCorners();
    State& s = S();
    if (!s.query || !Finite(from) || !Finite(to)) return false;
    const float ext[3] = {kEndReach, kEndReachHeight, kEndReach};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (dtStatusFailed(s.query->findNearestPoly(&from.x, ext, &s.filter, &startRef, start)) || startRef == 0) return false;
    if (dtStatusFailed(s.query->findNearestPoly(&to.x, ext, &s.filter, &endRef, end)) || endRef == 0) return false;
    int npolys = 0;
    dtStatus st = s.query->findPath(startRef, endRef, start, end, &s.filter, s.polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || s.polys[npolys - 1] != endRef;
    float goal[3];
    dtVcopy(goal, end);
    if (partial) s.query->closestPointOnPoly(s.polys[npolys - 1], end, goal, nullptr);
    int ncorners = 0;
    st = s.query->findStraightPath(start, goal, s.polys, npolys, s.straight, s.straightFlags, s.straightRefs, &ncorners,
                                   NavMeshPath::kMaxCorners);
    if (dtStatusFailed(st) || ncorners == 0) return false;
    for (int i = 0; i < ncorners; ++i) {
        float* p = &s.straight[i * 3];
        // Corners lie on the polygon outline; take their height from the detailed surface.
        float h;
        if (s.straightRefs[i] && dtStatusSucceed(s.query->getPolyHeight(s.straightRefs[i], p, &h))) p[1] = h;
        path.Corners.emplace_back(p[0], p[1], p[2]);
    }
    path.Status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}
