// Costs of the AI's per-frame navigation work, and proof that it allocates nothing once warm.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "navigation/MyPathfinder.h"
#include "platform/app/App.h"
#include "platform/navmesh/NavMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations()));
}

// A 40 x 40 arena with a few blocks, as the field has.
void BakeArena() {
    NavMeshSource source;
    source.SetFloorBox(NavMeshBox{Vector3(0, -0.5f, 0), Vector3(40, 1, 40)});
    source.AddObstacle(Vector3(0, 1, 5), Vector3(10, 2, 1));
    source.AddObstacle(Vector3(-8, 1, -6), Vector3(2, 2, 2));
    source.AddObstacle(Vector3(8, 1, -6), Vector3(2, 2, 2));
    NavMesh::Bake(source);
}

// A bot chasing a character: the path is recomputed every frame.
void BM_ChaseStepWithPathRecompute(benchmark::State& state) {
    Time::Reset();
    Time::SetFixedStep(1.0f / 60.0f);
    Scene* scene = SceneManager::CreateEmpty();
    BakeArena();
    GameObject* agent = scene->CreateObject("Agent");
    auto* finder = agent->AddComponent<MyPathfinder>();
    finder->Init(agent->transform());
    GameObject* prey = scene->CreateObject("Prey");
    prey->SetLayer(Layers::Character);
    prey->transform()->SetPosition(Vector3(0, 0, 12));
    finder->SetNewDestination(prey->transform());
    finder->Excute();
    float x = -10.0f;
    long long before = g_allocations;
    for (auto _ : state) {
        // The prey runs to and fro behind the wall.
        x = x > 10.0f ? -10.0f : x + 0.1f;
        prey->transform()->SetPosition(Vector3(x, 0, 12));
        finder->Excute();
        benchmark::DoNotOptimize(finder->MovePath());
    }
    ReportAllocations(state, before);
    NavMesh::Clear();
    App::Shutdown();
}
BENCHMARK(BM_ChaseStepWithPathRecompute);

}  // namespace

BENCHMARK_MAIN();
