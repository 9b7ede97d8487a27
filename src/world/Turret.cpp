/*
 * Plays and stops the turret's effects by index, passing over null entries and indices past a
 * list's end.
 */
#include "world/Turret.h"

#include "platform/render/ParticleSystem.h"
#include "presentation/SoundManager.h"

namespace {
void PlayAt(const std::vector<ParticleSystem*>& effects, size_t i) {
    if (i < effects.size() && effects[i]) effects[i]->Play();
}
void StopAt(const std::vector<ParticleSystem*>& effects, size_t i) {
    if (i < effects.size() && effects[i]) effects[i]->Stop();
}
}  // namespace

void Turret::Init() {
    // The left list sets the count for both sides, so the right one must be as long for all its
    // effects to be stopped.
    for (size_t i = 0; i < _wired.missileLeft.size(); ++i) {
        StopAt(_wired.missileRight, i);
        StopAt(_wired.missileLeft, i);
    }
}

void Turret::Launch() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Launch();
    PlayAt(_wired.particles, 0);
    PlayAt(_wired.particles, 1);
}

void Turret::PlayParticle(int index) {
    if (index < 0) return;
    PlayAt(_wired.missileRight, static_cast<size_t>(index));
    PlayAt(_wired.missileLeft, static_cast<size_t>(index));
}
