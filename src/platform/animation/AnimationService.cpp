#include "platform/animation/AnimationService.h"

#include "platform/animation/Animator.h"
#include "platform/render/ParticleSystem.h"

AnimationService& AnimationService::Get() {
    static AnimationService service;
    return service;
}

void AnimationService::EnsureInstalled() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    App::Get().AddService(&Get());
}

void AnimationService::LateUpdate(float dt) {
    // Walk by index over the count at the start: an event handler may create or destroy
    // components; new ones start next frame.
    const auto& animators = Animator::All();
    size_t n = animators.size();
    for (size_t i = 0; i < n && i < animators.size(); ++i) {
        Animator* a = animators[i];
        if (a->gameObject() && a->IsActiveAndEnabled()) a->Step(dt);
    }
    const auto& effects = ParticleSystem::All();
    n = effects.size();
    for (size_t i = 0; i < n && i < effects.size(); ++i) {
        ParticleSystem* p = effects[i];
        if (p->gameObject() && p->IsActiveAndEnabled()) p->Step(dt);
    }
}
