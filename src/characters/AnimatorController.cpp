/*
 * Plays a character's animations by listening to its events and setting one named parameter on the
 * model's Animator for each. Init subscribes the Play methods to the character. Each of them first
 * calls ClearLast, then records its own parameter in _triggerName, which is how the next play
 * knows what to clear. UnInit and OnDestroy both end the subscriptions.
 */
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

// All eight subscriptions are assigned and released together, so the first one stands for the
// whole set. Switching to another character therefore needs UnInit first.
void AnimatorController::RegistEvent() {
    // The owner's Init runs again at every return to the lobby: its listeners stay where they are.
    if (_listening.front().Active()) return;
    _listening = {_myChracter->IdleEvent.Subscribe(this, &AnimatorController::PlayIdleAnimation),
                  _myChracter->Run.Subscribe(this, &AnimatorController::PlayRunAnimation),
                  _myChracter->ForceRun.Subscribe(this, &AnimatorController::PlayForceRunAnimation),
                  _myChracter->Pick.Subscribe(this, &AnimatorController::PlayRunAnimation),
                  _myChracter->Empty.Subscribe(this, &AnimatorController::PlayRunAnimation),
                  _myChracter->AttackEvent.Subscribe(this, &AnimatorController::PlayAttackAnimation),
                  _myChracter->StunEvent.Subscribe(this, &AnimatorController::PlayStunAnimation),
                  _myChracter->ResultEvent.Subscribe(this, &AnimatorController::PlayResultAnimation)};
}

void AnimatorController::ReleaseEvent() { _listening = {}; }

void AnimatorController::ClearLast() {
    if (_triggerName.empty() || !_animator) return;
    // Whatever kind the last parameter was, one of the two calls clears it; the other does nothing.
    _animator->SetBool(_triggerName, false);
    _animator->ResetTrigger(_triggerName);
}

// The name is recorded even without an Animator, while the parameter itself is set only when there
// is one.
void AnimatorController::SetBoolParameter(const char* name) {
    _triggerName.assign(name);
    if (_animator) _animator->SetBool(_triggerName, true);
}

void AnimatorController::PlayIdleAnimation() {
    ClearLast();
    SetBoolParameter("Idle");
}

// Run, Pick and Empty all arrive here with a count: 0 gives "Run", 1 or more gives "Carry".
void AnimatorController::PlayRunAnimation(int n) {
    ClearLast();
    SetBoolParameter(n >= 1 ? "Carry" : "Run");
}

void AnimatorController::PlayForceRunAnimation() {
    ClearLast();
    // The bool's name is the one kept, so the next ClearLast lowers "Run".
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
    // Only the last character is replaced, which works for single digits: 1 turns "Attack0" into
    // "Attack1".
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
