#include "world/Turret.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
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
    for (size_t i = 0; i < _missileLeft.size(); ++i) {
        StopAt(_missileRight, i);
        StopAt(_missileLeft, i);
    }
}

void Turret::Launch() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Launch();
    PlayAt(_particles, 0);
    PlayAt(_particles, 1);
}

void Turret::PlayParticle(int index) {
    if (index < 0) return;
    PlayAt(_missileRight, static_cast<size_t>(index));
    PlayAt(_missileLeft, static_cast<size_t>(index));
}

void Turret::Awake() {
    _animator = GetComponentInChildren<Animator>(true);
    if (!_animator) _animator = GetComponentInParent<Animator>();
    if (_animator) _animator->Event.Add(this, &Turret::OnAnimationEvent);
}

void Turret::OnDestroy() {
    // The model's own animator may have gone first (children are torn down before parents).
    const auto& live = Animator::All();
    if (_animator && std::find(live.begin(), live.end(), _animator) != live.end()) {
        _animator->Event.Remove(this, &Turret::OnAnimationEvent);
    }
    _animator = nullptr;
}

void Turret::OnAnimationEvent(const AnimationEvent& event) {
    if (event.function == "Init") {
        Init();
    } else if (event.function == "Launch") {
        Launch();
    } else if (event.function == "PlayParticle") {
        PlayParticle(event.intParameter);
    }
}
