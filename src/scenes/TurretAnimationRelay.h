#pragma once
// Hands the turret animation's key-frame events to the turret: "Init", "Launch" and
// "PlayParticle" (with the tube index), as the launch clip raises them.
#include "platform/scene/Component.h"

class Animator;
class Turret;
struct AnimationEvent;

class TurretAnimationRelay : public Component {
public:
    TurretAnimationRelay(Animator* animator, Turret* turret) : _animator(animator), _turret(turret) {}
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAnimationEvent(const AnimationEvent& e);

    Animator* _animator;
    Turret* _turret;
};
