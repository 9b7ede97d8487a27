#include "platform/render/RenderScale.h"

#include <algorithm>

void RenderScale::Reset() { *this = RenderScale(); }

double RenderScale::Median(const std::array<double, Window>& values) const {
    std::array<double, Window> sorted = values;
    auto mid = sorted.begin() + static_cast<std::ptrdiff_t>(_count / 2);
    std::nth_element(sorted.begin(), mid, sorted.begin() + static_cast<std::ptrdiff_t>(_count));
    return *mid;
}

bool RenderScale::Frame(double intervalSeconds, double workSeconds, double budgetSeconds) {
    if (!(intervalSeconds > 0) || !(budgetSeconds > 0) || !(workSeconds >= 0)) return false;
    _intervals[_next] = intervalSeconds;
    _work[_next] = workSeconds;
    _next = (_next + 1) % Window;
    _count = std::min(_count + 1, Window);
    // A long stall (a hidden page, a loading pause) counts as one frame of the hold, not as time.
    _atStep += std::min(intervalSeconds, 4 * budgetSeconds);
    if (_count < Window) return false;
    double median = Median(_intervals);
    bool pixelBound = Median(_work) < budgetSeconds * WorkShare;
    auto change = [&](size_t step, bool raise) {
        _step = step;
        _atStep = 0;
        _count = _next = 0;
        _raised = raise;
        return true;
    };
    if (median > budgetSeconds * OverShare && pixelBound && _step + 1 < Steps.size()) {
        // A raise given back soon: that step is tried again only after a longer hold. One that
        // held for a while was right then; this is a new slowdown.
        if (_raised) _hold = _atStep < FailedTrySeconds ? std::min(_hold * 2, MaxHoldSeconds) : FirstHoldSeconds;
        return change(_step + 1, false);
    }
    if (_step > 0 && median <= budgetSeconds * KeptShare && _atStep + 1e-9 >= _hold) return change(_step - 1, true);
    return false;
}
