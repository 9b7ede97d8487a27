/*
 * Drives the physics layer through its public calls and checks movers, contact callbacks, rigid
 * bodies, joints, the parking of idle limbs, and queries. A typical test builds objects with the
 * fixture's helpers, changes transforms or calls Move, runs Physics::Step, and then reads
 * positions or what the ContactRecorder components collected. Contacts are handed out during a
 * step, so a recorder shows nothing new until the next one. The physics world and the layer matrix
 * are reached through static calls and shared by the tests, which is why the fixture resets
 * physics before and after each. Expected numbers are derived from the sizes, speeds and step
 * count in the test itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/app/App.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"

namespace {

// A body at speed 30 covers 30 / 60 = 0.5 in one step; the expected heights of the thrown bodies
// below are built on this.
constexpr float kDt = 1.0f / 60.0f;

// Records every contact it is told about.
struct ContactRecorder : Component {
    // Each entry is the collider on the other side, in the order the calls came. The pointers are
    // not owned, so once the other object is destroyed they may be compared or counted but not
    // followed.
    std::vector<Collider*> triggerEnter, triggerExit, collisionEnter, collisionExit;
    void OnTriggerEnter(Collider* o) override { triggerEnter.push_back(o); }
    void OnTriggerExit(Collider* o) override { triggerExit.push_back(o); }
    void OnCollisionEnter(Collider* o) override { collisionEnter.push_back(o); }
    void OnCollisionExit(Collider* o) override { collisionExit.push_back(o); }
};

class PhysicsTest : public ::testing::Test {
protected:
    // The scene is replaced first and physics reset after it; teardown keeps the same order,
    // letting the shutdown take the objects out of the world before the reset.
    void SetUp() override {
        SceneManager::CreateEmpty();
        Physics::Reset();
    }
    void TearDown() override {
        App::Shutdown();
        Physics::Reset();
    }

    // pos is the centre of the box and size its full extent, as the collider has no offset of its
    // own. The defaults give a solid, unturned box on the Static layer.
    GameObject* Box(const Vector3& pos, const Vector3& size, int layer = Layers::Static, bool trigger = false,
                    float yaw = 0) {
        GameObject* g = GameObject::Create("box");
        g->transform()->SetPosition(pos);
        g->transform()->SetEulerAngles(Vector3(0, yaw, 0));
        g->SetLayer(layer);
        g->AddComponent<BoxCollider>(Vector3(0), size)->SetTrigger(trigger);
        return g;
    }
    // The top face is at -0.5 + 0.5 = 0, so an object whose feet are at y = 0 stands exactly on
    // it. It reaches 30 units out from the origin along x and z.
    GameObject* Floor() { return Box(Vector3(0, -0.5f, 0), Vector3(60, 1, 60)); }
    // pos is where the feet are, not the middle: the capsule is centred 1 above it with a total
    // height of 2, caps included, and so spans y to y + 2. Tests rely on the radius of 0.5 to work
    // out where it touches a wall.
    CharacterController* Mover(const Vector3& pos) {
        GameObject* g = GameObject::Create("mover");
        g->SetLayer(Layers::Character);
        g->transform()->SetPosition(pos);
        return g->AddComponent<CharacterController>(Vector3(0, 1, 0), 0.5f, 2.0f);
    }
};

// Deepest a capsule (upright segment with radius) reaches into a box turned by yaw about Y.
float CapsulePenetration(const Vector3& bottom, float radius, float height, const Vector3& boxCenter,
                         const Vector3& boxSize, float yaw) {
    // The box is axis-aligned in its own frame, so the sample points are turned back by the yaw
    // and the distance is found with a plain clamp.
    Quaternion inv = glm::inverse(Math::Euler(0, yaw, 0));
    Vector3 half = boxSize * 0.5f;
    float worst = 0;
    // The axis is sampled rather than solved exactly. For a mover it runs from 0.5 to 1.5 above
    // the feet, so 41 points lie 0.025 apart, close to the 0.02 tolerance the tests allow.
    constexpr int kSamples = 41;
    for (int i = 0; i < kSamples; ++i) {
        float t = static_cast<float>(i) / (kSamples - 1);
        // The segment stops one radius short of each end, since the rounded caps fill the rest of
        // the height.
        Vector3 p = bottom + Vector3(0, radius + t * (height - 2 * radius), 0);
        Vector3 local = inv * (p - boxCenter);
        Vector3 clamped = glm::clamp(local, -half, half);
        float dist;
        // Clamping leaves a point unchanged only when it is already inside the box. Its distance
        // is then negative, measured to the nearest face, so that going deeper keeps raising the
        // result instead of levelling off at the radius.
        if (clamped == local) {
            Vector3 d = half - glm::abs(local);
            dist = -std::min({d.x, d.y, d.z});
        } else {
            dist = Math::Magnitude(local - clamped);
        }
        // An axis point 0.3 from the box with a radius of 0.5 gives a depth of 0.2. As worst
        // starts at 0, a capsule clear of the box yields 0 and not a negative gap.
        worst = std::max(worst, radius - dist);
    }
    return worst;
}

// ---------------------------------------------------------------------------------------------
// The capsule mover

struct WallCase {
    const char* name;
    float yaw;
    // The displacement asked for in one Move call, not a speed; it is not scaled by kDt.
    Vector3 step;
};

TEST_F(PhysicsTest, MoverSlidesAlongWallsWithoutSinkingOrPenetrating) {
    // Over 90 moves a forward step of 0.13 asks for 11.7 units, far past the wall whose unturned
    // face is at z = 2.5, so a mover that was not stopped would end well beyond it.
    const WallCase cases[] = {
        {"head-on", 0, Vector3(0, 0, 0.13f)},
        {"diagonal", 0, Vector3(0.09f, 0, 0.09f)},
        {"turned wall", 30, Vector3(0, 0, 0.13f)},
        {"pressing down too", 0, Vector3(0.05f, -0.2f, 0.12f)},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an empty scene, or the walls and movers of the earlier cases would still
        // stand in the way.
        SceneManager::CreateEmpty();
        Floor();
        const Vector3 wallCenter(0, 1, 3), wallSize(30, 2, 1);
        Box(wallCenter, wallSize, Layers::Static, false, c.yaw);
        CharacterController* cc = Mover(Vector3(0.3f, 0, 0));
        auto* rec = cc->gameObject()->AddComponent<ContactRecorder>();
        Physics::Step(kDt);
        float worst = 0, lowest = 0;
        for (int i = 0; i < 90; ++i) {
            cc->Move(c.step);
            Physics::Step(kDt);
            Vector3 p = cc->transform()->Position();
            // Depth is measured after every step and the worst one kept, because a mover could
            // sink in for a moment and be pushed out again before the end.
            worst = std::max(worst, CapsulePenetration(p, 0.5f, 2.0f, wallCenter, wallSize, c.yaw));
            lowest = std::min(lowest, p.y);
        }
        EXPECT_LE(worst, 0.02f);
        EXPECT_GE(lowest, -0.02f);
        Vector3 end = cc->transform()->Position();
        // In the wall's own frame its near face is at z = -0.5, so a capsule of radius 0.5 resting
        // on it has its centre at -1. The limit of -0.95 leaves a little slack and holds for the
        // turned wall as well.
        Vector3 local = glm::inverse(Math::Euler(0, c.yaw, 0)) * (end - wallCenter);
        EXPECT_LT(local.z, -0.95f) << "went through the wall";
        // Only cases with a sideways part are held to this. The slowest asks for 0.05 * 90 = 4.5
        // from x = 0.3, so passing 3 shows that the wall took away little of the sideways motion.
        if (c.step.x != 0) {
            EXPECT_GT(end.x, 3.0f) << "did not slide along the wall";
        }
        // Leaning on walls and floor is no collision.
        EXPECT_TRUE(rec->collisionEnter.empty());
    }
}

// The inner faces are at x = 2.5 and z = 2.5, so a capsule of radius 0.5 touching both has its
// centre at (2, 2). The moves ask for 12 units each way, which keeps it pressed into the corner
// long after it arrives and would show any creeping through either wall.
TEST_F(PhysicsTest, MoverInTheCornerOfTwoWallsStaysOut) {
    Floor();
    Box(Vector3(0, 1, 3), Vector3(6, 2, 1));
    Box(Vector3(3, 1, 0), Vector3(1, 2, 6));
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    for (int i = 0; i < 120; ++i) {
        cc->Move(Vector3(0.1f, 0, 0.1f));
        Physics::Step(kDt);
    }
    Vector3 p = cc->transform()->Position();
    EXPECT_LE(CapsulePenetration(p, 0.5f, 2.0f, Vector3(0, 1, 3), Vector3(6, 2, 1), 0), 0.02f);
    EXPECT_LE(CapsulePenetration(p, 0.5f, 2.0f, Vector3(3, 1, 0), Vector3(1, 2, 6), 0), 0.02f);
    EXPECT_NEAR(p.x, 2.0f, 0.05f);
    EXPECT_NEAR(p.z, 2.0f, 0.05f);
}

// The boxes meet at x = 0 with both tops at y = 0. A mover that caught on the hidden side face of
// the second box would stop there or be lifted, so the height is checked at every step and the
// distance at the end: -3 + 45 * 0.1333 is just under 3.
TEST_F(PhysicsTest, MoverCrossesTheSeamBetweenTwoFloorBoxes) {
    Box(Vector3(-10, -0.5f, 0), Vector3(20, 1, 20));
    Box(Vector3(10, -0.5f, 0), Vector3(20, 1, 20));
    CharacterController* cc = Mover(Vector3(-3, 0, 0.2f));
    for (int i = 0; i < 45; ++i) {
        cc->Move(Vector3(0.1333f, 0, 0));
        Physics::Step(kDt);
        EXPECT_NEAR(cc->transform()->Position().y, 0.0f, 0.02f);
    }
    EXPECT_NEAR(cc->transform()->Position().x, 3.0f, 0.05f);
}

TEST_F(PhysicsTest, MoverIsPushedOutOfAnOverlapAndReportsGround) {
    Floor();
    Box(Vector3(0, 1, 0.8f), Vector3(2, 2, 1));  // the capsule starts 0.2 inside it
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    // Ground is known here before the first Move and the first step, so the answer does not depend
    // on an earlier sweep.
    EXPECT_TRUE(cc->IsGrounded());
    // The tiny sideways move is what triggers the push out of the box. The position is read
    // straight after it with no step between, so Move itself has to resolve the overlap.
    cc->Move(Vector3(0.01f, 0, 0));
    Vector3 p = cc->transform()->Position();
    EXPECT_LE(CapsulePenetration(p, 0.5f, 2.0f, Vector3(0, 1, 0.8f), Vector3(2, 2, 1), 0), 0.02f);
    EXPECT_GE(p.y, -0.02f);

    // Set down 3 units above the floor, the mover has to lose the ground it stood on before; the
    // answer follows the new position.
    cc->transform()->SetPosition(Vector3(10, 3, 10));
    Physics::Step(kDt);
    EXPECT_FALSE(cc->IsGrounded());
}

TEST_F(PhysicsTest, SwitchedOffMoverGoesThroughEverything) {
    Floor();
    Box(Vector3(0, 1, 3), Vector3(4, 2, 1));
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    cc->SetEnabled(false);
    // No step is run: Move writes to the transform directly. The wall spans z = 2.5 to 3.5, and 60
    // * 0.1 = 6 is reached in full because a disabled mover is not swept against anything.
    for (int i = 0; i < 60; ++i) cc->Move(Vector3(0, 0, 0.1f));
    EXPECT_NEAR(cc->transform()->Position().z, 6.0f, 1e-3f);
}

TEST_F(PhysicsTest, MoverPassesLayersItDoesNotMeetAndTriggers) {
    Floor();
    Box(Vector3(0, 1, 3), Vector3(4, 2, 1), Layers::Home);
    Box(Vector3(0, 1, 5), Vector3(4, 2, 1), Layers::MaterialObject, /*trigger=*/true);
    Physics::SetLayerCollision(Layers::Character, Layers::Home, false);
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    // The boxes fill z = 2.5 to 3.5 and 4.5 to 5.5. Reaching the full 80 * 0.1 = 8 within 0.001
    // shows that neither the ignored layer nor the trigger held the mover back even briefly.
    for (int i = 0; i < 80; ++i) {
        cc->Move(Vector3(0, 0, 0.1f));
        Physics::Step(kDt);
    }
    EXPECT_NEAR(cc->transform()->Position().z, 8.0f, 1e-3f);
}

// ---------------------------------------------------------------------------------------------
// Contacts

TEST_F(PhysicsTest, CrossingATriggerGivesOneEnterAndOneExitToBothSides) {
    Floor();
    GameObject* trig = Box(Vector3(0, 0.5f, 3), Vector3(1, 1, 1), Layers::MaterialObject, true);
    auto* trigRec = trig->AddComponent<ContactRecorder>();
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    auto* moverRec = cc->gameObject()->AddComponent<ContactRecorder>();
    // The trigger fills z = 2.5 to 3.5, so the capsule touches it while its centre is between 2
    // and 4. Going on to z = 6 takes it right through, and the many steps spent inside must not
    // repeat the enter.
    for (int i = 0; i < 60; ++i) {
        cc->Move(Vector3(0, 0, 0.1f));
        Physics::Step(kDt);
    }
    ASSERT_EQ(moverRec->triggerEnter.size(), 1u);
    ASSERT_EQ(moverRec->triggerExit.size(), 1u);
    ASSERT_EQ(trigRec->triggerEnter.size(), 1u);
    ASSERT_EQ(trigRec->triggerExit.size(), 1u);
    // Each side is given the other's collider, never its own. The mover's controller is itself a
    // collider, so it is what the trigger receives.
    EXPECT_EQ(moverRec->triggerEnter[0], trig->GetComponent<BoxCollider>());
    EXPECT_EQ(trigRec->triggerEnter[0], cc);
    // Walking on the floor and standing beside the wall is no collision.
    EXPECT_TRUE(moverRec->collisionEnter.empty());
}

TEST_F(PhysicsTest, ContactIsReportedAtTheNextStepAfterAMove) {
    GameObject* trig = Box(Vector3(0, 1, 2), Vector3(1, 1, 1), Layers::Home, true);
    auto* rec = trig->AddComponent<ContactRecorder>();
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    // The first step runs while they are apart: the capsule ends at z = 0.5 and the box begins at
    // 1.5. The move then puts the mover in the middle of the box, yet the handler stays silent
    // until the world is stepped.
    Physics::Step(kDt);
    cc->Move(Vector3(0, 0, 2));
    EXPECT_TRUE(rec->triggerEnter.empty());
    Physics::Step(kDt);
    EXPECT_EQ(rec->triggerEnter.size(), 1u);
}

TEST_F(PhysicsTest, SwitchedOffOrInactiveCollidersGetNoContact) {
    // Four separate ways to keep an overlapping pair from counting. The mover and the trigger
    // share the same place from the start, so the switch alone decides whether a contact is
    // reported.
    enum class Off { MoverCollider, TriggerCollider, TriggerObject, TriggerLayerIgnored };
    for (Off off : {Off::MoverCollider, Off::TriggerCollider, Off::TriggerObject, Off::TriggerLayerIgnored}) {
        SCOPED_TRACE(static_cast<int>(off));
        SceneManager::CreateEmpty();
        // The matrix is reset along with the new scene, so every case starts with Character and
        // Coin meeting.
        Physics::ResetLayerCollisions();
        GameObject* trig = Box(Vector3(0, 1, 0), Vector3(1, 1, 1), Layers::Coin, true);
        auto* trigRec = trig->AddComponent<ContactRecorder>();
        CharacterController* cc = Mover(Vector3(0, 0, 0));
        auto* moverRec = cc->gameObject()->AddComponent<ContactRecorder>();
        // The switch is made before the first step. A step in between would report the overlap and
        // spoil the empty lists expected below.
        switch (off) {
            case Off::MoverCollider: cc->SetEnabled(false); break;
            case Off::TriggerCollider: trig->GetComponent<BoxCollider>()->SetEnabled(false); break;
            case Off::TriggerObject: trig->SetActive(false); break;
            case Off::TriggerLayerIgnored: Physics::SetLayerCollision(Layers::Character, Layers::Coin, false); break;
        }
        for (int i = 0; i < 3; ++i) Physics::Step(kDt);
        EXPECT_TRUE(moverRec->triggerEnter.empty());
        EXPECT_TRUE(trigRec->triggerEnter.empty());
        // Switched back on, the overlap is reported.
        cc->SetEnabled(true);
        trig->SetActive(true);
        trig->GetComponent<BoxCollider>()->SetEnabled(true);
        // All four switches are undone whatever the case, as undoing one that was not used changes
        // nothing. The objects have not moved, so the enter that follows comes from the switch and
        // not from motion.
        Physics::ResetLayerCollisions();
        Physics::Step(kDt);
        EXPECT_EQ(moverRec->triggerEnter.size(), 1u);
        EXPECT_EQ(trigRec->triggerEnter.size(), 1u);
    }
}

TEST_F(PhysicsTest, LayerChangeTakesEffectAtTheNextStep) {
    GameObject* trig = Box(Vector3(0, 1, 0), Vector3(1, 1, 1), Layers::MaterialObject, true);
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    auto* rec = cc->gameObject()->AddComponent<ContactRecorder>();
    // Only the pair of StunCharacter and MaterialObject is turned off. Moving the mover between
    // two layers then breaks and restores the contact while nothing changes place: an exit on the
    // way out and a second enter on the way back.
    Physics::SetLayerCollision(Layers::StunCharacter, Layers::MaterialObject, false);
    Physics::Step(kDt);
    ASSERT_EQ(rec->triggerEnter.size(), 1u);
    cc->gameObject()->SetLayer(Layers::StunCharacter);
    Physics::Step(kDt);
    EXPECT_EQ(rec->triggerExit.size(), 1u);
    cc->gameObject()->SetLayer(Layers::Character);
    Physics::Step(kDt);
    EXPECT_EQ(rec->triggerEnter.size(), 2u);
    (void)trig;
}

TEST_F(PhysicsTest, ShapeSizeAndScaleChangesTakeEffectAtTheNextStep) {
    // The capsule reaches 0.5 out from the origin. The box begins at z = 1.5 and the ball at x =
    // 2.5, so at first neither touches it.
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    auto* rec = cc->gameObject()->AddComponent<ContactRecorder>();
    GameObject* trig = Box(Vector3(0, 1, 2), Vector3(1), Layers::Home, true);
    auto* box = trig->GetComponent<BoxCollider>();
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition(Vector3(3, 1, 0));
    auto* sphere = ball->AddComponent<SphereCollider>(Vector3(0), 0.5f);
    sphere->SetTrigger(true);
    Physics::Step(kDt);
    EXPECT_TRUE(rec->triggerEnter.empty());

    // Half of 3.2 is 1.6, and 2 - 1.6 = 0.4 lies inside the capsule's 0.5. The recorder is never
    // emptied, so the counts below add up: one for the box, then two with the ball.
    box->SetSize(Vector3(1, 1, 3.2f));  // now reaches back to z = 0.4
    Physics::Step(kDt);
    EXPECT_EQ(rec->triggerEnter.size(), 1u);

    ball->transform()->SetLocalScale(Vector3(6));  // radius 3: reaches the capsule
    Physics::Step(kDt);
    EXPECT_EQ(rec->triggerEnter.size(), 2u);

    // World bounds include the scale: 0.5 * 6 = 3. The capsule's bounds are centred 1 above its
    // feet with a half height of 1, which shows that the caps are part of the height.
    Bounds b = sphere->GetBounds();
    EXPECT_NEAR(b.Extents.x, 3.0f, 1e-4f);
    Bounds c = cc->GetBounds();
    EXPECT_NEAR(c.Center.y, 1.0f, 1e-4f);
    EXPECT_NEAR(c.Extents.y, 1.0f, 1e-4f);
    cc->SetEnabled(false);
    cc->transform()->SetPosition(Vector3(5, 0, 0));
    EXPECT_NEAR(cc->GetBounds().Center.x, 5.0f, 1e-4f);  // from the transform when out of the world
}

// Switches colliders off and destroys objects from inside its handler.
struct Vandal : Component {
    int enters = 0;
    void OnTriggerEnter(Collider* other) override {
        ++enters;
        // Both sides of the contact are switched off while the remaining contacts are still
        // waiting to be handed out. Destroy only marks the object, unlike DestroyImmediate, so its
        // components stay valid until the frame ends.
        other->SetEnabled(false);
        GetComponent<Collider>()->SetEnabled(false);
        GameObject::Destroy(other->gameObject());
    }
};

TEST_F(PhysicsTest, HandlersMaySwitchOffAndDestroyDuringDispatch) {
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    auto* moverRec = cc->gameObject()->AddComponent<ContactRecorder>();
    std::vector<Vandal*> vandals;
    // The boxes are 0.1 apart and all lie over the mover's axis, so a single step finds three
    // pairs that share the same mover.
    for (int i = 0; i < 3; ++i) {
        GameObject* t = Box(Vector3(0.1f * i, 1, 0), Vector3(1, 1, 1), Layers::Coin, true);
        vandals.push_back(t->AddComponent<Vandal>());
    }
    Physics::Step(kDt);
    EXPECT_EQ(vandals[0]->enters, 1);
    // Every pair was collected before dispatch, so the mover heard of all three even though the
    // first handler switched it off and marked it for removal.
    EXPECT_EQ(moverRec->triggerEnter.size(), 3u);
    App::Get().Frame(kDt);  // end of frame: the mover's object goes
    EXPECT_EQ(SceneManager::ActiveScene()->Find("mover"), nullptr);
    // One more step after the removal makes the world work on without the mover it had contacts
    // with.
    Physics::Step(kDt);
}

// Removes the other collider's whole object tree on the spot, as a scene teardown would.
struct Demolisher : Component {
    void OnTriggerEnter(Collider* other) override {
        // Takes the topmost parent, so a contact with a child's collider removes the body above it
        // and everything below that parent too. The objects are gone before the handler returns,
        // so whoever hands out the contacts must not touch them afterwards.
        SceneManager::ActiveScene()->DestroyImmediate(other->transform()->Root()->gameObject());
    }
};

TEST_F(PhysicsTest, AHandlerRemovingObjectsAtOnceEndsTheirDispatch) {
    // The boxes come first, so their handlers run before the body's side is told.
    std::vector<ContactRecorder*> boxRecs;
    for (int i = 0; i < 2; ++i) {
        GameObject* b = Box(Vector3(0.1f * i, 0, 0), Vector3(1), Layers::Coin, true);
        // The order of the two components matters: the demolisher is told first, so the recorder
        // after it on the same box shows whether the dispatch stopped.
        b->AddComponent<Demolisher>();
        boxRecs.push_back(b->AddComponent<ContactRecorder>());
    }
    GameObject* body = GameObject::Create("body");
    // The body is on the parent and the collider on the child, so each contact would have two
    // objects to tell on this side, and both go with the same root. Being kinematic keeps it in
    // place during the step.
    body->AddComponent<Rigidbody>()->SetKinematic(true);
    body->AddComponent<ContactRecorder>();
    GameObject* part = GameObject::Create("part", body->transform());
    part->AddComponent<SphereCollider>(Vector3(0), 0.5f)->SetTrigger(true);
    part->AddComponent<ContactRecorder>();
    Physics::Step(kDt);
    EXPECT_EQ(SceneManager::ActiveScene()->Find("body"), nullptr);
    // The first box's handler removed the body: nothing after it in that box hears of it, and the
    // second box's contact with it is dropped.
    EXPECT_TRUE(boxRecs[0]->triggerEnter.empty());
    EXPECT_TRUE(boxRecs[1]->triggerEnter.empty());
    // Stepping again checks that no pair with the removed collider is left behind.
    Physics::Step(kDt);
}

// The hitbox has no body of its own, so its collider belongs to the body on the parent. Both
// objects are told of the contact, each once, and both are given the outside collider rather than
// the hitbox.
TEST_F(PhysicsTest, ContactsReachTheObjectOfAParentBody) {
    GameObject* parent = GameObject::Create("body");
    parent->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* parentRec = parent->AddComponent<ContactRecorder>();
    GameObject* child = GameObject::Create("hitbox", parent->transform());
    child->transform()->SetLocalPosition(Vector3(0, 1, 0));
    child->AddComponent<BoxCollider>(Vector3(0), Vector3(1))->SetTrigger(true);
    auto* childRec = child->AddComponent<ContactRecorder>();
    // This box is solid. One trigger in the pair is enough to make it a trigger contact for both
    // sides.
    GameObject* other = Box(Vector3(0, 1, 0.5f), Vector3(1, 1, 1), Layers::Static);
    Physics::Step(kDt);
    EXPECT_EQ(childRec->triggerEnter.size(), 1u);
    ASSERT_EQ(parentRec->triggerEnter.size(), 1u);
    EXPECT_EQ(parentRec->triggerEnter[0], other->GetComponent<BoxCollider>());
}

TEST_F(PhysicsTest, DynamicBodyHittingAMoverIsACollisionForBoth) {
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    auto* moverRec = cc->gameObject()->AddComponent<ContactRecorder>();
    // A missile: solid for one step, moved by hand, no gravity.
    GameObject* m = GameObject::Create("missile");
    m->SetLayer(Layers::Missile);
    // The sphere reaches back to 0.8 - 0.5 = 0.3 and the capsule out to 0.5, so they overlap by
    // 0.2 from the start and no flight is needed.
    m->transform()->SetPosition(Vector3(0, 1, 0.8f));
    auto* sphere = m->AddComponent<SphereCollider>(Vector3(0), 0.5f);
    auto* rb = m->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    auto* missileRec = m->AddComponent<ContactRecorder>();
    Physics::Step(kDt);
    // The sphere is on for exactly one step. The second step must not report the collision again,
    // so the count stays at one on both sides.
    sphere->SetEnabled(false);
    Physics::Step(kDt);
    ASSERT_EQ(moverRec->collisionEnter.size(), 1u);
    EXPECT_EQ(moverRec->collisionEnter[0], sphere);
    ASSERT_EQ(missileRec->collisionEnter.size(), 1u);
    EXPECT_EQ(missileRec->collisionEnter[0], cc);
    // Both colliders are solid, so the hit belongs in the collision lists and must not show up as
    // a trigger too.
    EXPECT_TRUE(moverRec->triggerEnter.empty());
}

TEST_F(PhysicsTest, StaticSolidSwitchedOnOverAMoverIsACollisionButKinematicLimbsAreNot) {
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    auto* moverRec = cc->gameObject()->AddComponent<ContactRecorder>();
    // Another character's limb, kinematic, leaning into this one.
    GameObject* limb = GameObject::Create("limb");
    // The limb reaches in to 0.7 - 0.3 = 0.4, a real overlap of 0.1 with the capsule. It is the
    // kinematic body that keeps this from being a collision, not a gap.
    limb->transform()->SetPosition(Vector3(0.7f, 1, 0));
    limb->AddComponent<CapsuleCollider>(Vector3(0), 0.3f, 1.0f);
    limb->AddComponent<Rigidbody>()->SetKinematic(true);
    Physics::Step(kDt);
    EXPECT_TRUE(moverRec->collisionEnter.empty());
    // A blast without a body, switched on for one step over the mover.
    GameObject* blast = GameObject::Create("blast");
    blast->SetLayer(Layers::Missile);
    blast->transform()->SetPosition(Vector3(0, 1, 0.6f));
    // No Rigidbody is added, which makes this a static solid. It covers z = 0.1 to 1.1 and so
    // reaches 0.4 into the capsule.
    auto* sphere = blast->AddComponent<SphereCollider>(Vector3(0), 0.5f);
    auto* blastRec = blast->AddComponent<ContactRecorder>();
    Physics::Step(kDt);
    sphere->SetEnabled(false);
    Physics::Step(kDt);
    // The limb is still leaning in during these steps, so a count of one also shows that it added
    // nothing.
    ASSERT_EQ(moverRec->collisionEnter.size(), 1u);
    EXPECT_EQ(moverRec->collisionEnter[0], sphere);
    EXPECT_EQ(blastRec->collisionEnter.size(), 1u);
}

// A mover standing on a solid never counts as caught inside it, even a hair deep; a solid that
// rises around its feet does.
TEST_F(PhysicsTest, AMoverStandingOnASolidIsNoCollisionButOneCaughtInsideItIs) {
    struct Case {
        // Height of the slab's top over the mover's feet. A negative value is a gap, a positive
        // one means the feet are inside.
        float topAboveFeet;
        size_t collisions;
    };
    // The third case is 4 mm deep, if a unit is a metre, and still counts as standing. The last
    // puts the top 0.3 above the feet, which is caught.
    const Case cases[] = {{-0.005f, 0}, {0.0f, 0}, {0.004f, 0}, {0.3f, 1}};
    // Side by side, each mover on its own slab.
    std::vector<ContactRecorder*> recs;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // With 20 units between movers and slabs 6 wide, no mover can touch a neighbour's slab.
        float x = 20.0f * static_cast<float>(i);
        recs.push_back(Mover(Vector3(x, 0, 0))->gameObject()->AddComponent<ContactRecorder>());
        Box(Vector3(x, cases[i].topAboveFeet - 0.5f, 0), Vector3(6, 1, 6));
    }
    // No Move is called, so the verdict comes from the positions alone. Five steps check that the
    // standing cases stay quiet and that the caught one is reported once, not every step.
    for (int i = 0; i < 5; ++i) Physics::Step(kDt);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(recs[i]->collisionEnter.size(), cases[i].collisions) << "slab top " << cases[i].topAboveFeet;
    }
}

TEST_F(PhysicsTest, FallingBodyLandsOnTheFloorAndTouchesItOnce) {
    GameObject* floor = Floor();
    auto* floorRec = floor->AddComponent<ContactRecorder>();
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition(Vector3(0, 2, 0));
    ball->AddComponent<SphereCollider>(Vector3(0), 0.5f);
    ball->AddComponent<Rigidbody>();
    // Three seconds is long enough to fall 1.5 units and settle. The centre then rests one radius,
    // 0.5, above the floor. Lying there must neither repeat the enter nor, through small bounces,
    // report an exit.
    for (int i = 0; i < 180; ++i) Physics::Step(kDt);
    EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.03f);
    EXPECT_EQ(floorRec->collisionEnter.size(), 1u);
    EXPECT_TRUE(floorRec->collisionExit.empty());
}

TEST_F(PhysicsTest, TheFrameLoopStepsTheWorld) {
    Box(Vector3(0, 1, 0), Vector3(1), Layers::Home, true);
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    auto* rec = cc->gameObject()->AddComponent<ContactRecorder>();
    // There is no direct call to Physics::Step here. The frame has to run one itself and hand out
    // the contact before it returns.
    App::Get().Frame(kDt);
    EXPECT_EQ(rec->triggerEnter.size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Bodies

TEST_F(PhysicsTest, VelocityChangeMovesDynamicBodiesWhateverTheMassButNotKinematicOnes) {
    struct Case {
        bool kinematic;
        float mass;
        float expectedRise;
    };
    // A speed of 30 for 10 steps of 1/60 gives 30 * 10 / 60 = 5, for a mass of 1 and of 20 alike,
    // since VelocityChange adds to the speed directly. The kinematic body ignores it.
    const Case cases[] = {{false, 1.0f, 5.0f}, {false, 20.0f, 5.0f}, {true, 1.0f, 0.0f}};
    std::vector<Rigidbody*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        GameObject* g = GameObject::Create("limb");
        g->transform()->SetPosition(Vector3(static_cast<float>(i) * 3, 1, 0));
        g->AddComponent<CapsuleCollider>(Vector3(0), 0.2f, 1.0f);
        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetMass(cases[i].mass);
        // With gravity on, the rise would fall short of 5 and the speed would not stay at 30.
        rb->SetUseGravity(false);
        rb->SetKinematic(cases[i].kinematic);
        bodies.push_back(rb);
    }
    for (Rigidbody* rb : bodies) rb->AddForce(Vector3(0, 30, 0), ForceMode::VelocityChange);
    for (int i = 0; i < 10; ++i) Physics::Step(kDt);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bodies[i]->transform()->Position().y - 1.0f, cases[i].expectedRise, 0.05f);
    }
    // Still 30 within 0.001 after ten steps, so no damping may slow the body noticeably. The
    // kinematic one is compared exactly, as it should never have gained any speed.
    EXPECT_NEAR(bodies[0]->Velocity().y, 30.0f, 1e-3f);
    EXPECT_EQ(bodies[2]->Velocity(), Vector3(0));
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndBecomesPhysicalWhenReleased) {
    GameObject* g = GameObject::Create("limb");
    g->transform()->SetPosition(Vector3(0, 1, 0));
    g->AddComponent<SphereCollider>(Vector3(0), 0.3f);
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    Physics::Step(kDt);
    // The jump of 5 units in one step would be a speed of 300 if it were taken as motion.
    g->transform()->SetPosition(Vector3(5, 1, 0));
    Physics::Step(kDt);
    std::vector<Collider*> hits;
    // A probe of radius 0.1 at the new place finds the collider, so the step carried it along with
    // its transform.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(5, 1, 0), 0.1f, Layers::AllMask, hits), 1);
    // Releasing and pushing take effect in the same step: 1 + 30 / 60 = 1.5. An x that stays at 5
    // shows that the jump left no sideways speed behind.
    rb->SetKinematic(false);
    rb->AddForce(Vector3(0, 30, 0), ForceMode::VelocityChange);
    Physics::Step(kDt);
    EXPECT_NEAR(g->transform()->Position().y, 1.5f, 0.01f);
    EXPECT_NEAR(g->transform()->Position().x, 5.0f, 1e-4f);
}

TEST_F(PhysicsTest, JointKeepsLimbsTogether) {
    GameObject* a = GameObject::Create("upper");
    // The upper limb spans y = 4.5 to 5.5 and the lower one 3.5 to 4.5, so they meet at 4.5. The
    // upper is kinematic and acts as a fixed hook.
    a->transform()->SetPosition(Vector3(0, 5, 0));
    a->AddComponent<CapsuleCollider>(Vector3(0), 0.2f, 1.0f);
    auto* ra = a->AddComponent<Rigidbody>();
    ra->SetKinematic(true);
    GameObject* b = GameObject::Create("lower");
    b->transform()->SetPosition(Vector3(0, 4, 0));
    b->AddComponent<CapsuleCollider>(Vector3(0), 0.2f, 1.0f);
    // Gravity is left on and a sideways push added, so the lower limb swings and pulls. Without a
    // working joint it would soon be far from the hook.
    b->AddComponent<Rigidbody>()->AddForce(Vector3(3, 0, 0), ForceMode::VelocityChange);
    for (JointType type : {JointType::BallSocket, JointType::ConeTwist}) {
        auto* j = b->AddComponent<Joint>(type, ra);
        // The anchor is given in the lower limb's own space, 0.5 above its centre. Turned back to
        // world space after the swing, it must still be at the meeting point.
        j->SetAnchor(Vector3(0, 0.5f, 0));
        for (int i = 0; i < 60; ++i) Physics::Step(kDt);
        EXPECT_TRUE(j->Linked());
        Vector3 anchor = b->transform()->TransformPoint(Vector3(0, 0.5f, 0));
        EXPECT_LT(Math::Distance(anchor, Vector3(0, 4.5f, 0)), 0.05f);
        // The joint is switched off before the next type is added, so that each type holds the
        // limb alone.
        j->SetEnabled(false);
        EXPECT_FALSE(j->Linked());
    }
    // Destroying the connected body unlinks the joint: it then holds its body to the world.
    auto* j = b->AddComponent<Joint>(JointType::BallSocket, ra);
    j->SetAnchor(Vector3(0, 0.5f, 0));
    Physics::Step(kDt);
    // The joint's other end disappears while the limb hangs from it. The anchor has to stay at the
    // same world point for another second, with nothing but the world to hold it.
    SceneManager::ActiveScene()->DestroyImmediate(a);
    EXPECT_EQ(j->ConnectedBody(), nullptr);
    for (int i = 0; i < 60; ++i) Physics::Step(kDt);
    EXPECT_TRUE(j->Linked());
    EXPECT_LT(Math::Distance(b->transform()->TransformPoint(Vector3(0, 0.5f, 0)), Vector3(0, 4.5f, 0)), 0.05f);
}

TEST_F(PhysicsTest, RagdollFollowsItsCharacterThenIsThrownAsOne) {
    Floor();
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    auto* rootRec = cc->gameObject()->AddComponent<ContactRecorder>();
    // Hips under the root, a spine under the hips, linked by a joint.
    GameObject* hips = GameObject::Create("hips", cc->transform());
    // The hips are centred at y = 1 and the spine 0.6 above, at 1.6. Each capsule is 0.6 tall, so
    // they meet at 1.3, which is 0.3 below the spine's centre, where the joint is anchored.
    hips->transform()->SetLocalPosition(Vector3(0, 1, 0));
    hips->AddComponent<CapsuleCollider>(Vector3(0), 0.2f, 0.6f);
    auto* hipsBody = hips->AddComponent<Rigidbody>();
    GameObject* spine = GameObject::Create("spine", hips->transform());
    spine->transform()->SetLocalPosition(Vector3(0, 0.6f, 0));
    spine->AddComponent<CapsuleCollider>(Vector3(0), 0.2f, 0.6f);
    auto* spineBody = spine->AddComponent<Rigidbody>();
    spine->AddComponent<Joint>(JointType::ConeTwist, hipsBody)->SetAnchor(Vector3(0, -0.3f, 0));
    // While kinematic, the limbs are carried by the transforms above them; gravity is off so that
    // the later throw has an exact height.
    for (Rigidbody* rb : {hipsBody, spineBody}) {
        rb->SetUseGravity(false);
        rb->SetKinematic(true);
    }
    for (int i = 0; i < 30; ++i) {
        cc->Move(Vector3(0.1f, 0, 0));
        Physics::Step(kDt);
    }
    EXPECT_NEAR(spine->transform()->Position().x, 3.0f, 1e-3f);
    // Measured from the mover's present height and not from zero, as the mover may settle slightly
    // on the floor.
    EXPECT_NEAR(spine->transform()->Position().y, cc->transform()->Position().y + 1.6f, 1e-3f);
    EXPECT_TRUE(rootRec->collisionEnter.empty());  // its own limbs never touch the capsule
    // Released and thrown: both limbs rise together; the character stays on the floor.
    for (Rigidbody* rb : {hipsBody, spineBody}) rb->SetKinematic(false);
    Physics::Step(kDt);
    for (Rigidbody* rb : {hipsBody, spineBody}) rb->AddForce(Vector3(0, 30, 0), ForceMode::VelocityChange);
    // Thirty steps at 0.5 each give a rise of 15. The tolerances are wider than before because the
    // joint may pull the limbs about a little.
    for (int i = 0; i < 30; ++i) Physics::Step(kDt);
    EXPECT_NEAR(hips->transform()->Position().y, 1.0f + 15.0f, 0.3f);
    EXPECT_NEAR(spine->transform()->Position().y - hips->transform()->Position().y, 0.6f, 0.05f);
    // The hips are still a child of the mover in the scene, but a released body must leave its
    // parent where it is.
    EXPECT_NEAR(cc->transform()->Position().y, 0.0f, 0.02f);
    EXPECT_TRUE(rootRec->collisionEnter.empty());
}

// A character's limbs: hips under a moving root and a spine under the hips, kinematic, joined,
// on a layer that meets nothing.
struct Limbs {
    // The pointers are borrowed from the active scene and become invalid when it is replaced. The
    // root has neither a body nor a collider, so it moves only when its transform is set.
    GameObject* root;
    GameObject* hips;
    GameObject* spine;
    Rigidbody* hipsBody;
    Rigidbody* spineBody;
    Joint* joint;
};

Limbs MakeUntouchableLimbs() {
    // Turns off every pairing of this layer, the one with itself included. The change is made in
    // the shared matrix and reaches beyond the limbs made here.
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
    // The joint is on the spine and points to the hips, so the hips know of it only as the
    // connected body.
    l.joint = l.spine->AddComponent<Joint>(JointType::ConeTwist, l.hipsBody);
    l.joint->SetAnchor(Vector3(0, -0.3f, 0));
    return l;
}

TEST_F(PhysicsTest, UntouchableKinematicLimbsLeaveTheSimulationAndComeBackWhenReleased) {
    Floor();
    Limbs l = MakeUntouchableLimbs();
    Physics::Step(kDt);
    PhysicsWorld& world = Physics::World();
    // Parked means left out of the simulation but not removed: both bodies are still counted and
    // in the world, the joint is still linked, and only the simulated count falls to zero.
    EXPECT_TRUE(l.hipsBody->IsParked());
    EXPECT_TRUE(l.spineBody->IsParked());
    EXPECT_TRUE(l.hipsBody->InWorld());
    EXPECT_TRUE(l.joint->Linked());
    EXPECT_EQ(world.BodyCount(), 2);
    EXPECT_EQ(world.SimulatedBodyCount(), 0);

    // Parked, they still go where the character goes.
    for (int i = 0; i < 30; ++i) {
        // The root moves 0.1 a step and ends at x = 3. The limbs' own transforms are never
        // written, so the spine's bounds have to follow through the hierarchy.
        l.root->transform()->SetPosition(Vector3(0.1f * static_cast<float>(i + 1), 0, 0));
        Physics::Step(kDt);
    }
    Bounds b = l.spine->GetComponent<CapsuleCollider>()->GetBounds();
    EXPECT_NEAR(b.Center.x, 3.0f, 1e-3f);
    EXPECT_NEAR(b.Center.y, 1.6f, 1e-3f);

    // Releasing one limb brings it back at once and its jointed neighbour at the next step,
    // still kinematic, so that the joint holds the released one.
    l.hipsBody->SetKinematic(false);
    // Checked before any step: the released limb returns inside SetKinematic, while its neighbour
    // waits for the step.
    EXPECT_FALSE(l.hipsBody->IsParked());
    EXPECT_TRUE(l.spineBody->IsParked());
    Physics::Step(kDt);
    EXPECT_FALSE(l.spineBody->IsParked());
    EXPECT_TRUE(l.spineBody->IsKinematic());
    l.spineBody->SetKinematic(false);
    // Thrown: they start where the animation left them and rise as one.
    for (Rigidbody* rb : {l.hipsBody, l.spineBody}) rb->AddForce(Vector3(0, 30, 0), ForceMode::VelocityChange);
    for (int i = 0; i < 30; ++i) Physics::Step(kDt);
    // The throw starts from x = 3 and y = 1, so the limbs must return at the place they were
    // carried to while parked, not where they were when parked. Thirty steps at 0.5 then add 15.
    EXPECT_EQ(world.SimulatedBodyCount(), 2);
    EXPECT_NEAR(l.hips->transform()->Position().x, 3.0f, 0.05f);
    EXPECT_NEAR(l.hips->transform()->Position().y, 1.0f + 15.0f, 0.3f);
    // A full distance rather than a height difference, since the pair may tilt as it rises and the
    // joint keeps only the spacing.
    EXPECT_NEAR(Math::Distance(l.spine->transform()->Position(), l.hips->transform()->Position()), 0.6f, 0.05f);

    // Made kinematic again (a winner walking to the podium), they leave again.
    for (Rigidbody* rb : {l.hipsBody, l.spineBody}) rb->SetKinematic(true);
    Physics::Step(kDt);
    EXPECT_EQ(world.SimulatedBodyCount(), 0);
    EXPECT_TRUE(l.joint->Linked());
}

TEST_F(PhysicsTest, ParkedLimbsAreFoundByQueriesAndComeBackWhenSomethingCanTouchThem) {
    Limbs l = MakeUntouchableLimbs();
    Physics::Step(kDt);
    ASSERT_TRUE(l.spineBody->IsParked());
    // The queries below come before any step, so parked limbs have to be brought up to date with
    // this move by the query itself.
    l.root->transform()->SetPosition(Vector3(4, 0, 0));

    // A query on their layer sees them where they are now.
    RaycastHit hit;
    // At y = 1.6 the ray passes through the spine, which spans 1.3 to 1.9, and over the hips,
    // which end at 1.3. The capsule's radius of 0.2 puts the hit at z = -0.2.
    ASSERT_TRUE(Physics::Raycast(Vector3(4, 1.6f, -5), Vector3(0, 0, 1), 10, Layers::Mask(Layers::NoMaterialObject), &hit));
    EXPECT_EQ(hit.Collider, l.spine->GetComponent<CapsuleCollider>());
    EXPECT_NEAR(hit.Point.z, -0.2f, 0.02f);
    std::vector<Collider*> found;
    // The probe reaches up to y = 1.1 and the spine begins at 1.3, so only the hips are found.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(4, 1, 0), 0.1f, Layers::Mask(Layers::NoMaterialObject), found), 1);
    EXPECT_EQ(Physics::OverlapSphere(Vector3(4, 1, 0), 0.1f, Layers::Mask(Layers::Coin), found), 0);
    Physics::Step(kDt);
    // Being found by a query must not bring a limb back into the simulation.
    EXPECT_TRUE(l.spineBody->IsParked());

    // Their layer meets Coin, but no coin is about: still parked. A coin trigger switched on
    // around the hips brings them back in the same step and reports the touch.
    Physics::SetLayerCollision(Layers::NoMaterialObject, Layers::Coin, true);
    Physics::Step(kDt);
    EXPECT_TRUE(l.hipsBody->IsParked());
    // The coin spans y = 0.75 to 1.25 and so lies over the hips but short of the spine.
    GameObject* coin = Box(Vector3(4, 1, 0), Vector3(0.5f), Layers::Coin, true);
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
    // The hips keep their layer and stay parked although the joint ties them to the returned
    // spine. The spine is still kinematic, so no released limb needs holding.
    EXPECT_TRUE(l.hipsBody->IsParked());
}

// ---------------------------------------------------------------------------------------------
// Queries

TEST_F(PhysicsTest, OverlapSphereHonoursTheMaskAndKeepsCreationOrder) {
    // Objects one unit out are in reach of the 1.5 sphere, the coin at z = 6 is not. The mover's
    // feet are at y = -1, which centres its capsule at the height of the sphere, 0.5 from the
    // origin at its nearest.
    GameObject* coinA = Box(Vector3(1, 0, 0), Vector3(0.5f), Layers::Coin, true);
    GameObject* wood = Box(Vector3(-1, 0, 0), Vector3(0.5f), Layers::MaterialObject, true);
    GameObject* coinB = Box(Vector3(0, 0, 1), Vector3(0.5f), Layers::Coin, true);
    Box(Vector3(0, 0, 6), Vector3(0.5f), Layers::Coin, true);  // out of reach
    CharacterController* cc = Mover(Vector3(0, -1, -1));
    // Static layers that meet nothing are still found: queries are in every group.
    Physics::SetLayerCollision(Layers::Coin, Layers::Coin, false);
    for (int l = 0; l < Layers::Count; ++l) Physics::SetLayerCollision(Layers::Coin, l, false);
    Physics::Step(kDt);

    std::vector<Collider*> out;
    out.reserve(16);
    out.push_back(nullptr);  // cleared first
    const Collider* const* data = out.data();
    // The count returned must equal the size of the list, which holds only the two coins in the
    // order they were made. The null put in beforehand has to be gone.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0), 1.5f, Layers::Mask(Layers::Coin), out), 2);
    EXPECT_EQ(out, (std::vector<Collider*>{coinA->GetComponent<Collider>(), coinB->GetComponent<Collider>()}));
    EXPECT_EQ(out.data(), data);

    Physics::OverlapSphere(Vector3(0), 1.5f, Layers::Mask(Layers::Coin) | Layers::Mask(Layers::MaterialObject), out);
    EXPECT_EQ(out.size(), 3u);
    Physics::OverlapSphere(Vector3(0), 1.5f, Layers::Mask(Layers::Character), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], cc);
    Physics::OverlapSphere(Vector3(0), 1.5f, Layers::AllMask, out, QueryTriggers::Ignore);
    // Ignoring triggers drops every box here even with all layers asked for, because the mover is
    // the only solid.
    EXPECT_EQ(out, std::vector<Collider*>{cc});
    // Just out of reach of the box's corner region.
    Physics::OverlapSphere(Vector3(2.0f, 0.6f, 0.6f), 0.3f, Layers::AllMask, out);
    EXPECT_TRUE(out.empty());
    wood->SetActive(false);
    Physics::OverlapSphere(Vector3(0), 1.5f, Layers::Mask(Layers::MaterialObject), out);
    EXPECT_TRUE(out.empty());
}

TEST_F(PhysicsTest, RaycastFindsTheFirstHitOnTheMask) {
    GameObject* near = Box(Vector3(0, 1, 3), Vector3(2, 2, 1), Layers::Default);
    GameObject* far = Box(Vector3(0, 1, 6), Vector3(2, 2, 1), Layers::Static);
    for (int l = 0; l < Layers::Count; ++l) Physics::SetLayerCollision(Layers::Static, l, false);
    // Static now meets no layer at all, yet the masked ray below must still find the far box.
    Physics::Step(kDt);
    const Vector3 origin(0, 1, 0), dir(0, 0, 2);  // not unit length on purpose
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, dir, 10, Layers::AllMask, &hit));
    EXPECT_EQ(hit.Collider, near->GetComponent<Collider>());
    EXPECT_NEAR(hit.Distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.Point.z, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.Normal.z, -1.0f, 1e-3f);

    // The near box is on Default, so this mask lets the ray pass it and go on to the far face at 6
    // - 0.5 = 5.5.
    ASSERT_TRUE(Physics::Raycast(origin, dir, 10, Layers::Mask(Layers::Static), &hit));
    EXPECT_EQ(hit.Collider, far->GetComponent<Collider>());
    EXPECT_NEAR(hit.Distance, 5.5f, 1e-3f);

    EXPECT_FALSE(Physics::Raycast(origin, dir, 5, Layers::Mask(Layers::Static), &hit));  // too short
    EXPECT_FALSE(Physics::Raycast(origin, dir, 10, Layers::Mask(Layers::Home)));
    EXPECT_FALSE(Physics::Raycast(origin, Vector3(0), 10, Layers::AllMask));
    // A ray does not see the collider it starts in.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 3), dir, 10, Layers::AllMask, &hit));
    EXPECT_EQ(hit.Collider, far->GetComponent<Collider>());
    // Only 3D colliders exist in this scene, so the 2D lookup has nothing to return.
    EXPECT_EQ(Physics::OverlapPoint2D(Vector2(0)), nullptr);
}

TEST_F(PhysicsTest, LayerMatrixIsSymmetric) {
    // Written in one order and read in the other, first off and then on. The pair with Character
    // is read as well, to show that other pairs of the same layer are left alone.
    Physics::SetLayerCollision(Layers::Coin, Layers::Home, false);
    EXPECT_FALSE(Physics::GetLayerCollision(Layers::Home, Layers::Coin));
    EXPECT_TRUE(Physics::GetLayerCollision(Layers::Home, Layers::Character));
    Physics::SetLayerCollision(Layers::Home, Layers::Coin, true);
    EXPECT_TRUE(Physics::GetLayerCollision(Layers::Coin, Layers::Home));
}

TEST_F(PhysicsTest, SceneTeardownEmptiesTheWorld) {
    Floor();
    Mover(Vector3(0));
    Box(Vector3(0, 1, 0), Vector3(1), Layers::Coin, true);
    Physics::Step(kDt);
    // Makes sure there were contacts to lose, or the zero counts after the shutdown would prove
    // nothing.
    EXPECT_GT(Physics::World().ContactPairCount(), 0);
    App::Shutdown();
    EXPECT_EQ(Physics::World().ColliderCount(), 0);
    EXPECT_EQ(Physics::World().BodyCount(), 0);
    EXPECT_EQ(Physics::World().ContactPairCount(), 0);
    // A new scene must be able to step in the emptied world.
    SceneManager::CreateEmpty();
    Physics::Step(kDt);
}

}  // namespace
