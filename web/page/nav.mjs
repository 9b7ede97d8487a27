// The navigation library compiled for the web (npm's recast-navigation), behind the game's
// navigation mesh service: the game's bridge (bridge.js) calls bake, nearest and path. The
// bake follows the desktop backend step by step with the settings the game worked out.
import * as Nav from './nav/core.mjs';
import NavWasm from './nav/recast-navigation.wasm.js';

let mesh = null;
let query = null;

function free() {
    if (query) query.destroy();
    if (mesh) mesh.destroy();
    query = null;
    mesh = null;
}

// `f`: Float32Array in the game's layout (see src/platform/web/NavMeshWeb.cpp).
function bake(f) {
    free();
    let i = 0;
    const take = () => f[i++];
    const s = {};
    for (const k of ['cs', 'ch', 'walkableSlopeAngle', 'walkableHeight', 'walkableClimb', 'walkableRadius',
                     'maxEdgeLen', 'maxSimplificationError', 'minRegionArea', 'mergeRegionArea', 'maxVertsPerPoly',
                     'detailSampleDist', 'detailSampleMaxError']) s[k] = take();
    const bmin = [take(), take(), take()];
    const bmax = [take(), take(), take()];
    const width = take(), height = take();
    const agentHeight = take(), agentRadius = take(), agentMaxClimb = take();
    const nverts = take(), ntris = take(), nobstacles = take();
    const verts = Array.from(f.subarray(i, i + nverts * 3)); i += nverts * 3;
    const tris = Array.from(f.subarray(i, i + ntris * 3), Math.round); i += ntris * 3;

    const ctx = new Nav.RecastBuildContext(false);
    const va = new Nav.FloatArray(); va.copy(verts);
    const ta = new Nav.IntArray(); ta.copy(tris);
    const areas = new Nav.UnsignedCharArray(); areas.resize(ntris);
    const made = [];
    const done = (result) => {
        for (const [kind, obj] of made) Nav[kind](obj);
        va.destroy(); ta.destroy(); areas.destroy();
        return result;
    };
    const solid = Nav.allocHeightfield(); made.push(['freeHeightfield', solid]);
    if (!Nav.createHeightfield(ctx, solid, width, height, bmin, bmax, s.cs, s.ch)) return done(-1);
    Nav.markWalkableTriangles(ctx, s.walkableSlopeAngle, va, nverts, ta, ntris, areas);
    if (!Nav.rasterizeTriangles(ctx, va, nverts, ta, areas, ntris, solid, s.walkableClimb)) return done(-1);
    const chf = Nav.allocCompactHeightfield(); made.push(['freeCompactHeightfield', chf]);
    if (!Nav.buildCompactHeightfield(ctx, s.walkableHeight, s.walkableClimb, solid, chf)) return done(-1);
    // Obstacle footprints, then the erosion (the agent radius is kept from them too).
    for (let k = 0; k < nobstacles; ++k) {
        const corners = new Nav.FloatArray(); corners.copy(Array.from(f.subarray(i, i + 12))); i += 12;
        const minY = take(), maxY = take();
        Nav.markConvexPolyArea(ctx, corners, 4, minY, maxY, 0, chf);
        corners.destroy();
    }
    if (!Nav.erodeWalkableArea(ctx, s.walkableRadius, chf)) return done(-1);
    if (!Nav.buildDistanceField(ctx, chf)) return done(-1);
    if (!Nav.buildRegions(ctx, chf, 0, s.minRegionArea, s.mergeRegionArea)) return done(-1);
    const cset = Nav.allocContourSet(); made.push(['freeContourSet', cset]);
    if (!Nav.buildContours(ctx, chf, s.maxSimplificationError, s.maxEdgeLen, cset, Nav.Recast.RC_CONTOUR_TESS_WALL_EDGES)) return done(-1);
    const pmesh = Nav.allocPolyMesh(); made.push(['freePolyMesh', pmesh]);
    if (!Nav.buildPolyMesh(ctx, cset, s.maxVertsPerPoly, pmesh)) return done(-1);
    const dmesh = Nav.allocPolyMeshDetail(); made.push(['freePolyMeshDetail', dmesh]);
    if (!Nav.buildPolyMeshDetail(ctx, pmesh, chf, s.detailSampleDist, s.detailSampleMaxError, dmesh)) return done(-1);
    const npolys = pmesh.npolys();
    if (npolys === 0) return done(0);
    for (let p = 0; p < npolys; ++p) pmesh.setFlags(p, pmesh.areas(p) === Nav.Recast.RC_WALKABLE_AREA ? 1 : 0);
    const params = new Nav.NavMeshCreateParams();
    params.setPolyMeshCreateParams(pmesh);
    params.setPolyMeshDetailCreateParams(dmesh);
    params.setWalkableHeight(agentHeight);
    params.setWalkableRadius(agentRadius);
    params.setWalkableClimb(agentMaxClimb);
    params.setCellSize(s.cs);
    params.setCellHeight(s.ch);
    params.setBuildBvTree(true);
    const data = Nav.createNavMeshData(params);
    if (!data.success) return done(-1);
    mesh = new Nav.NavMesh();
    if (!mesh.initSolo(data.navMeshData)) {
        free();
        return done(-1);
    }
    query = new Nav.NavMeshQuery(mesh, { maxNodes: 2048 });
    return done(npolys);
}

const v = (a, o) => ({ x: a[o], y: a[o + 1], z: a[o + 2] });

// q: point, reach. The nearest mesh point, or null.
function nearest(q) {
    const r = query.findNearestPoly(v(q, 0), { halfExtents: v(q, 3) });
    if (!r.success || r.nearestRef === 0) return null;
    return r.nearestPoint;
}

// q: from, to, reach. { corners: [x, y, z, ...], partial } or null.
function path(q, maxCorners) {
    const reach = { halfExtents: v(q, 6) };
    const a = query.findNearestPoly(v(q, 0), reach);
    if (!a.success || a.nearestRef === 0) return null;
    const b = query.findNearestPoly(v(q, 3), reach);
    if (!b.success || b.nearestRef === 0) return null;
    const found = query.findPath(a.nearestRef, b.nearestRef, a.nearestPoint, b.nearestPoint, { maxPathPolys: 256 });
    const polys = found.polys;
    try {
        if (!found.success || polys.size === 0) return null;
        const last = polys.get(polys.size - 1);
        const partial = Nav.statusDetail(found.status, Nav.Detour.DT_PARTIAL_RESULT) || last !== b.nearestRef;
        let goal = b.nearestPoint;
        if (partial) goal = query.closestPointOnPoly(last, b.nearestPoint).closestPoint;
        const sp = query.findStraightPath(a.nearestPoint, goal, polys, { maxStraightPathPoints: maxCorners });
        try {
            if (!sp.success || sp.straightPathCount === 0) return null;
            const corners = [];
            for (let k = 0; k < sp.straightPathCount; ++k) {
                const p = { x: sp.straightPath.get(k * 3), y: sp.straightPath.get(k * 3 + 1), z: sp.straightPath.get(k * 3 + 2) };
                // Corners lie on the polygon outline; their height comes from the detailed surface.
                const ref = sp.straightPathRefs.get(k);
                if (ref) {
                    const h = query.getPolyHeight(ref, p);
                    if (h.success) p.y = h.height;
                }
                corners.push(p.x, p.y, p.z);
            }
            return { corners, partial };
        } finally {
            sp.straightPath.destroy();
            sp.straightPathFlags.destroy();
            sp.straightPathRefs.destroy();
        }
    } finally {
        polys.destroy();
    }
}

// `options` go to the library's module (the page hands it the wasm it has compiled meanwhile).
export async function loadNavigation(options) {
    await Nav.init(() => NavWasm(options));
    return { bake, free, nearest, path };
}
