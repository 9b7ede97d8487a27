#include <gtest/gtest.h>

#include <SDL.h>
#include <stb_image.h>

#include <csignal>
#include <cstdio>

#include "platform/audio/Vibration.h"
#include "platform/input/ControllerRumble.h"
#include "platform/render/GlFixture.h"
#include "platform/time/Time.h"
#include "platform/window/WindowedRunner.h"
#include "support/TempFolder.h"

namespace {

class WindowTest : public GlFixture {
protected:
    void Push(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        window = &GlContext::Get().window;
        seenEvents = window->Events.Subscribe(static_cast<void*>(this), &WindowTest::Seen);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        seenEvents.End();
        Time::SetPaused(false);
        App::Get().ResetQuit();
        GlFixture::TearDown();
    }
    static void Seen(void* self, const SDL_Event&) { ++static_cast<WindowTest*>(self)->seen; }

    Window* window = nullptr;
    Subscription seenEvents;
    int seen = 0;
};

TEST_F(WindowTest, LosingTheFocusPausesTheGameAndRegainingItResumes) {
    // The test window was opened without pausing on focus loss; a game window pauses.
    WindowSettings s;
    s.hidden = true;
    s.vsync = false;
    Window game;
    ASSERT_TRUE(game.Open(s)) << game.Error();
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    game.BeginFrame();
    EXPECT_TRUE(Time::Paused());
    EXPECT_FALSE(game.Focused());
    float before = Time::Elapsed();
    App::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(Time::Elapsed(), before);
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    game.BeginFrame();
    EXPECT_FALSE(Time::Paused());
    game.Close();
    window->MakeCurrent();
}

TEST_F(WindowTest, EventsReachListenersAndClosingQuits) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->BeginFrame();
    EXPECT_GE(seen, 1);
    EXPECT_TRUE(App::Get().QuitRequested());
}

TEST_F(WindowTest, ScreenshotRunWritesThePngAndExitsZero) {
    TempFolder dir;
    std::string path = (dir / "shot.png").string();
    RunOptions o;
    o.screenshot = path;
    o.at = 0.25f;
    o.width = 120;
    o.height = 200;
    // A fresh start: no render resolution asked for, so the frame is the window's size.
    Screen::Reset();
    EXPECT_EQ(RunWindowed(o), 0);
    window->MakeCurrent();
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << "no PNG at " << path;
    stbi_image_free(px);
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 200);
    EXPECT_GE(Time::Elapsed(), 0.0f);
}

TEST_F(WindowTest, ScreenshotToAnUnwritablePlaceFails) {
    RunOptions o;
    o.screenshot = "/nonexistent-folder/shot.png";
    o.at = 0;
    o.width = 64;
    o.height = 64;
    EXPECT_EQ(RunWindowed(o), 1);
    window->MakeCurrent();
}

// A played window rumbles the controller for vibration and takes the rumble away when it ends;
// a backend someone chose after it (the browser's) stays.
TEST_F(WindowTest, APlayedWindowChoosesTheControllerRumbleForVibration) {
    RunOptions o;
    o.width = 64;
    o.height = 64;
    for (bool replaced : {false, true}) {
        Vibration::Use(nullptr);
        int code = 0;
        auto runner = WindowedRunner::Begin(o, code);
        ASSERT_NE(runner, nullptr) << code;
        EXPECT_NE(dynamic_cast<ControllerRumble*>(Vibration::Backend()), nullptr);
        Vibration::Vibrate(50);  // no controller open: nothing happens, nothing breaks
        auto recorder = std::make_shared<VibrationRecorder>();
        if (replaced) Vibration::Use(recorder);
        runner->End();
        EXPECT_EQ(Vibration::Backend(), replaced ? recorder.get() : nullptr) << replaced;
        window->MakeCurrent();
    }
    Vibration::Use(nullptr);
}

// SIGTERM and SIGINT end a played window as closing it does: the loop stops, everything is shut
// down in order (the saves are written as they happen), and the exit code names the signal. The
// handlers are the game's only while it runs.
TEST_F(WindowTest, AStopSignalEndsTheWindowInOrder) {
    RunOptions o;
    o.width = 64;
    o.height = 64;
    for (int signal : {SIGTERM, SIGINT}) {
        struct sigaction before {};
        ::sigaction(signal, nullptr, &before);
        int code = 0;
        auto runner = WindowedRunner::Begin(o, code);
        ASSERT_NE(runner, nullptr) << code;
        int frames = 0;
        while (runner->Frame() && frames < 600) {
            if (++frames == 3) std::raise(signal);
        }
        EXPECT_LT(frames, 10) << signal;
        EXPECT_EQ(runner->End(), 128 + signal);
        struct sigaction now {};
        ::sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, before.sa_handler) << signal;
        App::Get().ResetQuit();
        window->MakeCurrent();
    }
}

}  // namespace
