#include "navigation/MyPathfinder.h"

#include "platform/navmesh/NavMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Transform.h"

MyPathfinder::MyPathfinder() : AgentPath(std::make_unique<NavMeshPath>()) {
    Waypoints.reserve(ReservedCorners);
    DebugSegments.reserve(ReservedCorners);
}

MyPathfinder::~MyPathfinder() = default;

void MyPathfinder::Init(Transform* transform) {
    _transform = transform;
    // The path object is made once and reused by every query of the match.
    if (!AgentPath) AgentPath = std::make_unique<NavMeshPath>();
    AgentPath->ClearCorners();
    _lastValidTargetPosition = _transform->Position();
}

void MyPathfinder::SetNewDestination(Transform* destinationTransform) {
    if (!destinationTransform) {
        Target = nullptr;
        return;
    }
    Target = destinationTransform;
    if (!_transform) return;
    DeterminePath(_transform->Position(), destinationTransform->Position());
    // The step is brought up to date with the new path at once. A destination set between two
    // frames (the walk home at the match end, a winner's walk to its victory point) would
    // otherwise leave last frame's step in place, and a zero one would read as having arrived
    // before the walk has even begun.
    MoveController();
}

void MyPathfinder::DeterminePath(const Vector3& start, const Vector3& targetPosition) {
    NextWaypointIndex = 0;
    _closestNavmeshPosition = targetPosition;
    if (NavMesh::SamplePosition(targetPosition, _wired.closestPointThreshold, &_navMeshHit)) {
        _closestNavmeshPosition = _navMeshHit;
    }
    _pathFound = NavMesh::CalculatePath(start, _closestNavmeshPosition, *AgentPath);
    if (_pathFound) {
        _lastValidTargetPosition = _closestNavmeshPosition;
    } else {
        // Head for the last end a query reached; whatever that query leaves is followed.
        NavMesh::CalculatePath(start, _lastValidTargetPosition, *AgentPath);
    }
    const auto& corners = AgentPath->Corners;
    Waypoints.assign(corners.begin(), corners.end());
    // Corner 0 is where the character stands.
    if (Waypoints.size() >= 2) NextWaypointIndex = 1;
}

void MyPathfinder::Excute() {
    if (!Target || !_transform) return;
    // A chased character moves: its path is recomputed every frame. Static targets keep theirs.
    if (Target->gameObject()->Layer() == Layers::Character) SetNewDestination(Target);
    DetermineNextWaypoint();
    DetermineDistanceToNextWaypoint();
    MoveController();
}

void MyPathfinder::DetermineNextWaypoint() {
    if (Waypoints.empty()) return;
    if (NextWaypointIndex < 0) {
        SetNewDestination(nullptr);
        return;
    }
    const Vector3& corner = Waypoints[static_cast<size_t>(NextWaypointIndex)];
    if (Math::Distance(_transform->Position(), corner) <= _wired.distanceToWaypointThreshold) {
        const int next = NextWaypointIndex + 1;
        NextWaypointIndex = next < static_cast<int>(Waypoints.size()) ? next : -1;
    }
}

void MyPathfinder::DetermineDistanceToNextWaypoint() {
    if (NextWaypointIndex <= 0) {
        DistanceToNextWaypoint = 0.0f;
        return;
    }
    DistanceToNextWaypoint = Math::Distance(_transform->Position(), Waypoints[static_cast<size_t>(NextWaypointIndex)]);
}

void MyPathfinder::MoveController() {
    if (Target && NextWaypointIndex > 0) {
        const Vector3 position = _transform->Position();
        _direction = Math::Normalized(Waypoints[static_cast<size_t>(NextWaypointIndex)] - position);
        _newMovement = Vector2(_direction.x, _direction.z);
        _distance = Math::SqrMagnitude(Target->Position() - position);
    } else {
        _newMovement = Vector2(0.0f);
    }
}

void MyPathfinder::DrawDebugPath() {
    if (!_wired.debugDrawPath) return;
    // The segments of the current path, for a debug overlay to draw in red.
    DebugSegments.clear();
    for (size_t i = 1; i < Waypoints.size(); ++i) DebugSegments.push_back({Waypoints[i - 1], Waypoints[i]});
}
