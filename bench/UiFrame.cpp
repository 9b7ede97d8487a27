// Cost of the UI's per-frame work on the game's whole screen tree: the draw list the renderer
// reads, the hit test under the thumb, and the pointer step; and of mixing a busy moment of sound.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"

#include <memory>

#include "core/DataManager.h"
#include "platform/app/App.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"
#include "presentation/GameSounds.h"
#include "presentation/GameUIManager.h"
#include "presentation/GameUiFactory.h"

namespace {

struct GameScreens {
    GameScreens() {
        App::Shutdown();
        PlayerPrefs::Use(std::make_shared<MemoryPrefsStore>());
        Screen::SetResolution(720, 1280, false);
        UiFont::Get().Load();
        scene = SceneManager::CreateEmpty();
        data = scene->CreateObject("DataManager")->AddComponent<DataManager>();
        data->Init();
        ui = GameUiFactory::Build(*scene).manager;
        ui->Init(data, 13);
        // The busiest page: the result over the lobby's fading chapter bar.
        ui->GameResult(true, 0, 0);
        App::Get().Frame(1.0f / 60.0f);
    }
    ~GameScreens() { App::Shutdown(); }
    Scene* scene = nullptr;
    DataManager* data = nullptr;
    GameUIManager* ui = nullptr;
};

void BM_UiDrawList(benchmark::State& state) {
    GameScreens screens;
    UiDrawList list;
    UiSystem::BuildDrawList(list);  // bakes the glyphs once
    long long before = g_allocations.load();
    for (auto _ : state) {
        UiSystem::BuildDrawList(list);
        benchmark::DoNotOptimize(list.Quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.Quads.size());
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiDrawList);

void BM_UiHitTest(benchmark::State& state) {
    GameScreens screens;
    std::vector<UiRaycastResult> hits;
    hits.reserve(32);
    UiSystem::RaycastAll(Vector2(360, 300), hits);
    long long before = g_allocations.load();
    for (auto _ : state) {
        UiSystem::RaycastAll(Vector2(360, 300), hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
    state.counters["allocs/call"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiHitTest);

void BM_UiPointerStepWithHeldThumb(benchmark::State& state) {
    GameScreens screens;
    auto thumb = std::make_shared<ScriptedInput>();
    Input::Use(thumb);
    thumb->PressAt(Vector2(360, 300));
    Input::Poll();
    for (auto _ : state) {
        Input::Poll();
        UiSystem::Get().ProcessPointer();
    }
    Input::Reset();
}
BENCHMARK(BM_UiPointerStepWithHeldThumb);

void BM_MixTenVoices(benchmark::State& state) {
    Audio::Reset();
    auto music = GameSounds::MusicLoop();
    auto boom = GameSounds::Explosion(0);
    Audio::Play(music, true, 0.5f);
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        state.PauseTiming();
        while (Audio::PlayingCount() < 10) Audio::Play(boom, false, 1.0f);
        state.ResumeTiming();
        Audio::Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    Audio::Reset();
}
BENCHMARK(BM_MixTenVoices);

}  // namespace

BENCHMARK_MAIN();
