/*
 * Drives the frame loop and keeps the list of services that take part in it. Frame walks that list
 * once for each phase and runs the clock, scenes, sequences and tweens between the walks. The list
 * keeps its shape during a walk: additions wait aside, removals leave null entries, and both are
 * settled when the outermost walk ends.
 */
#include "platform/app/App.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/scene/Scene.h"
#include "platform/time/CoroutineScheduler.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

App& App::Get() {
    static App app;
    return app;
}

void App::AddService(AppService* service) {
    if (std::find(_services.begin(), _services.end(), service) != _services.end()) return;
    // Both lists are searched, so a service added twice during one walk still joins once.
    if (std::find(_joining.begin(), _joining.end(), service) != _joining.end()) return;
    if (_walking > 0) {
        _joining.push_back(service);
        return;
    }
    InsertInOrder(service);
}

void App::InsertInOrder(AppService* service) {
    // After every service of the same or an earlier slot: the frame's order, then the order added.
    auto at = std::upper_bound(_services.begin(), _services.end(), service->Slot(),
                               [](ServiceSlot slot, const AppService* s) { return slot < s->Slot(); });
    _services.insert(at, service);
}

void App::RemoveService(AppService* service) {
    // Taking it off the waiting list as well means a service added and removed within one walk
    // never joins.
    _joining.erase(std::remove(_joining.begin(), _joining.end(), service), _joining.end());
    if (_walking > 0) {
        // Erasing here would shift the entries behind it, and the walk in progress would skip one.
        std::replace(_services.begin(), _services.end(), service, static_cast<AppService*>(nullptr));
        _holes = true;
        return;
    }
    _services.erase(std::remove(_services.begin(), _services.end(), service), _services.end());
}

template <class Step>
void App::EachService(Step step) {
    // A counter rather than a flag, because a step may start another walk; only the outermost one
    // may change the list.
    ++_walking;
    for (size_t i = 0, n = _services.size(); i < n; ++i) {
        if (AppService* s = _services[i]) step(s);
    }
    if (--_walking > 0) return;
    if (_holes) {
        _services.erase(std::remove(_services.begin(), _services.end(), nullptr), _services.end());
        _holes = false;
    }
    for (AppService* s : _joining) InsertInOrder(s);
    _joining.clear();
}

void App::Frame(float realSeconds) {
    EachService([](AppService* s) { s->BeginFrame(); });
    Time::Advance(realSeconds);
    CoroutineScheduler& seq = CoroutineScheduler::Get();
    // A paused frame still begins, renders and carries out removals and scene loads.
    if (!Time::Paused()) {
        float dt = Time::DeltaTime();
        // Whole physics steps: one a frame on a fixed step, as many as the clock took otherwise
        // (none on a frame shorter than what was left of a step).
        const float step = Time::PhysicsStepSeconds();
        for (int i = 0, n = Time::PhysicsSteps(); i < n; ++i) {
            EachService([step](AppService* s) { s->StepPhysics(step); });
            seq.AfterPhysics();
        }
        if (Scene* scene = SceneManager::ActiveScene()) scene->UpdateComponents();
        SceneManager::PersistentScene()->UpdateComponents();
        seq.AfterUpdate();
        TweenManager::Update(dt);
        EachService([dt](AppService* s) { s->LateUpdate(dt); });
    }
    if (!_headless) {
        EachService([](AppService* s) { s->Render(); });
    }
    // Removals come after the last code of the frame that may use the objects, and a pending scene
    // load comes after the removals.
    seq.EndOfFrame();
    if (Scene* scene = SceneManager::ActiveScene()) scene->FlushDestroyed();
    SceneManager::PersistentScene()->FlushDestroyed();
    SceneManager::ProcessPendingLoad();
}

int App::Run(long long maxFrames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long long frames = 0;
    // Quit is looked at between frames only, so the frame that asks for it runs to its end. A
    // limit of 0 runs none.
    while (!_quit && (maxFrames < 0 || frames < maxFrames)) {
        auto now = Clock::now();
        float real = std::chrono::duration<float>(now - last).count();
        last = now;
        Frame(real);
        ++frames;
    }
    return _exitCode;
}

void App::Shutdown() {
    // Scenes go first, so that sequences and tweens started by their teardown are cleared too. The
    // services stay in the list.
    SceneManager::Reset();
    CoroutineScheduler::Get().Clear();
    TweenManager::Clear();
}
