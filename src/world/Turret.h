#pragma once
// The turret model's launch effects. Its launch animation calls Init, Launch and PlayParticle at
// its key frames (the scene relays the turret Animator's events "Init", "Launch" and
// "PlayParticle" with the tube index); nothing in the game logic calls them.
//
// Set in the scene (GameSceneBuilder): _particles (the first two are the launch effects),
// _missileRight and _missileLeft (equal length, one pair of effects per missile tube).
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

private:
    friend class GameSceneBuilder;
    friend struct WorldTestAccess;

    std::vector<ParticleSystem*> _particles;
    std::vector<ParticleSystem*> _missileRight;
    std::vector<ParticleSystem*> _missileLeft;
};
