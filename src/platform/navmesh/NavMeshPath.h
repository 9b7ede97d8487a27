#pragma once
// The result of a path query, reused from query to query: its corner list keeps its capacity,
// so a query allocates nothing while the path fits.
#include <vector>

#include "platform/math/Math.h"

enum class NavMeshPathStatus {
    PathComplete,  // reaches the end point
    PathPartial,   // ends at the reachable point nearest the end
    PathInvalid,   // no path
};

class NavMeshPath {
public:
    static constexpr int kMaxCorners = 128;

    NavMeshPath() { Corners.reserve(kMaxCorners); }

    // Corner 0 is the start; the last corner is the end (or the nearest reachable point).
    std::vector<Vector3> Corners;
    NavMeshPathStatus Status = NavMeshPathStatus::PathInvalid;

    bool Found() const { return Status != NavMeshPathStatus::PathInvalid; }
    void ClearCorners() {
        Corners.clear();
        Status = NavMeshPathStatus::PathInvalid;
    }
};
