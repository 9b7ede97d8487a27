/*
 * Forwards each static call to the single PhysicsWorld instance and keeps no state of its own, so
 * callers can use physics without including the world's header. Argument checks and results are
 * those of the world's methods.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

void Physics::SetLayerCollision(int a, int b, bool collide) { PhysicsWorld::Get().SetLayerCollision(a, b, collide); }
bool Physics::GetLayerCollision(int a, int b) { return PhysicsWorld::Get().GetLayerCollision(a, b); }
void Physics::ResetLayerCollisions() { PhysicsWorld::Get().ResetLayerCollisions(); }

int Physics::OverlapSphere(const Vector3& center, float radius, unsigned layerMask, std::vector<Collider*>& out,
                           QueryTriggers triggers) {
    return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, out, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, unsigned layerMask,
                      RaycastHit* hit, QueryTriggers triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

void Physics::Step(float dt) { PhysicsWorld::Get().Step(dt); }
void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }
Vector3 Physics::Gravity() { return PhysicsWorld::Get().Gravity(); }
void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Get().SetGravity(g); }
// The returned reference is dropped on purpose: asking for the instance is what brings the world
// into being, and asking again does no harm.
void Physics::Install() { PhysicsWorld::Get(); }
void Physics::Reset() { PhysicsWorld::Get().Reset(); }
PhysicsWorld& Physics::World() { return PhysicsWorld::Get(); }
