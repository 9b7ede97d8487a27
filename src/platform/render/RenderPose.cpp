#include "platform/render/RenderPose.h"

#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

void RenderPose::Reset() {
    _blending = false;
    _capturing = false;
    _fraction = 1.0f;
    _lag = 0.0f;
    _lastSteps = 1;
    _serial += 2;
    _frame = -1;
}

void RenderPose::BeginFrame() {
    if (Time::FrameCount() == _frame) return;
    _frame = Time::FrameCount();
    float alpha = Time::StepAlpha();
    if (alpha >= 1.0f) {
        // Everything as simulated; histories kept from before are stale from here on.
        _blending = false;
        _capturing = false;
        _fraction = 1.0f;
        _lag = 0.0f;
        ++_serial;
        return;
    }
    _blending = true;
    int steps = Time::PhysicsSteps();
    _capturing = steps > 0 && !Time::Paused();
    if (_capturing) {
        ++_serial;
        _lastSteps = steps;
    }
    // The drawn moment lies one step minus what the accumulator holds behind the newest state.
    // When the last capture took n steps, prev is n steps before cur: the fraction of that span.
    const float step = Time::PhysicsStepSeconds();
    _lag = (1.0f - alpha) * step;
    _fraction = 1.0f - (1.0f - alpha) / static_cast<float>(_lastSteps);
    _jump2 = kJumpUnits * kJumpUnits * static_cast<float>(_lastSteps * _lastSteps);
}

bool RenderPose::Track(PoseHistory& h, const Transform* parent, const Matrix4& now) {
    if (!_blending) {
        h.capture = 0;
        return false;
    }
    const Vector3 at(now[3]);
    if (_capturing && h.capture != _serial) {
        bool continued = h.capture + 1 == _serial && h.parent == parent &&
                         glm::dot(at - Vector3(h.cur[3]), at - Vector3(h.cur[3])) <= _jump2;
        h.prev = continued ? h.cur : now;
        h.cur = now;
        h.capture = _serial;
        h.parent = parent;
        h.moving = continued;
        return continued;
    }
    // A frame without a step, or a second draw of this one: the states stand, unless the thing
    // was not seen at the last capture or has been moved, re-parented or jumped since.
    if (h.capture != _serial || h.parent != parent) return false;
    if (glm::dot(at - Vector3(h.cur[3]), at - Vector3(h.cur[3])) > _jump2) return false;
    return h.moving;
}

Matrix4 RenderPose::Drawn(PoseHistory& h, const Transform* parent, const Matrix4& now) {
    return Track(h, parent, now) ? Blend(h.prev, h.cur, _fraction) : now;
}

Matrix4 RenderPose::Drawn(PoseHistory& h, const Transform& t) { return Drawn(h, t.Parent(), t.LocalToWorldMatrix()); }

void RenderPose::DrawnPalette(PoseHistory& h, const Transform& root, std::vector<Matrix4>& prev,
                              std::vector<Matrix4>& cur, std::vector<Matrix4>& palette) {
    if (!_blending) {
        h.capture = 0;
        return;
    }
    const bool fresh = _capturing && h.capture != _serial;
    const bool blend = Track(h, root.Parent(), root.LocalToWorldMatrix());
    if (fresh) {
        if (blend && cur.size() == palette.size()) {
            prev.swap(cur);
        } else {
            prev.assign(palette.begin(), palette.end());
            h.moving = false;
        }
        cur.assign(palette.begin(), palette.end());
    }
    if (!blend || !h.moving || prev.size() != palette.size() || cur.size() != palette.size()) return;
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = Blend(prev[i], cur[i], _fraction);
}

Matrix4 RenderPose::Blend(const Matrix4& a, const Matrix4& b, float t) {
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    Matrix4 m;
    for (int c = 0; c < 3; ++c) {
        Vector3 ca(a[c]), cb(b[c]);
        Vector3 v = glm::mix(ca, cb, t);
        float len = glm::length(v);
        float want = Math::Lerp(glm::length(ca), glm::length(cb), t);
        m[c] = Vector4(len > 1e-12f ? v * (want / len) : v, 0.0f);
    }
    m[3] = glm::mix(a[3], b[3], t);
    return m;
}
