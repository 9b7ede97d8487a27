#pragma once
// The physics facade the game calls: the layer collision matrix, scene queries and the step.
// Layers are those of platform/scene/Layers.h; a layer mask has bit (1 << layer) per layer.
// Queries see triggers too unless told otherwise. Everything runs on the game thread and is
// deterministic: the same calls give the same results, in the same order.
#include <vector>

#include "platform/math/Math.h"

class Collider;
class PhysicsWorld;

struct RaycastHit {
    Vector3 Point{0};
    Vector3 Normal{0};
    float Distance = 0.0f;
    ::Collider* Collider = nullptr;
};

enum class QueryTriggers { Collide, Ignore };

class Physics {
public:
    // Which layer pairs meet (contacts, blocking). Symmetric; every pair meets by default.
    static void SetLayerCollision(int layerA, int layerB, bool collide);
    static bool GetLayerCollision(int layerA, int layerB);
    // Every pair meets again.
    static void ResetLayerCollisions();

    // Every collider on `layerMask` overlapping the sphere, in creation order. `out` is cleared
    // first; nothing is allocated while it has room. Returns the count.
    static int OverlapSphere(const Vector3& center, float radius, unsigned layerMask, std::vector<Collider*>& out,
                             QueryTriggers triggers = QueryTriggers::Collide);
    // The first collider on `layerMask` along the ray within maxDistance. `direction` need not be
    // unit length; a zero direction hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, unsigned layerMask,
                        RaycastHit* hit = nullptr, QueryTriggers triggers = QueryTriggers::Collide);

    // One simulation step of dt seconds, then contacts are dispatched. The frame loop calls this
    // through the world service; tests may call it directly.
    static void Step(float dt);
    // Queries see the poses of the last step (and the movers' own moves); this brings every
    // collider and kinematic body to its transform at once.
    static void SyncTransforms();

    static Vector3 Gravity();
    static void SetGravity(const Vector3& g);

    // Makes sure the world exists and steps in the frame loop. Creating a collider does it too.
    static void Install();
    // Drops pending contacts, restores the layer matrix and gravity (test set-up, scene start).
    static void Reset();
    static PhysicsWorld& World();
};
