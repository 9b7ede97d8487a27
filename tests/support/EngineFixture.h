#pragma once
// A bare engine for tests: an empty active scene, an in-memory save store, a fixed 1/60 s step and
// a seeded generator. Frames are run with Step / StepSeconds; everything is torn down afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "platform/app/App.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        App::Shutdown();
        Physics::Reset();
        Time::Reset();
        Time::SetFixedStep(kStep);
        Random::InitState(1);
        prefs = std::make_shared<MemoryPrefsStore>();
        PlayerPrefs::Use(prefs);
        scene = SceneManager::CreateEmpty();
    }
    void TearDown() override {
        App::Shutdown();
        Time::Reset();
        PlayerPrefs::Use(std::make_shared<MemoryPrefsStore>());
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) App::Get().Frame(kStep);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::shared_ptr<MemoryPrefsStore> prefs;
    Scene* scene = nullptr;
};
