#pragma once
// Striking: the attack sequence of the character brings it back to Idle; it does not move meanwhile.
// One instance is shared by every character.
#include "core/State.h"

class MyCharacter;

class Attack : public State<MyCharacter> {
public:
    static Attack* instance();

    void Enter(MyCharacter* entity) override;
    void Excute(MyCharacter* entity) override;
    void Exit(MyCharacter* entity) override;
};
