#pragma once
// Turns the character's callbacks into parameters of its model's animation: idle, run, carry,
// forced run, the two attacks, stun and the result poses. Every play first clears the parameter
// set last, so at most one of the bools "Idle", "Run", "Carry", "Die", "Victory", "Defeat" is
// true at a time, and a new attack cancels a pending attack trigger.
//
// Set in the scene through Wiring, once, before Init: animator, the model's Animator.
#include <array>
#include <string>

#include "platform/events/Callback.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class Animator;
class Hauler;

class AnimatorController : public Component {
public:
    void Init(Hauler* chracter);
    void UnInit();

    void PlayIdleAnimation();
    void PlayRunAnimation(int n);
    void PlayForceRunAnimation();
    void PlayAttackAnimation();
    void PlayStunAnimation();
    void PlayResultAnimation(bool isVictory, Vector3 dir);

    void OnDestroy() override;

    // The model's animation player; the owner switches it on at set-up and off for the ragdoll.
    Animator* GetAnimator() const { return _animator; }
    // Switches the animation player; nothing without one.
    void SetAnimatorEnabled(bool enabled);
    const std::string& TriggerName() const { return _triggerName; }

    // The attack animation drawn last, 0 or 1.
    int AttckNumber = 0;

    struct Wiring {
        Animator* animator = nullptr;
    };
    void Wire(const Wiring& wiring) { _animator = wiring.animator; }

private:
    void RegistEvent();
    void ReleaseEvent();
    // Clears the bool and the trigger of the parameter set last.
    void ClearLast();
    void SetBoolParameter(const char* name);

    Animator* _animator = nullptr;
    Hauler* _myChracter = nullptr;
    std::string _triggerName;
    // The owner's idle, run, forced run, pick-up, emptying, strike, stun and result.
    std::array<Subscription, 8> _listening;
};
