/*
 * Checks when a ParticleSystem plays and stops as time is stepped and, with simulation switched
 * on, how its particles live and expire. Headless, the delay, duration and looping still run but
 * no particles appear. The simulation switch is static, so TearDown turns it off for the tests
 * that follow.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class ParticleSystemTest : public EngineFixture {
protected:
    void TearDown() override {
        ParticleSystem::SetSimulateParticles(false);
        EngineFixture::TearDown();
    }
    ParticleSystem* Make(const ParticleSettings& s, GameObject* parent = nullptr) {
        scene->BeginBuild();
        GameObject* obj = scene->CreateObject("fx", parent ? parent->transform() : nullptr);
        auto* p = obj->AddComponent<ParticleSystem>(s);
        scene->EndBuild();
        return p;
    }
    // Leaves Loop at its default; a test that wants a looping effect sets it afterwards.
    static ParticleSettings OneShot(float duration, bool playOnAwake = false) {
        ParticleSettings s;
        s.Duration = duration;
        s.PlayOnAwake = playOnAwake;
        return s;
    }
};

TEST_F(ParticleSystemTest, OneShotStopsByItselfAfterItsDurationHeadless) {
    ParticleSettings s = OneShot(0.5f);
    s.StartDelay = 0.25f;
    ParticleSystem* p = Make(s);
    EXPECT_FALSE(p->IsPlaying());
    p->Play();
    // The delay of 0.25 s and the duration of 0.5 s end at 0.75 s: still playing at 0.7, finished
    // at 0.8. The delay counts as playing.
    StepSeconds(0.7f);
    EXPECT_TRUE(p->IsPlaying());
    StepSeconds(0.1f);
    EXPECT_FALSE(p->IsPlaying());
    // Headless nothing is simulated, so nothing lingers either.
    EXPECT_TRUE(p->Particles().empty());
    EXPECT_FALSE(p->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingEffectPlaysUntilStopped) {
    ParticleSettings s = OneShot(0.2f);
    s.Loop = true;
    ParticleSystem* p = Make(s);
    p->Play();
    // Ten times the duration, so an effect that did not loop would have stopped long before.
    StepSeconds(2.0f);
    EXPECT_TRUE(p->IsPlaying());
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsAtEachActivationAndDeactivationStops) {
    ParticleSystem* p = Make(OneShot(1.0f, true));
    EXPECT_TRUE(p->IsPlaying());
    p->gameObject()->SetActive(false);
    EXPECT_FALSE(p->IsPlaying());
    p->gameObject()->SetActive(true);
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_NEAR(p->PlayTime(), 0.0f, 1e-6f);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheEffectsBelow) {
    ParticleSystem* parent = Make(OneShot(1.0f));
    ParticleSystem* child = Make(OneShot(1.0f), parent->gameObject());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    parent->Stop();
    EXPECT_FALSE(child->IsPlaying());
    // Control runs downwards only: starting the child leaves its parent stopped.
    child->Play();
    EXPECT_FALSE(parent->IsPlaying());
}

TEST_F(ParticleSystemTest, SimulatedBurstRespectsItsCapacityAndParticlesExpire) {
    ParticleSystem::SetSimulateParticles(true);
    ParticleSettings s = OneShot(0.1f);
    s.Burst = 50;
    s.MaxParticles = 20;
    // Equal limits fix every lifetime at 0.3 s, so the whole burst expires together.
    s.LifetimeMin = s.LifetimeMax = 0.3f;
    ParticleSystem* p = Make(s);
    p->Play();
    Step();
    // The burst asks for 50, but MaxParticles caps it at 20.
    EXPECT_EQ(p->Particles().size(), 20u);
    const Particle* storage = p->Particles().data();
    // Roughly 0.2 s in, the 0.1 s duration is over but the 0.3 s lifetimes are not; the next 0.2 s
    // carries the particles past their end.
    StepSeconds(0.2f);
    // Stopped emitting, particles still out.
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(p->IsAlive());
    StepSeconds(0.2f);
    EXPECT_TRUE(p->Particles().empty());
    // Storage is reserved once; playing again reuses it.
    p->Play();
    Step();
    EXPECT_EQ(p->Particles().data(), storage);
}

}  // namespace
