// The cost of tearing a scene down with many objects: every component hears its OnDisable and
// OnDestroy, then every object goes. It must grow with the number of objects, not its square.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/app/App.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace {

// Spread missile items: one parent with every item under it, each with a look and a sphere.
void BuildMissileItems(Scene& scene, int count, const MeshPtr& mesh) {
    GameObject* parent = scene.CreateObject("Missiles");
    for (int i = 0; i < count; ++i) {
        GameObject* m = scene.CreateObject("Missile", parent->transform());
        m->transform()->SetLocalPosition({static_cast<float>(i % 200), 0, static_cast<float>(i / 200)});
        m->AddComponent<MeshRenderer>(mesh);
        m->AddComponent<SphereCollider>(Vector3(0), 1.6f);
    }
}

// Obstacles: boxes under the arena, each with a collider and a look, apart from one another (the
// physics library's own bookkeeping of touching static boxes is not what is measured here).
void BuildObstacles(Scene& scene, int count, const MeshPtr& mesh) {
    GameObject* arena = scene.CreateObject("Arena");
    for (int i = 0; i < count; ++i) {
        GameObject* o = scene.CreateObject("Obstacle", arena->transform());
        o->transform()->SetPosition({2.0f * static_cast<float>(i % 500), 1, 2.0f * static_cast<float>(i / 500)});
        o->AddComponent<BoxCollider>(Vector3(0), Vector3(1));
        o->AddComponent<MeshRenderer>(mesh);
    }
}

template <void (*Build)(Scene&, int, const MeshPtr&)>
void BM_TearDown(benchmark::State& state) {
    MeshPtr mesh = MeshBuilder::RoundedBox({1, 1, 1}, 0.2f, Color());
    for (auto _ : state) {
        App::Shutdown();
        Scene* scene = SceneManager::CreateEmpty();
        scene->BeginBuild();
        Build(*scene, static_cast<int>(state.range(0)), mesh);
        scene->EndBuild();
        scene->UpdateComponents();
        // A few physics steps, as in a match: the broadphase settles its tree of boxes.
        for (int step = 0; step < 3; ++step) PhysicsWorld::Get().Step(1.0f / 60.0f);
        auto start = std::chrono::steady_clock::now();
        SceneManager::Reset();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["objects"] = static_cast<double>(state.range(0));
}

BENCHMARK_TEMPLATE(BM_TearDown, BuildMissileItems)
    ->Arg(2000)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TearDown, BuildObstacles)
    ->Arg(20000)
    ->Arg(200000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
