/*
 * Entering records the Stun value, which ChangeAttack does not accept, so a stunned character
 * starts no strike.
 */
#include "characters/Stun.h"

#include "characters/MyCharacter.h"

Stun* Stun::instance() {
    static Stun state;
    return &state;
}

void Stun::Enter(MyCharacter* entity) { entity->SetCharacterState(CharacterState::Stun); }

void Stun::Excute(MyCharacter* /*entity*/) {}

void Stun::Exit(MyCharacter* /*entity*/) {}
