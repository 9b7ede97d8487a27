/*
 * Checks what hangs on a character's body: the animation parameters its events set, the fading
 * name tag, and the ragdoll when held, thrown and stopped. Each test builds its own character
 * through the fixture and advances time in steps, so the expected values depend on how much time
 * has passed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CharactersFixture.h"

namespace {

class CharacterBodyTest : public CharactersFixture {
protected:
    // Counts the pose parameters that are on. The attack triggers are left out, so an attack
    // should give 0.
    static int BoolsOn(Animator& a) {
        int on = 0;
        for (const char* name : {"Idle", "Run", "Carry", "Die", "Victory", "Defeat"}) on += a.GetBool(name) ? 1 : 0;
        return on;
    }
};

// Every play clears the parameter set before, so one pose at a time is asked for.
TEST_F(CharacterBodyTest, TheCallbacksDriveOneAnimationParameterAtATime) {
    Body b = MakeCharacter(CharacterType::AI);
    MyCharacter& c = *b.character;
    struct Step {
        const char* what;
        void (*play)(MyCharacter&);
        const char* expectedBool;  // null: a trigger
    };
    const Step steps[] = {
        {"pick", [](MyCharacter& m) { m.Pick.Invoke(2); }, "Carry"},
        {"attack", [](MyCharacter& m) { m.AttackEvent.Invoke(); }, nullptr},
        {"stun", [](MyCharacter& m) { m.StunEvent.Invoke(); }, "Die"},
        {"idle", [](MyCharacter& m) { m.IdleEvent.Invoke(); }, "Idle"},
        {"run", [](MyCharacter& m) { m.Run.Invoke(0); }, "Run"},
        {"empty", [](MyCharacter& m) { m.Empty.Invoke(0); }, "Run"},
        {"force run", [](MyCharacter& m) { m.ForceRun.Invoke(); }, "Run"},
        {"defeat", [](MyCharacter& m) { m.ResultEvent.Invoke(false, Vector3(0)); }, "Defeat"},
        {"victory", [](MyCharacter& m) { m.ResultEvent.Invoke(true, Vector3(0)); }, "Victory"},
    };
    // One character goes through all the steps without a reset, so a pose left on by the step
    // before would make the count 2.
    for (const Step& s : steps) {
        s.play(c);
        if (s.expectedBool) {
            EXPECT_TRUE(b.animator->GetBool(s.expectedBool)) << s.what;
            EXPECT_EQ(BoolsOn(*b.animator), 1) << s.what;
        } else {
            EXPECT_EQ(BoolsOn(*b.animator), 0) << s.what;
        }
    }
    // A new attack cancels a pending attack trigger.
    b.animatorController->PlayAttackAnimation();
    b.animatorController->PlayAttackAnimation();
    const bool first = b.animator->GetTrigger("Attack0"), second = b.animator->GetTrigger("Attack1");
    // Which attack is played is left open; after two in a row exactly one of the two triggers may
    // be set, and AttckNumber tells which.
    EXPECT_NE(first, second);
    EXPECT_TRUE(b.animator->GetTrigger(b.animatorController->AttckNumber == 0 ? "Attack0" : "Attack1"));
}

TEST_F(CharacterBodyTest, TheNameTagShowsFromShortlyAfterTheStartAndFadesAtTimeUp) {
    Body b = MakeCharacter(CharacterType::AI);
    b.character->SetId("可可");
    EXPECT_EQ(b.label->Text(), "可可");
    EXPECT_FLOAT_EQ(b.label->Alpha(), 0.0f);
    b.character->OnGameStart();
    // The tag is still hidden at 0.45 s and fully shown by 1.05 s, so the whole fade-in has to
    // fall between the two.
    StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(b.label->Alpha(), 0.0f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(b.label->Alpha(), 1.0f);
    b.character->OnGameEnd();
    // Halfway through it must still be partly visible; by 1.05 s after the end it is gone.
    StepSeconds(0.5f);
    EXPECT_GT(b.label->Alpha(), 0.0f);
    StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(b.label->Alpha(), 0.0f);
}

TEST_F(CharacterBodyTest, TheRagdollListsItsBodiesAndStaysPutWhileKinematic) {
    Body b = MakeCharacter(CharacterType::AI);
    // The body above (none here), its own, then every body from its own object down.
    ASSERT_EQ(b.ragdoll->Length(), 2);
    const auto& list = b.ragdoll->Rigidbodys();
    // Two bodies give four entries: bones[0] appears as the ragdoll's own body and again as the
    // first one found from its object down. The null entry for the missing body above keeps its
    // place.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], nullptr);
    EXPECT_EQ(list[1], b.bones[0]);
    EXPECT_EQ(list[2], b.bones[0]);
    EXPECT_EQ(list[3], b.bones[1]);

    const Vector3 before = b.bones[1]->transform()->Position();
    // The same call is made twice: while the bodies are kinematic it must not move them, and once
    // they are released it must lift the limb by more than 3 units in 10 steps.
    b.ragdoll->ActivePhysics();
    Step(10);
    EXPECT_TRUE(Math::Approximately(b.bones[1]->transform()->Position(), before));

    b.ragdoll->ActiveKinematic(false);
    b.ragdoll->ActivePhysics();
    Step(10);
    EXPECT_GT(b.bones[1]->transform()->Position().y, before.y + 3.0f);
}

// A thrown ragdoll flies on (nothing pulls it down) until every limb is out of play; there its
// limbs stop, and the next match holds and throws them as before.
TEST_F(CharacterBodyTest, AThrownRagdollStopsOnceOutOfPlay) {
    Body b = MakeCharacter(CharacterType::AI);
    const Vector3 start0 = b.bones[0]->transform()->Position(), start1 = b.bones[1]->transform()->Position();
    b.ragdoll->ActiveKinematic(false);
    b.ragdoll->ActivePhysics();
    // The lower of the two limbs decides, because the ragdoll may stop only when the last one is
    // out.
    auto lowest = [&] {
        return std::min(b.bones[0]->transform()->Position().y, b.bones[1]->transform()->Position().y);
    };
    int frames = 0;
    // The cap of 600 frames ends the loop if the ragdoll never gets that high; the checks below
    // then fail instead of the test hanging.
    while (lowest() <= CheckRigidbody::OutOfPlayHeight && frames < 600) {
        EXPECT_FALSE(b.bones[1]->IsKinematic());
        Step();
        ++frames;
    }
    // The loop ends as soon as the lower limb has passed the height; this extra step gives the
    // ragdoll time to react.
    Step();
    EXPECT_TRUE(b.bones[0]->IsKinematic());
    EXPECT_TRUE(b.bones[1]->IsKinematic());
    const float stopped = b.bones[1]->transform()->Position().y;
    EXPECT_GT(stopped, CheckRigidbody::OutOfPlayHeight);
    // The narrow band shows that the limb stopped soon after crossing the height.
    EXPECT_LT(stopped, CheckRigidbody::OutOfPlayHeight + 2.0f);
    Step(30);
    // Exact equality is meant: a held limb must not drift at all during the 30 steps.
    EXPECT_EQ(b.bones[1]->transform()->Position().y, stopped);

    // The next match: held again, the limbs back on the character's pose.
    b.ragdoll->ActiveKinematic(true);
    // The limbs are moved back while kinematic, so no leftover motion carries them off before the
    // second throw.
    b.bones[0]->transform()->SetPosition(start0);
    b.bones[1]->transform()->SetPosition(start1);
    Step();
    b.ragdoll->ActiveKinematic(false);
    b.ragdoll->ActivePhysics();
    EXPECT_FALSE(b.bones[1]->IsKinematic());
    Step(10);
    EXPECT_GT(b.bones[1]->transform()->Position().y, start1.y + 3.0f);
}

}  // namespace
