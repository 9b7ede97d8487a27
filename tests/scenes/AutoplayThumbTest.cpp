#include <gtest/gtest.h>

#include <functional>

#include "scenes/AutoplayThumb.h"

namespace {

using Goal = AutoplayThumb::Goal;
using Progress = AutoplayThumb::Progress;

constexpr float kStep = 1.0f / 60.0f;

struct Frame {
    Goal kind;
    Vector3 goal;
    Vector3 player;
    int carried = 0;
    bool held = false;
};

// Runs `seconds` of frames from a script (frame number to the frame's situation), aiming again
// whenever the goal changes as the thumb does. Returns the time the goal was given up, or -1.
float GiveUpTime(const std::function<Frame(int)>& script, float seconds) {
    Progress p;
    Frame last{Goal::None, Vector3(1e9f), Vector3(0)};
    for (int i = 0; i * kStep < seconds; ++i) {
        const float now = 5.0f + i * kStep;
        const Frame f = script(i);
        if (f.kind != last.kind || f.goal != last.goal) p.Aim(f.kind, f.goal, f.player, now);
        last = f;
        if (p.Stuck(f.player, f.carried, f.held, now)) return now - 5.0f;
    }
    return -1.0f;
}

TEST(AutoplayThumbProgress, UnreachableGoalsAreGivenUpSoonAndReachableOnesNever) {
    struct Case {
        const char* name;
        std::function<Frame(int)> script;
        bool givenUp;
    };
    const Case cases[] = {
        {"running straight to a piece",
         [](int i) {
             return Frame{Goal::Piece, {20, 0, 0}, {i * 0.12f, 0, 0}};
         },
         false},
        {"pushing against a wall",
         [](int) {
             return Frame{Goal::Piece, {2, 0, 0}, {0, 0, 0}};
         },
         true},
        // Two pieces of a dropped stack take turns as the nearest while the player leans on a wall.
        {"two pieces on one spot in turn",
         [](int i) {
             return Frame{Goal::Piece, {2, 0, i % 2 ? 0.05f : 0.0f}, {0, 0, i % 2 ? 0.01f : 0.0f}};
         },
         true},
        // Two pieces either side: turning from one to the other keeps the player on the spot.
        {"two pieces either side in turn",
         [](int i) {
             return Frame{Goal::Piece, i % 2 ? Vector3(-2, 0, 1) : Vector3(2, 0, -1), {0, 0, 0}};
         },
         true},
        // Running round a goal without coming closer.
        {"circling",
         [](int i) {
             const float a = i * 0.05f;
             return Frame{Goal::Bot, {0, 0, 0}, {3 * std::cos(a), 0, 3 * std::sin(a)}};
         },
         true},
        {"a stun holds the player",
         [](int i) {
             return Frame{Goal::Piece, {20, 0, 0}, {i < 150 ? 0 : (i - 150) * 0.12f, 0, 0}, 0, i < 150};
         },
         false},
        // Picking up pieces one after another on a small patch.
        {"picking up as it goes",
         [](int i) {
             return Frame{Goal::Piece, {0.8f, 0, 0}, {0, 0, 0}, i / 60};
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float t = GiveUpTime(c.script, 4.0f);
        if (c.givenUp) {
            EXPECT_GT(t, Progress::StuckSeconds - 0.05f);
            EXPECT_LT(t, Progress::StuckSeconds + 0.2f);
        } else {
            EXPECT_LT(t, 0.0f) << "given up at " << t;
        }
    }
}

TEST(AutoplayThumbProgress, AfterGivingUpTheNextGoalHasItsOwnMomentButThePlaceStaysGivenUp) {
    Progress p;
    float now = 5.0f;
    p.Aim(Goal::Piece, {2, 0, 0}, {0, 0, 0}, now);
    while (!p.Stuck({0, 0, 0}, 0, false, now)) now += kStep;
    p.GaveUp(now);
    const float gaveUp = now;
    // The player turns towards a piece elsewhere and starts running.
    p.Aim(Goal::Piece, {-10, 0, 0}, {0, 0, 0}, now);
    for (int i = 1; i < 120; ++i) {
        now += kStep;
        ASSERT_FALSE(p.Stuck({-0.1f * i, 0, 0}, 0, false, now)) << "at " << now - gaveUp;
    }
}

}  // namespace
