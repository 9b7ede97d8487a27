// The cost of whole headless levels on the real game scene, lobby to the next lobby, played by
// the autoplay thumb: simulated frames per CPU second and the real-time multiple on one core, the
// frame cost during play (median and 99th percentile), heap allocations per frame during play
// once warm, and peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "core/GameManager.h"
#include "platform/app/App.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "presentation/WorldLabelGuard.h"
#include "scenes/AutoplayThumb.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneLoader.h"
#include "scenes/MatchRecorder.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
// Each iteration plays two levels in one scene, as a player does; the first warms the scene up
// (pools, caches, carried stacks, first stuns and strikes), and allocations are counted during
// the play of the second, after its first seconds.
constexpr int kLevelsPerScene = 2;
constexpr double kWarmUpSeconds = 3.0;
constexpr int kMaxFrames = kLevelsPerScene * 200 * 60;

struct PlayWindow {
    bool playing = false;
    double goTime = 0;
    static void Go(void* ctx) {
        auto* w = static_cast<PlayWindow*>(ctx);
        w->playing = true;
        w->goTime = Time::ElapsedPrecise();
    }
    static void End(void* ctx) { static_cast<PlayWindow*>(ctx)->playing = false; }
};

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_HeadlessLevel(benchmark::State& state) {
    Log::SetQuiet(true);
    SceneLoadResult loaded = GameSceneLoader::LoadFile(GameSceneLoader::DefaultPath());
    if (!loaded.data) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    auto data = std::make_shared<const SceneData>(std::move(*loaded.data));
    std::vector<double> playFrameMicros;
    playFrameMicros.reserve(kMaxFrames);
    long long warmPlayFrames = 0, warmPlayAllocs = 0, totalFrames = 0;
    double levelCpu = 0;
    uint64_t seed = 1;

    for (auto _ : state) {
        state.PauseTiming();
        App::Shutdown();
        Time::Reset();
        Time::SetFixedStep(kStep);
        Random::InitState(seed++);
        PlayerPrefs::Use(std::make_shared<MemoryPrefsStore>());
        auto thumb = std::make_unique<AutoplayThumb>();
        App::Get().AddService(thumb.get());
        GameSceneBuilder::Register(data);
        SceneManager::LoadScene(GameSceneBuilder::BuildIndex);
        MatchRecorder recorder(seed);
        recorder.Attach();
        // As in a lab match: no screen, so no world label is decided.
        if (auto* labels = FindObjectOfType<WorldLabelGuard>(true)) labels->SetEnabled(false);
        PlayWindow window;
        Subscription listening = GameManager::Instance()->GameStartEvent.Subscribe(&window, &PlayWindow::Go);
        Subscription listening2 = GameManager::Instance()->GameEndEvent.Subscribe(&window, &PlayWindow::End);
        state.ResumeTiming();

        double cpu0 = CpuSeconds();
        for (int f = 0; f < kMaxFrames && recorder.Finished().size() < kLevelsPerScene; ++f) {
            bool warm = !recorder.Finished().empty();
            bool playing = window.playing;
            long long allocs = g_allocations;
            auto t0 = std::chrono::steady_clock::now();
            App::Get().Frame(kStep);
            recorder.Step();
            auto t1 = std::chrono::steady_clock::now();
            ++totalFrames;
            if (playing && window.playing) {
                playFrameMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
                if (warm && Time::ElapsedPrecise() - window.goTime > kWarmUpSeconds) {
                    ++warmPlayFrames;
                    warmPlayAllocs += g_allocations - allocs;
                }
            }
        }
        levelCpu += CpuSeconds() - cpu0;

        state.PauseTiming();
        recorder.Detach();
        App::Get().RemoveService(thumb.get());
        thumb.reset();
        App::Shutdown();
        Input::Reset();
        state.ResumeTiming();
    }

    std::sort(playFrameMicros.begin(), playFrameMicros.end());
    auto at = [&](double q) {
        if (playFrameMicros.empty()) return 0.0;
        return playFrameMicros[static_cast<size_t>(q * static_cast<double>(playFrameMicros.size() - 1))];
    };
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double iterations = static_cast<double>(state.iterations());
    double levels = iterations * kLevelsPerScene;
    state.counters["level_cpu_s"] = levelCpu / levels;
    state.counters["sim_frames_per_cpu_s"] = levelCpu > 0 ? static_cast<double>(totalFrames) / levelCpu : 0;
    // Game seconds played per CPU second: how many times faster than real time on one core.
    state.counters["realtime_x_per_core"] =
        levelCpu > 0 ? static_cast<double>(totalFrames) * static_cast<double>(kStep) / levelCpu : 0;
    state.counters["play_frame_median_us"] = at(0.5);
    state.counters["play_frame_p99_us"] = at(0.99);
    state.counters["allocs_per_play_frame"] =
        warmPlayFrames ? static_cast<double>(warmPlayAllocs) / static_cast<double>(warmPlayFrames) : 0;
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

BENCHMARK(BM_HeadlessLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
