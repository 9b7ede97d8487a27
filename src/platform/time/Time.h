#pragma once
// The game clock. The frame loop advances it once per frame; everything reads it.
#include <cstdint>

class Time {
public:
    // Seconds since the previous frame (0 while paused).
    static float DeltaTime() { return _deltaTime; }
    // The frame time averaged over recent frames (see Advance).
    static float SmoothDeltaTime() { return _smoothDeltaTime; }
    // Seconds of game time since the clock was reset.
    static float Elapsed() { return static_cast<float>(_time); }
    static double ElapsedPrecise() { return _time; }
    static int64_t FrameCount() { return _frameCount; }

    // A fixed step makes every frame last exactly `step` seconds, whatever the wall clock says
    // (headless runs, tests, screenshots): one physics step a frame. It wins over a stepped clock.
    static void SetFixedStep(float step);
    // A stepped clock follows the wall clock in whole physics steps (the window and the browser):
    // each frame's wall-clock time fills an accumulator that is spent in steps of `step` seconds,
    // at most `maxSteps` a frame; what a longer stall left over is dropped, so a slow frame is not
    // followed by slower ones. The frame lasts exactly the steps it took (none on a frame shorter
    // than what is left of a step), so the game's clock is always the physics' clock. 0 turns it off.
    static void SetSteppedClock(float step, int maxSteps);
    // The physics steps of this frame and the length of each: one step of the frame's time under a
    // fixed step or a free clock, whole steps under a stepped clock, none while paused.
    static int PhysicsSteps() { return _physicsSteps; }
    static float PhysicsStepSeconds() { return _physicsStepSeconds; }
    static bool Paused() { return _paused; }
    // How far the wall clock is into the next physics step, 0..1: what is left in a stepped
    // clock's accumulator over the step. 1 under a fixed step or a free clock (the frame is the
    // state just simulated); 0 while paused. The renderer draws between the last two states by it.
    static float StepAlpha();
    static void SetPaused(bool paused) { _paused = paused; }

    // Starts a new frame. `realSeconds` is the wall-clock time since the last frame; ignored
    // under a fixed step. Without a fixed step or a stepped clock the frame lasts its wall-clock
    // time, up to 0.1 s. The smoothed frame time is an exponential moving average with weight
    // 0.2 on the newest frame (about the last five frames), seeded with the first frame's time,
    // which steadies the readout without lagging far behind a real change.
    static void Advance(float realSeconds);
    static void Reset();

private:
    static inline float _deltaTime = 0;
    static inline float _smoothDeltaTime = 0;
    static inline double _time = 0;
    static inline int64_t _frameCount = 0;
    static inline int64_t _fixedFrames = 0;
    static inline double _fixedBase = 0;
    static inline float _fixedStep = 0;
    static inline float _clockStep = 0;
    static inline int _clockMaxSteps = 0;
    static inline double _accumulator = 0;
    static inline int _physicsSteps = 0;
    static inline float _physicsStepSeconds = 0;
    static inline bool _paused = false;
};
