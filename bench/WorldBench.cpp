// Costs of the world's match-time work (pieces dropped and picked up, the carried stack, effects
// taken and returned), and proof that none of it allocates once the pools are warm.
#include <benchmark/benchmark.h>

#include "../tests/world/WorldTestAccess.h"
#include "AllocCounter.h"
#include "core/GameDataEditor.h"
#include "platform/app/App.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

namespace {

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations()));
}

struct World {
    Scene* scene;
    ObjectPoolManager* pools;
    MaterialManager* field;

    World() {
        App::Shutdown();
        Time::Reset();
        Time::SetFixedStep(1.0f / 60.0f);
        Random::InitState(3);
        scene = SceneManager::CreateEmpty();
        scene->CreateObject("tuning")->AddComponent<GameDataEditor>();
        pools = WorldTestAccess::MakePools(*scene, 40);
        pools->Init();
        field = scene->CreateObject("field")->AddComponent<MaterialManager>();
        field->Init(nullptr, pools, 10, 8);
    }
    ~World() { App::Shutdown(); }
};

// A struck character's piece lands on the field and the next character takes it off again.
void BM_DropAndPickUpOnTheField(benchmark::State& state) {
    World w;
    GameObject* player = w.scene->CreateObject("player");
    player->SetLayer(Layers::Character);
    player->SetTag("Player");
    auto* body = player->AddComponent<BoxCollider>();
    // Warm: the lists reach their working size.
    for (int i = 0; i < 8; ++i) w.field->RespawnMaterials(Vector2(0, 0), i % 4);
    while (!w.field->Materials().empty()) w.field->Materials().back()->OnTriggerEnter(body);
    long long before = g_allocations;
    int kind = 0;
    for (auto _ : state) {
        w.field->RespawnMaterials(Vector2(3.7f, -2.2f), kind);
        w.field->Materials().back()->OnTriggerEnter(body);
        kind = (kind + 1) % BuildingMaterialKindCount;
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_DropAndPickUpOnTheField);

// A character picks up five pieces, is struck (three go back onto the field) and delivers the rest.
void BM_CarryStrikeDeliver(benchmark::State& state) {
    World w;
    GameObject* character = w.scene->CreateObject("character");
    GameObject* anchor = w.scene->CreateObject("anchor", character->transform());
    auto* inventory = character->AddComponent<Inventory>();
    inventory->InventoryItem = anchor;
    inventory->Init(nullptr, w.pools);
    auto round = [&] {
        for (int i = 0; i < 5; ++i) {
            inventory->Put(static_cast<MaterialKind>(i % 4));
            WorldTestAccess::Pick(*inventory, inventory->MaterialNumber());
        }
        inventory->DropTheMaterial(2);
        inventory->EmptyMaterial(0);
        w.field->PushAll();
    };
    round();
    long long before = g_allocations;
    for (auto _ : state) round();
    ReportAllocations(state, before);
}
BENCHMARK(BM_CarryStrikeDeliver);

// The field's layout at the start button: 80 pieces out of the pools, then all back, with a
// frame between (the frame recycles the coins' spin tweens).
void BM_LayOutAndClearTheField(benchmark::State& state) {
    World w;
    auto round = [&] {
        WorldTestAccess::StartField(*w.field);
        App::Get().Frame(1.0f / 60.0f);
        WorldTestAccess::StopRespawn(*w.field);
        w.field->PushAll();
        App::Get().Frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 3; ++i) round();
    long long before = g_allocations;
    for (auto _ : state) round();
    ReportAllocations(state, before);
}
BENCHMARK(BM_LayOutAndClearTheField);

}  // namespace

BENCHMARK_MAIN();
