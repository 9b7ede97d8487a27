#include "platform/time/Time.h"

namespace {
constexpr float kSmoothingWeight = 0.2f;
// A frame that took longer than this (a stall, a debugger) counts as this long.
constexpr float kMaxFrameSeconds = 0.1f;
}  // namespace

void Time::SetFixedStep(float step) {
    if (step == _fixedStep) return;
    _fixedStep = step;
    _fixedBase = _time;
    _fixedFrames = 0;
}

void Time::SetSteppedClock(float step, int maxSteps) {
    _clockStep = step > 0 && maxSteps > 0 ? step : 0;
    _clockMaxSteps = maxSteps;
    _accumulator = 0;
    _fixedBase = _time;
    _fixedFrames = 0;
}

float Time::StepAlpha() {
    if (_fixedStep > 0 || _clockStep <= 0) return 1.0f;
    double alpha = _accumulator / static_cast<double>(_clockStep);
    return alpha <= 0 ? 0.0f : (alpha >= 1 ? 1.0f : static_cast<float>(alpha));
}

void Time::Advance(float realSeconds) {
    ++_frameCount;
    if (_paused) {
        // The time away is not owed to the game when it resumes.
        _deltaTime = 0;
        _physicsSteps = 0;
        _accumulator = 0;
        return;
    }
    float dt;
    if (_fixedStep > 0) {
        dt = _fixedStep;
        // Counting steps keeps the clock exact: 60 steps of 1/60 s are one second, not 0.99999.
        ++_fixedFrames;
        _time = _fixedBase + static_cast<double>(_fixedFrames) * _fixedStep;
        _physicsSteps = 1;
        _physicsStepSeconds = dt;
    } else if (_clockStep > 0) {
        // NaN and negative times (a clock that went back) count as nothing.
        if (realSeconds > 0) _accumulator += static_cast<double>(realSeconds);
        int steps = static_cast<int>(_accumulator / _clockStep);
        if (steps > _clockMaxSteps) {
            steps = _clockMaxSteps;
            _accumulator = 0;
        } else {
            _accumulator -= static_cast<double>(steps) * _clockStep;
        }
        _fixedFrames += steps;
        _time = _fixedBase + static_cast<double>(_fixedFrames) * _clockStep;
        dt = static_cast<float>(steps) * _clockStep;
        _physicsSteps = steps;
        _physicsStepSeconds = _clockStep;
    } else {
        dt = realSeconds < 0 ? 0 : (realSeconds > kMaxFrameSeconds ? kMaxFrameSeconds : realSeconds);
        _time += dt;
        _fixedBase = _time;
        _fixedFrames = 0;
        _physicsSteps = 1;
        _physicsStepSeconds = dt;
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
    _accumulator = 0;
    _physicsSteps = 0;
    _paused = false;
}
