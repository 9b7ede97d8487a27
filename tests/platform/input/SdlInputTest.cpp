/*
 * Passes hand-made SDL events to SdlInput and reads the result through Input. Events gather in
 * HandleEvent and become visible at the next Input::Poll, so what is sent between two polls counts
 * as one frame. Mouse, finger, key and text events are covered, including a press and release that
 * fall in the same frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/window/Screen.h"

namespace {

// Window pixels straight to screen pixels with y flipped, for a 400 x 800 window.
Vector2 Flip(const Vector2& w) { return Vector2(w.x, 800.0f - w.y); }

// The window size set here must agree with the 800 in Flip, or the expected y positions no longer
// hold.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        Screen::SetWindowSize(400, 800);
        input = std::make_shared<SdlInput>();
        input->SetWindowToScreen(&Flip);
        Input::Use(input);
    }
    void TearDown() override {
        Input::Reset();
        Screen::Reset();
    }
    // The which of 0 marks a real mouse, as opposed to SDL_TOUCH_MOUSEID, which SDL gives to mouse
    // events it makes from touches.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        e.button.x = x;
        e.button.y = y;
        input->HandleEvent(e);
    }
    void Key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        input->HandleEvent(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input->HandleEvent(e);
    }
    std::shared_ptr<SdlInput> input;
};

TEST_F(SdlInputTest, AClickInsideOneFrameStillGivesADownFrameAndAnUpFrame) {
    // Both events arrive before a single Poll, so the release has to wait for the next one or the
    // press would never be seen. Window y 700 becomes 800 - 700 = 100.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 700);
    Mouse(SDL_MOUSEBUTTONUP, 100, 700);
    Input::Poll();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(100, 100));
    Input::Poll();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // Mouse events made from touches are left to the finger events.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = SDL_TOUCH_MOUSEID;
    input->HandleEvent(e);
    Input::Poll();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, TheFirstFingerDrivesThePointerAndEveryFingerIsATouch) {
    // 0.5 of 400 x 800 is (200, 400), the same after the flip; the pointer stays there although
    // another finger follows.
    Finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 22, 0.25f, 0.25f);
    Input::Poll();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(200, 400));
    ASSERT_EQ(Input::TouchCount(), 2);
    // Only the difference is checked, so the ids reported need not be SDL's 11 and 22.
    EXPECT_NE(Input::GetTouch(0).fingerId, Input::GetTouch(1).fingerId);

    Finger(SDL_FINGERUP, 22, 0.25f, 0.25f);  // the second finger does not release the pointer
    Input::Poll();
    EXPECT_TRUE(Input::GetMouseButton(0));
    // A move and a lift within one frame: the release must be reported at the new place, 0.75 *
    // 400 = 300.
    Finger(SDL_FINGERMOTION, 11, 0.75f, 0.5f);
    Finger(SDL_FINGERUP, 11, 0.75f, 0.5f);
    Input::Poll();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(300, 400));
    Input::Poll();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlInputTest, ArrowsAndWasdMakeTheAxesAndKeysReportTheirFirstFrame) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_D);
    Key(SDL_KEYDOWN, SDL_SCANCODE_UP);
    Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    Input::Poll();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    // The leading :: is needed because the fixture's own Key method hides the type inside the
    // test.
    EXPECT_TRUE(Input::GetKeyDown(::Key::Return));
    // D is still down, so right and left give 1 - 1 = 0.
    Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);  // both ways at once cancel out
    Key(SDL_KEYUP, SDL_SCANCODE_UP);
    Input::Poll();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(Input::GetKeyDown(::Key::Return));
    EXPECT_TRUE(Input::GetKey(::Key::Return));

    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // One character of several UTF-8 bytes must come through whole, and only for the frame after
    // it was typed.
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "兔");
    input->HandleEvent(t);
    Input::Poll();
    EXPECT_EQ(Input::InputString(), "兔");
    Input::Poll();
    EXPECT_EQ(Input::InputString(), "");
}

}  // namespace
