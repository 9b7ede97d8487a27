#include "characters/AnimatorController.h"

#include "characters/Hauler.h"
#include "platform/animation/Animator.h"
#include "platform/log/Assert.h"
#include "platform/random/Random.h"

void AnimatorController::Init(Hauler* chracter) {
    _myChracter = chracter;
    HAULERS_ASSERT(_animator, "AnimatorController needs the model's Animator wired");
    RegistEvent();
}

void AnimatorController::UnInit() {
    ReleaseEvent();
    _myChracter = nullptr;
}

void AnimatorController::RegistEvent() {
    // The owner's Init runs again at every return to the lobby: listen once.
    if (_registeredOn == _myChracter) return;
    ReleaseEvent();
    if (!_myChracter) return;
    _myChracter->IdleEvent.Add(this, &AnimatorController::PlayIdleAnimation);
    _myChracter->Run.Add(this, &AnimatorController::PlayRunAnimation);
    _myChracter->ForceRun.Add(this, &AnimatorController::PlayForceRunAnimation);
    _myChracter->Pick.Add(this, &AnimatorController::PlayRunAnimation);
    _myChracter->Empty.Add(this, &AnimatorController::PlayRunAnimation);
    _myChracter->AttackEvent.Add(this, &AnimatorController::PlayAttackAnimation);
    _myChracter->StunEvent.Add(this, &AnimatorController::PlayStunAnimation);
    _myChracter->ResultEvent.Add(this, &AnimatorController::PlayResultAnimation);
    _registeredOn = _myChracter;
}

void AnimatorController::ReleaseEvent() {
    if (!_registeredOn) return;
    _registeredOn->IdleEvent.Remove(this, &AnimatorController::PlayIdleAnimation);
    _registeredOn->Run.Remove(this, &AnimatorController::PlayRunAnimation);
    _registeredOn->ForceRun.Remove(this, &AnimatorController::PlayForceRunAnimation);
    _registeredOn->Pick.Remove(this, &AnimatorController::PlayRunAnimation);
    _registeredOn->Empty.Remove(this, &AnimatorController::PlayRunAnimation);
    _registeredOn->AttackEvent.Remove(this, &AnimatorController::PlayAttackAnimation);
    _registeredOn->StunEvent.Remove(this, &AnimatorController::PlayStunAnimation);
    _registeredOn->ResultEvent.Remove(this, &AnimatorController::PlayResultAnimation);
    _registeredOn = nullptr;
}

void AnimatorController::ClearLast() {
    if (_triggerName.empty() || !_animator) return;
    // Whatever kind the last parameter was, one of the two calls clears it; the other does nothing.
    _animator->SetBool(_triggerName, false);
    _animator->ResetTrigger(_triggerName);
}

void AnimatorController::SetBoolParameter(const char* name) {
    _triggerName.assign(name);
    if (_animator) _animator->SetBool(_triggerName, true);
}

void AnimatorController::PlayIdleAnimation() {
    ClearLast();
    SetBoolParameter("Idle");
}

void AnimatorController::PlayRunAnimation(int n) {
    ClearLast();
    SetBoolParameter(n >= 1 ? "Carry" : "Run");
}

void AnimatorController::PlayForceRunAnimation() {
    ClearLast();
    _triggerName.assign("Run");
    if (_animator) {
        _animator->SetTrigger("RunTrigger");
        _animator->SetBool(_triggerName, true);
    }
}

void AnimatorController::PlayAttackAnimation() {
    ClearLast();
    AttckNumber = Random::Range(0, 2);
    // "Attack0" or "Attack1", written in place: short names need no allocation.
    _triggerName.assign("Attack0");
    _triggerName.back() = static_cast<char>('0' + AttckNumber);
    if (_animator) _animator->SetTrigger(_triggerName);
}

void AnimatorController::PlayStunAnimation() {
    ClearLast();
    SetBoolParameter("Die");
}

void AnimatorController::PlayResultAnimation(bool isVictory, Vector3 /*dir*/) {
    ClearLast();
    SetBoolParameter(isVictory ? "Victory" : "Defeat");
}

void AnimatorController::SetAnimatorEnabled(bool enabled) {
    if (_animator) _animator->SetEnabled(enabled);
}

void AnimatorController::OnDestroy() { ReleaseEvent(); }
