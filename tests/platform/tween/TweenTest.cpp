/*
 * Checks tweens on scene transforms by stepping engine time and comparing positions, angles and
 * completion counts with values worked out by hand. Each tween is configured by chained calls
 * right after it is created, then advances only as the fixture steps, except where a kill
 * completes it on the spot.
 */
#include <gtest/gtest.h>

#include "platform/tween/Tween.h"
#include "support/EngineFixture.h"

namespace {

// Completion is bound to an object and its member function, so a Done must outlive the tween that
// calls it.
struct Done {
    int count = 0;
    void OnDone() { ++count; }
};

class TweenTest : public EngineFixture {
protected:
    Transform* Make() { return scene->CreateObject("t")->transform(); }
};

TEST_F(TweenTest, DelayThenEaseOutQuadToTheEndAndCompletes) {
    Transform* t = Make();
    Done done;
    TweenManager::Move(t, {10, 0, 0}, 1.0f)->SetDelay(0.5f)->OnComplete(&done, &Done::OnDone);
    StepSeconds(0.5f);
    EXPECT_NEAR(t->Position().x, 0.0f, 1e-4f);
    StepSeconds(0.5f);
    // Half-way in time is three quarters of the way with the default ease-out-quad.
    EXPECT_NEAR(t->Position().x, 7.5f, 0.05f);
    EXPECT_EQ(done.count, 0);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(t->Position().x, 10.0f);
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
    Transform* t = Make();
    TweenManager::LocalMoveY(t, 4.0f, 1.0f)->SetDelay(1.0f)->SetEase(Ease::Linear);
    // Moved during the delay, so the tween runs from 2 to 4 and is at 3 half-way; a start value
    // taken at creation would give 2.
    t->SetLocalPosition({0, 2, 0});
    StepSeconds(1.5f);
    EXPECT_NEAR(t->LocalPosition().y, 3.0f, 0.05f);
}

TEST_F(TweenTest, EndlessIncrementalLoopKeepsTurning) {
    Transform* t = Make();
    // A loop count of -1 repeats without end, and each incremental turn begins where the last one
    // finished: 2.5 turns of 90 degrees make 225.
    TweenManager::LocalRotate(t, {0, 90, 0}, 1.0f, true)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Incremental);
    StepSeconds(2.5f);
    EXPECT_NEAR(t->LocalEulerAngles().y, 225.0f, 1.0f);
    EXPECT_TRUE(TweenManager::IsTweening(t));
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetAndCanComplete) {
    Transform* a = Make();
    Transform* b = Make();
    Done done;
    TweenManager::Move(a, {1, 0, 0}, 1.0f)->OnComplete(&done, &Done::OnDone);
    TweenManager::Move(b, {1, 0, 0}, 1.0f);
    Step(10);
    EXPECT_EQ(TweenManager::Kill(a), 1);
    float frozen = a->Position().x;
    StepSeconds(2);
    EXPECT_FLOAT_EQ(a->Position().x, frozen);
    // A plain kill leaves the target where it is and skips the completion callback.
    EXPECT_EQ(done.count, 0);
    EXPECT_FLOAT_EQ(b->Position().x, 1.0f);

    TweenManager::Move(a, {5, 0, 0}, 1.0f)->OnComplete(&done, &Done::OnDone);
    // Passing true jumps to the end value and runs the callback at once, with no step needed.
    TweenManager::Kill(a, true);
    EXPECT_FLOAT_EQ(a->Position().x, 5.0f);
    EXPECT_EQ(done.count, 1);
}

TEST_F(TweenTest, EasingCurvesHaveTheirShapes) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InCubic, 0.5f), 0.125f);
    // The sine ease-in is 1 - cos(t * pi / 2), so half-way gives 1 - 0.70711 = 0.29289.
    EXPECT_NEAR(Evaluate(Ease::InSine, 0.5f), 0.29289f, 1e-4f);
    // Curves must meet 0 and 1 at the ends, or a tween would jump when it starts or finishes.
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InCubic, Ease::InSine}) {
        EXPECT_FLOAT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Evaluate(e, 1.0f), 1.0f);
    }
}

}  // namespace
