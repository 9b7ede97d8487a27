// The played window's clock: physics in whole steps of 1/60 s taken from the wall clock, a few
// at most a frame, and the game's clock always the time of the steps taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/app/App.h"
#include "platform/time/Time.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kMaxSteps = 5;

struct PhysicsCounter : AppService {
    ServiceSlot Slot() const override { return ServiceSlot::Physics; }
    void StepPhysics(float dt) override {
        ++steps;
        if (dt != kStep) ++oddSteps;
        seconds += dt;
    }
    int steps = 0;
    int oddSteps = 0;
    double seconds = 0;
};

class SteppedClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::Shutdown();
        Time::Reset();
        Time::SetFixedStep(0);
        Time::SetSteppedClock(kStep, kMaxSteps);
        physics.steps = physics.oddSteps = 0;
        physics.seconds = 0;
        App::Get().AddService(&physics);
    }
    void TearDown() override {
        App::Get().RemoveService(&physics);
        Time::SetSteppedClock(0, 0);
        App::Shutdown();
        Time::Reset();
    }
    // One frame of `real` wall-clock seconds; the steps it took.
    int Frame(float real) {
        int before = physics.steps;
        App::Get().Frame(real);
        EXPECT_EQ(physics.steps - before, Time::PhysicsSteps());
        EXPECT_FLOAT_EQ(Time::DeltaTime(), static_cast<float>(Time::PhysicsSteps()) * kStep);
        return physics.steps - before;
    }
    PhysicsCounter physics;
};

TEST_F(SteppedClockTest, TheGameClockIsTheTimeOfTheStepsTakenAtAnyFrameRate) {
    struct Case {
        float fps;
        int fewest, most;  // steps a frame
    };
    for (Case c : {Case{30, 1, 3}, Case{60, 0, 2}, Case{144, 0, 1}, Case{1000, 0, 1}, Case{13, 3, 5}}) {
        SCOPED_TRACE(c.fps);
        SetUp();
        const int frames = static_cast<int>(c.fps * 20);  // 20 s of wall clock
        int fewest = kMaxSteps, most = 0;
        for (int i = 0; i < frames; ++i) {
            int n = Frame(1.0f / c.fps);
            fewest = std::min(fewest, n);
            most = std::max(most, n);
        }
        EXPECT_GE(fewest, c.fewest);
        EXPECT_LE(most, c.most);
        EXPECT_EQ(physics.oddSteps, 0);
        // The game's clock and the physics' are one; neither drifts from the wall clock by more
        // than the step still owed.
        EXPECT_NEAR(Time::ElapsedPrecise(), physics.seconds, 1e-9);
        EXPECT_NEAR(Time::ElapsedPrecise(), static_cast<double>(physics.steps) * kStep, 1e-6);
        EXPECT_LE(20.0 - Time::ElapsedPrecise(), kStep + 1e-3);
        EXPECT_GE(20.0 - Time::ElapsedPrecise(), -1e-3);
        TearDown();
    }
}

TEST_F(SteppedClockTest, AStallTakesAtMostTheCapAndIsNotCaughtUpAfterwards) {
    Frame(kStep);
    EXPECT_EQ(Frame(3.0f), kMaxSteps);
    // The rest of the stall is dropped: the next frames take their own time only.
    EXPECT_EQ(Frame(kStep * 1.01f), 1);
    EXPECT_EQ(Frame(kStep * 1.01f), 1);
    EXPECT_NEAR(Time::ElapsedPrecise(), (kMaxSteps + 3) * kStep, 1e-6);
    // A clock that went back or is broken gives no step and no time.
    double before = Time::ElapsedPrecise();
    EXPECT_EQ(Frame(-1.0f), 0);
    EXPECT_EQ(Frame(std::nanf("")), 0);
    EXPECT_EQ(Time::ElapsedPrecise(), before);
}

TEST_F(SteppedClockTest, PausedTimeIsNotOwedAndAFixedStepWins) {
    Frame(kStep * 0.9f);
    Time::SetPaused(true);
    EXPECT_EQ(Frame(kStep * 30), 0);
    Time::SetPaused(false);
    // Neither the paused frame nor the part of a step from before the pause is made up for.
    EXPECT_EQ(Frame(kStep * 0.5f), 0);
    EXPECT_EQ(Time::ElapsedPrecise(), 0.0);
    // A screenshot run sets a fixed step: one step a frame whatever the wall clock says.
    Time::SetFixedStep(kStep);
    EXPECT_EQ(Frame(0.5f), 1);
    EXPECT_EQ(Frame(0.0f), 1);
    EXPECT_NEAR(Time::ElapsedPrecise(), 2 * kStep, 1e-9);
    Time::SetFixedStep(0);
}

}  // namespace
