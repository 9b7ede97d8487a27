/*
 * Checks that the screen tree the factory builds works under a player's thumb: simulated taps and
 * drags go through the real hit testing to the buttons, the toggles and the stick. Which element
 * answers depends on the page state, so the tests first move the UI manager to the right page and
 * wait out its fade. Other tests rebuild the scene to see that settings survive, attach the result
 * effects to a camera, and check the font against the texts the game can show.
 */
#include <gtest/gtest.h>

#include "navigation/VirtualJoystick.h"
#include "platform/ui/UiFont.h"
#include "presentation/GameStrings.h"
#include "presentation/PresentationFixture.h"

namespace {

using A = UiTestAccess;

// Counts button clicks. It is declared before its Subscription in each test, so it is destroyed
// after it and the listener never points at a dead object.
struct Counter {
    int count = 0;
    void Fire() { ++count; }
};

class GameUiFactoryTest : public PresentationFixture {};

TEST_F(GameUiFactoryTest, TheThumbPressesTheRealStartButton) {
    Counter started;
    Subscription listening = ui->StartButton()->OnClick.Subscribe(&started, &Counter::Fire);
    Step();
    Tap(CenterOf(ui->StartButton()));
    EXPECT_EQ(started.count, 1);

    // Once the flow blocks the pages the same tap does nothing.
    ui->Block();
    Tap(CenterOf(ui->StartButton()));
    EXPECT_EQ(started.count, 1);
}

TEST_F(GameUiFactoryTest, OnlyTheVisiblePagesButtonsAnswer) {
    Counter continued;
    Subscription listening = ui->ContinueButton()->OnClick.Subscribe(&continued, &Counter::Fire);
    Tap(CenterOf(ui->ContinueButton()));  // the result page is hidden and lets touches through
    EXPECT_EQ(continued.count, 0);
    ui->GameResult(true, 0.5f, 0);
    // With no delay and a 0.5 s fade, the result page is complete after 0.6 s, and its button can
    // be hit.
    StepSeconds(0.6f);
    Tap(CenterOf(ui->ContinueButton()));
    EXPECT_EQ(continued.count, 1);
}

TEST_F(GameUiFactoryTest, ButtonsAreBigEnoughForAThumb) {
    std::vector<Button*> buttons;
    for (auto& obj : scene->Objects()) obj->GetComponents(buttons);
    // GetComponents adds to the list object by object. The minimum count keeps the size loop from
    // passing on an empty or nearly empty list.
    ASSERT_GT(buttons.size(), 10u);
    for (Button* b : buttons) {
        Vector2 size = b->GetComponent<RectTransform>()->Size();
        EXPECT_GE(size.x, 88.0f) << b->gameObject()->Name();
        EXPECT_GE(size.y, 88.0f) << b->gameObject()->Name();
    }
}

TEST_F(GameUiFactoryTest, SettingsTogglesPersistAcrossARestart) {
    ui->OpenSetting();
    ASSERT_TRUE(A::Setting(ui)->ActiveSelf());
    EXPECT_FALSE(A::FxOff(ui)->ActiveSelf());
    // Switch music and vibration off through their toggle buttons.
    Step();
    // The Off mark is a child of the toggle button, so the button to tap is found through the
    // mark's parent. An active mark means the setting is off.
    Tap(CenterOf(A::BgmOff(ui)->transform()->Parent()->gameObject()->GetComponent<Button>()));
    Tap(CenterOf(A::VibrationOff(ui)->transform()->Parent()->gameObject()->GetComponent<Button>()));
    EXPECT_TRUE(A::BgmOff(ui)->ActiveSelf());
    EXPECT_TRUE(A::VibrationOff(ui)->ActiveSelf());
    ui->OnOffVibration();  // and vibration back on
    EXPECT_FALSE(A::VibrationOff(ui)->ActiveSelf());
    ui->CloseSetting();

    // A restart: a new scene on the same save store.
    App::Shutdown();
    scene = SceneManager::CreateEmpty();
    BuildScene();
    // Three histories are checked: effects were never touched and stay on, music was switched off
    // once, and vibration was switched off and on again, so the last change must be the saved one.
    EXPECT_TRUE(data->GetFx());
    EXPECT_FALSE(data->GetBGM());
    EXPECT_TRUE(data->GetVibration());
    ui->OpenSetting();
    EXPECT_FALSE(A::FxOff(ui)->ActiveSelf());
    EXPECT_TRUE(A::BgmOff(ui)->ActiveSelf());
    EXPECT_FALSE(A::VibrationOff(ui)->ActiveSelf());
}

TEST_F(GameUiFactoryTest, TheStickSteersOnlyDuringPlay) {
    ASSERT_NE(joystick, nullptr);
    EXPECT_EQ(VirtualJoystick::Instance(), joystick);
    const Vector2 p(360, 500);
    // In the lobby the play page lets touches through: the stick is not under the thumb.
    EXPECT_NE(UiSystem::TopMost(p), joystick->gameObject());
    ui->GameStart(0);
    ui->GamePlay(0);
    StepSeconds(0.6f);
    EXPECT_EQ(UiSystem::TopMost(p), joystick->gameObject());
    joystick->SetIsEnableTouch(true);
    // Press and move happen in separate steps, so the stick first takes the press point and then
    // sees a drag. Moving 200 pixels up gives the full vertical value of 1.
    thumb->PressAt(p);
    Step();
    thumb->MoveTo(p + Vector2(0, 200));
    Step();
    EXPECT_TRUE(joystick->touched);
    EXPECT_NEAR(joystick->Vertical(), 1.0f, 1e-4);
}

TEST_F(GameUiFactoryTest, TheResultPlaysTheCelebrationOrTheConsolation) {
    GameObject* camera = scene->CreateObject("Camera");
    GameUiFactory::AttachResultEffects(ui, camera->transform(), Vector3(0, 2, 6));
    std::vector<ParticleSystem*> effects;
    camera->GetComponentsInChildren(effects);
    ASSERT_GE(effects.size(), 2u);
    // The test relies on child order: the win effect comes first and the lose effect second.
    ParticleSystem* win = effects[0];
    ParticleSystem* lose = effects[1];
    EXPECT_FALSE(win->IsPlaying());
    ui->GameResult(true, 0.5f, 1.0f);
    EXPECT_TRUE(win->IsPlaying());
    EXPECT_FALSE(lose->IsPlaying());
    // The opposite result must also stop the effect that is still playing, not just start its own.
    ui->GameResult(false, 0.5f, 1.0f);
    EXPECT_FALSE(win->IsPlaying());
    EXPECT_TRUE(lose->IsPlaying());
}

TEST(GameStringsTest, TheFontHasEveryGlyphTheGameShows) {
    UiFont& font = UiFont::Get();
    std::string error;
    ASSERT_TRUE(font.Load(&error)) << error;
    // Collects the digits, both languages of each table entry and the names, so a text added to
    // the table is covered without changing this test. Spaces are skipped below, and a missing
    // glyph is reported by its code point in hex.
    std::vector<std::string_view> texts = {GameStrings::Digits};
    for (const GameStrings::Entry& e : GameStrings::Table) {
        EXPECT_FALSE(e.chinese.empty());
        EXPECT_FALSE(e.english.empty());
        texts.push_back(e.chinese);
        texts.push_back(e.english);
    }
    for (auto t : GameStrings::Names) texts.push_back(t);
    for (std::string_view t : texts) {
        std::vector<uint32_t> cps;
        UiFont::DecodeUtf8(t, cps);
        for (uint32_t cp : cps) {
            if (cp == ' ') continue;
            EXPECT_TRUE(font.HasGlyph(cp)) << t << " U+" << std::hex << cp;
        }
    }
}

}  // namespace
