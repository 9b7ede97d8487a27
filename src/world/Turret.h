#pragma once
// The turret model's launch effects. Its launch animation calls Init, Launch and PlayParticle at
// its key frames (the scene relays the turret Animator's events "Init", "Launch" and
// "PlayParticle" with the tube index); nothing in the game logic calls them.
//
// Set in the scene through Wiring, once, before Init: particles (the first two are the launch
// effects), missileRight and missileLeft (equal length, one pair of effects per missile tube).
#include <utility>
#include <vector>

#include "platform/scene/Component.h"

class ParticleSystem;

class Turret : public Component {
public:
    void Init();
    // Launch sound and the two launch effects.
    void Launch();
    // The tube effects at index, both sides.
    void PlayParticle(int index);

    // The effects the scene hands over, once, before the first Init: the two launch effects and
    // one per tube on each side.
    struct Wiring {
        std::vector<ParticleSystem*> particles;
        std::vector<ParticleSystem*> missileRight;
        std::vector<ParticleSystem*> missileLeft;
    };
    void Wire(Wiring wiring) { _wired = std::move(wiring); }

private:
    Wiring _wired;
};
