/*
 * Puts rigid bodies and joints into the Bullet world and takes them out again. AddBody enters a
 * body with an empty shape, then BindToBody lends it the first suitable collider of its object;
 * RemoveBody undoes this and lets the collider stand alone. Shape or flag changes on a simulated
 * body are made between removing and re-adding it, so that Bullet files it anew under its layer.
 * AddJoint merely lists a joint: SyncJoint builds the constraint once the bodies it needs are
 * registered, and DestroyConstraint must run before either body goes.
 */
#include "platform/physics/PhysicsWorldImpl.h"

#include "platform/physics/Joint.h"

using BulletConvert::ToBt;
using namespace PhysicsInternal;

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::ApplyBodyShape(Rigidbody* rb) {
    btRigidBody* b = rb->_rb;
    Collider* c = rb->_shapeCollider;
    btCollisionShape* shape = c ? c->_shape : &_impl->emptyShape;
    bool inWorld = b->isInWorld();
    // Bullet sorts a body by its flags and makes its broadphase entry from its shape when it is
    // added, so the body is out of the world while these change. One that was already out stays
    // out.
    if (inWorld) _impl->world.removeRigidBody(b);
    b->setCollisionShape(shape);
    b->setUserPointer(c);
    // This follows setCollisionShape because the inertia is calculated from the shape the body now
    // has.
    ApplyBodyFlags(rb);
    if (inWorld) {
        int layer = rb->gameObject()->Layer();
        if (c) c->_layer = layer;
        _impl->world.addRigidBody(b, static_cast<int>(Layers::Mask(layer)), static_cast<int>(LayerMaskFor(layer)));
    }
}

void PhysicsWorld::ApplyBodyFlags(Rigidbody* rb) {
    btRigidBody* b = rb->_rb;
    int flags =
        b->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb->_isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Zero mass means immovable to Bullet's solver: contacts and joints cannot push a body
        // that follows its transform.
        b->setMassProps(0, btVector3(0, 0, 0));
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        // The body must not fall asleep, since its transform may move it at any time.
        b->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // The body still carries its old flags here, as the new ones are written further down, so
        // this tells a release from kinematic apart from a mere change of mass or drag.
        if (b->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) {
            // Released from its transform: it starts at rest, not with the speed it was dragged at.
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            b->setInterpolationWorldTransform(b->getWorldTransform());
        }
        btVector3 inertia(0, 0, 0);
        // A mass of 0 would turn the body static in Bullet, so it is raised to 0.0001.
        float mass = std::max(rb->_mass, 1e-4f);
        btCollisionShape* s = b->getCollisionShape();
        // An empty shape has no inertia to calculate. The vector then stays zero, which Bullet
        // takes as a body that torques cannot turn.
        if (s && s->getShapeType() != EMPTY_SHAPE_PROXYTYPE) s->calculateLocalInertia(mass, inertia);
        b->setMassProps(mass, inertia);
        b->forceActivationState(ACTIVE_TAG);
        b->activate(true);
    }
    // Written after setMassProps, which marks a body of zero mass as static by itself; the earlier
    // order would leave a kinematic body with both flags.
    b->setCollisionFlags(flags);
    int bodyFlags = b->getFlags();
    if (rb->_useGravity) {
        b->setFlags(bodyFlags & ~BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(ToBt(_gravity));
    } else {
        // addRigidBody gives a moving body the world's gravity unless this flag is set, so zeroing
        // the gravity alone would not outlast the next re-adding.
        b->setFlags(bodyFlags | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
    b->setDamping(rb->_drag, rb->_angularDrag);
    b->updateInertiaTensor();
}

void PhysicsWorld::BindToBody(Rigidbody* rb, Collider* c) {
    rb->_shapeCollider = c;
    c->_body = rb;
    c->_object = rb->_rb;
    ApplyBodyShape(rb);
    // The body's frame sits at the shape's centre.
    rb->_rb->setWorldTransform(ShapePose(c, false, c->_localCenter));
    // Bullet works out a kinematic body's speed from the gap between these two poses. Keeping them
    // equal stops the placement from counting as a sudden move.
    rb->_rb->setInterpolationWorldTransform(rb->_rb->getWorldTransform());
}

void PhysicsWorld::UnbindFromBody(Rigidbody* rb) {
    Collider* c = rb->_shapeCollider;
    if (!c) return;
    // The link is cleared first because ApplyBodyShape reads it to choose the empty shape. The
    // collider is left with no Bullet object until the caller gives it one.
    rb->_shapeCollider = nullptr;
    c->_body = nullptr;
    c->_object = nullptr;
    ApplyBodyShape(rb);
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->_registered) return;
    rb->_registered = true;
    // The Bullet body is kept when the Rigidbody leaves the world and used again here, which is
    // why shape, user pointer and velocities are reset below.
    if (!rb->_rb) {
        btRigidBody::btRigidBodyConstructionInfo info(rb->_mass, nullptr, &_impl->emptyShape);
        rb->_rb = new btRigidBody(info);
    }
    btRigidBody* b = rb->_rb;
    b->setCollisionShape(&_impl->emptyShape);
    b->setUserPointer(nullptr);
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    btTransform tr;
    tr.setRotation(ToBt(rb->transform()->Rotation()));
    tr.setOrigin(ToBt(rb->transform()->Position()));
    b->setWorldTransform(tr);
    b->setInterpolationWorldTransform(tr);
    ApplyBodyFlags(rb);
    int layer = rb->gameObject()->Layer();
    _impl->world.addRigidBody(b, static_cast<int>(Layers::Mask(layer)), static_cast<int>(LayerMaskFor(layer)));
    // The first solid collider on the object becomes the body's shape.
    for (auto& comp : rb->gameObject()->Components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (c && c->_registered && !c->_isTrigger && !c->_body && !c->IsCharacterMover()) {
            // The collider gives up its own object before BindToBody overwrites _object, or the
            // old one would stay behind in the world.
            RemoveStandalone(c);
            BindToBody(rb, c);
            break;
        }
    }
    rb->_version = rb->transform()->Version();
    int depth = 0;
    // A root has depth 0, its child 1. With depths 0, 1, 1, 2 listed, a new body of depth 1 goes
    // in before the 2.
    for (Transform* t = rb->transform()->Parent(); t; t = t->Parent()) ++depth;
    rb->_depth = depth;
    // Parents before children, then in the order they joined, so write-back is hierarchy-safe.
    auto at = std::upper_bound(_bodies.begin(), _bodies.end(), rb,
                               [](const Rigidbody* a, const Rigidbody* b2) { return a->_depth < b2->_depth; });
    _bodies.insert(at, rb);
    // Joints waiting for this body link at the next step (SyncTransforms).
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    if (!rb->_registered) return;
    for (Joint* j : _joints) {
        // A constraint refers to its bodies, so it goes first. The joint itself stays listed and
        // SyncJoint can link it again when the body returns.
        if (j->_linkedA == rb || j->_linkedB == rb) DestroyConstraint(j);
    }
    Collider* c = rb->_shapeCollider;
    if (c) UnbindFromBody(rb);
    // A parked body is already out of the Bullet world, so only its place in the parked list has
    // to go.
    if (rb->_parked) {
        rb->_parked = false;
        _parked.erase(std::find(_parked.begin(), _parked.end(), rb));
    } else {
        _impl->world.removeRigidBody(rb->_rb);
    }
    rb->_registered = false;
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), rb), _bodies.end());
    // The collider stays, on its own again.
    if (c && c->_registered) AddStandalone(c);
}

void PhysicsWorld::BodyFlagsChanged(Rigidbody* rb) {
    if (!rb->_registered) return;
    btRigidBody* b = rb->_rb;
    if (rb->_parked) {
        // A body that moves on its own is always simulated; it starts from its transform's pose.
        ApplyBodyFlags(rb);
        if (!rb->_isKinematic) Unpark(rb);
        return;
    }
    _impl->world.removeRigidBody(b);
    ApplyBodyFlags(rb);
    int layer = rb->gameObject()->Layer();
    _impl->world.addRigidBody(b, static_cast<int>(Layers::Mask(layer)), static_cast<int>(LayerMaskFor(layer)));
    if (rb->_isKinematic) {
        // Follows its transform from now on.
        rb->_version = rb->transform()->Version() + 1;
    }
}

// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsWorld::AddJoint(Joint* j) {
    if (j->_registered) return;
    j->_registered = true;
    j->_dirty = true;
    _joints.push_back(j);
}

void PhysicsWorld::RemoveJoint(Joint* j) {
    if (!j->_registered) return;
    DestroyConstraint(j);
    j->_registered = false;
    _joints.erase(std::remove(_joints.begin(), _joints.end(), j), _joints.end());
}

void PhysicsWorld::DestroyConstraint(Joint* j) {
    // A constraint can exist without being in the simulation, so _inWorld decides whether Bullet
    // must let go of it before it is deleted.
    if (!j->_constraint) return;
    if (j->_inWorld) _impl->world.removeConstraint(j->_constraint);
    j->_inWorld = false;
    delete j->_constraint;
    j->_constraint = nullptr;
    j->_linkedA = j->_linkedB = nullptr;
    j->_dirty = true;
}

void PhysicsWorld::JointAlive(Joint* j, bool alive) {
    if (alive) {
        // This list also holds disabled joints, which _joints lacks. BodyGone needs them because a
        // disabled joint still points at its connected body.
        _allJoints.push_back(j);
    } else {
        _allJoints.erase(std::remove(_allJoints.begin(), _allJoints.end(), j), _allJoints.end());
    }
}

void PhysicsWorld::BodyGone(Rigidbody* rb) {
    // No joint keeps a pointer to a body that no longer exists.
    for (Joint* j : _allJoints) {
        if (j->_connected == rb) {
            DestroyConstraint(j);
            j->_connected = nullptr;
        }
    }
}

void PhysicsWorld::SyncJoint(Joint* j) {
    Rigidbody* a = j->gameObject()->GetComponent<Rigidbody>();
    Rigidbody* b = j->_connected;
    // Without a connected body the joint holds its body to a fixed point in the world.
    bool ready = a && a != b && a->_registered && (!b || b->_registered);
    // Setters only mark the joint dirty; the old constraint is dropped here and a new one built
    // below if the bodies are ready. A change of either body has the same effect.
    if (j->_constraint && (!ready || j->_dirty || j->_linkedA != a || j->_linkedB != b)) DestroyConstraint(j);
    if (!ready || j->_constraint) {
        j->_dirty = false;
        return;
    }
    // A parked body's Bullet pose is left behind by its transform: bring it up to date first.
    if (a->_parked) PlaceBody(a);
    if (b && b->_parked) PlaceBody(b);
    const btTransform& ta = a->_rb->getWorldTransform();
    Vector3 worldAnchor = j->transform()->TransformPoint(j->_anchor);
    // The pivot is relative to the body's frame, which may sit at the shape's centre and not at
    // the object's origin. With an unturned body at height 1 and the anchor at height 3, the pivot
    // is 2 up.
    btVector3 pivotA = ta.inverse() * ToBt(worldAnchor);
    btTypedConstraint* con = nullptr;
    if (j->_type == JointType::BallSocket) {
        if (b) {
            btVector3 pivotB = b->_rb->getWorldTransform().inverse() * ToBt(worldAnchor);
            con = new btPoint2PointConstraint(*a->_rb, *b->_rb, pivotA, pivotB);
        } else {
            con = new btPoint2PointConstraint(*a->_rb, pivotA);
        }
    } else {
        // Bullet twists about the frame's X axis: turn X onto the joint's axis.
        Vector3 axisWorld = Math::Normalized(j->transform()->TransformDirection(j->_axis));
        // A zero axis has no direction to turn onto, so up stands in for it.
        if (Math::SqrMagnitude(axisWorld) == 0) axisWorld = Math::Up;
        btQuaternion toAxis = shortestArcQuat(btVector3(1, 0, 0), ToBt(axisWorld));
        btTransform frameWorld(toAxis, ToBt(worldAnchor));
        // Both frames come from the same world frame, so the pose at linking time is the zero from
        // which swing and twist are measured.
        btTransform frameA = ta.inverse() * frameWorld;
        btConeTwistConstraint* cone;
        if (b) {
            btTransform frameB = b->_rb->getWorldTransform().inverse() * frameWorld;
            cone = new btConeTwistConstraint(*a->_rb, *b->_rb, frameA, frameB);
        } else {
            cone = new btConeTwistConstraint(*a->_rb, frameA);
        }
        float swing = j->_swingLimit * Math::Deg2Rad;
        // Both swing spans are equal, giving a round cone; the default 45 degrees is about 0.785
        // radians.
        cone->setLimit(swing, swing, j->_twistLimit * Math::Deg2Rad);
        con = cone;
    }
    // It enters the simulation with UpdateParking, once it holds a body that moves.
    j->_inWorld = false;
    j->_constraint = con;
    j->_linkedA = a;
    j->_linkedB = b;
    j->_dirty = false;
}
