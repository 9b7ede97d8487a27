// Costs of the AI's per-frame navigation work, and proof that it allocates nothing once warm.
#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>
#include <vector>

#include "AllocCounter.h"
#include "characters/CharacterManager.h"
#include "characters/MyCharacter.h"
#include "core/DataManager.h"
#include "core/GameDataEditor.h"
#include "core/GameManager.h"
#include "navigation/DecisionManager.h"
#include "navigation/Movement.h"
#include "navigation/MyDetect.h"
#include "navigation/MyPathfinder.h"
#include "platform/app/App.h"
#include "platform/navmesh/NavMesh.h"
#include "platform/navmesh/NavMeshShipped.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "presentation/GameUIManager.h"
#include "presentation/GameUiFactory.h"
#include "scenes/ArenaGeometry.h"
#include "scenes/CharacterFactory.h"
#include "scenes/GameSceneLoader.h"
#include "world/Bunker.h"
#include "world/Home.h"

namespace {

// Divides the allocations made since `before` by the iterations run. The caller reads
// g_allocations right before its loop and calls this right after it, since an allocation in
// between would count as the loop's. The quotient is fractional: 5 allocations over 1000
// iterations give 0.005, so rare growth still shows instead of rounding to zero.
void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations()));
}

// A 40 x 40 arena with a few blocks, as the field has.
void BakeArena() {
    NavMeshSource source;
    // Centred at y = -0.5 and 1 high, the floor has its top at y = 0, the height at which the
    // benchmarks place their characters.
    source.SetFloorBox(NavMeshBox{Vector3(0, -0.5f, 0), Vector3(40, 1, 40)});
    // The wall covers x from -5 to 5 at z = 5, across the straight line between the bots' starting
    // side and the goals at z = 12. The chase and follow benchmarks rely on it to get paths that
    // bend.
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
    // The agent gets no Movement component, so the loop times path work and not walking.
    GameObject* agent = scene->CreateObject("Agent");
    auto* finder = agent->AddComponent<MyPathfinder>();
    finder->Init(agent->transform());
    GameObject* prey = scene->CreateObject("Prey");
    prey->SetLayer(Layers::Character);
    prey->transform()->SetPosition(Vector3(0, 0, 12));
    finder->SetNewDestination(prey->transform());
    // This first run happens before the count is read, so the pathfinder's first-time buffers are
    // not charged to the loop.
    finder->Excute();
    // The prey's x grows by 0.1 an iteration and drops back to -10 once it has passed 10, about
    // 200 positions a sweep. The goal therefore differs from the previous iteration's each time,
    // and an earlier path never already ends at it.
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
    // The mesh is baked through static calls and tied to no scene, so it is cleared by hand;
    // otherwise the next benchmark in this process would start with this arena.
    NavMesh::Clear();
    App::Shutdown();
}
BENCHMARK(BM_ChaseStepWithPathRecompute);

// Plain pointers to one bot's object and components. The struct frees nothing, and the pointers
// are used only until App::Shutdown.
struct BenchBot {
    GameObject* root;
    MyCharacter* character;
    MyPathfinder* pathfinder;
    MyDetect* detect;
    Movement* move;
};

// Adds all the components first and initialises them afterwards, because they refer to one
// another: the detector is given the pathfinder, and the movement is given both. The single
// `point` fills every place the detector asks for, so the caller must keep it alive as long as the
// bot.
BenchBot MakeBot(Scene* scene, const Vector3& at, Transform* point) {
    BenchBot b{};
    b.root = scene->CreateObject("Bot");
    b.root->SetLayer(Layers::Character);
    b.root->transform()->SetPosition(at);
    Transform* model = scene->CreateObject("Model", b.root->transform())->transform();
    b.character = b.root->AddComponent<MyCharacter>();
    auto* controller = b.root->AddComponent<CharacterController>(Vector3(0, 1, 0), 0.5f, 2.0f);
    b.pathfinder = b.root->AddComponent<MyPathfinder>();
    b.detect = b.root->AddComponent<MyDetect>();
    b.move = b.root->AddComponent<Movement>();
    b.pathfinder->Init(b.root->transform());
    b.detect->Init(b.character, point, {point, point, point}, point, b.root->transform(), b.pathfinder);
    b.move->Init(b.character, 0, Vector3(0, 0, 1), 8.0f, b.root->transform(), model, b.pathfinder, b.detect, nullptr,
                 controller);
    return b;
}

// A bot looking around a crowded spot: 30 materials and 4 opponents within its sphere, half
// the attempts hunting.
void BM_DetectionAttempt(benchmark::State& state) {
    Time::Reset();
    Time::SetFixedStep(1.0f / 60.0f);
    Scene* scene = SceneManager::CreateEmpty();
    Physics::Reset();
    // Made before the bot, so the tuning values are in place by the time the bot is initialised
    // and OnGameStart runs.
    auto* tuning = scene->CreateObject("Tuning")->AddComponent<GameDataEditor>();
    tuning->AIAttackProbability = 50.0f;
    Transform* point = scene->CreateObject("Point")->transform();
    BenchBot bot = MakeBot(scene, Vector3(0), point);
    bot.character->OnGameStart();
    MyDetect::Wiring sight;
    sight.radius = 6.0f;
    sight.targetCheckFrequency = 0.0f;
    bot.detect->Wire(sight);
    // The materials lie on a spiral round the bot: each is 0.7 rad further round and 0.15 further
    // out. The first is at distance 1 and the last at 1 + 0.15 * 29 = 5.35, inside the sight
    // radius of 6, so widening the spiral or adding pieces can push some out of the sphere.
    for (int i = 0; i < 30; ++i) {
        GameObject* m = scene->CreateObject("Material");
        m->SetLayer(Layers::MaterialObject);
        const float a = 0.7f * static_cast<float>(i);
        m->transform()->SetPosition(Vector3(std::cos(a), 0.1f, std::sin(a)) * (1.0f + 0.15f * static_cast<float>(i)));
        m->AddComponent<BoxCollider>(Vector3(0), Vector3(0.6f))->SetTrigger(true);
    }
    // The opponents stand at x = -3, -1, 1 and 3 with z = 3, so the farthest is about 4.24 away,
    // also within the radius of 6.
    for (int i = 0; i < 4; ++i) {
        GameObject* o = scene->CreateObject("Opponent");
        o->SetLayer(Layers::Character);
        o->transform()->SetPosition(Vector3(-3.0f + 2.0f * static_cast<float>(i), 0, 3));
        o->AddComponent<CharacterController>(Vector3(0, 1, 0), 0.5f, 2.0f);
    }
    // No physics step runs in this benchmark, so the positions set above are handed to the physics
    // world here, before the first query.
    Physics::SyncTransforms();
    bot.detect->Decide();
    long long before = g_allocations;
    for (auto _ : state) {
        // Set again before each attempt, so an iteration does not depend on what the previous
        // decision left in the flag.
        bot.character->CanDetect = true;
        benchmark::DoNotOptimize(bot.detect->Decide());
    }
    ReportAllocations(state, before);
    App::Shutdown();
    Physics::Reset();
}
BENCHMARK(BM_DetectionAttempt);

// One frame of a bot running along its path: the follow step and the movement step.
void BM_PathFollowAndMoveStep(benchmark::State& state) {
    Time::Reset();
    Time::SetFixedStep(1.0f / 60.0f);
    Scene* scene = SceneManager::CreateEmpty();
    Physics::Reset();
    BakeArena();
    scene->CreateObject("Tuning")->AddComponent<GameDataEditor>();
    Transform* point = scene->CreateObject("Point")->transform();
    BenchBot bot = MakeBot(scene, Vector3(0, 0, -12), point);
    Transform* a = scene->CreateObject("A")->transform();
    a->SetPosition(Vector3(0, 0, 12));
    Transform* b = scene->CreateObject("B")->transform();
    b->SetPosition(Vector3(0, 0, -12));
    // One whole frame runs before the count is read, so the work of a first frame on new
    // components stays out of the result.
    App::Get().Frame(1.0f / 60.0f);
    bot.pathfinder->SetNewDestination(a);
    long long before = g_allocations;
    // Only the two steps are called, with no App frame or physics step around them. When the
    // pathfinder has no Target left, the sign of z picks the far end: a bot that stopped near z =
    // 12 is sent to B at -12, and one near -12 to A. Without this the bot would stand still and
    // the loop would time an idle bot.
    for (auto _ : state) {
        bot.move->Excute();
        bot.pathfinder->Excute();
        // Turn back at either end.
        if (!bot.pathfinder->Target) bot.pathfinder->SetNewDestination(bot.root->transform()->Position().z > 0 ? b : a);
    }
    ReportAllocations(state, before);
    NavMesh::Clear();
    App::Shutdown();
    Physics::Reset();
}
BENCHMARK(BM_PathFollowAndMoveStep);

// The live ranking of eight characters after a delivery, with and without the HUD's rows.
void BM_LiveRanking(benchmark::State& state) {
    const bool withHud = state.range(0) != 0;
    Time::Reset();
    Scene* scene = SceneManager::CreateEmpty();
    Physics::Reset();
    scene->CreateObject("Tuning")->AddComponent<GameDataEditor>();
    auto* data = scene->CreateObject("Data")->AddComponent<DataManager>();
    data->Init();
    GameObject* flow = scene->CreateObject("GameManager");
    // Switched off before GameManager is added, so the component joins an inactive object; in the
    // other order it would join an active one.
    flow->SetActive(false);
    auto* gameManager = flow->AddComponent<GameManager>();
    // Built in both cases and only passed on when the HUD is wanted, so the two cases share the
    // same scene and differ by the HUD's part of the ranking.
    auto* ui = GameUiFactory::Build(*scene).manager;
    auto* roster = scene->CreateObject("Roster")->AddComponent<CharacterManager>();
    Transform* point = scene->CreateObject("Point")->transform();
    Transform* victory = scene->CreateObject("Victory")->transform();
    victory->SetPosition(Vector3(0, 0, 5));
    // The characters as the game builds them; the homes with a pad and a bare bunker, no labels
    // and no effects, so that a delivery costs only the ranking.
    SceneLoadResult sceneData = GameSceneLoader::LoadFile(GameSceneLoader::DefaultPath());
    if (!sceneData.data) {
        state.SkipWithError(sceneData.error.c_str());
        return;
    }
    CharacterManager::Wiring wiring;
    for (int i = 0; i < 8; ++i) {
        GameObject* homeObj = scene->CreateObject("Home");
        Home* home = homeObj->AddComponent<Home>();
        Home::Wiring links;
        links.homeTarget = scene->CreateObject("HomeTarget", homeObj->transform());
        links.bunker = scene->CreateObject("Bunker", homeObj->transform())->AddComponent<Bunker>();
        home->Wire(links);
        MyCharacter* character = CharacterFactory::BuildCharacter(*scene, *sceneData.data, i, point);
        // The home is initialised before the character that receives it, and both use the same
        // index i, which pairs character i with home i.
        home->Init(i, i);
        character->Init(data, i, home, point, {point, point, point}, victory, Color(), nullptr, nullptr);
        wiring.homes.push_back(home);
        wiring.characters.push_back(character);
    }
    // Copied before the wiring is moved into the roster, after which wiring.homes can no longer be
    // relied on; the loop needs the homes to make deliveries.
    const std::vector<Home*> homes = wiring.homes;
    roster->Wire(std::move(wiring));
    auto* decision = scene->CreateObject("Decision")->AddComponent<DecisionManager>();
    decision->Init(gameManager, withHud ? ui : nullptr, roster);
    // A first ranking outside the count lets the lists and the HUD's rows reach their size.
    decision->CalculateRanking();
    int delivery = 0;
    long long before = g_allocations;
    for (auto _ : state) {
        // Deliveries go round the eight homes in turn, 3 materials each. From level scores,
        // delivery 0 puts home 0 ahead by 3, delivery 7 makes all level again and delivery 8
        // starts the next round, so the standings keep changing however many iterations run.
        Home* h = homes[static_cast<size_t>(delivery++ % 8)];
        h->SetMaterialNumber(h->MaterialNumber() + 3);
        decision->CalculateRanking();
    }
    ReportAllocations(state, before);
    App::Shutdown();
    Physics::Reset();
}
BENCHMARK(BM_LiveRanking)->Arg(0)->Arg(1);

// The game arena's navigation mesh at scene load: baked afresh (Arg 0) or copied from the mesh
// shipped with the build (Arg 1, what the game does while its scene file is the shipped one).
void BM_GameArenaMesh(benchmark::State& state) {
    const bool shipped = state.range(0) != 0;
    SceneLoadResult sceneData = GameSceneLoader::LoadFile(GameSceneLoader::DefaultPath());
    if (!sceneData.data) {
        state.SkipWithError(sceneData.error.c_str());
        return;
    }
    // Derived once outside the loop, so reading the scene file and collecting the boxes are not
    // part of the measured time.
    const NavMeshSource source = ArenaGeometry::NavSource(*sceneData.data);
    // A copy, not a reference: Forget empties the list.
    const std::vector<NavMeshShippedMesh>& all = NavMeshShipped::All();
    const std::vector<NavMeshShippedMesh> kept(all.begin(), all.end());
    for (auto _ : state) {
        // With the list of shipped meshes empty, Bake has none to copy and must build the mesh
        // itself.
        if (!shipped) NavMeshShipped::Forget();
        if (!NavMesh::Bake(source)) {
            state.SkipWithError("the arena did not bake");
            break;
        }
    }
    // Both routes leave a usable mesh, so a successful Bake does not tell which one ran. If the
    // scene no longer matched the shipped mesh, Arg 1 would time a fresh bake under the wrong
    // label; this check turns that into an error.
    if (NavMeshShipped::LastOrigin() != (shipped ? NavMeshOrigin::Shipped : NavMeshOrigin::Baked)) {
        state.SkipWithError("the mesh did not come from where this case measures");
    }
    NavMesh::Clear();
    // The shipped list is shared by the whole process, so it is put back for later cases.
    // Forgetting first matters for Arg 1, where the list was never emptied and adding the copies
    // would duplicate its entries.
    NavMeshShipped::Forget();
    for (const NavMeshShippedMesh& m : kept) NavMeshShipped::Add(m);
}
BENCHMARK(BM_GameArenaMesh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
