/*
 * Checks how rigid bodies, joints and colliders behave once physics steps run, mostly by placing
 * objects, stepping a fixed number of times and comparing the result with positions worked out by
 * hand. A kinematic body takes its pose from its transform, while a dynamic one moves under the
 * simulation and carries its transform along. The later tests cover parking: kinematic limbs that
 * can touch nothing leave the simulated set during a step, and return when released or when
 * something can touch them. Most state changes are therefore checked after a step, except where
 * the immediate effect is the point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsFixture.h"

using namespace PhysicsFixtures;

namespace {

class RigidbodyTest : public PhysicsFixture {};

// ---------------------------------------------------------------------------------------------
// Bodies

TEST_F(RigidbodyTest, VelocityChangeMovesDynamicBodiesWhateverTheMassButNotKinematicOnes) {
    struct Case {
        bool kinematic;
        float mass;
        // At 30 units per second, 10 steps give a rise of 5, so kDt has to be 1/60 s and each step
        // moves a thrown body 0.5. The later tests count on this too: 30 steps are a rise of 15,
        // 60 steps are one second.
        float expectedRise;
    };
    const Case cases[] = {{false, 1.0f, 5.0f}, {false, 20.0f, 5.0f}, {true, 1.0f, 0.0f}};
    std::vector<Rigidbody*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        GameObject* g = GameObject::Create("limb");
        // Set 3 apart, the capsules of radius 0.2 cannot touch and disturb each other's rise.
        g->transform()->SetPosition(Vector3(static_cast<float>(i) * 3, 1, 0));
        g->AddComponent<CapsuleCollider>(Vector3(0), 0.2f, 1.0f);
        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetMass(cases[i].mass);
        rb->SetUseGravity(false);
        rb->SetKinematic(cases[i].kinematic);
        bodies.push_back(rb);
    }
    // A force mode that divided by mass would give the body of mass 20 a speed of 1.5 and a rise
    // of only 0.25.
    for (Rigidbody* rb : bodies) rb->AddForce(Vector3(0, 30, 0), ForceMode::VelocityChange);
    for (int i = 0; i < 10; ++i) Physics::Step(kDt);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bodies[i]->transform()->Position().y - 1.0f, cases[i].expectedRise, 0.05f);
    }
    EXPECT_NEAR(bodies[0]->Velocity().y, 30.0f, 1e-3f);
    // Exactly zero: the kinematic body drops the push instead of storing it for later.
    EXPECT_EQ(bodies[2]->Velocity(), Vector3(0));
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndBecomesPhysicalWhenReleased) {
    GameObject* g = GameObject::Create("limb");
    g->transform()->SetPosition(Vector3(0, 1, 0));
    g->AddComponent<SphereCollider>(Vector3(0), 0.3f);
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    // This step settles the body at x = 0, so the overlap at x = 5 below can succeed only if the
    // move reached physics.
    Physics::Step(kDt);
    g->transform()->SetPosition(Vector3(5, 1, 0));
    Physics::Step(kDt);
    std::vector<Collider*> hits;
    EXPECT_EQ(Physics::OverlapSphere(Vector3(5, 1, 0), 0.1f, Layers::AllMask, hits), 1);
    rb->SetKinematic(false);
    rb->AddForce(Vector3(0, 30, 0), ForceMode::VelocityChange);
    Physics::Step(kDt);
    EXPECT_NEAR(g->transform()->Position().y, 1.5f, 0.01f);
    // The jump of 5 in one step must not turn into sideways speed on release.
    EXPECT_NEAR(g->transform()->Position().x, 5.0f, 1e-4f);
}

TEST_F(RigidbodyTest, JointKeepsLimbsTogether) {
    GameObject* a = GameObject::Create("upper");
    a->transform()->SetPosition(Vector3(0, 5, 0));
    a->AddComponent<CapsuleCollider>(Vector3(0), 0.2f, 1.0f);
    auto* ra = a->AddComponent<Rigidbody>();
    ra->SetKinematic(true);
    GameObject* b = GameObject::Create("lower");
    b->transform()->SetPosition(Vector3(0, 4, 0));
    b->AddComponent<CapsuleCollider>(Vector3(0), 0.2f, 1.0f);
    // The sideways push strains the joint, so a joint that held nothing would let the anchor
    // drift.
    b->AddComponent<Rigidbody>()->AddForce(Vector3(3, 0, 0), ForceMode::VelocityChange);
    for (JointType type : {JointType::BallSocket, JointType::ConeTwist}) {
        auto* j = b->AddComponent<Joint>(type, ra);
        j->SetAnchor(Vector3(0, 0.5f, 0));
        for (int i = 0; i < 60; ++i) Physics::Step(kDt);
        EXPECT_TRUE(j->Linked());
        // The body may swing and turn, so the anchor is followed through its transform. It starts
        // at 4 + 0.5 = 4.5 and has to stay there.
        Vector3 anchor = b->transform()->TransformPoint(Vector3(0, 0.5f, 0));
        EXPECT_LT(Math::Distance(anchor, Vector3(0, 4.5f, 0)), 0.05f);
        // Only one joint may hold the body at a time, or the first type would hide a failure of
        // the second. No step runs before the next joint is added, so the body cannot drift in
        // between.
        j->SetEnabled(false);
        EXPECT_FALSE(j->Linked());
    }
    // Destroying the connected body unlinks the joint: it then holds its body to the world.
    auto* j = b->AddComponent<Joint>(JointType::BallSocket, ra);
    j->SetAnchor(Vector3(0, 0.5f, 0));
    // Links the joint to the live body first, so that the destruction below breaks a link that
    // exists.
    Physics::Step(kDt);
    SceneManager::ActiveScene()->DestroyImmediate(a);
    EXPECT_EQ(j->ConnectedBody(), nullptr);
    for (int i = 0; i < 60; ++i) Physics::Step(kDt);
    EXPECT_TRUE(j->Linked());
    EXPECT_LT(Math::Distance(b->transform()->TransformPoint(Vector3(0, 0.5f, 0)), Vector3(0, 4.5f, 0)), 0.05f);
}

TEST_F(RigidbodyTest, RagdollFollowsItsCharacterThenIsThrownAsOne) {
    Floor();
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    auto* rootRec = cc->gameObject()->AddComponent<ContactRecorder>();
    // Hips under the root, a spine under the hips, linked by a joint.
    GameObject* hips = GameObject::Create("hips", cc->transform());
    hips->transform()->SetLocalPosition(Vector3(0, 1, 0));
    hips->AddComponent<CapsuleCollider>(Vector3(0), 0.2f, 0.6f);
    auto* hipsBody = hips->AddComponent<Rigidbody>();
    GameObject* spine = GameObject::Create("spine", hips->transform());
    spine->transform()->SetLocalPosition(Vector3(0, 0.6f, 0));
    spine->AddComponent<CapsuleCollider>(Vector3(0), 0.2f, 0.6f);
    auto* spineBody = spine->AddComponent<Rigidbody>();
    // In world terms the anchor lies at 1.6 - 0.3 = 1.3, midway between hips and spine.
    spine->AddComponent<Joint>(JointType::ConeTwist, hipsBody)->SetAnchor(Vector3(0, -0.3f, 0));
    for (Rigidbody* rb : {hipsBody, spineBody}) {
        rb->SetUseGravity(false);
        rb->SetKinematic(true);
    }
    for (int i = 0; i < 30; ++i) {
        cc->Move(Vector3(0.1f, 0, 0));
        Physics::Step(kDt);
    }
    EXPECT_NEAR(spine->transform()->Position().x, 3.0f, 1e-3f);
    // The offset is 1 + 0.6, measured from the character's own height so that where it settles on
    // the floor does not matter.
    EXPECT_NEAR(spine->transform()->Position().y, cc->transform()->Position().y + 1.6f, 1e-3f);
    EXPECT_TRUE(rootRec->collisionEnter.empty());  // its own limbs never touch the capsule
    // Released and thrown: both limbs rise together; the character stays on the floor.
    for (Rigidbody* rb : {hipsBody, spineBody}) rb->SetKinematic(false);
    Physics::Step(kDt);
    for (Rigidbody* rb : {hipsBody, spineBody}) rb->AddForce(Vector3(0, 30, 0), ForceMode::VelocityChange);
    for (int i = 0; i < 30; ++i) Physics::Step(kDt);
    EXPECT_NEAR(hips->transform()->Position().y, 1.0f + 15.0f, 0.3f);
    EXPECT_NEAR(spine->transform()->Position().y - hips->transform()->Position().y, 0.6f, 0.05f);
    // The limbs are children of the character, yet their flight must not pull the parent up.
    EXPECT_NEAR(cc->transform()->Position().y, 0.0f, 0.02f);
    EXPECT_TRUE(rootRec->collisionEnter.empty());
}

// A character's limbs: hips under a moving root and a spine under the hips, kinematic, joined,
// on a layer that meets nothing.
struct Limbs {
    // Has no body or collider; moving it carries both limbs through the transform hierarchy.
    GameObject* root;
    GameObject* hips;
    GameObject* spine;
    Rigidbody* hipsBody;
    Rigidbody* spineBody;
    Joint* joint;
};

Limbs MakeUntouchableLimbs() {
    // The loop includes the limbs' own layer, so hips and spine cannot meet each other either. A
    // single pair left on could keep them from parking.
    for (int layer = 0; layer < 32; ++layer) Physics::SetLayerCollision(Layers::NoMaterialObject, layer, false);
    Limbs l{};
    l.root = GameObject::Create("root");
    l.hips = GameObject::Create("hips", l.root->transform());
    l.hips->transform()->SetLocalPosition(Vector3(0, 1, 0));
    l.spine = GameObject::Create("spine", l.hips->transform());
    l.spine->transform()->SetLocalPosition(Vector3(0, 0.6f, 0));
    for (GameObject* g : {l.hips, l.spine}) {
        g->SetLayer(Layers::NoMaterialObject);
        g->AddComponent<CapsuleCollider>(Vector3(0), 0.2f, 0.6f);
    }
    l.hipsBody = l.hips->AddComponent<Rigidbody>();
    l.spineBody = l.spine->AddComponent<Rigidbody>();
    for (Rigidbody* rb : {l.hipsBody, l.spineBody}) {
        rb->SetUseGravity(false);
        rb->SetKinematic(true);
    }
    l.joint = l.spine->AddComponent<Joint>(JointType::ConeTwist, l.hipsBody);
    l.joint->SetAnchor(Vector3(0, -0.3f, 0));
    return l;
}

TEST_F(RigidbodyTest, UntouchableKinematicLimbsLeaveTheSimulationAndComeBackWhenReleased) {
    Floor();
    Limbs l = MakeUntouchableLimbs();
    // Parking is decided during a step, not when the body is made kinematic.
    Physics::Step(kDt);
    PhysicsWorld& world = Physics::World();
    EXPECT_TRUE(l.hipsBody->IsParked());
    EXPECT_TRUE(l.spineBody->IsParked());
    EXPECT_TRUE(l.hipsBody->InWorld());
    EXPECT_TRUE(l.joint->Linked());
    // Parked bodies still count as bodies in the world; only the simulated count drops.
    EXPECT_EQ(world.BodyCount(), 2);
    EXPECT_EQ(world.SimulatedBodyCount(), 0);

    // Parked, they still go where the character goes.
    for (int i = 0; i < 30; ++i) {
        l.root->transform()->SetPosition(Vector3(0.1f * static_cast<float>(i + 1), 0, 0));
        Physics::Step(kDt);
    }
    // Reads the collider's bounds because the transform would follow its parent even without
    // physics.
    Bounds b = l.spine->GetComponent<CapsuleCollider>()->GetBounds();
    EXPECT_NEAR(b.Center.x, 3.0f, 1e-3f);
    EXPECT_NEAR(b.Center.y, 1.6f, 1e-3f);

    // Releasing one limb brings it back at once and its jointed neighbour at the next step,
    // still kinematic, so that the joint holds the released one.
    l.hipsBody->SetKinematic(false);
    EXPECT_FALSE(l.hipsBody->IsParked());
    EXPECT_TRUE(l.spineBody->IsParked());
    Physics::Step(kDt);
    EXPECT_FALSE(l.spineBody->IsParked());
    EXPECT_TRUE(l.spineBody->IsKinematic());
    l.spineBody->SetKinematic(false);
    // Thrown: they start where the animation left them and rise as one.
    for (Rigidbody* rb : {l.hipsBody, l.spineBody}) rb->AddForce(Vector3(0, 30, 0), ForceMode::VelocityChange);
    for (int i = 0; i < 30; ++i) Physics::Step(kDt);
    EXPECT_EQ(world.SimulatedBodyCount(), 2);
    EXPECT_NEAR(l.hips->transform()->Position().x, 3.0f, 0.05f);
    EXPECT_NEAR(l.hips->transform()->Position().y, 1.0f + 15.0f, 0.3f);
    // A distance, not a height difference, since the joint lets the pair tilt.
    EXPECT_NEAR(Math::Distance(l.spine->transform()->Position(), l.hips->transform()->Position()), 0.6f, 0.05f);

    // Made kinematic again (a winner walking to the podium), they leave again.
    for (Rigidbody* rb : {l.hipsBody, l.spineBody}) rb->SetKinematic(true);
    Physics::Step(kDt);
    EXPECT_EQ(world.SimulatedBodyCount(), 0);
    EXPECT_TRUE(l.joint->Linked());
}

TEST_F(RigidbodyTest, ParkedLimbsAreFoundByQueriesAndComeBackWhenSomethingCanTouchThem) {
    Limbs l = MakeUntouchableLimbs();
    Physics::Step(kDt);
    ASSERT_TRUE(l.spineBody->IsParked());
    // No step follows before the queries, so they must pick up the new pose themselves.
    l.root->transform()->SetPosition(Vector3(4, 0, 0));

    // A query on their layer sees them where they are now.
    RaycastHit hit;
    // The mask alone decides what a query finds; that this layer collides with nothing does not
    // hide the limbs. From z = -5 the ray meets the spine's radius of 0.2 at z = -0.2.
    ASSERT_TRUE(
        Physics::Raycast(Vector3(4, 1.6f, -5), Vector3(0, 0, 1), 10, Layers::Mask(Layers::NoMaterialObject), &hit));
    EXPECT_EQ(hit.Collider, l.spine->GetComponent<CapsuleCollider>());
    EXPECT_NEAR(hit.Point.z, -0.2f, 0.02f);
    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapSphere(Vector3(4, 1, 0), 0.1f, Layers::Mask(Layers::NoMaterialObject), found), 1);
    EXPECT_EQ(Physics::OverlapSphere(Vector3(4, 1, 0), 0.1f, Layers::Mask(Layers::Coin), found), 0);
    Physics::Step(kDt);
    // Being found by a query does not bring a limb back.
    EXPECT_TRUE(l.spineBody->IsParked());

    // Their layer meets Coin, but no coin is about: still parked. A coin trigger switched on
    // around the hips brings them back in the same step and reports the touch.
    Physics::SetLayerCollision(Layers::NoMaterialObject, Layers::Coin, true);
    Physics::Step(kDt);
    EXPECT_TRUE(l.hipsBody->IsParked());
    GameObject* coin = Box(Vector3(4, 1, 0), Vector3(0.5f), Layers::Coin, true);
    // Added before the step, since the enter is reported in that step.
    auto* rec = coin->AddComponent<ContactRecorder>();
    Physics::Step(kDt);
    EXPECT_FALSE(l.hipsBody->IsParked());
    ASSERT_EQ(rec->triggerEnter.size(), 1u);
    EXPECT_EQ(rec->triggerEnter[0], l.hips->GetComponent<CapsuleCollider>());
    // Gone again: the limbs leave the simulation without an exit reported.
    coin->SetActive(false);
    Physics::Step(kDt);
    EXPECT_TRUE(l.hipsBody->IsParked());
    // A limb's own layer change counts too.
    l.spine->SetLayer(Layers::Default);
    Physics::Step(kDt);
    EXPECT_FALSE(l.spineBody->IsParked());
    // The joint alone does not bring the hips back: the spine is simulated but still kinematic, so
    // it needs no holding. In the previous test the released limb was dynamic, and its neighbour
    // returned.
    EXPECT_TRUE(l.hipsBody->IsParked());
}

}  // namespace
