/*
 * Runs an animator on a three-state graph with a single bone and checks its state changes,
 * cross-fades, clip events and parameters; a last test samples a clip directly. The fixture gives
 * the states distinct bone angles of 0, 45 and 90 degrees, so the measured yaw shows which clip is
 * posing the bone or how far a blend has come. Clip events are collected as text in the order they
 * arrive. Parameters set by a test take effect on a later step, so state names are read after
 * stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// A graph like the characters': looping Idle and Run on bools, a one-shot Attack on a trigger
// that returns to Idle, and events on the attack clip. One bone turns to a clip-specific angle
// about Y, so the pose tells which clip is showing.
class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Both keys hold the same yaw, so the angle is constant through the clip. A value in
        // between can then come from a cross-fade and not from the clip's own motion.
        auto clip = [](const char* name, float length, bool loop, float yaw) {
            auto c = std::make_shared<AnimationClip>();
            c->Name = name;
            c->Length = length;
            c->Loop = loop;
            c->Rotate(0, 0, {0, yaw, 0});
            c->Rotate(0, length, {0, yaw, 0});
            return c;
        };
        auto attack = clip("Attack", 0.5f, false, 90);
        attack->AddEvent(0.0f, "Start");
        attack->AddEvent(0.25f, "Hit", 7);
        auto idle = clip("Idle", 1.0f, true, 0);
        idle->AddEvent(0.5f, "Tick");
        auto g = std::make_shared<AnimatorGraph>();
        // Idle is the state the animator is in before any parameter has been set.
        int sIdle = g->AddState("Idle", idle);
        int sRun = g->AddState("Run", clip("Run", 0.5f, true, 45));
        int sAttack = g->AddState("Attack", attack);
        // This transition is used both from Idle and from Attack itself, where it starts the
        // attack over.
        g->AnyOnTrigger("Attack", sAttack, 0.0f, true);
        g->AnyOnBool("Run", sRun, 0.2f);
        g->AnyOnBool("Idle", sIdle, 0.0f);
        g->OnExit(sAttack, sIdle, 0.0f);
        scene->BeginBuild();
        obj = scene->CreateObject("model");
        bone = scene->CreateObject("bone", obj->transform());
        animator = obj->AddComponent<Animator>();
        animator->Setup(g, {bone->transform()});
        animationEvents = animator->Event.Subscribe(this, &AnimatorTest::OnEvent);
        scene->EndBuild();
    }
    // Name and number are joined, so an event added with 7 reads "Hit:7" and one added without a
    // number reads "Start:0".
    void OnEvent(const AnimationEvent& e) { events.push_back(e.function + ":" + std::to_string(e.intParameter)); }
    // Turns the forward vector by the bone's rotation and measures its angle from z towards x. A
    // 45 degree turn gives equal x and z, and atan2 returns 45.
    float Yaw() const {
        Vector3 f = bone->transform()->LocalRotation() * Math::Forward;
        return std::atan2(f.x, f.z) * Math::Rad2Deg;
    }

    GameObject* obj = nullptr;
    GameObject* bone = nullptr;
    Animator* animator = nullptr;
    Subscription animationEvents;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, BoolsSwitchStatesWithACrossFade) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetBool("Run", true);
    Step();
    // The name is already that of the target state while the fade is still running.
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    EXPECT_TRUE(animator->InTransition());
    // Halfway through the 0.2 s fade the pose is between the two clips' angles.
    StepSeconds(0.1f - 1.0f / 60.0f);
    EXPECT_GT(Yaw(), 10.0f);
    EXPECT_LT(Yaw(), 35.0f);
    StepSeconds(0.2f);
    EXPECT_FALSE(animator->InTransition());
    EXPECT_NEAR(Yaw(), 45.0f, 0.1f);
    // Clearing the bool keeps the state until another parameter leads elsewhere.
    animator->SetBool("Run", false);
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    animator->SetBool("Idle", true);
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerPlaysTheOneShotOnceThenExitsWithItsEventsInOrder) {
    animator->SetTrigger("Attack");
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Attack");
    EXPECT_FALSE(animator->GetTrigger("Attack"));  // used up
    // This is longer than the 0.5 s attack, so the exit to Idle happens within it. Idle then runs
    // for little more than 0.1 s, short of its event at 0.5 s, which keeps "Tick:0" out of the
    // exact list below.
    StepSeconds(0.6f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    std::vector<std::string> expected = {"Start:0", "Hit:7"};
    EXPECT_EQ(events, expected);
}

TEST_F(AnimatorTest, ANewTriggerRestartsTheOneShot) {
    animator->SetTrigger("Attack");
    // At 0.3 s the hit at 0.25 s has passed but the clip has not ended, so the second trigger
    // arrives in mid-attack.
    StepSeconds(0.3f);
    animator->SetTrigger("Attack");
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Attack");
    // Without a restart the time would be above 0.3 s. The start event sits at time zero, so the
    // restart raises it a second time.
    EXPECT_LT(animator->StateTime(), 0.05f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Start:0"), 2);
}

TEST_F(AnimatorTest, LoopingClipRaisesItsEventEveryCycle) {
    // The event falls at 0.5, 1.5 and 2.5 s, and the next would come at 3.5 s. Stopping at 3.2 s
    // leaves room for rounding on both sides.
    StepSeconds(3.2f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Tick:0"), 3);
}

TEST_F(AnimatorTest, DisabledAnimatorNeitherAdvancesNorPoses) {
    animator->SetEnabled(false);
    animator->SetBool("Run", true);
    // No clip uses 10 degrees, so a pose written by the animator would show. The second that
    // follows would also have passed Idle's event at 0.5 s.
    bone->transform()->SetLocalEulerAngles({0, 10, 0});
    StepSeconds(1.0f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_NEAR(Yaw(), 10.0f, 0.01f);
    EXPECT_TRUE(events.empty());
    animator->SetEnabled(true);
    StepSeconds(0.5f);
    // The bool set while the animator was disabled was kept and leads to Run once it is enabled
    // again.
    EXPECT_EQ(animator->CurrentStateName(), "Run");
}

TEST_F(AnimatorTest, ParameterCallsOfTheOtherKindChangeNothing) {
    // Clearing "whatever it was" with both calls is safe on either kind.
    animator->SetTrigger("Attack");
    animator->SetBool("Attack", false);
    // Read without a step in between, because a step would use the trigger up.
    EXPECT_TRUE(animator->GetTrigger("Attack"));
    animator->SetBool("Run", true);
    animator->ResetTrigger("Run");
    EXPECT_TRUE(animator->GetBool("Run"));
    // An unknown name becomes a parameter of the call's kind.
    EXPECT_FALSE(animator->HasParameter("Wave"));
    animator->SetBool("Wave", true);
    EXPECT_TRUE(animator->GetBool("Wave"));
    EXPECT_FALSE(animator->GetTrigger("Wave"));
}

TEST(AnimationClipTest, SamplingInterpolatesAndHoldsTheEnds) {
    AnimationClip c;
    c.Rotate(0, 1.0f, {0, 90, 0});
    c.Rotate(0, 0.0f, {0, 0, 0});  // added out of order, kept sorted
    c.Move(0, 0.0f, {0, 0, 0});
    c.Move(0, 2.0f, {0, 4, 0});
    // Rotation and position keys for bone 0 share one track but form separate lists with their own
    // time spans, here 1 s and 2 s.
    const BoneTrack& t = c.Tracks[0];
    Vector3 f = AnimationClip::SampleRotation(t.rotations, 0.5f) * Math::Forward;
    EXPECT_NEAR(std::atan2(f.x, f.z) * Math::Rad2Deg, 45.0f, 0.01f);
    // Time 5 lies past the last rotation key, so its 90 degrees are held and not extrapolated.
    f = AnimationClip::SampleRotation(t.rotations, 5.0f) * Math::Forward;
    EXPECT_NEAR(std::atan2(f.x, f.z) * Math::Rad2Deg, 90.0f, 0.01f);
    // Three quarters of the way from 0 to 4 gives 3; a time before the first key gives that key's
    // value.
    EXPECT_NEAR(AnimationClip::SamplePosition(t.positions, 1.5f).y, 3.0f, 1e-5f);
    EXPECT_NEAR(AnimationClip::SamplePosition(t.positions, -1.0f).y, 0.0f, 1e-5f);
}

}  // namespace
