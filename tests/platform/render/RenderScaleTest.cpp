#include <gtest/gtest.h>

#include <vector>

#include "platform/render/RenderScale.h"

namespace {

constexpr double kBudget = 1.0 / 60.0;

// Feeds `frames` frames of `interval` seconds (of which the main thread worked `work`); the steps
// the scale took on the way.
std::vector<size_t> Feed(RenderScale& s, int frames, double interval, double work = 0.3 * kBudget) {
    std::vector<size_t> steps;
    for (int i = 0; i < frames; ++i) {
        if (s.Frame(interval, work, kBudget)) steps.push_back(s.Step());
    }
    return steps;
}

TEST(RenderScaleTest, FramesOverBudgetDropOneStepAtATimeDownToTheLast) {
    RenderScale s;
    EXPECT_TRUE(Feed(s, 600, kBudget).empty());
    EXPECT_EQ(s.Value(), 1.0f);
    // Each step needs a window of its own frames before the next drop.
    s.Reset();
    EXPECT_TRUE(Feed(s, RenderScale::Window - 1, 2 * kBudget).empty());
    EXPECT_EQ(Feed(s, 1, 2 * kBudget), std::vector<size_t>{1});
    EXPECT_TRUE(Feed(s, RenderScale::Window - 1, 2 * kBudget).empty());
    EXPECT_EQ(Feed(s, 400, 2 * kBudget), (std::vector<size_t>{2, 3, 4}));
    EXPECT_EQ(s.Value(), RenderScale::Steps.back());
}

TEST(RenderScaleTest, AStallOrAFewLateFramesChangeNothing) {
    RenderScale s;
    Feed(s, 100, kBudget);
    EXPECT_FALSE(s.Frame(0.5, 0.001, kBudget));  // a hidden page, a loading pause
    // Under half of a window late, at a budget missed by a little, or invalid times.
    for (int i = 0; i < 300; ++i) {
        double interval = i % 3 == 0 ? 3 * kBudget : (i % 3 == 1 ? 1.15 * kBudget : kBudget);
        EXPECT_FALSE(s.Frame(interval, 0.001, kBudget)) << "frame " << i;
    }
    EXPECT_FALSE(s.Frame(0, 0.001, kBudget));
    EXPECT_FALSE(s.Frame(-1, 0.001, kBudget));
    EXPECT_FALSE(s.Frame(kBudget, -1, kBudget));
    EXPECT_FALSE(s.Frame(kBudget, 0.001, 0));
    EXPECT_EQ(s.Step(), 0u);
}

// Late because the game's own work overruns the budget: fewer pixels would not help, and the
// picture stays sharp.
TEST(RenderScaleTest, FramesLateFromTheirOwnWorkKeepTheScale) {
    RenderScale s;
    EXPECT_TRUE(Feed(s, 300, 2 * kBudget, 1.5 * kBudget).empty());
    EXPECT_EQ(s.Step(), 0u);
    EXPECT_EQ(Feed(s, RenderScale::Window, 2 * kBudget), std::vector<size_t>{1});
}

TEST(RenderScaleTest, RoomRaisesAfterAHoldAndAFailedRaiseDoublesIt) {
    RenderScale s;
    Feed(s, 2 * RenderScale::Window, 2 * kBudget);
    ASSERT_EQ(s.Step(), 2u);
    // Frames on budget: one step up after the first hold (2 s), not before.
    const int hold = static_cast<int>(RenderScale::FirstHoldSeconds / kBudget);
    EXPECT_TRUE(Feed(s, hold - 1, kBudget).empty());
    EXPECT_EQ(Feed(s, 1, kBudget), std::vector<size_t>{1});
    // Too slow up there: back down at once, and the next try waits twice as long.
    EXPECT_EQ(Feed(s, RenderScale::Window, 2 * kBudget), std::vector<size_t>{2});
    EXPECT_TRUE(Feed(s, 2 * hold - 1, kBudget).empty());
    EXPECT_EQ(Feed(s, 1, kBudget), std::vector<size_t>{1});
    // This time it holds: on to full size after the doubled hold.
    EXPECT_EQ(Feed(s, 2 * hold, kBudget), std::vector<size_t>{0});
    EXPECT_EQ(s.Value(), 1.0f);
}

}  // namespace
