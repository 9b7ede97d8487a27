/*
 * Shared base of the service tests: SetUp and TearDown swap the process-wide state around each
 * test, and the helpers play frames and read the captured log. A derived fixture that overrides
 * SetUp calls this one first and adds its scenes afterwards.
 */
#pragma once
// A clean engine for each test with the scripted channel SDK installed, log capture on, and a
// fixed 1/60 s step; RunSeconds plays whole frames.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/ClientEventBus.h"
#include "platform/sdk/ScriptedChannelSdk.h"
#include "platform/time/Time.h"

class SdkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        App::Shutdown();
        ClientEventBus::Reset();
        Time::Reset();
        Time::SetFixedStep(kStep);
        PlayerPrefs::Use(std::make_shared<MemoryPrefsStore>());
        sdk = std::make_shared<ScriptedChannelSdk>();
        ChannelSdk::Install(sdk);
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        App::Shutdown();
        ClientEventBus::Reset();
        ChannelSdk::Install(nullptr);
    }

    static void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) App::Get().Frame(kStep);
    }
    // Rounds up, so at least the time asked for is played: 0.11 s is 6.6 steps and plays 7 frames.
    static void RunSeconds(float seconds) { RunFrames(static_cast<int>(std::ceil(seconds / kStep))); }
    static std::vector<std::string> Logged() { return Log::Captured(); }
    // Restarting the capture empties it, so a later comparison of the whole log sees only what
    // follows.
    static void ClearLines() {
        Log::StopCapture();
        Log::StartCapture();
    }

    static constexpr float kStep = 1.0f / 60.0f;
    std::shared_ptr<ScriptedChannelSdk> sdk;
};
