/*
 * Turns the scene layout into centre-based boxes, which NavSource joins with a floor slab and the
 * agent's size.
 */
#include "scenes/ArenaGeometry.h"

std::vector<NavMeshBox> ArenaGeometry::SolidFootprints(const SceneData& d) {
    std::vector<NavMeshBox> boxes;
    for (const SceneObstacle& o : d.obstacles) boxes.push_back({o.position, o.size, o.rotationY});
    // Turret and bunker positions mark the base, so each centre is raised by half the height;
    // obstacle positions already are centres.
    boxes.push_back({d.turretPosition + Vector3(0, d.turretSize.y * 0.5f, 0), d.turretSize, 0});
    for (const SceneHome& h : d.homes) {
        boxes.push_back(
            {h.position + Vector3(0, BunkerHeight * 0.5f, 0), {d.bunkerSize, BunkerHeight, d.bunkerSize}, h.rotationY});
    }
    return boxes;
}

NavMeshSource ArenaGeometry::NavSource(const SceneData& d) {
    NavMeshSource nav;
    // floorSize.y is the depth along Z. With thickness 1 the centre lies at -0.5, putting the top
    // at 0.
    nav.SetFloorBox(NavMeshBox{{0, -FloorThickness * 0.5f, 0}, {d.floorSize.x, FloorThickness, d.floorSize.y}, 0});
    // A little more than the capsule, so paths keep the capsule clear of corners.
    nav.AgentRadius = d.characterRadius + 0.05f;
    nav.AgentHeight = d.characterHeight;
    nav.Obstacles = SolidFootprints(d);
    return nav;
}
