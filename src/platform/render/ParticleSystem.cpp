/*
 * Runs an effect's clock and, when simulation is switched on, its particles. Playing resets the
 * clock; each Step then advances it, emits what is due, ends or wraps the cycle, and last ages and
 * moves the particles, so new ones already move in the step that made them. The simulation switch
 * is shared by all effects, while clock, particles and random state belong to each one.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/animation/AnimationService.h"
#include "platform/render/Registry.h"
#include "platform/scene/GameObject.h"

namespace {
bool gSimulate = false;

// A small generator of the effect's own, so that effects never draw from the game's seeded
// generator (headless runs must not depend on whether particles are simulated).
float NextUnit(uint32_t& s) {
    // The state must not be 0, since shifting and xoring 0 gives 0 for ever. The low 24 bits fit a
    // float exactly, so the result runs from 0 to 1, both included.
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s & 0xffffffu) / static_cast<float>(0xffffffu);
}
}  // namespace

ParticleSystem::ParticleSystem() : ParticleSystem(ParticleSettings{}) {}

ParticleSystem::ParticleSystem(const ParticleSettings& settings) {
    SetSettings(settings);
    Registry<ParticleSystem>::Add(this);
    AnimationService::EnsureInstalled();
    // The list already holds this effect, and its length varies the seed so that effects made one
    // after another differ.
    _rng ^= static_cast<uint32_t>(Registry<ParticleSystem>::List().size() * 2654435761u);
    if (_rng == 0) _rng = 1;
}

ParticleSystem::~ParticleSystem() { Registry<ParticleSystem>::Remove(this); }

void ParticleSystem::SetSettings(const ParticleSettings& settings) {
    _settings = settings;
    // A negative maximum would turn into a huge size in the cast below.
    if (_settings.MaxParticles < 0) _settings.MaxParticles = 0;
    _particles.reserve(static_cast<size_t>(_settings.MaxParticles));
}

namespace {
// Walks the objects below `t` without building a list (effects play during a match).
template <class F>
void WalkEffects(Transform* t, F& f) {
    for (Transform* child : t->Children()) {
        for (const auto& c : child->gameObject()->Components()) {
            if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) f(p);
        }
        WalkEffects(child, f);
    }
}
}  // namespace

template <class F>
void ParticleSystem::ForChildren(F f) {
    if (gameObject()) WalkEffects(transform(), f);
}

void ParticleSystem::Play() {
    PlaySelf();
    ForChildren([](ParticleSystem* p) { p->PlaySelf(); });
}

void ParticleSystem::Stop(bool clear) {
    StopSelf(clear);
    ForChildren([clear](ParticleSystem* p) { p->StopSelf(clear); });
}

// Particles still out are kept; only the clock and the emission start over.
void ParticleSystem::PlaySelf() {
    _playing = true;
    _time = 0;
    _emitCarry = 0;
    _burstDone = false;
}

void ParticleSystem::StopSelf(bool clear) {
    _playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::OnEnable() {
    // Each effect of a group starts on its own activation.
    if (_settings.PlayOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() { StopSelf(true); }

void ParticleSystem::Step(float dt) {
    if (_playing) {
        float before = _time;
        _time += dt;
        float emitStart = _settings.StartDelay;
        float emitEnd = _settings.StartDelay + _settings.Duration;
        if (gSimulate && _time >= emitStart) {
            if (!_burstDone) {
                Emit(_settings.Burst);
                _burstDone = true;
            }
            // Time before the delay's end emits nothing: with a delay of 0.5, a step from 0.4 to
            // 0.6 counts 0.1 seconds.
            float from = std::max(before, emitStart);
            float to = _settings.Loop ? _time : std::min(_time, emitEnd);
            if (to > from && _settings.RatePerSecond > 0) {
                // Fractions carry over: at 10 per second and steps of 0.016 each step adds 0.16,
                // so the seventh reaches 1.12, emits one and keeps 0.12.
                _emitCarry += (to - from) * _settings.RatePerSecond;
                int n = static_cast<int>(_emitCarry);
                _emitCarry -= static_cast<float>(n);
                Emit(n);
            }
        }
        if (_time >= emitEnd) {
            // Wrapping lands at or after the delay, so the delay is not repeated: delay 1 and
            // duration 2 turn 3.1 into 1.1. A zero duration would never leave the loop, so the
            // effect stops instead.
            if (_settings.Loop && _settings.Duration > 0) {
                // Keep the clock within one cycle; a looping burst fires again each cycle.
                while (_time >= emitEnd) _time -= _settings.Duration;
                _burstDone = false;
            } else {
                _playing = false;
            }
        }
    }
    if (!gSimulate) {
        _particles.clear();
        return;
    }
    // Without the floor a long step would reverse the motion: drag 3 over 0.5 seconds gives -0.5.
    float drag = std::max(0.0f, 1.0f - _settings.Drag * dt);
    size_t w = 0;
    for (size_t r = 0; r < _particles.size(); ++r) {
        Particle p = _particles[r];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = p.velocity * drag + _settings.Gravity * dt;
        p.position += p.velocity * dt;
        // Survivors slide down over the dead ones in order; w never passes r.
        _particles[w++] = p;
    }
    _particles.resize(w);
}

void ParticleSystem::Emit(int count) {
    Transform* t = gameObject() ? transform() : nullptr;
    Vector3 origin = t ? t->Position() : Vector3(0);
    Quaternion rot = t ? t->Rotation() : Quaternion(1, 0, 0, 0);
    Vector3 dir = Math::Normalized(_settings.Direction);
    if (dir == Vector3(0)) dir = Math::Up;
    for (int i = 0; i < count && _particles.size() < static_cast<size_t>(_settings.MaxParticles); ++i) {
        // A random direction within the spread around the main direction.
        Vector3 r(NextUnit(_rng) * 2 - 1, NextUnit(_rng) * 2 - 1, NextUnit(_rng) * 2 - 1);
        r = Math::Normalized(r);
        if (r == Vector3(0)) r = dir;
        // At a spread up to 1 the random vector is flipped into the half sphere round dir, which
        // also keeps the offset below in that half.
        if (_settings.Spread <= 1.0f && glm::dot(r, dir) < 0) r = -r;
        Vector3 d = Math::Normalized(Math::Lerp(dir, r, std::min(_settings.Spread, 1.0f)));
        if (d == Vector3(0)) d = dir;
        Particle p;
        Vector3 offset = r * (_settings.ShapeRadius * NextUnit(_rng));
        p.position = _settings.WorldSpace ? origin + rot * offset : offset;
        float speed = Math::Lerp(_settings.SpeedMin, _settings.SpeedMax, NextUnit(_rng));
        p.velocity = (_settings.WorldSpace ? rot * d : d) * speed;
        p.lifetime = std::max(0.01f, Math::Lerp(_settings.LifetimeMin, _settings.LifetimeMax, NextUnit(_rng)));
        p.spin = NextUnit(_rng) * Math::PI * 2;
        p.hue = NextUnit(_rng);
        _particles.push_back(p);
    }
}

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Registry<ParticleSystem>::List(); }
void ParticleSystem::SetSimulateParticles(bool on) { gSimulate = on; }
