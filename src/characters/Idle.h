#pragma once
// Standing still. An AI bot decides here, within one frame, where to go next (home to deliver,
// a target the detector chose, or its next destination point); the player's character waits for
// the stick. After time-up nobody stands still until home.
// One instance is shared by every character.
#include "core/State.h"

class MyCharacter;

class Idle : public State<MyCharacter> {
public:
    static Idle* instance();

    void Enter(MyCharacter* entity) override;
    void Excute(MyCharacter* entity) override;
    void Exit(MyCharacter* entity) override;

    // An AI carrying at least this many items heads home on about half of its idle frames.
    static constexpr int GoHomeMinItems = 4;

private:
    void ExcuteAI(MyCharacter* entity);
    void ExcutePlayer(MyCharacter* entity);
};
