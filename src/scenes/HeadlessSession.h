#pragma once
// A fresh headless app around the game scene: fixed 1/60 s step, the generator seeded, the given
// save, the autoplay thumb at the controls and the match recorder listening. Whole headless
// levels, the lab's matches, and the headless screenshot and UI dump all start this way.
#include <cstdint>
#include <iostream>
#include <memory>

#include "platform/app/App.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "scenes/AutoplayThumb.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/MatchRecorder.h"

inline constexpr float HeadlessStepSeconds = 1.0f / 60.0f;

struct HeadlessSession {
    AutoplayThumb thumb;
    MatchRecorder recorder;
    int code = 0;

    HeadlessSession(std::shared_ptr<const SceneData> data, uint64_t runSeed, uint64_t generatorSeed,
                    std::shared_ptr<PrefsStore> save)
        : recorder(runSeed) {
        App::Shutdown();
        Time::Reset();
        Time::SetFixedStep(HeadlessStepSeconds);
        Random::InitState(generatorSeed);
        PlayerPrefs::Use(std::move(save));
        App& app = App::Get();
        app.SetHeadless(true);
        app.ResetQuit();
        app.AddService(&thumb);
        GameSceneBuilder::Register(std::move(data));
        if (!SceneManager::LoadScene(GameSceneBuilder::BuildIndex)) {
            std::cerr << "haulers: the game scene could not be built\n";
            code = 1;
        } else if (!recorder.Attach()) {
            std::cerr << "haulers: the game scene lacks its match flow or managers\n";
            code = 1;
        }
        recorder.SetThumb(&thumb);
    }
    ~HeadlessSession() {
        recorder.Detach();
        App::Get().RemoveService(&thumb);
        App::Shutdown();
        Time::Reset();
    }
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;
};
