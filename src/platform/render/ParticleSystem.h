#pragma once
// A particle effect: soft round or square sprites emitted in a burst and/or at a rate, moving
// under gravity and drag, fading and resizing over their life. Play starts it, Stop ends the
// emission (particles already out finish their life unless cleared). A non-looping effect stops
// playing by itself after its duration. With PlayOnAwake the effect plays each time its object
// becomes active; deactivating the object stops and clears it.
//
// The clock (IsPlaying) runs headless too; particles themselves are only simulated when a
// renderer is installed (SetSimulateParticles), which keeps headless matches cheap.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/RenderPose.h"
#include "platform/scene/Component.h"

struct ParticleSettings {
    float Duration = 1.0f;  // seconds of emission per play
    bool Loop = false;      // restart the emission when the duration ends
    bool PlayOnAwake = true;
    float StartDelay = 0.0f;                       // seconds between Play and the first emission
    int Burst = 10;                                // particles emitted at once when the emission starts
    float RatePerSecond = 0.0f;                    // particles emitted per second during the emission
    int MaxParticles = 64;                         // storage is reserved for this many; extra ones are skipped
    float LifetimeMin = 0.5f, LifetimeMax = 1.0f;  // seconds
    float SpeedMin = 1.0f, SpeedMax = 3.0f;        // units per second at emission
    Vector3 Direction{0, 1, 0};                    // main direction (local space of the object)
    float Spread = 1.0f;                     // 0: exactly along Direction, 1: anywhere in the half sphere, 2: sphere
    float ShapeRadius = 0.0f;                // emitted from a sphere of this radius around the object
    Vector3 Gravity{0, -9.81f, 0};           // units per second squared (world)
    float Drag = 0.0f;                       // fraction of the speed lost per second
    float SizeStart = 0.3f, SizeEnd = 0.0f;  // world units
    Color ColorStart{1, 1, 1, 1};
    Color ColorEnd{1, 1, 1, 0};
    bool Square = false;     // square confetti instead of soft round puffs
    bool Rainbow = false;    // each particle takes a hue of its own (confetti); alpha and
                             // brightness still follow ColorStart..ColorEnd
    bool Additive = false;   // glowing blend (sparks, fire) instead of alpha blend
    bool WorldSpace = true;  // particles stay where they were emitted when the object moves
};

struct Particle {
    Vector3 position{0};
    Vector3 velocity{0};
    float age = 0, lifetime = 1;
    float spin = 0;
    float hue = 0;  // 0..1, for rainbow effects
};

class ParticleSystem : public Component {
public:
    ParticleSystem();
    explicit ParticleSystem(const ParticleSettings& settings);
    ~ParticleSystem() override;

    // Plays this effect and the effects on the objects below it (one effect made of several).
    void Play();
    // Ends the emission of this effect and those below it; with clear, also removes the
    // particles that are out.
    void Stop(bool clear = false);
    void Clear();
    // From Play until Stop, or until the duration (and start delay) of a non-looping effect ends.
    bool IsPlaying() const { return _playing; }
    // Playing, or particles still out.
    bool IsAlive() const { return _playing || !_particles.empty(); }

    const ParticleSettings& Settings() const { return _settings; }
    void SetSettings(const ParticleSettings& settings);
    // Seconds since Play (including the start delay).
    float PlayTime() const { return _time; }

    // Advances the effect by dt seconds (the animation service calls it every frame).
    void Step(float dt);
    const std::vector<Particle>& Particles() const { return _particles; }

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<ParticleSystem*>& All();
    // Whether particles are simulated (a renderer is installed) or only the clock runs.
    static void SetSimulateParticles(bool on);
    // The renderer's record of where it was drawn (see RenderPose).
    PoseHistory& DrawnPose() { return _drawnPose; }

private:
    void Emit(int count);
    void PlaySelf();
    void StopSelf(bool clear);
    template <class F>
    void ForChildren(F f);

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    float _time = 0;
    float _emitCarry = 0;
    bool _playing = false;
    bool _burstDone = false;
    uint32_t _rng = 0x9e3779b9u;
    PoseHistory _drawnPose;
};
