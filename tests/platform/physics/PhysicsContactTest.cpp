/*
 * Checks which contact events the physics step sends, to whom and how often. Tests place
 * overlapping or moving colliders, hang ContactRecorder components on them, call Physics::Step and
 * then compare the recorded lists of other colliders. Moves and changes to shape, layer or enabled
 * state show up as events at the following step, so the order of change, step and check matters.
 * Two small handler components disturb the scene from inside a callback to test dispatch itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/PhysicsFixture.h"

using namespace PhysicsFixtures;

namespace {

class PhysicsContactTest : public PhysicsFixture {};

// ---------------------------------------------------------------------------------------------
// Contacts

TEST_F(PhysicsContactTest, CrossingATriggerGivesOneEnterAndOneExitToBothSides) {
    Floor();
    GameObject* trig = Box(Vector3(0, 0.5f, 3), Vector3(1, 1, 1), Layers::MaterialObject, true);
    auto* trigRec = trig->AddComponent<ContactRecorder>();
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    auto* moverRec = cc->gameObject()->AddComponent<ContactRecorder>();
    // The mover covers 6.0 in 60 steps. With radius 0.5 it overlaps the trigger, z 2.5 to 3.5,
    // from about z = 2 to z = 4, so it spends some twenty steps inside and must still get one
    // enter.
    for (int i = 0; i < 60; ++i) {
        cc->Move(Vector3(0, 0, 0.1f));
        Physics::Step(kDt);
    }
    // ASSERT rather than EXPECT, because the lines below index into these lists.
    ASSERT_EQ(moverRec->triggerEnter.size(), 1u);
    ASSERT_EQ(moverRec->triggerExit.size(), 1u);
    ASSERT_EQ(trigRec->triggerEnter.size(), 1u);
    ASSERT_EQ(trigRec->triggerExit.size(), 1u);
    EXPECT_EQ(moverRec->triggerEnter[0], trig->GetComponent<BoxCollider>());
    EXPECT_EQ(trigRec->triggerEnter[0], cc);
    // Walking on the floor and standing beside the wall is no collision.
    EXPECT_TRUE(moverRec->collisionEnter.empty());
}

TEST_F(PhysicsContactTest, ContactIsReportedAtTheNextStepAfterAMove) {
    GameObject* trig = Box(Vector3(0, 1, 2), Vector3(1, 1, 1), Layers::Home, true);
    auto* rec = trig->AddComponent<ContactRecorder>();
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    Physics::Step(kDt);
    // Lands the mover in the middle of the trigger. Move itself sends nothing; the list stays
    // empty until the step.
    cc->Move(Vector3(0, 0, 2));
    EXPECT_TRUE(rec->triggerEnter.empty());
    Physics::Step(kDt);
    EXPECT_EQ(rec->triggerEnter.size(), 1u);
}

TEST_F(PhysicsContactTest, SwitchedOffOrInactiveCollidersGetNoContact) {
    // Four separate ways to suppress the same pair: either collider, the whole object, or the
    // layer table.
    enum class Off { MoverCollider, TriggerCollider, TriggerObject, TriggerLayerIgnored };
    for (Off off : {Off::MoverCollider, Off::TriggerCollider, Off::TriggerObject, Off::TriggerLayerIgnored}) {
        SCOPED_TRACE(static_cast<int>(off));
        SceneManager::CreateEmpty();
        Physics::ResetLayerCollisions();
        // The box sits right on the mover, so nothing but the switch under test keeps the pair
        // apart.
        GameObject* trig = Box(Vector3(0, 1, 0), Vector3(1, 1, 1), Layers::Coin, true);
        auto* trigRec = trig->AddComponent<ContactRecorder>();
        CharacterController* cc = Mover(Vector3(0, 0, 0));
        auto* moverRec = cc->gameObject()->AddComponent<ContactRecorder>();
        switch (off) {
            case Off::MoverCollider: cc->SetEnabled(false); break;
            case Off::TriggerCollider: trig->GetComponent<BoxCollider>()->SetEnabled(false); break;
            case Off::TriggerObject: trig->SetActive(false); break;
            case Off::TriggerLayerIgnored: Physics::SetLayerCollision(Layers::Character, Layers::Coin, false); break;
        }
        // Several steps, so that an event which is merely late would be caught too.
        for (int i = 0; i < 3; ++i) Physics::Step(kDt);
        EXPECT_TRUE(moverRec->triggerEnter.empty());
        EXPECT_TRUE(trigRec->triggerEnter.empty());
        // Switched back on, the overlap is reported.
        cc->SetEnabled(true);
        // Undoes every switch whichever case ran; the ones that were not off simply stay on.
        // Nothing moves, so the enter comes from the switch alone.
        trig->SetActive(true);
        trig->GetComponent<BoxCollider>()->SetEnabled(true);
        Physics::ResetLayerCollisions();
        Physics::Step(kDt);
        EXPECT_EQ(moverRec->triggerEnter.size(), 1u);
        EXPECT_EQ(trigRec->triggerEnter.size(), 1u);
    }
}

TEST_F(PhysicsContactTest, LayerChangeTakesEffectAtTheNextStep) {
    GameObject* trig = Box(Vector3(0, 1, 0), Vector3(1, 1, 1), Layers::MaterialObject, true);
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    auto* rec = cc->gameObject()->AddComponent<ContactRecorder>();
    // Only the stunned layer ignores the trigger; the mover's first layer still meets it, so the
    // first step reports an enter.
    Physics::SetLayerCollision(Layers::StunCharacter, Layers::MaterialObject, false);
    Physics::Step(kDt);
    ASSERT_EQ(rec->triggerEnter.size(), 1u);
    cc->gameObject()->SetLayer(Layers::StunCharacter);
    Physics::Step(kDt);
    // Leaving through a layer change counts like walking out: the pair ends with an exit, and
    // switching back starts a new contact with a second enter.
    EXPECT_EQ(rec->triggerExit.size(), 1u);
    cc->gameObject()->SetLayer(Layers::Character);
    Physics::Step(kDt);
    EXPECT_EQ(rec->triggerEnter.size(), 2u);
    (void)trig;
}

TEST_F(PhysicsContactTest, ShapeSizeAndScaleChangesTakeEffectAtTheNextStep) {
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    auto* rec = cc->gameObject()->AddComponent<ContactRecorder>();
    // At size 1 the box starts at z = 1.5, and the ball's near side is at x = 2.5. The capsule
    // reaches 0.5, so neither touches yet.
    GameObject* trig = Box(Vector3(0, 1, 2), Vector3(1), Layers::Home, true);
    auto* box = trig->GetComponent<BoxCollider>();
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition(Vector3(3, 1, 0));
    auto* sphere = ball->AddComponent<SphereCollider>(Vector3(0), 0.5f);
    sphere->SetTrigger(true);
    Physics::Step(kDt);
    EXPECT_TRUE(rec->triggerEnter.empty());

    box->SetSize(Vector3(1, 1, 3.2f));  // now reaches back to z = 0.4
    Physics::Step(kDt);
    EXPECT_EQ(rec->triggerEnter.size(), 1u);

    ball->transform()->SetLocalScale(Vector3(6));  // radius 3: reaches the capsule
    Physics::Step(kDt);
    EXPECT_EQ(rec->triggerEnter.size(), 2u);

    // Bounds follow the scale: 0.5 * 6 = 3. The mover's position is at its feet, so its bounds of
    // height 2 are centred 1 above it.
    Bounds b = sphere->GetBounds();
    EXPECT_NEAR(b.Extents.x, 3.0f, 1e-4f);
    Bounds c = cc->GetBounds();
    EXPECT_NEAR(c.Center.y, 1.0f, 1e-4f);
    EXPECT_NEAR(c.Extents.y, 1.0f, 1e-4f);
    cc->SetEnabled(false);
    // No step follows the move, so a stale position kept from the physics world would show up in
    // the next check.
    cc->transform()->SetPosition(Vector3(5, 0, 0));
    EXPECT_NEAR(cc->GetBounds().Center.x, 5.0f, 1e-4f);  // from the transform when out of the world
}

// Switches colliders off and destroys objects from inside its handler.
struct Vandal : Component {
    int enters = 0;
    // Disables both colliders of the pair while it is being dispatched. Destroy only marks the
    // other object, which stays in the scene until the end of the frame, so pointers to it hold
    // for the rest of the step.
    void OnTriggerEnter(Collider* other) override {
        ++enters;
        other->SetEnabled(false);
        GetComponent<Collider>()->SetEnabled(false);
        GameObject::Destroy(other->gameObject());
    }
};

TEST_F(PhysicsContactTest, HandlersMaySwitchOffAndDestroyDuringDispatch) {
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    auto* moverRec = cc->gameObject()->AddComponent<ContactRecorder>();
    std::vector<Vandal*> vandals;
    for (int i = 0; i < 3; ++i) {
        // The boxes are offset by 0.1 and all overlap the mover, so one step yields three pairs
        // that share one collider.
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
    // One more step after the removal, to show that the world copes with a collider that vanished
    // while in contact.
    Physics::Step(kDt);
}

// Removes the other collider's whole object tree on the spot, as a scene teardown would.
struct Demolisher : Component {
    // Unlike a deferred Destroy, this frees the tree before the handler returns, so the dispatcher
    // must not touch the other collider or its objects afterwards.
    void OnTriggerEnter(Collider* other) override {
        SceneManager::ActiveScene()->DestroyImmediate(other->transform()->Root()->gameObject());
    }
};

TEST_F(PhysicsContactTest, AHandlerRemovingObjectsAtOnceEndsTheirDispatch) {
    // The boxes come first, so their handlers run before the body's side is told.
    std::vector<ContactRecorder*> boxRecs;
    for (int i = 0; i < 2; ++i) {
        GameObject* b = Box(Vector3(0.1f * i, 0, 0), Vector3(1), Layers::Coin, true);
        // Added before the recorder on purpose: handlers run in component order, so the recorder
        // comes after the body has already been removed.
        b->AddComponent<Demolisher>();
        boxRecs.push_back(b->AddComponent<ContactRecorder>());
    }
    GameObject* body = GameObject::Create("body");
    body->AddComponent<Rigidbody>()->SetKinematic(true);
    body->AddComponent<ContactRecorder>();
    // The collider sits on a child while the Rigidbody is on its parent. The handler removes from
    // the root, so both objects go at once.
    GameObject* part = GameObject::Create("part", body->transform());
    part->AddComponent<SphereCollider>(Vector3(0), 0.5f)->SetTrigger(true);
    part->AddComponent<ContactRecorder>();
    Physics::Step(kDt);
    EXPECT_EQ(SceneManager::ActiveScene()->Find("body"), nullptr);
    // The first box's handler removed the body: nothing after it in that box hears of it, and the
    // second box's contact with it is dropped.
    EXPECT_TRUE(boxRecs[0]->triggerEnter.empty());
    EXPECT_TRUE(boxRecs[1]->triggerEnter.empty());
    // A later step must not bring back a contact with the removed tree.
    Physics::Step(kDt);
}

TEST_F(PhysicsContactTest, ContactsReachTheObjectOfAParentBody) {
    GameObject* parent = GameObject::Create("body");
    parent->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* parentRec = parent->AddComponent<ContactRecorder>();
    GameObject* child = GameObject::Create("hitbox", parent->transform());
    // Raised by 1, the hitbox covers z -0.5 to 0.5 and the other box z 0 to 1, so they overlap by
    // half.
    child->transform()->SetLocalPosition(Vector3(0, 1, 0));
    child->AddComponent<BoxCollider>(Vector3(0), Vector3(1))->SetTrigger(true);
    auto* childRec = child->AddComponent<ContactRecorder>();
    GameObject* other = Box(Vector3(0, 1, 0.5f), Vector3(1, 1, 1), Layers::Static);
    Physics::Step(kDt);
    // The event goes to the object with the collider and also to the one holding its body, once to
    // each.
    EXPECT_EQ(childRec->triggerEnter.size(), 1u);
    ASSERT_EQ(parentRec->triggerEnter.size(), 1u);
    // The parent is told about the outside collider, not about its own child's hitbox.
    EXPECT_EQ(parentRec->triggerEnter[0], other->GetComponent<BoxCollider>());
}

TEST_F(PhysicsContactTest, DynamicBodyHittingAMoverIsACollisionForBoth) {
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    auto* moverRec = cc->gameObject()->AddComponent<ContactRecorder>();
    // A missile: solid for one step, moved by hand, no gravity.
    GameObject* m = GameObject::Create("missile");
    m->SetLayer(Layers::Missile);
    // The sphere reaches back to z = 0.8 - 0.5 = 0.3 and the capsule out to 0.5, an overlap of 0.2
    // from the start.
    m->transform()->SetPosition(Vector3(0, 1, 0.8f));
    auto* sphere = m->AddComponent<SphereCollider>(Vector3(0), 0.5f);
    auto* rb = m->AddComponent<Rigidbody>();
    // Bodies fall by default; without this the missile would also be pulled down during the step.
    rb->SetUseGravity(false);
    auto* missileRec = m->AddComponent<ContactRecorder>();
    Physics::Step(kDt);
    // Switched off after one step, and the second step must add no further enter, hence the counts
    // of exactly one.
    sphere->SetEnabled(false);
    Physics::Step(kDt);
    ASSERT_EQ(moverRec->collisionEnter.size(), 1u);
    EXPECT_EQ(moverRec->collisionEnter[0], sphere);
    ASSERT_EQ(missileRec->collisionEnter.size(), 1u);
    EXPECT_EQ(missileRec->collisionEnter[0], cc);
    // Both colliders are solid, so the hit must not arrive as a trigger event as well.
    EXPECT_TRUE(moverRec->triggerEnter.empty());
}

TEST_F(PhysicsContactTest, StaticSolidSwitchedOnOverAMoverIsACollisionButKinematicLimbsAreNot) {
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    auto* moverRec = cc->gameObject()->AddComponent<ContactRecorder>();
    // Another character's limb, kinematic, leaning into this one.
    GameObject* limb = GameObject::Create("limb");
    // The limb reaches in to x = 0.7 - 0.3 = 0.4, which is 0.1 inside the mover's radius. It is a
    // real overlap, left unreported because the limb's body is kinematic.
    limb->transform()->SetPosition(Vector3(0.7f, 1, 0));
    limb->AddComponent<CapsuleCollider>(Vector3(0), 0.3f, 1.0f);
    limb->AddComponent<Rigidbody>()->SetKinematic(true);
    Physics::Step(kDt);
    EXPECT_TRUE(moverRec->collisionEnter.empty());
    // A blast without a body, switched on for one step over the mover.
    GameObject* blast = GameObject::Create("blast");
    blast->SetLayer(Layers::Missile);
    // From z = 0.6 the sphere reaches 0.4 into the capsule. It has no Rigidbody, which is what
    // sets it apart from the limb.
    blast->transform()->SetPosition(Vector3(0, 1, 0.6f));
    auto* sphere = blast->AddComponent<SphereCollider>(Vector3(0), 0.5f);
    auto* blastRec = blast->AddComponent<ContactRecorder>();
    Physics::Step(kDt);
    sphere->SetEnabled(false);
    Physics::Step(kDt);
    // The limb is still overlapping, so a count of one also shows that it added nothing in these
    // later steps.
    ASSERT_EQ(moverRec->collisionEnter.size(), 1u);
    EXPECT_EQ(moverRec->collisionEnter[0], sphere);
    EXPECT_EQ(blastRec->collisionEnter.size(), 1u);
}

// A mover standing on a solid never counts as caught inside it, even a hair deep; a solid that
// rises around its feet does.
TEST_F(PhysicsContactTest, AMoverStandingOnASolidIsNoCollisionButOneCaughtInsideItIs) {
    struct Case {
        // Height of the slab's top relative to the mover's feet at y = 0; negative leaves a gap
        // below them.
        float topAboveFeet;
        size_t collisions;
    };
    // A top 0.004 above the feet still counts as standing, while 0.3 is well inside the capsule
    // and is reported once.
    const Case cases[] = {{-0.005f, 0}, {0.0f, 0}, {0.004f, 0}, {0.3f, 1}};
    // Side by side, each mover on its own slab.
    std::vector<ContactRecorder*> recs;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Slabs 6 wide at a spacing of 20 leave 14 between neighbours, so a mover meets no slab
        // but its own.
        float x = 20.0f * static_cast<float>(i);
        recs.push_back(Mover(Vector3(x, 0, 0))->gameObject()->AddComponent<ContactRecorder>());
        // The slab is 1 thick, so its centre lies 0.5 below the wanted top: for 0.3 that is y =
        // -0.2.
        Box(Vector3(x, cases[i].topAboveFeet - 0.5f, 0), Vector3(6, 1, 6));
    }
    // Five steps, so a standing contact that is only judged wrongly later, or an enter sent twice,
    // would change the counts.
    for (int i = 0; i < 5; ++i) Physics::Step(kDt);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(recs[i]->collisionEnter.size(), cases[i].collisions) << "slab top " << cases[i].topAboveFeet;
    }
}

TEST_F(PhysicsContactTest, FallingBodyLandsOnTheFloorAndTouchesItOnce) {
    GameObject* floor = Floor();
    auto* floorRec = floor->AddComponent<ContactRecorder>();
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition(Vector3(0, 2, 0));
    ball->AddComponent<SphereCollider>(Vector3(0), 0.5f);
    ball->AddComponent<Rigidbody>();
    for (int i = 0; i < 180; ++i) Physics::Step(kDt);
    // At rest the ball's centre is one radius above the floor at 0, which is 0.5.
    EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.03f);
    EXPECT_EQ(floorRec->collisionEnter.size(), 1u);
    // A bounce or jitter that broke the contact would leave an exit here and a second enter above.
    EXPECT_TRUE(floorRec->collisionExit.empty());
}

TEST_F(PhysicsContactTest, TheFrameLoopStepsTheWorld) {
    Box(Vector3(0, 1, 0), Vector3(1), Layers::Home, true);
    CharacterController* cc = Mover(Vector3(0, 0, 0));
    auto* rec = cc->gameObject()->AddComponent<ContactRecorder>();
    // No direct Physics::Step in this test: the enter can only come from the step that Frame
    // makes.
    App::Get().Frame(kDt);
    EXPECT_EQ(rec->triggerEnter.size(), 1u);
}

}  // namespace
