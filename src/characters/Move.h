#pragma once
// Walking. An AI bot checks each frame whether it reached its target, its destination or its
// home (delivering there), whether an opponent is in reach to strike, or whether a chase has
// lasted too long; the player's character walks while the stick is deflected.
// One instance is shared by every character.
#include "core/State.h"

class MyCharacter;

class Move : public State<MyCharacter> {
public:
    static Move* instance();

    void Enter(MyCharacter* entity) override;
    void Excute(MyCharacter* entity) override;
    void Exit(MyCharacter* entity) override;

    // Squared path distances: an AI reaches a destination, its home or an opponent within
    // about 2.24 units, a material within about 1.41.
    static constexpr float ReachDestinationSqr = 5.0f;
    static constexpr float ReachObjectSqr = 2.0f;
    // An AI gives up a chase after this many seconds out of reach.
    static constexpr float GiveUpChaseSeconds = 3.0f;

    float TargettingTime() const { return _targettingTime; }
    void ResetTargettingTime() { _targettingTime = 0.0f; }

private:
    void ExcuteAI(MyCharacter* entity);
    void ExcutePlayer(MyCharacter* entity);
    void Deliver(MyCharacter* entity);

    // The chase timer. It lives on the one shared state, so every chasing bot adds to it and
    // any of them resets it.
    float _targettingTime = 0.0f;
};
