#include "scenes/TurretAnimationRelay.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "world/Turret.h"

void TurretAnimationRelay::Awake() {
    if (_animator) _animator->Event.Add(this, &TurretAnimationRelay::OnAnimationEvent);
}

void TurretAnimationRelay::OnDestroy() {
    if (_animator) _animator->Event.Remove(this, &TurretAnimationRelay::OnAnimationEvent);
    _animator = nullptr;
}

void TurretAnimationRelay::OnAnimationEvent(const AnimationEvent& e) {
    if (!_turret) return;
    if (e.function == "Init") _turret->Init();
    else if (e.function == "Launch") _turret->Launch();
    else if (e.function == "PlayParticle") _turret->PlayParticle(e.intParameter);
}
