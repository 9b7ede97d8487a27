#pragma once
// On every pooled effect: once the effect has finished playing, it goes back to its pool.
//
// Set in the scene (GameSceneBuilder, on the particle template): _kind, the pool it belongs to.
// The object carries the ParticleSystem it watches.
#include "platform/scene/Component.h"
#include "world/ParticleKind.h"

class ParticleSystem;
class Transform;

class ParticleController : public Component {
public:
    ParticleController();
    explicit ParticleController(ParticleKind kind);

    ParticleKind Kind() const { return _kind; }

    void Awake() override;
    void Update() override;

    // The effect the scene hands over, once, before Awake; Awake takes the object's own one.
    struct Wiring {
        ParticleSystem* particleSystem = nullptr;
    };
    void Wire(const Wiring& wiring) { _particleSystem = wiring.particleSystem; }

private:
    ParticleKind _kind = ParticleKind::Hit;
    ParticleSystem* _particleSystem = nullptr;
    Transform* _transform = nullptr;
};
