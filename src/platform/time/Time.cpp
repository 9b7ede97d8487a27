#include "platform/time/Time.h"

namespace {
constexpr float kSmoothingWeight = 0.2f;
// A frame that took longer than this (a stall, a debugger) counts as this long.
constexpr float kMaxFrameSeconds = 0.1f;
}  // namespace

void Time::Advance(float realSeconds) {
    ++_frameCount;
    if (_paused) {
        _deltaTime = 0;
        return;
    }
    float dt;
    if (_fixedStep > 0) {
        dt = _fixedStep;
        // Counting steps keeps the clock exact: 60 steps of 1/60 s are one second, not 0.99999.
        ++_fixedFrames;
        _time = _fixedBase + static_cast<double>(_fixedFrames) * _fixedStep;
    } else {
        dt = realSeconds < 0 ? 0 : (realSeconds > kMaxFrameSeconds ? kMaxFrameSeconds : realSeconds);
        _time += dt;
        _fixedBase = _time;
        _fixedFrames = 0;
    }
    _deltaTime = dt;
    _smoothDeltaTime = _smoothDeltaTime == 0 ? dt : _smoothDeltaTime + (dt - _smoothDeltaTime) * kSmoothingWeight;
}

void Time::Reset() {
    _deltaTime = 0;
    _smoothDeltaTime = 0;
    _time = 0;
    _frameCount = 0;
    _fixedFrames = 0;
    _fixedBase = 0;
    _paused = false;
}
