// Frame cost of the renderer on the off-screen software renderer:
//   MatchFrame       the art scene in the follow framing (eight characters, 160 pieces, homes,
//                    turret, missiles, effects) at the default window size and at 720 x 1280;
//   GameMidMatchFrame the real game twenty-five seconds into a match, autoplay thumb playing, in a
//                    720 x 1280 window and in the default one;
//   GameLobbyFrame   the real game's lobby, in the same two windows;
//   GameMidMatchSteppedFrame the mid-match frame on the window's stepped clock, fed 1/60 s (a step a
//                    frame) and 1/144 s (most frames take no step) of wall clock a frame: everything
//                    drawn between its last two simulated states;
//   FirstFrame       from no window to the art scene's first frame;
//   FirstLobbyFrame  from no window to the real game's first lobby frame.
//   LaunchToLobby    as the player sees it: from no window through the start-up scene's wait
//                    and the local SDK's login, on the wall clock, to the first lobby frame.
//
// Counters: median_ms and p99_ms of the frame time (game step + draw + present, waited for),
// allocs/frame (heap allocations of the game's code a measured frame),
// fps (1000 / median), draw_calls per frame, drawn_w x drawn_h (the pixels drawn a frame); first_frame_ms /
// first_lobby_frame_ms / launch_to_lobby_ms.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "AllocCounter.h"
#include "platform/app/App.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/time/Time.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"
#include "presentation/art/ArtShowcase.h"
#include "scenes/AutoplayThumb.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneLoader.h"
#include "scenes/StartupScene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFramesPerRun = 240;
constexpr float kStep = 1.0f / 60.0f;

struct Gpu {
    Window window;
    Renderer renderer;
    bool ok = false;
};

// Opens a hidden window with its renderer; without an OpenGL context the benchmark is skipped.
bool Open(benchmark::State& state, Gpu& g, int w, int h) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings s;
    s.width = w;
    s.height = h;
    s.hidden = true;
    s.vsync = false;
    s.pauseOnFocusLoss = false;
    if (g.window.Open(s) && g.renderer.Init(&g.window)) return true;
    state.SkipWithError("no OpenGL 3.3 context");
    return false;
}

void PrepareApp(Gpu& g) {
    App::Shutdown();
    Time::Reset();
    Time::SetFixedStep(kStep);
    App& app = App::Get();
    app.SetHeadless(false);
    app.AddService(&g.window);
    app.AddService(&g.renderer);
}

// Registers the game scene from its file with fresh prefs and a seeded random stream; a scene
// file that does not load skips the benchmark.
bool RegisterGame(benchmark::State& state, uint64_t seed) {
    PlayerPrefs::Use(std::make_shared<MemoryPrefsStore>());
    Random::InitState(seed);
    SceneLoadResult r = GameSceneLoader::LoadFile(GameSceneLoader::DefaultPath());
    if (!r.data) {
        state.SkipWithError(r.error.c_str());
        return false;
    }
    GameSceneBuilder::Register(std::make_shared<const SceneData>(std::move(*r.data)));
    return true;
}

// Times kFramesPerRun full frames (each waited for) per benchmark iteration and reports median_ms,
// p99_ms and fps of the last iteration's frames, and its draw_calls per frame.
void MeasureFrames(benchmark::State& state, Gpu& g, float real = kStep) {
    std::vector<double> ms;
    ms.reserve(kFramesPerRun);
    int drawCalls = 0;
    long long allocations = 0;
    for (auto _ : state) {
        ms.clear();
        const long long before = g_allocations.load();
        for (int i = 0; i < kFramesPerRun; ++i) {
            auto t0 = Clock::now();
            App::Get().Frame(real);
            g.renderer.Finish();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        drawCalls = g.renderer.Stats().drawCalls;
        allocations = g_allocations.load() - before;
    }
    std::sort(ms.begin(), ms.end());
    double median = ms[ms.size() / 2];
    double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["fps"] = 1000.0 / median;
    state.counters["draw_calls"] = drawCalls;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / kFramesPerRun;
}

void ReleaseApp(Gpu& g) {
    App& app = App::Get();
    app.RemoveService(&g.renderer);
    app.RemoveService(&g.window);
    app.SetHeadless(true);
    App::Shutdown();
}

void BM_MatchFrame(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Gpu g;
    if (!Open(state, g, w, h)) return;
    Screen::SetResolution(w, h, false);
    PrepareApp(g);
    Scene* scene = SceneManager::CreateEmpty();
    Art::ShowcaseOptions opts;
    opts.pieces = 160;
    opts.framing = Art::ShowcaseOptions::Framing::Follow;
    Art::BuildShowcase(*scene, opts);
    // Warm: meshes uploaded, buffers grown.
    for (int i = 0; i < 30; ++i) App::Get().Frame(kStep);
    g.renderer.Finish();

    MeasureFrames(state, g);
    state.counters["instances"] = g.renderer.Stats().instances;
    state.counters["triangles"] = g.renderer.Stats().triangles;
    ReleaseApp(g);
    Screen::Reset();
}
BENCHMARK(BM_MatchFrame)->Args({405, 720})->Args({720, 1280})->Iterations(1)->Unit(benchmark::kMillisecond);

// From no window to the first frame on screen: open the window and its context, start the
// renderer, build the scene (all its art made in code) and draw it once.
void BM_FirstFrame(benchmark::State& state) {
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Gpu g;
        if (!Open(state, g, 405, 720)) return;
        Screen::SetResolution(720, 1280, false);
        PrepareApp(g);
        Scene* scene = SceneManager::CreateEmpty();
        Art::BuildShowcase(*scene, {});
        App::Get().Frame(kStep);
        g.renderer.Finish();
        total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        ++runs;
        ReleaseApp(g);
        Screen::Reset();
    }
    state.counters["first_frame_ms"] = total / std::max(1, runs);
}
BENCHMARK(BM_FirstFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

// Frames on the wall clock from the start-up scene until the game scene has replaced it (the
// login wait and the SDK's answer count as they do for a player).
void RunStartupUntilTheGame(Gpu& g) {
    Time::SetFixedStep(0);
    LaunchOptions options;
    options.dataDir = "/tmp/haulers-bench-launch";
    RegisterStartupScene(options);
    SceneManager::LoadScene(kStartupSceneIndex);
    auto last = Clock::now();
    for (int frame = 0; frame < 600; ++frame) {
        auto now = Clock::now();
        App::Get().Frame(std::chrono::duration<float>(now - last).count());
        last = now;
        g.renderer.Finish();
        Scene* active = SceneManager::ActiveScene();
        if (active && active->BuildIndex() == GameSceneBuilder::BuildIndex) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(16) - (Clock::now() - now));
    }
}

// From no window to the first lobby frame, reported as `counter` (ms, mean of the runs):
// straight into the game scene, or as a launch goes, through the start-up scene.
void TimeToLobby(benchmark::State& state, const char* counter, bool throughStartup) {
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Gpu g;
        if (!Open(state, g, 405, 720)) return;
        PrepareApp(g);
        if (!RegisterGame(state, 1)) return;
        if (throughStartup) {
            RunStartupUntilTheGame(g);
        } else {
            SceneManager::LoadScene(GameSceneBuilder::BuildIndex);
        }
        // The game scene's first frame is the lobby on screen.
        App::Get().Frame(kStep);
        g.renderer.Finish();
        total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        ++runs;
        state.counters["draw_calls"] = g.renderer.Stats().drawCalls;
        ReleaseApp(g);
        ChannelSdk::Install(nullptr);
        Screen::Reset();
    }
    state.counters[counter] = total / std::max(1, runs);
}

// From no window to the game's first lobby frame: the window and renderer, the scene file read
// and checked, the game scene built (navigation mesh baked, pools filled, all art made in code)
// and its first frame drawn.
void BM_FirstLobbyFrame(benchmark::State& state) { TimeToLobby(state, "first_lobby_frame_ms", false); }
BENCHMARK(BM_FirstLobbyFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

// The same through the start-up scene, on the wall clock, as a player's launch goes.
void BM_LaunchToLobby(benchmark::State& state) { TimeToLobby(state, "launch_to_lobby_ms", true); }
BENCHMARK(BM_LaunchToLobby)->Iterations(3)->Unit(benchmark::kMillisecond);

// Frames of the real game in a window of the given size: in the lobby (its first seconds, before
// the start button is pressed), and in the middle of a match (the autoplay thumb playing, eight
// characters, the full field, the HUD). The game renders at 720 x 1280 and the frame is drawn at
// the size it takes in the window: 720 x 1280 in a window of that size, 405 x 720 in the default
// window.
void GameFrames(benchmark::State& state, bool inMatch, float stepped = 0) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Gpu g;
    if (!Open(state, g, w, h)) return;
    PrepareApp(g);
    if (!RegisterGame(state, 3)) return;
    AutoplayThumb thumb;
    if (inMatch) App::Get().AddService(&thumb);
    SceneManager::LoadScene(GameSceneBuilder::BuildIndex);
    // Into the match (or a second into the lobby) without drawing, then measure.
    App::Get().SetHeadless(true);
    for (int i = 0; i < (inMatch ? 25 : 1) * 60; ++i) App::Get().Frame(kStep);
    App::Get().SetHeadless(false);
    if (stepped > 0) {
        Time::SetFixedStep(0);
        Time::SetSteppedClock(kStep, 5);
        // Warm: every drawn thing has its two states.
        for (int i = 0; i < 10; ++i) App::Get().Frame(stepped);
    }
    MeasureFrames(state, g, stepped > 0 ? stepped : kStep);
    Time::SetSteppedClock(0, 0);
    state.counters["instances"] = g.renderer.Stats().instances;
    state.counters["triangles"] = g.renderer.Stats().triangles;
    state.counters["drawn_w"] = g.renderer.DrawnWidth();
    state.counters["drawn_h"] = g.renderer.DrawnHeight();
    if (inMatch) App::Get().RemoveService(&thumb);
    ReleaseApp(g);
    Screen::Reset();
}

void BM_GameMidMatchFrame(benchmark::State& state) { GameFrames(state, true); }
BENCHMARK(BM_GameMidMatchFrame)->Args({720, 1280})->Args({405, 720})->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GameMidMatchSteppedFrame(benchmark::State& state) {
    GameFrames(state, true, 1.0f / static_cast<float>(state.range(2)));
}
BENCHMARK(BM_GameMidMatchSteppedFrame)
    ->Args({720, 1280, 60})
    ->Args({720, 1280, 144})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_GameLobbyFrame(benchmark::State& state) { GameFrames(state, false); }
BENCHMARK(BM_GameLobbyFrame)->Args({720, 1280})->Args({405, 720})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
