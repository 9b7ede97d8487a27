#include "characters/Attack.h"

#include "characters/MyCharacter.h"
#include "navigation/MyDetect.h"

Attack* Attack::instance() {
    static Attack state;
    return &state;
}

void Attack::Enter(MyCharacter* entity) {
    entity->SetCharacterState(CharacterState::Attack);
    // A bot strikes only at a target; the player's swing needs none.
    const bool hasTarget = entity->Detect() && entity->Detect()->Target();
    if (entity->Type() == CharacterType::Player || hasTarget) entity->Attack();
}

void Attack::Excute(MyCharacter* /*entity*/) {}

void Attack::Exit(MyCharacter* /*entity*/) {}
