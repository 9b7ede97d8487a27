#include "platform/animation/AnimationClip.h"

#include <algorithm>

BoneTrack& AnimationClip::Track(int bone) {
    for (auto& t : Tracks) {
        if (t.bone == bone) return t;
    }
    Tracks.push_back(BoneTrack{bone, {}, {}});
    return Tracks.back();
}

void AnimationClip::Rotate(int bone, float time, const Vector3& eulerDegrees) {
    auto& keys = Track(bone).rotations;
    RotationKey k{time, Math::Euler(eulerDegrees)};
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const RotationKey& e) { return t < e.time; });
    keys.insert(it, k);
}

void AnimationClip::Move(int bone, float time, const Vector3& localPosition) {
    auto& keys = Track(bone).positions;
    PositionKey k{time, localPosition};
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const PositionKey& e) { return t < e.time; });
    keys.insert(it, k);
}

void AnimationClip::AddEvent(float time, std::string function, int intParameter) {
    AnimationEvent e{time, std::move(function), intParameter};
    auto it = std::upper_bound(Events.begin(), Events.end(), time,
                               [](float t, const AnimationEvent& ev) { return t < ev.time; });
    Events.insert(it, std::move(e));
}

namespace {
template <class Key>
size_t KeyBefore(const std::vector<Key>& keys, float time) {
    // Index of the last key at or before `time` (keys are few; a linear walk is quickest).
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    return i;
}
}  // namespace

Quaternion AnimationClip::SampleRotation(const std::vector<RotationKey>& keys, float time) {
    if (keys.empty()) return Quaternion(1, 0, 0, 0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t i = KeyBefore(keys, time);
    const auto& a = keys[i];
    const auto& b = keys[i + 1];
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1.0f;
    return Math::Slerp(a.value, b.value, t);
}

Vector3 AnimationClip::SamplePosition(const std::vector<PositionKey>& keys, float time) {
    if (keys.empty()) return Vector3(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t i = KeyBefore(keys, time);
    const auto& a = keys[i];
    const auto& b = keys[i + 1];
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1.0f;
    return Math::Lerp(a.value, b.value, t);
}
