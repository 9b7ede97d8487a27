/*
 * Watches its effect every frame and hands the object back to the pool of its kind once the effect
 * stops.
 */
#include "world/ParticleController.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "world/ObjectPoolManager.h"

ParticleController::ParticleController() { SetWantsUpdate(); }

ParticleController::ParticleController(ParticleKind kind) : _kind(kind) { SetWantsUpdate(); }

void ParticleController::Awake() {
    _particleSystem = GetComponent<ParticleSystem>();
    _transform = transform();
}

void ParticleController::Update() {
    // Returning hides the object, so the inactive test keeps a pooled copy from being returned
    // every frame.
    if (!_particleSystem || !gameObject()->ActiveInHierarchy() || _particleSystem->IsPlaying()) return;
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->PushToPool(_kind, _transform);
}
