/*
 * Plays one missile's blast as a timed sequence on the wired parts, each of which may be absent:
 * Init sets the starting looks, then Bomb starts the countdown that ends with the collider on for
 * a single frame.
 */
#include "world/Missile.h"

#include "core/Yielders.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/SoundManager.h"
#include "presentation/VibrationPulse.h"

void Missile::Init(SoundManager* soundManager) {
    _soundManager = soundManager;
    if (_wired.renderer) _wired.renderer->SetEnabled(true);
    if (_wired.collider) _wired.collider->SetEnabled(false);
    if (_wired.smokeParticle) _wired.smokeParticle->Play();
    if (_wired.particle) _wired.particle->Stop();
}

void Missile::Bomb(float delay) {
    // A new call replaces a countdown still running, so the missile cannot go off twice.
    StopCoroutine("WaitBomb");
    StartCoroutine("WaitBomb", WaitBomb(delay));
}

bool Missile::IsSolid() const { return _wired.collider && _wired.collider->Enabled(); }

Coroutine Missile::WaitBomb(float delay) {
    // The delay is split around the blast: with a delay of 1 second, the effect comes at 0.85 and
    // the collider at 1.0.
    co_await Yielders::Get(delay - ExplodeLeadSeconds);
    VibrationPulse::Vibrate();
    if (_soundManager) _soundManager->Bomb();
    if (_wired.particle) _wired.particle->Play();
    if (_wired.renderer) _wired.renderer->SetEnabled(false);
    co_await Yielders::Get(ExplodeLeadSeconds);
    // Solid for one frame: the physics step of the next frame throws whoever it touches.
    if (_wired.collider) _wired.collider->SetEnabled(true);
    if (_wired.smokeParticle) _wired.smokeParticle->Stop();
    if (_wired.particle) _wired.particle->Play();
    co_await Yielders::NextFrame();
    if (_wired.collider) _wired.collider->SetEnabled(false);
}
