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

    // A fixed step makes every frame last exactly `step` seconds, whatever the wall clock says.
    static void SetFixedStep(float step) { _fixedStep = step; }
    static float FixedStep() { return _fixedStep; }
    static bool Paused() { return _paused; }
    static void SetPaused(bool paused) { _paused = paused; }

    // Starts a new frame. `realSeconds` is the wall-clock time since the last frame; ignored
    // under a fixed step. The smoothed frame time is an exponential moving average with weight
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
    static inline bool _paused = false;
};
