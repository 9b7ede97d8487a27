#pragma once
// What the field's navigation mesh is baked from: the walkable floor (a convex outline at floor
// height, or the top of a box) and the footprints of the obstacles standing on it (boxes, turned
// about Y). Obstacle footprints are cut out of the floor, widened by the agent radius.
#include <string>
#include <vector>

#include "platform/math/Math.h"

class BoxCollider;

struct NavMeshBox {
    Vector3 Center{0};
    Vector3 Size{1};
    float YawDegrees = 0.0f;  // turn about the world Y axis
};

struct NavMeshSource {
    // Where the values came from (the scene data file), named in error messages.
    std::string Origin = "navigation mesh source";
    // Convex outline of the walkable floor, in order (either winding), all at the floor height.
    std::vector<Vector3> Floor;
    std::vector<NavMeshBox> Obstacles;

    float CellSize = 0.2f;     // horizontal voxel size
    float CellHeight = 0.1f;   // vertical voxel size
    float AgentRadius = 0.5f;  // clearance kept from obstacle and floor edges
    float AgentHeight = 2.0f;
    float AgentMaxClimb = 0.4f;
    float AgentMaxSlope = 45.0f;  // degrees

    // Floor = the top face of a box.
    void SetFloorBox(const NavMeshBox& box);
    void AddObstacle(const Vector3& center, const Vector3& size, float yawDegrees = 0.0f) {
        Obstacles.push_back(NavMeshBox{center, size, yawDegrees});
    }
    // The same from the scene's box colliders, in world space: their object's position, scale and
    // turn about Y (a tilt is not kept).
    void SetFloorBox(const BoxCollider& floor);
    void AddObstacle(const BoxCollider& box);
    static NavMeshBox WorldBox(const BoxCollider& box);
};
