/*
 * Drives Input from a ScriptedInput instead of a device. A test queues taps, presses, moves or
 * axis values on the script, and each Input::Poll turns them into one frame, which the getters
 * then report until the next Poll.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace {

// The test keeps its own pointer to the script handed to Input, so it can go on steering it
// between polls.
class ScriptedInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        thumb = std::make_shared<ScriptedInput>();
        Input::Use(thumb);
    }
    void TearDown() override { Input::Reset(); }
    std::shared_ptr<ScriptedInput> thumb;
};

TEST_F(ScriptedInputTest, ATapGivesADownFrameThenAnUpFrame) {
    // A single Tap feeds two polls, one with the press and one with the release; the third finds
    // nothing left.
    thumb->Tap(Vector2(10, 20));
    Input::Poll();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Input::Poll();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    Input::Poll();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::TouchCount(), 0);
    // Only the primary button exists.
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(ScriptedInputTest, HeldPointerMovesAndAxesKeepTheirValues) {
    thumb->PressAt(Vector2(0));
    Input::Poll();
    thumb->MoveTo(Vector2(30, 40));
    Input::Poll();
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The press belonged to the previous frame, so the button is held but no longer newly down.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(30, 40));

    thumb->SetAxis("Horizontal", 2.0f);  // clamped
    thumb->SetAxis("Vertical", -0.5f);
    // Polled twice to show that an axis value is not used up by one frame. An axis that was never
    // set reads 0.
    Input::Poll();
    Input::Poll();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0.0f);
}

TEST(InputWithoutBackend, ReportsNothing) {
    // Input is static, so any backend set earlier is dropped first.
    Input::Reset();
    Input::Poll();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

}  // namespace
