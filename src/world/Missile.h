#pragma once
// One missile of the salvo: falls to GoalPositionY, explodes a moment before it lands (vibration,
// sound, effect, mesh hidden) and is solid for one frame just after.
//
// Set in the scene through Wiring, once, before Init: renderer (MeshRenderer), particle
// (explosion effect), smokeParticle (smoke trail), collider (solid SphereCollider; the object is
// on layer "Missile"); and GoalPositionY (the local height at which it lands).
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

    // The looks and the blast the scene hands over, once, before the first Init.
    struct Wiring {
        MeshRenderer* renderer = nullptr;
        ParticleSystem* particle = nullptr;
        ParticleSystem* smokeParticle = nullptr;
        SphereCollider* collider = nullptr;
    };
    void Wire(const Wiring& wiring) { _wired = wiring; }
    const Wiring& Wired() const { return _wired; }

private:
    Coroutine WaitBomb(float delay);

    SoundManager* _soundManager = nullptr;
    Wiring _wired;
};
