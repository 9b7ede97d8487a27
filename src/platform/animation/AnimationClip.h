#pragma once
// A clip of key-framed bone poses. Each track moves one bone (by index into the animator's bone
// list) with rotation keys and optional position keys, interpolated between keys (spherical for
// rotations, linear for positions). Events name a function of game code to call when the clip's
// time passes their time.
#include <string>
#include <vector>

#include "platform/math/Math.h"

struct RotationKey {
    float time;
    Quaternion value;
};
struct PositionKey {
    float time;
    Vector3 value;
};

struct BoneTrack {
    int bone = 0;
    std::vector<RotationKey> rotations;  // sorted by time
    std::vector<PositionKey> positions;  // sorted by time; empty keeps the rest position
};

struct AnimationEvent {
    float time = 0;
    std::string function;  // e.g. "Launch", "PlayParticle"
    int intParameter = 0;
};

class AnimationClip {
public:
    std::string Name;
    float Length = 1.0f;  // seconds
    bool Loop = true;
    std::vector<BoneTrack> Tracks;
    std::vector<AnimationEvent> Events;  // sorted by time

    // Adds a rotation key in Euler degrees (Z, X, Y order as everywhere in the engine).
    BoneTrack& Track(int bone);
    void Rotate(int bone, float time, const Vector3& eulerDegrees);
    void Move(int bone, float time, const Vector3& localPosition);
    void AddEvent(float time, std::string function, int intParameter = 0);

    static Quaternion SampleRotation(const std::vector<RotationKey>& keys, float time);
    static Vector3 SamplePosition(const std::vector<PositionKey>& keys, float time);
};
