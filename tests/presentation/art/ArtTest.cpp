/*
 * Builds the game's models and effects in code and checks that they answer to what the game does
 * with them: animation parameters, launch events, particle playback and physics. A test usually
 * creates an empty root, lets an Art builder fill it between BeginBuild and EndBuild, and then
 * works with the returned struct of pointers to the parts. Time moves only through Step and
 * StepSeconds, so clips and particles are examined at chosen moments. The ragdoll test at the end
 * also needs physics installed before its bodies are built.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "presentation/art/Art.h"
#include "support/EngineFixture.h"

namespace {

class ArtTest : public EngineFixture {
protected:
    GameObject* Root(const char* name) { return scene->CreateObject(name); }
};

// Every parameter the game sets on a character leads to the clip of the same name.
TEST_F(ArtTest, CharacterAnswersEveryAnimationParameterTheGameSets) {
    scene->BeginBuild();
    Art::CharacterArt c = Art::BuildCharacter(Root("character"), Art::SlotColour(2));
    scene->EndBuild();
    ASSERT_NE(c.animator, nullptr);
    for (GameObject* b : c.bones) ASSERT_NE(b, nullptr);
    EXPECT_EQ(c.body->GetColor("_Color"), Art::SlotColour(2));
    // The skinned mesh refers to bones by index, so its list has to be as long as the set of
    // bones.
    EXPECT_EQ(c.body->Bones().size(), static_cast<size_t>(Art::BoneCount));
    EXPECT_EQ(c.body->GetMesh()->Validate(), "");
    const char* bools[] = {"Idle", "Run", "Carry", "Die", "Victory", "Defeat"};
    std::string previous;
    for (const char* b : bools) {
        // Clear the previous one as the game does, then set the next.
        if (!previous.empty()) c.animator->SetBool(previous, false);
        c.animator->SetBool(b, true);
        // One step is enough for the animator to act on the parameter.
        Step();
        EXPECT_EQ(c.animator->CurrentStateName(), b);
        previous = b;
    }
    // Clears Defeat, so no bool is set from here on; the return to Idle after an attack then comes
    // from the attack and not from the Idle parameter.
    c.animator->SetBool(previous, false);
    for (const char* t : {"Attack0", "Attack1"}) {
        c.animator->SetTrigger(t);
        Step();
        EXPECT_EQ(c.animator->CurrentStateName(), t);
        // The wait has to outlast an attack clip, so a longer clip needs a longer wait here.
        StepSeconds(0.6f);
        EXPECT_EQ(c.animator->CurrentStateName(), "Idle") << t << " returns to idle";
    }
    // Here the names differ: RunTrigger leads to the state Run, with the Run bool left off.
    c.animator->SetTrigger("RunTrigger");
    Step();
    EXPECT_EQ(c.animator->CurrentStateName(), "Run");
}

TEST_F(ArtTest, CharacterClipsMoveTheBonesAndTheNameTagStartsHidden) {
    scene->BeginBuild();
    Art::CharacterArt c = Art::BuildCharacter(Root("character"), Art::SlotColour(0));
    scene->EndBuild();
    EXPECT_EQ(c.nameText->Alpha(), 0.0f);
    EXPECT_GT(c.nameTag->transform()->Position().y, 1.9f);  // above the head
    Transform* leg = c.Bone(Art::Bone::LegL)->transform();
    // The pose is copied before Run is set, as the reference for the swing measured below.
    Quaternion rest = leg->LocalRotation();
    c.animator->SetBool("Run", true);
    StepSeconds(0.3f);
    EXPECT_GT(Math::Angle(rest, leg->LocalRotation()), 10.0f);
    // The carried stack sits behind the character's back.
    Vector3 stack = c.model->transform()->InverseTransformPoint(c.stackPoint->Position());
    // Measured in the model's own space, where negative z is behind, so it holds whichever way the
    // character faces.
    EXPECT_LT(stack.z, -0.2f);
}

TEST_F(ArtTest, TurretLaunchCallsInitLaunchAndEachTubeInOrderHeadless) {
    struct Listener {
        std::vector<std::string> calls;
        void On(const AnimationEvent& e) {
            // The tube's number is appended to the name, so number 2 is recorded as PlayParticle2
            // and one list checks both the order and the tubes.
            calls.push_back(e.function == "PlayParticle" ? e.function + std::to_string(e.intParameter) : e.function);
        }
    } listener;
    scene->BeginBuild();
    Art::TurretArt t = Art::BuildTurret(Root("turret"), 3);
    scene->EndBuild();
    // Three missiles a side make six, yet only three PlayParticle events are expected below: one
    // for each index, not one for each missile.
    ASSERT_EQ(t.missileLeft.size(), 3u);
    ASSERT_EQ(t.missileRight.size(), 3u);
    Subscription listening = t.animator->Event.Subscribe(&listener, &Listener::On);
    // A second at rest shows that the waiting turret raises no events, so the calls recorded later
    // belong to the launch.
    StepSeconds(1.0f);
    EXPECT_TRUE(listener.calls.empty());
    t.animator->SetTrigger("Launch");
    StepSeconds(3.0f);
    std::vector<std::string> expected = {"Init", "Launch", "PlayParticle0", "PlayParticle1", "PlayParticle2"};
    // Comparing the whole list also catches a repeated or extra event.
    EXPECT_EQ(listener.calls, expected);
    t.animator->SetTrigger("Idle");
    Step();
    EXPECT_EQ(t.animator->CurrentStateName(), "Idle");
    // The listener lives on this function's stack, so the subscription is ended before it goes
    // away.
    listening.End();
}

TEST_F(ArtTest, HomeHasFiveDistinctBunkerPartsLabelsAndEffects) {
    scene->BeginBuild();
    Art::HomeArt h = Art::BuildHome(Root("home"), Art::SlotColour(1), {&Art::Plank, &Art::GoldBar});
    scene->EndBuild();
    // A set drops duplicates: if roof and wall were the same object it would hold four entries.
    // One null would still count as a fifth, hence the separate check for it.
    std::set<GameObject*> parts = {h.base, h.pillar, h.roof, h.door, h.wall};
    EXPECT_EQ(parts.size(), 5u);
    EXPECT_FALSE(parts.count(nullptr));
    // A count label per icon asked for.
    ASSERT_EQ(h.counts.size(), 2u);
    for (TextMesh* t : h.counts) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Text(), "0");
    }
    ASSERT_NE(h.takeParticle, nullptr);
    ASSERT_NE(h.buildParticle, nullptr);
    // The game plays these itself; they do not start when the home appears.
    EXPECT_FALSE(h.takeParticle->IsPlaying());
    EXPECT_FALSE(h.buildParticle->IsPlaying());
}

TEST_F(ArtTest, PooledEffectsPlayOnActivationAndEndByThemselves) {
    for (Art::Effect e : {Art::Effect::Hit, Art::Effect::GetItem, Art::Effect::ItemSet, Art::Effect::Coin}) {
        scene->BeginBuild();
        GameObject* obj = Root("effect");
        // Switched off before the effect is built, as it would wait in a pool, so that activation
        // is what starts it.
        obj->SetActive(false);
        ParticleSystem* p = Art::BuildEffect(obj, e);
        scene->EndBuild();
        obj->SetActive(true);
        EXPECT_TRUE(p->IsPlaying());
        StepSeconds(3.0f);
        // An effect that loops would still be playing and fail here.
        EXPECT_FALSE(p->IsPlaying()) << "effect " << static_cast<int>(e);
    }
}

TEST_F(ArtTest, MissileHasBodyTrailAndExplosion) {
    Art::MissileArt m = Art::BuildMissile(Root("missile"));
    ASSERT_NE(m.renderer, nullptr);
    ASSERT_NE(m.smoke, nullptr);
    ASSERT_NE(m.explosion, nullptr);
    // The smoke has to last as long as the flight, so it loops, while the explosion below must end
    // by itself.
    EXPECT_TRUE(m.smoke->Settings().Loop);
    m.explosion->Play();
    StepSeconds(3.0f);
    EXPECT_FALSE(m.explosion->IsPlaying());
}

}  // namespace

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

TEST_F(ArtTest, RagdollFollowsTheAnimationThenFliesInOnePiece) {
    Physics::Install();
    scene->BeginBuild();
    GameObject* root = Root("character");
    Art::CharacterArt c = Art::BuildCharacter(root, Art::SlotColour(3));
    // The builder reports how many bodies it made, one for each bone; the search below confirms
    // that they hang under the model.
    EXPECT_EQ(Art::BuildRagdoll(c), Art::BoneCount);
    scene->EndBuild();
    std::vector<Rigidbody*> bodies;
    c.model->GetComponentsInChildren(bodies);
    ASSERT_EQ(bodies.size(), static_cast<size_t>(Art::BoneCount));
    for (Rigidbody* rb : bodies) {
        // Kinematic bodies are moved by their transforms, which lets the animation lead until the
        // blast.
        EXPECT_TRUE(rb->IsKinematic());
        EXPECT_FALSE(rb->UseGravity());
    }
    // Kinematic: the bones keep following the run cycle.
    c.animator->SetBool("Run", true);
    Transform* shin = c.Bone(Art::Bone::ShinL)->transform();
    StepSeconds(0.1f);
    Vector3 a = shin->Position();
    StepSeconds(0.2f);
    EXPECT_GT(Math::Distance(a, shin->Position()), 0.05f);

    // A blast: the animation stops, the bodies are released and thrown upwards.
    c.animator->SetEnabled(false);
    for (Rigidbody* rb : bodies) rb->SetKinematic(false);
    // A kinematic body does not respond to forces, so the release gets a step of its own before
    // the push.
    Step();
    // VelocityChange ignores mass, so heavy and light parts leave at the same speed and the push
    // itself does not pull them apart.
    for (Rigidbody* rb : bodies) rb->AddForce(Vector3(0, 30, 0), ForceMode::VelocityChange);
    Transform* hips = c.Bone(Art::Bone::Hips)->transform();
    Transform* head = c.Bone(Art::Bone::Head)->transform();
    float hipsBefore = hips->Position().y;
    float spread = Math::Distance(hips->Position(), head->Position());
    StepSeconds(0.5f);
    // At 30 units a second, half a second is 15 units undisturbed; asking for 10 leaves room for
    // losses on the way.
    EXPECT_GT(hips->Position().y, hipsBefore + 10.0f);
    // Hips and head may drift by 0.15 at most from their distance before the throw, which shows
    // that the parts stay joined.
    EXPECT_NEAR(Math::Distance(hips->Position(), head->Position()), spread, 0.15f);
}

}  // namespace
