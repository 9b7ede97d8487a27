// The navigation mesh on the desktop: Recast bakes it (or it is copied from a mesh baked with the
// build, see NavMeshShipped.h), Detour answers the queries.
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/log/Log.h"
#include "platform/navmesh/NavMeshBackend.h"
#include "platform/navmesh/NavMeshShipped.h"

namespace {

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
    std::vector<unsigned char> key;
    std::vector<unsigned char> data;
};

struct Known {
    Baked last;
    std::vector<NavMeshShippedMesh> shipped;
    NavMeshOrigin origin = NavMeshOrigin::None;
};

Known& K() {
    static Known known;
    return known;
}

// Raise whenever Build makes something else of the same input (another step, another setting
// that is not in NavMeshBakeInput): meshes shipped with an older build then no longer match.
constexpr int kBakeVersion = 1;

template <typename T>
void Append(std::vector<unsigned char>& out, const T* p, size_t count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(p);
    out.insert(out.end(), bytes, bytes + sizeof(T) * count);
}

// Everything a bake reads, as bytes, with the version of the bake and of Detour's tile format:
// two inputs with the same key bake the same mesh.
std::vector<unsigned char> KeyOf(const NavMeshBakeInput& in) {
    std::vector<unsigned char> key;
    const int version[] = {kBakeVersion, DT_NAVMESH_VERSION, static_cast<int>(sizeof(dtPolyRef))};
    Append(key, version, 3);
    Append(key, in.Verts.data(), in.Verts.size());
    Append(key, in.Tris.data(), in.Tris.size());
    for (const NavMeshBakeInput::Footprint& fp : in.Obstacles) {
        Append(key, fp.Corners, 12);
        Append(key, &fp.MinY, 1);
        Append(key, &fp.MaxY, 1);
    }
    const float floats[] = {
        in.CellSize,         in.CellHeight,           in.WalkableSlopeAngle, in.MaxSimplificationError,
        in.DetailSampleDist, in.DetailSampleMaxError, in.BoundsMin[0],       in.BoundsMin[1],
        in.BoundsMin[2],     in.BoundsMax[0],         in.BoundsMax[1],       in.BoundsMax[2],
        in.AgentHeight,      in.AgentRadius,          in.AgentMaxClimb};
    const int ints[] = {in.WalkableHeight,
                        in.WalkableClimb,
                        in.WalkableRadius,
                        in.MaxEdgeLen,
                        in.MinRegionArea,
                        in.MergeRegionArea,
                        in.MaxVertsPerPoly,
                        in.GridWidth,
                        in.GridHeight,
                        static_cast<int>(in.Verts.size()),
                        static_cast<int>(in.Tris.size()),
                        static_cast<int>(in.Obstacles.size())};
    Append(key, floats, sizeof(floats) / sizeof(floats[0]));
    Append(key, ints, sizeof(ints) / sizeof(ints[0]));
    return key;
}

// Whether `data` is one whole tile of Detour's current format: its header's counts add up to
// exactly its size, as dtCreateNavMeshData lays them out (Detour itself trusts the counts).
bool WholeTile(const unsigned char* data, size_t size) {
    dtMeshHeader h{};
    if (!data || size < sizeof(h)) return false;
    std::memcpy(&h, data, sizeof(h));
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION || h.polyCount <= 0) return false;
    const int counts[] = {h.vertCount,      h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                          h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    for (int c : counts) {
        if (c < 0) return false;
    }
    auto part = [](size_t each, int count) { return each * static_cast<size_t>(count); };
    size_t total = 0;
    const size_t parts[] = {sizeof(dtMeshHeader),
                            part(sizeof(float) * 3, h.vertCount),
                            part(sizeof(dtPoly), h.polyCount),
                            part(sizeof(dtLink), h.maxLinkCount),
                            part(sizeof(dtPolyDetail), h.detailMeshCount),
                            part(sizeof(float) * 3, h.detailVertCount),
                            part(4, h.detailTriCount),
                            part(sizeof(dtBVNode), h.bvNodeCount),
                            part(sizeof(dtOffMeshConnection), h.offMeshConCount)};
    for (size_t p : parts) total += (p + 3) & ~static_cast<size_t>(3);
    return total == size;
}

// Makes the mesh and its query from Detour tile data (which the mesh then owns). Returns the
// polygon count, or -1.
int Use(unsigned char* data, int dataSize, int polys) {
    State& s = S();
    s.mesh = dtAllocNavMesh();
    if (!s.mesh || dtStatusFailed(s.mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);  // a mesh that refuses its tile does not own it
        s.Free();
        return -1;
    }
    s.query = dtAllocNavMeshQuery();
    if (!s.query || dtStatusFailed(s.query->init(s.mesh, kQueryNodes))) {
        s.Free();
        return -1;
    }
    s.filter.setIncludeFlags(kWalkableFlag);
    s.filter.setExcludeFlags(0);
    return polys;
}

// Makes the mesh from a copy of tile data baked before (Detour frees what it owns with dtFree).
// Returns the polygon count, or -1 when the data is no whole tile or Detour refuses it.
int UseCopy(const unsigned char* data, size_t size) {
    if (!WholeTile(data, size) || size > static_cast<size_t>(INT_MAX)) return -1;
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
    if (!copy) return -1;
    std::memcpy(copy, data, size);
    int polys = reinterpret_cast<const dtMeshHeader*>(copy)->polyCount;
    return Use(copy, static_cast<int>(size), polys);
}

}  // namespace

bool NavMeshShipped::Add(const NavMeshShippedMesh& mesh) {
    K().shipped.push_back(mesh);
    return true;
}

const std::vector<NavMeshShippedMesh>& NavMeshShipped::All() { return K().shipped; }

void NavMeshShipped::Forget() {
    K().shipped.clear();
    K().last = Baked{};
}

NavMeshOrigin NavMeshShipped::LastOrigin() { return K().origin; }

bool NavMeshShipped::LastBake(std::vector<unsigned char>& key, std::vector<unsigned char>& data) {
    if (K().last.data.empty()) return false;
    key = K().last.key;
    data = K().last.data;
    return true;
}

int NavMeshBackend::Build(const NavMeshBakeInput& in) {
    Free();
    Known& known = K();
    std::vector<unsigned char> key = KeyOf(in);
    for (auto m = known.shipped.begin(); m != known.shipped.end(); ++m) {
        if (m->KeySize != key.size() || !std::equal(key.begin(), key.end(), m->Key)) continue;
        int polys = UseCopy(m->Data, m->DataSize);
        if (polys > 0) {
            known.origin = NavMeshOrigin::Shipped;
            return polys;
        }
        // Said once: the bake below is kept for the next load of the same arena.
        Log::Error("the navigation mesh shipped for this arena is damaged; baking it afresh");
        known.shipped.erase(m);
        break;
    }
    if (!known.last.data.empty() && known.last.key == key) {
        int polys = UseCopy(known.last.data.data(), known.last.data.size());
        if (polys > 0) {
            known.origin = NavMeshOrigin::Repeated;
            return polys;
        }
    }
    int n = static_cast<int>(in.Verts.size() / 3);
    int ntris = static_cast<int>(in.Tris.size() / 3);
    rcContext ctx(false);
    BuildData bd;
    bd.solid = rcAllocHeightfield();
    if (!bd.solid || !rcCreateHeightfield(&ctx, *bd.solid, in.GridWidth, in.GridHeight, in.BoundsMin, in.BoundsMax,
                                          in.CellSize, in.CellHeight)) {
        return -1;
    }
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, in.WalkableSlopeAngle, in.Verts.data(), n, in.Tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, in.Verts.data(), n, in.Tris.data(), areas.data(), ntris, *bd.solid,
                              in.WalkableClimb)) {
        return -1;
    }
    bd.chf = rcAllocCompactHeightfield();
    if (!bd.chf || !rcBuildCompactHeightfield(&ctx, in.WalkableHeight, in.WalkableClimb, *bd.solid, *bd.chf)) {
        return -1;
    }
    // Obstacle footprints first, then the erosion, so that the agent radius is kept from them too.
    for (const NavMeshBakeInput::Footprint& fp : in.Obstacles) {
        rcMarkConvexPolyArea(&ctx, fp.Corners, 4, fp.MinY, fp.MaxY, RC_NULL_AREA, *bd.chf);
    }
    if (!rcErodeWalkableArea(&ctx, in.WalkableRadius, *bd.chf)) return -1;
    if (!rcBuildDistanceField(&ctx, *bd.chf)) return -1;
    if (!rcBuildRegions(&ctx, *bd.chf, 0, in.MinRegionArea, in.MergeRegionArea)) return -1;
    bd.cset = rcAllocContourSet();
    if (!bd.cset || !rcBuildContours(&ctx, *bd.chf, in.MaxSimplificationError, in.MaxEdgeLen, *bd.cset)) return -1;
    bd.pmesh = rcAllocPolyMesh();
    if (!bd.pmesh || !rcBuildPolyMesh(&ctx, *bd.cset, in.MaxVertsPerPoly, *bd.pmesh)) return -1;
    bd.dmesh = rcAllocPolyMeshDetail();
    if (!bd.dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *bd.pmesh, *bd.chf, in.DetailSampleDist, in.DetailSampleMaxError, *bd.dmesh)) {
        return -1;
    }
    if (bd.pmesh->npolys == 0) return 0;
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
    params.walkableHeight = in.AgentHeight;
    params.walkableRadius = in.AgentRadius;
    params.walkableClimb = in.AgentMaxClimb;
    rcVcopy(params.bmin, bd.pmesh->bmin);
    rcVcopy(params.bmax, bd.pmesh->bmax);
    params.cs = in.CellSize;
    params.ch = in.CellHeight;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return -1;
    known.last.key = std::move(key);
    known.last.data.assign(data, data + dataSize);
    int polys = Use(data, dataSize, bd.pmesh->npolys);
    if (polys > 0) known.origin = NavMeshOrigin::Baked;
    return polys;
}

void NavMeshBackend::Free() {
    S().Free();
    K().origin = NavMeshOrigin::None;
}

bool NavMeshBackend::Ready() { return S().query != nullptr; }

bool NavMeshBackend::Nearest(const Vector3& point, const Vector3& reach, Vector3& out) {
    State& s = S();
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(s.query->findNearestPoly(&point.x, &reach.x, &s.filter, &ref, nearest)) || ref == 0) {
        return false;
    }
    out = Vector3(nearest[0], nearest[1], nearest[2]);
    return true;
}

bool NavMeshBackend::Path(const Vector3& from, const Vector3& to, const Vector3& reach, NavMeshPath& path) {
    State& s = S();
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (dtStatusFailed(s.query->findNearestPoly(&from.x, &reach.x, &s.filter, &startRef, start)) || startRef == 0) {
        return false;
    }
    if (dtStatusFailed(s.query->findNearestPoly(&to.x, &reach.x, &s.filter, &endRef, end)) || endRef == 0) return false;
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
