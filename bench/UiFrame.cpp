// Cost of the UI's per-frame work on the game's whole screen tree: the draw list the renderer
// reads, the hit test under the thumb, the pointer step, and the world-label guard over a match's
// labels; and of mixing a busy moment of sound.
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
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"
#include "presentation/GameSounds.h"
#include "presentation/GameUIManager.h"
#include "presentation/GameUiFactory.h"
#include "presentation/WorldLabelGuard.h"

namespace {

struct GameScreens {
    // firstFrame false: the caller adds to the scene before the first frame, as the game scene's
    // builder does.
    explicit GameScreens(bool firstFrame = true) {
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
        if (firstFrame) App::Get().Frame(1.0f / 60.0f);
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

// The guard's frame in play: sixteen name tags and homes' counters in front of the camera, some of
// which show for the first time during the run (a counter from its first piece on, a name tag that
// comes into play), on the play page. allocs counts the guard's allocations after its first frame.
void BM_WorldLabelGuard(benchmark::State& state) {
    GameScreens screens(false);
    screens.ui->GameStart(0);
    screens.ui->GamePlay(0);
    GameObject* eye = screens.scene->CreateObject("MainCamera");
    eye->AddComponent<Camera>();
    eye->transform()->SetPosition(Vector3(0, 12, -14));
    eye->transform()->LookAt(Vector3(0, 0, 0));
    std::vector<TextMesh*> late;
    for (int i = 0; i < 16; ++i) {
        GameObject* obj = screens.scene->CreateObject(i % 2 ? "CountLabel" : "NameTag");
        obj->transform()->SetPosition(Vector3(static_cast<float>(i % 4) * 4 - 6, 1, static_cast<float>(i / 4) * 4 - 6));
        TextMesh* label = obj->AddComponent<TextMesh>(i % 2 ? "0" : "可可", Color(1, 1, 1, 1), 0.7f);
        if (i % 4 == 2) {
            obj->SetActive(false);
            late.push_back(label);
        }
    }
    // One frame of the app: the labels start, and the guard takes its first step.
    App::Get().Frame(1.0f / 60.0f);
    WorldLabelGuard* guard = FindObjectOfType<WorldLabelGuard>(true);
    long long allocations = 0;
    long long frame = 0;
    for (auto _ : state) {
        // Halfway through the first thousand frames the late labels show, and the counters count.
        if (frame++ == 500) {
            for (TextMesh* label : late) label->gameObject()->SetActive(true);
            for (TextMesh* label : TextMesh::All()) {
                if (label->Text() == "0") label->SetText("3");
            }
        }
        long long before = g_allocations.load();
        guard->Refresh();
        allocations += g_allocations.load() - before;
        benchmark::DoNotOptimize(guard);
    }
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["labels"] = static_cast<double>(TextMesh::All().size());
}
BENCHMARK(BM_WorldLabelGuard)->Iterations(5000);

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
