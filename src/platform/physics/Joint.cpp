/*
 * Reports a joint to the physics world twice over: as existing, from constructor to destructor,
 * and as registered, while it is enabled; the destructor unregisters it before ending its
 * existence.
 */
#include "platform/physics/Joint.h"

#include "platform/physics/PhysicsWorld.h"

Joint::Joint() { PhysicsWorld::Get().JointAlive(this, true); }

Joint::Joint(JointType type, Rigidbody* connectedBody) : _type(type), _connected(connectedBody) {
    PhysicsWorld::Get().JointAlive(this, true);
}

Joint::~Joint() {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.RemoveJoint(this);
    w.JointAlive(this, false);
}

void Joint::OnEnable() { PhysicsWorld::Get().AddJoint(this); }
void Joint::OnDisable() { PhysicsWorld::Get().RemoveJoint(this); }
void Joint::OnDestroy() { PhysicsWorld::Get().RemoveJoint(this); }
