#pragma once
// Walks a character along a navigation-mesh path towards a target object. It only computes the
// direction to the next corner and the squared distance to the target; Movement takes the step
// and the Move state compares the distance with its thresholds.
//
// Set in the scene through Wiring, once, before Init: DistanceToWaypointThreshold (default 1),
// ClosestPointThreshold (default 3), DebugDrawPath (default off).
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class Transform;
class NavMeshPath;

class MyPathfinder : public Component {
public:
    // Corners a path may hold before the waypoint list has to grow.
    static constexpr int ReservedCorners = 64;

    MyPathfinder();
    ~MyPathfinder() override;

    // The object to walk to; empty when there is nothing to follow.
    Transform* Target = nullptr;
    struct Wiring {
        // A corner counts as reached within this straight-line distance.
        float distanceToWaypointThreshold = 1.0f;
        // How far from the target the nearest navigation-mesh point may lie.
        float closestPointThreshold = 3.0f;
        bool debugDrawPath = false;
    };
    void Wire(const Wiring& wiring) { _wired = wiring; }
    float DistanceToWaypointThreshold() const { return _wired.distanceToWaypointThreshold; }
    float ClosestPointThreshold() const { return _wired.closestPointThreshold; }
    // Filled by the path query; reused for every query.
    std::unique_ptr<NavMeshPath> AgentPath;
    // The corners of the current path; corner 0 is the start.
    std::vector<Vector3> Waypoints;
    // The corner being walked to; 0 means no usable path, -1 that the last corner was reached.
    int NextWaypointIndex = 0;
    float DistanceToNextWaypoint = 0.0f;
    // What DrawDebugPath last collected: one segment per pair of neighbouring corners.
    struct Segment {
        Vector3 From;
        Vector3 To;
    };
    std::vector<Segment> DebugSegments;
    static inline const Color DebugPathColor{1.0f, 0.0f, 0.0f, 1.0f};

    void Init(Transform* transform);
    virtual void SetNewDestination(Transform* destinationTransform);
    // One follow step; the character calls it every frame after its state update.
    void Excute();
    // The ground-plane step (x, z), zero when there is nothing to follow.
    Vector2 MovePath() const { return _newMovement; }
    // The unit direction towards the corner being walked to.
    Vector3 MoveDirection() const { return _direction; }
    // SQUARED straight-line distance to the target, refreshed while a corner lies ahead.
    float Distance() const { return _distance; }
    bool PathFound() const { return _pathFound; }
    const Vector3& LastValidTargetPosition() const { return _lastValidTargetPosition; }
    const Vector3& ClosestNavmeshPosition() const { return _closestNavmeshPosition; }

    virtual void MoveController();
    virtual void DeterminePath(const Vector3& start, const Vector3& targetPosition);
    virtual void DetermineNextWaypoint();
    virtual void DetermineDistanceToNextWaypoint();
    // Editor aid: collects the path's segments when DebugDrawPath is set.
    virtual void DrawDebugPath();

private:
    Vector3 _direction{0.0f};
    Vector2 _newMovement{0.0f};
    Vector3 _lastValidTargetPosition{0.0f};
    Vector3 _closestNavmeshPosition{0.0f};
    Vector3 _navMeshHit{0.0f};
    bool _pathFound = false;
    Transform* _transform = nullptr;
    float _distance = 0.0f;
    Wiring _wired;
};
