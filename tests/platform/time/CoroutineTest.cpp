/*
 * Checks how coroutines and delayed calls start, wait, resume and end, by stepping the engine
 * frame by frame. Sequencer's coroutines write their progress to a log, so a test can tell how far
 * each one got, while Witness shows whether a stopped coroutine's locals were really destroyed.
 * Sequences are started under a name, and that same name is what later stops or queries them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Yielders.h"
#include "platform/scene/Scene.h"
#include "platform/time/CoroutineScheduler.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace {

// Counts live instances so a test can see a sequence's locals destroyed.
struct Witness {
    // Shared by the whole test program, so each test that holds a Witness must bring it back to 0
    // for the next one's counts to hold.
    static inline int alive = 0;
    Witness() { ++alive; }
    ~Witness() { --alive; }
    // Without copies, the count stays at one per running HoldWitness.
    Witness(const Witness&) = delete;
};

class Sequencer : public Component {
public:
    std::vector<std::string> log;
    // Stays at -1 until the one-second wait has resumed.
    long long resumedFrame = -1;

    Coroutine WaitOneSecond() {
        log.push_back("start");
        co_await Yielders::Get(1.0f);
        resumedFrame = Time::FrameCount();
        log.push_back("after 1s");
    }
    // The loop has no exit, so the witness can die only when the coroutine's frame is destroyed
    // from outside.
    Coroutine HoldWitness() {
        Witness w;
        while (true) co_await Yielders::NextFrame();
    }
    Coroutine Phases() {
        co_await Yielders::FixedUpdate();
        log.push_back("physics");
        co_await Yielders::EndOfFrame();
        log.push_back("end of frame");
        co_await Yielders::NextFrame();
        log.push_back("next frame");
    }
    Coroutine StopsItself() {
        log.push_back("before");
        // Must match the name given to StartCoroutine. The body is still running here and goes on
        // to its next wait, where it ends.
        StopCoroutine("Self");
        co_await Yielders::NextFrame();
        log.push_back("never");
    }
    void Ping() { log.push_back("ping"); }
};

class CoroutineTest : public EngineFixture {
protected:
    Sequencer* Make() { return scene->CreateObject("seq")->AddComponent<Sequencer>(); }
};

TEST_F(CoroutineTest, RunsAtOnceUpToTheFirstWaitAndResumesOnTheRightFrame) {
    Sequencer* s = Make();
    Step(3);
    long long started = Time::FrameCount();
    s->StartCoroutine("Wait", s->WaitOneSecond());
    EXPECT_EQ(s->log, std::vector<std::string>{"start"});
    // One second is 60 frames of 1/60 s: after 59 it still waits, and the 60th resumes it.
    Step(59);
    EXPECT_EQ(s->log.size(), 1u);
    Step(1);
    EXPECT_EQ(s->resumedFrame, started + 60);
    EXPECT_FALSE(s->IsCoroutineRunning("Wait"));
}

TEST_F(CoroutineTest, StoppingByNameDestroysTheFrameAndItsLocals) {
    Sequencer* s = Make();
    // Taken before the starts, so the final comparison finds a leaked frame whatever the pool
    // already held.
    size_t inUse = FramePool::InUse();
    s->StartCoroutine("Hold", s->HoldWitness());
    s->StartCoroutine("Other", s->HoldWitness());
    Step(2);
    EXPECT_EQ(Witness::alive, 2);
    s->StopCoroutine("Hold");
    EXPECT_EQ(Witness::alive, 1);
    EXPECT_TRUE(s->IsCoroutineRunning("Other"));
    s->StopAllCoroutines();
    EXPECT_EQ(Witness::alive, 0);
    EXPECT_EQ(FramePool::InUse(), inUse);
}

TEST_F(CoroutineTest, DeactivatingOrDestroyingTheOwnerStopsItsSequences) {
    Sequencer* a = Make();
    Sequencer* b = Make();
    a->StartCoroutine("Hold", a->HoldWitness());
    b->StartCoroutine("Hold", b->HoldWitness());
    a->gameObject()->SetActive(false);
    // Deactivation takes effect at once, without a step; destruction is checked after one.
    EXPECT_EQ(Witness::alive, 1);
    // An inactive object starts nothing.
    a->StartCoroutine("Hold", a->HoldWitness());
    EXPECT_EQ(Witness::alive, 1);
    GameObject::Destroy(b->gameObject());
    Step();
    EXPECT_EQ(Witness::alive, 0);
}

TEST_F(CoroutineTest, PhysicsEndOfFrameAndNextFrameWaitsResumeInTheirPhases) {
    Sequencer* s = Make();
    s->StartCoroutine("Phases", s->Phases());
    EXPECT_TRUE(s->log.empty());
    Step();
    // Both phases fall within one step, but a next-frame wait begun at the end of a frame needs
    // another.
    EXPECT_EQ(s->log, (std::vector<std::string>{"physics", "end of frame"}));
    Step();
    EXPECT_EQ(s->log.back(), "next frame");
}

TEST_F(CoroutineTest, ASequenceThatStopsItselfEndsAtItsNextWait) {
    Sequencer* s = Make();
    s->StartCoroutine("Self", s->StopsItself());
    Step(3);
    EXPECT_EQ(s->log, std::vector<std::string>{"before"});
    EXPECT_EQ(CoroutineScheduler::Get().Count(), 0);
}

TEST_F(CoroutineTest, DelayedCallsRunOnceAndAreCancelledWithTheirOwner) {
    Sequencer* s = Make();
    s->Invoke(s, &Sequencer::Ping, 0.5f);
    // The call is due at 0.5 s, so it is checked at 0.4 s and 0.6 s; the further second shows that
    // it doesn't repeat.
    StepSeconds(0.4f);
    EXPECT_TRUE(s->log.empty());
    StepSeconds(0.2f);
    EXPECT_EQ(s->log, std::vector<std::string>{"ping"});
    StepSeconds(1);
    EXPECT_EQ(s->log.size(), 1u);
    s->Invoke(s, &Sequencer::Ping, 0.5f);
    s->gameObject()->SetActive(false);
    StepSeconds(1);
    EXPECT_EQ(s->log.size(), 1u);
}

TEST_F(CoroutineTest, YieldersShareOneWaitPerDuration) {
    const WaitForSeconds& a = Yielders::Get(0.5f);
    const WaitForSeconds& b = Yielders::Get(0.5f);
    // Comparing addresses shows that the same cached object is handed out, not an equal copy.
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&a, &Yielders::Get(1.5f));
}

TEST_F(CoroutineTest, PausedClockHoldsWaits) {
    Sequencer* s = Make();
    s->StartCoroutine("Wait", s->WaitOneSecond());
    StepSeconds(0.5f);
    Time::SetPaused(true);
    StepSeconds(2);
    EXPECT_EQ(s->log.size(), 1u);
    Time::SetPaused(false);
    // The half seconds before and after the pause add up to the full wait; the two paused seconds
    // count for nothing.
    StepSeconds(0.5f);
    EXPECT_EQ(s->log.size(), 2u);
}

}  // namespace
