#pragma once
// Lying stunned: the stun sequence of the character brings it back to Idle.
// One instance is shared by every character.
#include "core/State.h"

class MyCharacter;

class Stun : public State<MyCharacter> {
public:
    static Stun* instance();

    void Enter(MyCharacter* entity) override;
    void Excute(MyCharacter* entity) override;
    void Exit(MyCharacter* entity) override;
};
