/*
 * Runs one frame of a walk: it tests whether the walk has served its purpose, changes state if so,
 * and steps the mover. For a bot it works in turn with Idle, which sets the target, while this
 * state marks the arrival in IsGoalDestination so that Idle picks the next destination. The
 * player's walk depends on the stick alone until time-up.
 */
#include "characters/Move.h"

#include "characters/Attack.h"
#include "characters/Idle.h"
#include "characters/MyCharacter.h"
#include "navigation/Movement.h"
#include "navigation/MyDetect.h"
#include "navigation/MyPathfinder.h"
#include "navigation/VirtualJoystick.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "world/Inventory.h"

namespace {

void MovementStep(MyCharacter* entity) {
    if (Movement* movement = entity->Move()) movement->Excute();
}

}  // namespace

Move* Move::instance() {
    static Move state;
    return &state;
}

void Move::Enter(MyCharacter* entity) {
    entity->SetCharacterState(CharacterState::Move);
    if (entity->IsGameEnd) {
        entity->ForceRun.Invoke();
    } else {
        entity->Run.Invoke(entity->Inventory() ? entity->Inventory()->MaterialNumber() : 0);
    }
}

void Move::Excute(MyCharacter* entity) {
    if (entity->Type() == CharacterType::Player) {
        ExcutePlayer(entity);
    } else {
        ExcuteAI(entity);
    }
}

void Move::Exit(MyCharacter* /*entity*/) {}

void Move::Deliver(MyCharacter* entity) {
    entity->PutTheHome();
    // Idle switches detection off when it locks a bot onto its home; the delivery ends that lock.
    entity->CanDetect = true;
}

void Move::ExcuteAI(MyCharacter* entity) {
    MyDetect* detect = entity->Detect();
    Transform* target = detect ? detect->Target() : nullptr;
    if (!target) {
        entity->ChangeState(::Idle::instance());
        return;
    }
    // After time-up no arrival is tested here: the mover's ArriveHome event leads to
    // MyCharacter::ArriveHome, which ends the walk.
    if (entity->IsGameEnd) {
        MovementStep(entity);
        return;
    }
    if (!target->gameObject()->ActiveInHierarchy()) {
        // Picked up or pooled meanwhile: choose anew next frame.
        entity->ChangeState(::Idle::instance());
        MovementStep(entity);
        return;
    }
    // Without a pathfinder the distance is 0, which counts as having arrived.
    const float distance = entity->Pathfinder() ? entity->Pathfinder()->Distance() : 0.0f;

    if (target == detect->Destination) {
        if (distance < ReachDestinationSqr) {
            entity->IsGoalDestination = true;
            if (detect->Destination == detect->Home) Deliver(entity);
            entity->ChangeState(::Idle::instance());
        }
        MovementStep(entity);
        return;
    }

    if (target == detect->Home && distance < ReachDestinationSqr) {
        entity->IsGoalDestination = true;
        // Home was the target but not the current destination. Recording it as the destination
        // makes Idle choose a field point next, instead of sending the bot home again.
        detect->Destination = detect->Home;
        Deliver(entity);
        entity->ChangeState(::Idle::instance());
    }
    if (detect->GetCurrenTargetCharacter() == 1) {
        if (distance < ReachDestinationSqr) {
            _targettingTime = 0.0f;
            entity->ChangeState(::Attack::instance());
        } else {
            // With two bots chasing at 0.02 seconds a frame the shared timer gains 0.04 a frame,
            // so the limit passes after about 1.5 seconds.
            _targettingTime += Time::SmoothDeltaTime();
            if (_targettingTime > GiveUpChaseSeconds) {
                entity->ChangeState(::Idle::instance());
                _targettingTime = 0.0f;
            }
        }
    } else if (distance < ReachObjectSqr) {
        // The pick-up itself comes with the contact.
        entity->ChangeState(::Idle::instance());
    }
    MovementStep(entity);
}

void Move::ExcutePlayer(MyCharacter* entity) {
    if (!entity->IsGameEnd) {
        VirtualJoystick* stick = entity->Joystick();
        const bool centred = !stick || (stick->Horizontal() == 0.0f && stick->Vertical() == 0.0f);
        if (centred) {
            entity->ChangeState(::Idle::instance());
            return;
        }
    }
    MovementStep(entity);
}
