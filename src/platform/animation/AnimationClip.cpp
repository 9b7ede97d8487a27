#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace {
// Keys and events stay sorted by time; one added at the time of others goes after them.
template <class Keyed>
void InsertByTime(std::vector<Keyed>& keys, Keyed key) {
    auto it = std::upper_bound(keys.begin(), keys.end(), key.time, [](float t, const Keyed& e) { return t < e.time; });
    keys.insert(it, std::move(key));
}

template <class Key>
size_t KeyBefore(const std::vector<Key>& keys, float time) {
    // Index of the last key at or before `time` (keys are few; a linear walk is quickest).
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    return i;
}

// The value at `time`: held before the first key and after the last, blended between the keys
// either side otherwise; `rest` for a track without keys.
template <class Key, class Value, class Blend>
Value Sample(const std::vector<Key>& keys, float time, const Value& rest, Blend blend) {
    if (keys.empty()) return rest;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t i = KeyBefore(keys, time);
    const auto& a = keys[i];
    const auto& b = keys[i + 1];
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1.0f;
    return blend(a.value, b.value, t);
}
}  // namespace

BoneTrack& AnimationClip::Track(int bone) {
    for (auto& t : Tracks) {
        if (t.bone == bone) return t;
    }
    Tracks.push_back(BoneTrack{bone, {}, {}});
    return Tracks.back();
}

void AnimationClip::Rotate(int bone, float time, const Vector3& eulerDegrees) {
    InsertByTime(Track(bone).rotations, RotationKey{time, Math::Euler(eulerDegrees)});
}

void AnimationClip::Move(int bone, float time, const Vector3& localPosition) {
    InsertByTime(Track(bone).positions, PositionKey{time, localPosition});
}

void AnimationClip::AddEvent(float time, std::string function, int intParameter) {
    InsertByTime(Events, AnimationEvent{time, std::move(function), intParameter});
}

Quaternion AnimationClip::SampleRotation(const std::vector<RotationKey>& keys, float time) {
    return Sample(keys, time, Quaternion(1, 0, 0, 0),
                  [](const Quaternion& a, const Quaternion& b, float t) { return Math::Slerp(a, b, t); });
}

Vector3 AnimationClip::SamplePosition(const std::vector<PositionKey>& keys, float time) {
    return Sample(keys, time, Vector3(0),
                  [](const Vector3& a, const Vector3& b, float t) { return Math::Lerp(a, b, t); });
}
