#pragma once
// Dynamic resolution: the share of its place in the window at which the frame is drawn, chosen
// from the time between frames. When frames keep missing their budget while the game's own work
// on the main thread would fit in it (the time goes to filling pixels), the scale drops a step;
// when the work alone overruns the budget, fewer pixels would not help and the scale stays;
// when they have kept it for a while at the current step it is tried one step higher, and a step
// that had to be left again soon after is tried again only after a hold twice as long as before.
// Only the picture's sharpness changes: the game's clock, its screen size and its layout never
// see the scale.
#include <array>
#include <cstddef>

class RenderScale {
public:
    // The steps, sharpest first (pixel counts of 100 %, 72 %, 49 %, 36 % and 25 %).
    static constexpr std::array<float, 5> Steps{1.0f, 0.85f, 0.7f, 0.6f, 0.5f};
    // A window of frames is over budget when its median interval exceeds the budget by this share.
    static constexpr float OverShare = 1.2f;
    // A window keeps to its budget when its median is within this share of it.
    static constexpr float KeptShare = 1.05f;
    // Fewer pixels help only while the frame's work on the main thread stays under this share.
    static constexpr float WorkShare = 0.8f;
    static constexpr size_t Window = 30;
    // Seconds kept at a step before one step higher is tried, at first and at most.
    static constexpr double FirstHoldSeconds = 2.0;
    static constexpr double MaxHoldSeconds = 32.0;
    // A raise given back within this many seconds counts as a failed try.
    static constexpr double FailedTrySeconds = 4.0;

    // One frame: the wall time since the previous one, the frame's own work on the main thread
    // and the budget of a frame (all seconds). Returns whether the scale changed.
    bool Frame(double intervalSeconds, double workSeconds, double budgetSeconds);
    float Value() const { return Steps[_step]; }
    size_t Step() const { return _step; }
    // Back to full size, everything forgotten.
    void Reset();

private:
    double Median(const std::array<double, Window>& values) const;

    std::array<double, Window> _intervals{}, _work{};
    size_t _count = 0, _next = 0;
    size_t _step = 0;
    double _atStep = 0;  // seconds since the last change
    double _hold = FirstHoldSeconds;
    bool _raised = false;  // the last change was a raise
};
