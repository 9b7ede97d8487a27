#pragma once
// The real game scene, headless: the shipped scene file, real physics and navigation, a fixed
// 1/60 s step, a seeded generator, an in-memory save store and the autoplay thumb at the controls.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "platform/app/App.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "scenes/AutoplayThumb.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneLinks.h"
#include "scenes/GameSceneLoader.h"
#include "scenes/MatchRecorder.h"

class ScenarioFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;
    // A whole level takes about 90 s of game time; anything far beyond is a stuck match.
    static constexpr float kLevelSeconds = 200.0f;

    // Builds the scene with `savedLevel` in the store (-1: a fresh installation), from the shipped
    // scene file or from `sceneText` in its place.
    void Start(uint64_t seed, int savedLevel = -1, const std::string& sceneText = {}) {
        App::Shutdown();
        Time::Reset();
        Time::SetFixedStep(kStep);
        Random::InitState(seed);
        prefs = std::make_shared<MemoryPrefsStore>();
        if (savedLevel >= 0) prefs->SetInt("Level", savedLevel);
        PlayerPrefs::Use(prefs);
        SceneLoadResult r = sceneText.empty() ? GameSceneLoader::LoadFile(GameSceneLoader::DefaultPath())
                                              : GameSceneLoader::LoadText(sceneText, "scenario.json");
        ASSERT_TRUE(r.data) << r.error;
        thumb = std::make_unique<AutoplayThumb>();
        App::Get().AddService(thumb.get());
        GameSceneBuilder::Register(std::make_shared<const SceneData>(std::move(*r.data)));
        ASSERT_TRUE(SceneManager::LoadScene(GameSceneBuilder::BuildIndex));
        recorder = std::make_unique<MatchRecorder>(seed);
        ASSERT_TRUE(recorder->Attach());
        game = GameManager::Instance();
        links = FindObjectOfType<GameSceneLinks>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(links, nullptr);
    }

    void TearDown() override {
        if (recorder) recorder->Detach();
        if (thumb) App::Get().RemoveService(thumb.get());
        thumb.reset();
        App::Shutdown();
        Input::Reset();
        Time::Reset();
        PlayerPrefs::Use(std::make_shared<MemoryPrefsStore>());
    }

    // Runs frames until `done` holds (checked after each frame, with `each` run first), at most
    // `maxSeconds` of game time. Returns whether `done` came true.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds = kLevelSeconds,
                  const std::function<void()>& each = {}) {
        int frames = static_cast<int>(maxSeconds / kStep);
        for (int i = 0; i < frames; ++i) {
            App::Get().Frame(kStep);
            if (each) each();
            if (done()) return true;
        }
        return false;
    }
    bool PlayLevel(const std::function<void()>& each = {}) {
        size_t target = recorder->Finished().size() + 1;
        return RunUntil([&] { return recorder->Finished().size() >= target; }, kLevelSeconds, each);
    }

    std::shared_ptr<MemoryPrefsStore> prefs;
    std::unique_ptr<AutoplayThumb> thumb;
    std::unique_ptr<MatchRecorder> recorder;
    GameManager* game = nullptr;
    GameSceneLinks* links = nullptr;
};
