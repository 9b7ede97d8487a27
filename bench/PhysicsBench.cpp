// Physics and navigation costs of a full arena: one physics step with eight movers, 300 box
// triggers, eight sphere overlaps and eight rays; the navigation bake of the arena floor with ten
// obstacles; one path query. A counting global operator new (and Bullet's own allocator hook)
// shows that a warm step allocates nothing.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/app/App.h"
#include "platform/navmesh/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"

namespace {
// Counts C++ and Bullet allocations together. It is constant-initialised, so allocations made by
// static constructors before main already find a valid counter.
std::atomic<long long> g_allocations{0};

// Goes straight to malloc: through operator new, one Bullet allocation would be counted twice.
// Relaxed order is enough, since only the total matters and no other data depends on it.
void* BulletAlloc(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* p) { std::free(p); }
}  // namespace

// GCC cannot see that these replacements pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, while operator new must
    // return a distinct pointer even for size 0. Hence at least one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting, so an array allocation counts once.
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The sized forms must be replaced too, since the compiler may choose them; free needs no size, so
// it is ignored.
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMovers = 8;
constexpr int kTriggers = 300;
constexpr float kArenaX = 40.0f, kArenaZ = 60.0f;

// Owns the process-wide scene and physics world for its lifetime: the constructor resets and fills
// them and the destructor shuts the app down. Two arenas must therefore not exist at once, and
// `movers` is valid only while its arena lives.
struct Arena {
    std::vector<CharacterController*> movers;
    std::vector<Collider*> hits;
    int frame = 0;

    Arena() {
        // GameObject::Create is given no scene, so the empty one has to be in place before the
        // first object is made.
        SceneManager::CreateEmpty();
        Physics::Reset();
        GameObject* floor = GameObject::Create("floor");
        floor->SetLayer(Layers::Static);
        floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider>(Vector3(0), Vector3(kArenaX, 1, kArenaZ));
        for (int i = 0; i < 10; ++i) {
            GameObject* o = GameObject::Create("obstacle");
            o->SetLayer(Layers::Static);
            // Obstacles run from x = -15 to 14.7 and alternate between z = -12 and 12. At 2 high
            // and centred at y = 1, they stand on the floor's top at y = 0.
            o->transform()->SetPosition(Vector3(-15.0f + 3.3f * i, 1, (i % 2 ? 12.0f : -12.0f)));
            o->AddComponent<BoxCollider>(Vector3(0), Vector3(2, 2, 2));
        }
        // Pieces on a grid over the arena, half of them wood-like, half coins.
        for (int i = 0; i < kTriggers; ++i) {
            GameObject* p = GameObject::Create("piece");
            p->SetLayer(i % 2 ? Layers::Coin : Layers::MaterialObject);
            // Rows of 20, with i / 20 as integer division giving the row. Piece 299 is column 19
            // of row 14, at x = 16.2 and z = 23.4, still on the 40 x 60 floor.
            p->transform()->SetPosition(Vector3(-18.0f + 1.8f * (i % 20), 0.25f, -27.0f + 3.6f * (i / 20)));
            p->AddComponent<BoxCollider>(Vector3(0), Vector3(0.5f))->SetTrigger(true);
        }
        for (int i = 0; i < kMovers; ++i) {
            GameObject* c = GameObject::Create("character");
            c->SetLayer(Layers::Character);
            c->transform()->SetPosition(Vector3(-14.0f + 4.0f * i, 0, 0));
            movers.push_back(c->AddComponent<CharacterController>(Vector3(0, 1, 0), 0.5f, 2.0f));
        }
        // `hits` is kept as a member and reused by each overlap query, so its storage is not
        // allocated anew every frame.
        hits.reserve(64);
        Physics::Step(kDt);
    }
    ~Arena() { App::Shutdown(); }

    // One frame of the arena's physics: every character moves, one step, the bots' detection.
    void Frame() {
        ++frame;
        for (int i = 0; i < kMovers; ++i) {
            // Each character walks its own circle over the pieces.
            float a = 0.05f * static_cast<float>(frame) + static_cast<float>(i);
            // The heading turns 0.05 rad a frame at 8 units per second, so an unobstructed circle
            // takes about 126 frames and has a radius of (8 / 60) / 0.05, about 2.7. Adding i
            // shifts each mover's phase by one radian.
            movers[static_cast<size_t>(i)]->Move(Vector3(std::cos(a), 0, std::sin(a)) * (8.0f * kDt));
        }
        Physics::Step(kDt);
        unsigned targets =
            Layers::Mask(Layers::Character) | Layers::Mask(Layers::MaterialObject) | Layers::Mask(Layers::Coin);
        for (int i = 0; i < kMovers; ++i) {
            // Raised by 1 to the middle of the character's capsule, whose centre is set at (0, 1,
            // 0).
            Vector3 p = movers[static_cast<size_t>(i)]->transform()->Position() + Vector3(0, 1, 0);
            Physics::OverlapSphere(p, 3.0f, targets, hits);
            RaycastHit hit;
            Physics::Raycast(p, Vector3(1, 0, 1), 3.0f, Layers::Mask(Layers::Static), &hit);
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Arena arena;
    // At 0.05 rad a frame, 120 frames turn each mover by 6 rad, almost its whole circle, so it has
    // met nearly all the pieces on its way before counting starts.
    for (int i = 0; i < 120; ++i) arena.Frame();  // warm: pairs, pools and lists at size
    long long before = g_allocations.load();
    for (auto _ : state) arena.Frame();
    // Taken before the counters are filled, because inserting a counter allocates as well.
    long long allocs = g_allocations.load() - before;
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    state.counters["colliders"] = Physics::World().ColliderCount();
    state.counters["touching_pairs"] = Physics::World().ContactPairCount();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Repeats the floor and obstacle positions of Arena as plain boxes, without scene or colliders.
// The two layouts are kept in step by hand; only here do the obstacles get a last argument, which
// grows from 0 to 135.
NavMeshSource ArenaSource() {
    NavMeshSource src;
    src.SetFloorBox(NavMeshBox{Vector3(0, -0.5f, 0), Vector3(kArenaX, 1, kArenaZ), 0});
    for (int i = 0; i < 10; ++i) {
        src.AddObstacle(Vector3(-15.0f + 3.3f * i, 1, (i % 2 ? 12.0f : -12.0f)), Vector3(2, 2, 2), 15.0f * i);
    }
    return src;
}

void BM_NavMeshBake(benchmark::State& state) {
    // Built outside the loop, so only the bake is timed.
    NavMeshSource src = ArenaSource();
    for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Bake(src));
}
BENCHMARK(BM_NavMeshBake)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_NavMeshPath(benchmark::State& state) {
    NavMesh::Bake(ArenaSource());
    // One path object serves all the queries, so its corner list can keep its storage between
    // them.
    NavMeshPath path;
    int i = 0;
    long long before = g_allocations.load();
    for (auto _ : state) {
        // Corner to corner across the obstacles, alternating ends.
        float s = (i++ % 2) ? 1.0f : -1.0f;
        // The first query has s = -1 and runs from (17, 0, 27) to (-17, 0, -27); the next runs
        // back. Each end is 3 units inside the floor's edges.
        benchmark::DoNotOptimize(
            NavMesh::CalculatePath(Vector3(-17 * s, 0, -27 * s), Vector3(17 * s, 0, 27 * s), path));
    }
    state.counters["allocs_per_query"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                                                            static_cast<double>(state.iterations()));
    // Describes the last query only.
    state.counters["corners"] = static_cast<double>(path.Corners.size());
}
BENCHMARK(BM_NavMeshPath)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // Must come before any Bullet allocation, so that each block is counted and is released by the
    // function that matches its allocation.
    btAlignedAllocSetCustom(BulletAlloc, BulletFree);
    benchmark::Initialize(&argc, argv);
    // An unknown flag ends the program with exit code 1 before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Printed for the reader to compare with the results; the exit code does not depend on these
    // targets.
    std::printf("Targets: step median <= 250 us with 0 allocations once warm; bake <= 150 ms; path <= 20 us\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
