#include "platform/physics/Joint.h"

#include "platform/physics/PhysicsWorld.h"

Joint::~Joint() { PhysicsWorld::Get().RemoveJoint(this); }

void Joint::OnEnable() { PhysicsWorld::Get().AddJoint(this); }
void Joint::OnDisable() { PhysicsWorld::Get().RemoveJoint(this); }
void Joint::OnDestroy() { PhysicsWorld::Get().RemoveJoint(this); }
