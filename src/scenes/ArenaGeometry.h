#pragma once
// The solid shape of the arena as the scene file lays it out: what stands on the floor, and what
// the navigation mesh is baked from. Shared by the builder and the checks on the scene file.
#include <vector>

#include "platform/navmesh/NavMeshSource.h"
#include "scenes/GameSceneData.h"

class ArenaGeometry {
public:
    // The floor slab's thickness; its top is at height 0.
    static constexpr float FloorThickness = 1.0f;
    // Height of a bunker's solid body.
    static constexpr float BunkerHeight = 2.0f;

    // Every solid footprint on the floor: the obstacles, the turret and the bunkers.
    static std::vector<NavMeshBox> SolidFootprints(const SceneData& data);
    // The floor and the solid footprints, with the characters' clearance.
    static NavMeshSource NavSource(const SceneData& data);
};
