/*
 * Translates named key-frame events from an Animator into direct calls on a Turret, so the clip
 * sets the timing of the launch steps.
 */
#include "scenes/TurretAnimationRelay.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/log/Assert.h"
#include "world/Turret.h"

void TurretAnimationRelay::Awake() {
    HAULERS_ASSERT(_animator && _turret, "TurretAnimationRelay needs the turret and its animator");
    _events = _animator->Event.Subscribe(this, &TurretAnimationRelay::OnAnimationEvent);
}

void TurretAnimationRelay::OnAnimationEvent(const AnimationEvent& e) {
    // An event with any other name is ignored.
    if (e.function == "Init") _turret->Init();
    else if (e.function == "Launch") _turret->Launch();
    else if (e.function == "PlayParticle") _turret->PlayParticle(e.intParameter);
}
