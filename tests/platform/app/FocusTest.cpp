#include <gtest/gtest.h>

#include "platform/app/Focus.h"
#include "platform/time/Time.h"

namespace {

struct PauseScreen {
    int opened = 0;
    void Open() {
        ++opened;
        Time::SetPaused(true);
    }
};

class FocusTest : public ::testing::Test {
protected:
    void TearDown() override {
        Focus::Release();
        Time::Reset();
    }
};

// Without a pause screen the clock stops while the player is away and starts when they return.
TEST_F(FocusTest, WithoutAListenerTheClockHoldsUntilTheFocusReturns) {
    Focus::Lost();
    EXPECT_TRUE(Time::Paused());
    EXPECT_TRUE(Focus::PausedByFocus());
    Focus::Gained();
    EXPECT_FALSE(Time::Paused());
}

// A pause screen that stops the clock itself keeps it stopped after the focus returns; a clock
// already stopped by someone else is left alone.
TEST_F(FocusTest, APauseScreenHoldsTheClockUntilItResumes) {
    PauseScreen screen;
    Subscription pause = Focus::LostEvent.Subscribe(&screen, &PauseScreen::Open);
    Focus::Lost();
    EXPECT_EQ(screen.opened, 1);
    EXPECT_FALSE(Focus::PausedByFocus());
    Focus::Gained();
    EXPECT_TRUE(Time::Paused());
    Focus::Lost();
    EXPECT_EQ(screen.opened, 1);
}

}  // namespace
