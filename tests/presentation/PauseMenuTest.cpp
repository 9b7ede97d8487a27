#include <gtest/gtest.h>

#include "platform/app/Focus.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "presentation/PauseMenu.h"
#include "presentation/PresentationFixture.h"

namespace {

using A = UiTestAccess;

class PauseMenuTest : public PresentationFixture {};

// The pause screen on the game's screens: its HUD button and Escape open it, the clock and the
// tweens stand still, Escape or its resume button close it; leaving the game opens it too, and
// coming back leaves it open. With the curtain drawn there is none, and a focus loss only holds
// the clock until the focus returns.
TEST_F(PauseMenuTest, PauseOpensFromTheButtonEscapeAndFocusLoss) {
    PauseMenu* pause = ui->Pause();
    ASSERT_NE(pause, nullptr);
    GameObject* overlay = A::PauseOverlay(pause);
    ASSERT_NE(overlay, nullptr);
    ui->GameStart(0);
    Step(2);
    Tap(CenterOf(scene->Find("PauseButton")->GetComponent<RectTransform>()));
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_TRUE(Audio::Held());
    float at = Time::Elapsed();
    ui->CountDown(3);
    float alpha = A::CountDownText(ui)->GetColor().a;
    Step(30);
    EXPECT_FLOAT_EQ(Time::Elapsed(), at);
    EXPECT_FLOAT_EQ(A::CountDownText(ui)->GetColor().a, alpha);
    // The sound switches work while paused and are the saved settings.
    Tap(CenterOf(
        overlay->transform()->Find("Panel")->Find("Fx")->Find("Toggle")->gameObject()->GetComponent<RectTransform>()));
    EXPECT_FALSE(data->GetFx());
    EXPECT_TRUE(
        overlay->transform()->Find("Panel")->Find("Fx")->Find("Toggle")->Find("Off")->gameObject()->ActiveSelf());
    thumb->PressKey(Key::Escape);
    Step(1);
    thumb->ReleaseKey(Key::Escape);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_FALSE(Audio::Held());
    Step(1);
    EXPECT_GT(Time::Elapsed(), at);

    thumb->PressKey(Key::Escape);
    Step(1);
    thumb->ReleaseKey(Key::Escape);
    EXPECT_TRUE(pause->IsPaused());
    Tap(CenterOf(
        overlay->transform()->Find("Panel")->Find("ResumeButton")->gameObject()->GetComponent<RectTransform>()));
    EXPECT_FALSE(pause->IsPaused());

    Focus::Lost();
    EXPECT_TRUE(pause->IsPaused());
    Focus::Gained();
    EXPECT_TRUE(pause->IsPaused());
    pause->Resume();

    ui->ActiveCurtainCall(true, 0);
    Focus::Lost();
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_TRUE(Time::Paused());
    Focus::Gained();
    EXPECT_FALSE(Time::Paused());
}

// Taken down while paused, the pause screen gives the clock and the sound back at once; from then
// on it hears nothing: neither its buttons, nor Escape, nor the player leaving the game stops the
// clock of whatever comes next or reaches the screens it no longer has.
TEST_F(PauseMenuTest, AfterUnInitTheClockRunsAndNothingPauses) {
    PauseMenu* pause = ui->Pause();
    ui->GameStart(0);
    Step(2);
    pause->Pause();
    ASSERT_TRUE(Time::Paused());
    ui->UnInit();
    EXPECT_FALSE(Time::Paused());
    EXPECT_FALSE(Audio::Held());
    EXPECT_FALSE(A::PauseOverlay(pause)->ActiveSelf());
    pause->Wired().pauseButton->Click();
    pause->Wired().fxButton->Click();
    EXPECT_TRUE(data->GetFx());
    Focus::Lost();
    Focus::Gained();
    thumb->PressKey(Key::Escape);
    Step(1);
    thumb->ReleaseKey(Key::Escape);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(Time::Paused());
}

// Torn down while paused (the scene goes, the game quits), the pause screen gives the clock back,
// so that whatever runs next is not frozen: shown and woken, or paused under a hidden screen tree
// and so never woken.
TEST_F(PauseMenuTest, TornDownWhilePausedItGivesTheClockBack) {
    for (bool woke : {true, false}) {
        scene = SceneManager::CreateEmpty();
        BuildScene();
        PauseMenu* pause = ui->Pause();
        ui->GameStart(0);
        if (!woke) A::PauseOverlay(pause)->transform()->Parent()->gameObject()->SetActive(false);
        pause->Pause();
        Step(1);
        ASSERT_TRUE(Time::Paused()) << woke;
        scene = SceneManager::CreateEmpty();
        EXPECT_FALSE(Time::Paused()) << woke;
        Time::SetPaused(false);
    }
}

}  // namespace
