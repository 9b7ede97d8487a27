#include "characters/Idle.h"

#include "characters/Move.h"
#include "characters/MyCharacter.h"
#include "navigation/MyDetect.h"
#include "navigation/VirtualJoystick.h"
#include "platform/random/Random.h"
#include "world/Inventory.h"

Idle* Idle::instance() {
    static Idle state;
    return &state;
}

void Idle::Enter(MyCharacter* entity) {
    entity->SetCharacterState(CharacterState::Idle);
    entity->IdleEvent.Invoke();
    // Brings a stack hidden by an attack or a hit back into view.
    if (entity->Inventory()) entity->Inventory()->CheckInventoryItem();
}

void Idle::Excute(MyCharacter* entity) {
    if (entity->Type() == CharacterType::Player) {
        ExcutePlayer(entity);
    } else {
        ExcuteAI(entity);
    }
}

void Idle::Exit(MyCharacter* /*entity*/) {}

void Idle::ExcuteAI(MyCharacter* entity) {
    if (entity->IsGameEnd) {
        if (!entity->IsGoalHome) entity->ChangeState(::Move::instance());
        return;
    }
    MyDetect* detect = entity->Detect();
    if (!detect) return;
    const int carried = entity->Inventory() ? entity->Inventory()->MaterialNumber() : 0;
    if (carried >= GoHomeMinItems && Random::Range(0, 2) == 1) {
        // Heading home to deliver: the target stays locked until the delivery.
        detect->Destination = detect->Home;
        detect->SetTarget(detect->Destination);
        entity->CanDetect = false;
    } else if (detect->Decide()) {
        // The detector chose a material or an opponent.
    } else {
        if (entity->IsGoalDestination) {
            entity->IsGoalDestination = false;
            if (detect->Destination == detect->Home) {
                detect->Destination = detect->OutDestinations[static_cast<size_t>(Random::Range(0, 3))];
            } else {
                detect->Destination = detect->Home;
            }
        }
        detect->SetTarget(detect->Destination);
    }
    entity->ChangeState(::Move::instance());
}

void Idle::ExcutePlayer(MyCharacter* entity) {
    // After time-up nobody stands still until home: the walk goes on in Move.
    if (entity->IsGameEnd) {
        entity->ChangeState(::Move::instance());
        return;
    }
    VirtualJoystick* stick = entity->Joystick();
    if (!stick) return;
    if (stick->Horizontal() != 0.0f || stick->Vertical() != 0.0f) entity->ChangeState(::Move::instance());
}
