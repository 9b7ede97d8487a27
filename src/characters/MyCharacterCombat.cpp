// MyCharacter's combat: the strike, its cool-down, the stun and the invincibility after it, and
// the timed sequences that end each of them.
#include "characters/MyCharacter.h"

#include "characters/AnimatorController.h"
#include "characters/Attack.h"
#include "characters/CheckAttack.h"
#include "characters/Idle.h"
#include "characters/Stun.h"
#include "core/Yielders.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "presentation/VibrationPulse.h"
#include "world/Inventory.h"
#include "world/ObjectPoolManager.h"

void MyCharacter::ChangeAttack() {
    if (IsGameEnd || !IsGameStart) return;
    const bool canStrikeNow = _characterState == ::CharacterState::Idle || _characterState == ::CharacterState::Move ||
                              _characterState == ::CharacterState::Attack;
    if (canStrikeNow && _canAttack) ChangeState(::Attack::instance());
}

void MyCharacter::Attack() {
    AttackEvent.Invoke();
    RaiseStrike(Strike::Moment::Swing);
    AttackNumber = _animator ? _animator->AttckNumber : 0;
    _canAttack = false;
    StopCoroutine("WaitAttack");
    StartCoroutine("WaitAttack", WaitAttack());
    StopCoroutine("WaitIdle");
    StartCoroutine("WaitIdle", WaitIdle(::CharacterState::Attack));
}

Vector3 MyCharacter::WorldPosition() const { return transform()->Position(); }

void MyCharacter::PlayStun(Vector3 position) {
    if (_objectPoolManager && _transform) {
        _objectPoolManager->PopFromPool(ParticleKind::Hit, _transform->Position() + Vector3(0, HitEffectHeightUnits, 0),
                                        Vector3(0.0f));
    }
    gameObject()->SetLayer(Layers::StunCharacter);
    // The invincibility of an earlier stun must not end this one early: it would put a lying
    // character back where it can be struck.
    StopCoroutine("WaitInvincible");
    ChangeState(::Stun::instance());
    StunEvent.Invoke();
    RaiseStrike(Strike::Moment::Stunned);
    if (IsPlayer()) _checkAttack->ActiveCollider(false);
    const int carried = _inventory ? _inventory->MaterialNumber() : 0;
    // The character keeps the smaller half: 1 carried is lost, 5 leave 2.
    if (carried > 0) Drop.Invoke(carried / 2);
    StunPositionEvent.Invoke(position);
    // Cuts off a running attack, its hit window included.
    StopCoroutine("WaitIdle");
    StartCoroutine("WaitIdle", WaitIdle(::CharacterState::Stun));
}

void MyCharacter::OnMoveStop() {
    // A winner standing on its victory point keeps its victory pose: the rest there comes
    // right after the result and must not turn it back to idle.
    if (IsGoVictoryZone && _isResult) return;
    if (_animator) _animator->PlayIdleAnimation();
}

void MyCharacter::OnHitBoxAttack() { _checkAttack->ActiveCollider(false); }

Coroutine MyCharacter::WaitIdle(::CharacterState state) {
    if (state == ::CharacterState::Stun) {
        co_await Yielders::Get(StunBaseSeconds);
        co_await Yielders::Get(_stunTime);
        ChangeState(::Idle::instance());
        StopCoroutine("WaitInvincible");
        StartCoroutine("WaitInvincible", WaitInvincible());
        co_return;
    }
    if (state != ::CharacterState::Attack) co_return;

    // An attack ends in Idle without any invincibility: the character was never stunned.
    const bool second = AttackNumber != 0;
    if (!IsPlayer()) {
        co_await Yielders::Get(second ? AIAttack1Seconds : AIAttack0Seconds);
        ChangeState(::Idle::instance());
        co_return;
    }
    co_await Yielders::Get(second ? PlayerAttack1WindupSeconds : PlayerAttack0WindupSeconds);
    _checkAttack->ActiveCollider(true);
    RaiseStrike(Strike::Moment::HitWindow);
    VibrationPulse::Vibrate();
    co_await Yielders::Get(PlayerHitWindowSeconds);
    _checkAttack->ActiveCollider(false);
    co_await Yielders::Get(second ? PlayerAttack1RecoverSeconds : PlayerAttack0RecoverSeconds);
    ChangeState(::Idle::instance());
}

Coroutine MyCharacter::WaitAttack() {
    co_await Yielders::Get(_attackCoolTime + (IsPlayer() ? PlayerAttackCoolExtraSeconds : AIAttackCoolExtraSeconds));
    _canAttack = true;
}

Coroutine MyCharacter::WaitInvincible() {
    co_await Yielders::Get(_invincibilityTime);
    gameObject()->SetLayer(Layers::Character);
}
