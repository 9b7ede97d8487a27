#pragma once
// Hands the turret animation's key-frame events to the turret: "Init", "Launch" and
// "PlayParticle" (with the tube index), as the launch clip raises them. The scene builder gives
// it both ends; the relay listens from Awake for as long as it lives.
#include "platform/events/Callback.h"
#include "platform/scene/Component.h"

class Animator;
class Turret;
struct AnimationEvent;

class TurretAnimationRelay : public Component {
public:
    TurretAnimationRelay(Animator* animator, Turret* turret) : _animator(animator), _turret(turret) {}
    void Awake() override;

private:
    void OnAnimationEvent(const AnimationEvent& e);

    Animator* _animator;
    Turret* _turret;
    Subscription _events;
};
