#pragma once
// One missile of the salvo: falls to GoalPositionY, explodes a moment before it lands (vibration,
// sound, effect, mesh hidden) and is solid for one frame just after.
//
// Set in the scene (GameSceneBuilder): _renderer (MeshRenderer), _particle (explosion effect),
// _smokeParticle (smoke trail), _collider (solid SphereCollider; the object is on layer
// "Missile"), GoalPositionY (the local height at which it lands).
#include "platform/scene/Component.h"
#include "platform/time/Coroutine.h"

class MeshRenderer;
class ParticleSystem;
class SoundManager;
class SphereCollider;

class Missile : public Component {
public:
    // The explosion comes this long before the missile lands.
    static constexpr float ExplodeLeadSeconds = 0.15f;

    float GoalPositionY = 0.0f;

    // Resets the looks: mesh on, collider off, smoke on, explosion off.
    void Init(SoundManager* soundManager);
    // Explodes after delay seconds (the timed sequence "WaitBomb").
    void Bomb(float delay);

    bool IsSolid() const;

private:
    friend class GameSceneBuilder;
    friend struct WorldTestAccess;

    Coroutine WaitBomb(float delay);

    SoundManager* _soundManager = nullptr;
    MeshRenderer* _renderer = nullptr;
    ParticleSystem* _particle = nullptr;
    ParticleSystem* _smokeParticle = nullptr;
    SphereCollider* _collider = nullptr;
};
