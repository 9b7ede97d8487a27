#pragma once
// Drawing between physics steps. The window's clock simulates in whole steps of 1/60 s, so on a
// faster display most frames take no step; drawn as they are, things would move in a 2-3
// cadence. Each drawn thing keeps its world pose at the last two simulated states (captured on
// frames that took a step) and is drawn between them, by how far the wall clock is into the next
// step: the world shows up to one step behind, smoothly. Only what is drawn changes; the
// simulation and everything the game reads stay as they are.
//
// Under a fixed step (headless, screenshots, tests) the step fraction is 1 and everything is
// drawn at its pose exactly as simulated. Something new, just shown, re-parented or moved
// further than a jump's worth in one step (a respawn, a pooled object re-used) is drawn where it
// is at once, not smeared across the arena.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

class Transform;

// A drawn thing's last two simulated world poses.
struct PoseHistory {
    Matrix4 prev{1.0f}, cur{1.0f};
    uint64_t capture = 0;  // the capture `cur` was taken at; 0: none yet
    const Transform* parent = nullptr;
    bool moving = false;  // prev and cur are two successive states (not a fresh start)
};

class RenderPose {
public:
    // Further than this in one step is a jump, not motion (world units).
    static constexpr float kJumpUnits = 4.0f;

    // Once per drawn frame, before anything is drawn (more draws in the same frame reuse it).
    static void BeginFrame();
    // Forgets the frame in progress (tests: a fresh clock).
    static void Reset();
    // Whether this frame draws between states (a stepped clock), or everything as it is.
    static bool Blending() { return _blending; }
    // Where between the previous and the current state this frame is drawn, 0..1.
    static float Fraction() { return _fraction; }
    // The seconds the drawn frame lies behind the last simulated state.
    static float Lag() { return _lag; }

    // The world matrix to draw for a thing whose simulated world matrix is `now` (tracked in `h`).
    static Matrix4 Drawn(PoseHistory& h, const Transform* parent, const Matrix4& now);
    static Matrix4 Drawn(PoseHistory& h, const Transform& t);
    // A skinned mesh's bone palette: `palette` holds this frame's simulated skin matrices and is
    // replaced by the drawn ones; `prev` and `cur` keep the last two states (grown only when
    // the bones are first seen). `h` tracks the skeleton's root.
    static void DrawnPalette(PoseHistory& h, const Transform& root, std::vector<Matrix4>& prev,
                             std::vector<Matrix4>& cur, std::vector<Matrix4>& palette);

    // Between two world matrices: positions lerped, each axis lerped and brought back to its
    // lerped length (exact at t = 0 and t = 1; for the small turns of one step as good as a slerp).
    static Matrix4 Blend(const Matrix4& a, const Matrix4& b, float t);

private:
    // Takes this frame's pose into `h`; true when it is to be drawn between prev and cur.
    static bool Track(PoseHistory& h, const Transform* parent, const Matrix4& now);

    static inline bool _blending = false;
    static inline bool _capturing = false;
    static inline float _fraction = 1.0f;
    static inline float _lag = 0.0f;
    static inline float _jump2 = kJumpUnits * kJumpUnits;
    static inline int _lastSteps = 1;
    static inline uint64_t _serial = 1;
    static inline int64_t _frame = -1;
};
