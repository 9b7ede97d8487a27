// Costs of the engine core's hot paths, and proof that they allocate nothing once warm.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "core/Yielders.h"
#include "platform/app/App.h"
#include "platform/events/Callback.h"
#include "platform/scene/Scene.h"
#include "platform/time/CoroutineScheduler.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

namespace {

struct Listener {
    int hits = 0;
    void On(int v) { hits += v; }
};

class Runner : public Component {
public:
    // Suspends once and then ends, so one start followed by one later scheduler pass is enough to
    // run it to completion.
    Coroutine Short() { co_await Yielders::NextFrame(); }
};

void BM_InvokeCallbackWith8Listeners(benchmark::State& state) {
    Callback<int> cb;
    Listener l[8];
    // Declared after the callback and the listeners, so the subscriptions are destroyed first,
    // while both ends they connect still exist.
    std::vector<Subscription> listening;
    listening.reserve(8);
    for (auto& x : l) listening.push_back(cb.Subscribe(&x, &Listener::On));
    cb.Invoke(1);
    // Read after the first Invoke, so whatever that call sets up stays out of allocs_per_op.
    long long before = g_allocations;
    for (auto _ : state) {
        cb.Invoke(1);
        // Makes the compiler treat the listeners' hits as visible memory, so their updates cannot
        // be dropped or merged across iterations.
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_InvokeCallbackWith8Listeners);

// The loop calls the clock and the scheduler directly instead of App::Frame, so the cost is one
// coroutine's start and finish without the rest of a frame. Each sequence has to finish within its
// own iteration, or live ones would pile up and the cost would grow with the iteration count.
void BM_StartAndFinishTimedSequence(benchmark::State& state) {
    Time::Reset();
    Time::SetFixedStep(1.0f / 60.0f);
    Scene* scene = SceneManager::CreateEmpty();
    Runner* r = scene->CreateObject("runner")->AddComponent<Runner>();
    // Warm the frame pool and the scheduler's list.
    r->StartCoroutine("Short", r->Short());
    App::Get().Frame(0);
    long long before = g_allocations;
    for (auto _ : state) {
        r->StartCoroutine("Short", r->Short());
        Time::Advance(0);
        CoroutineScheduler::Get().AfterUpdate();
    }
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations()));
    App::Shutdown();
}
BENCHMARK(BM_StartAndFinishTimedSequence);

void BM_Advance1000Tweens(benchmark::State& state) {
    Scene* scene = SceneManager::CreateEmpty();
    std::vector<Transform*> targets;
    targets.reserve(1000);
    for (int i = 0; i < 1000; ++i) targets.push_back(scene->CreateObject("t")->transform());
    // The tweens loop because a 1 s turn is over after 60 updates of 1/60 s; without looping,
    // later iterations would time an idle manager.
    for (Transform* t : targets) {
        TweenManager::LocalRotate(t, {0, 360, 0}, 1.0f, true)
            ->SetLoops(-1, LoopType::Incremental)
            ->SetEase(Ease::Linear);
    }
    TweenManager::Update(1.0f / 60.0f);
    long long before = g_allocations;
    for (auto _ : state) TweenManager::Update(1.0f / 60.0f);
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations()));
    App::Shutdown();
}
BENCHMARK(BM_Advance1000Tweens);

}  // namespace

BENCHMARK_MAIN();
