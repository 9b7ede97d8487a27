#include "world/Missile.h"

#include "core/Yielders.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/SoundManager.h"
#include "presentation/VibrationPulse.h"

void Missile::Init(SoundManager* soundManager) {
    _soundManager = soundManager;
    if (_renderer) _renderer->SetEnabled(true);
    if (_collider) _collider->SetEnabled(false);
    if (_smokeParticle) _smokeParticle->Play();
    if (_particle) _particle->Stop();
}

void Missile::Bomb(float delay) {
    StopCoroutine("WaitBomb");
    StartCoroutine("WaitBomb", WaitBomb(delay));
}

bool Missile::IsSolid() const { return _collider && _collider->Enabled(); }

Coroutine Missile::WaitBomb(float delay) {
    co_await Yielders::Get(delay - ExplodeLeadSeconds);
    VibrationPulse::Vibrate();
    if (_soundManager) _soundManager->Bomb();
    if (_particle) _particle->Play();
    if (_renderer) _renderer->SetEnabled(false);
    co_await Yielders::Get(ExplodeLeadSeconds);
    // Solid for one frame: the physics step of the next frame throws whoever it touches.
    if (_collider) _collider->SetEnabled(true);
    if (_smokeParticle) _smokeParticle->Stop();
    if (_particle) _particle->Play();
    co_await Yielders::NextFrame();
    if (_collider) _collider->SetEnabled(false);
}
