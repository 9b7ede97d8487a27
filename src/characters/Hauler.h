#pragma once
// What a character's companions see of it: its mover (Movement), its detector (MyDetect), its hit
// box (CheckAttack), its carried stack (Inventory) and its animations (AnimatorController) hold a
// Hauler* and listen to these moments, so that none of them needs the whole character.
// MyCharacter is the one implementation.
//   IdleEvent, Run, ForceRun   the character stops, walks (carrying so many) or runs regardless
//   Pick, PickCoin   a material (its kind) or a coin was picked up
//   Drop             an item (its kind) falls off the stack
//   Empty            the stack was delivered or lost (the kind of its top item)
//   AttackEvent      the character strikes
//   StunEvent        the character was struck
//   StunPositionEvent  the same, with the attacker's position
//   ResultEvent      the character's result: victory or not, and the way it faces
#include "characters/CharacterType.h"
#include "platform/events/Callback.h"
#include "platform/math/Math.h"

class Hauler {
public:
    Callback<> IdleEvent;
    Callback<int> Run;
    Callback<> ForceRun;
    Callback<int> Drop;
    Callback<int> Pick;
    Callback<int> PickCoin;
    Callback<int> Empty;
    Callback<> AttackEvent;
    Callback<> StunEvent;
    Callback<Vector3> StunPositionEvent;
    Callback<bool, Vector3> ResultEvent;

    // Which of the two attack animations the last attack played, 0 or 1.
    int AttackNumber = 0;
    // Whether the character looks for targets now (set by its states).
    bool CanDetect = false;
    // Time is up and the character walks to its victory point (a winner) or home.
    bool IsGoVictoryZone = false;
    bool IsGameEnd = false;

    // Who steers the character.
    virtual CharacterType Type() const = 0;
    // Whether the character's result (victory or defeat) is decided.
    virtual bool IsResult() const = 0;

    // Whether the character may strike now (its cool-down is over).
    virtual bool CanAttack() const = 0;
    // Stuns the character; position is the attacker's, which the model turns to face.
    virtual void PlayStun(Vector3 position) = 0;
    // Where the character stands, in world units.
    virtual Vector3 WorldPosition() const = 0;

protected:
    ~Hauler() = default;
};
