// The real game scene, headless: the thumb presses the lobby's start button and the match flow
// drives the screens through the countdown into play.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "navigation/VirtualJoystick.h"
#include "platform/audio/AudioSource.h"
#include "platform/navmesh/NavMesh.h"
#include "presentation/PresentationFixture.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneLoader.h"

namespace {

using A = UiTestAccess;

class MatchFlowScreensTest : public WithScriptedSdk<UiFixture> {
protected:
    void SetUp() override {
        WithScriptedSdk::SetUp();
        SceneLoadResult r = GameSceneLoader::LoadFile(GameSceneLoader::DefaultPath());
        ASSERT_TRUE(r.data) << r.error;
        GameSceneBuilder::Build(*scene, *r.data);
        ui = scene->FindObjectOfType<GameUIManager>();
        ASSERT_NE(ui, nullptr);
    }
    void TearDown() override {
        WithScriptedSdk::TearDown();
        NavMesh::Clear();
    }
    CanvasGroup* Group(UIPageLevel p) { return A::Group(ui, p); }

    GameUIManager* ui = nullptr;
};

TEST_F(MatchFlowScreensTest, TheStartButtonLeadsThroughTheCountdownIntoPlay) {
    Step();
    EXPECT_FLOAT_EQ(Group(UIPageLevel::Start)->Alpha(), 1.0f);
    EXPECT_EQ(A::TimeText(ui)->text(), "60");

    Tap(ui->StartButton()->GetComponent<RectTransform>()->ScreenRect().Center());
    // The press blocked the lobby, so a second tap cannot start twice.
    EXPECT_FALSE(Group(UIPageLevel::Start)->BlocksRaycasts());
    StepSeconds(0.5f);
    EXPECT_NEAR(Group(UIPageLevel::InGame)->Alpha(), 1.0f, 1e-3);
    EXPECT_NEAR(Group(UIPageLevel::Start)->Alpha(), 0.0f, 1e-3);
    EXPECT_EQ(A::CountDownText(ui)->text(), "3");

    StepSeconds(3.0f);
    EXPECT_EQ(A::CountDownText(ui)->text(), "开始");
    StepSeconds(1.2f);
    EXPECT_NEAR(Group(UIPageLevel::InGamePlay)->Alpha(), 1.0f, 1e-3);
    EXPECT_TRUE(Group(UIPageLevel::InGamePlay)->BlocksRaycasts());
    EXPECT_NEAR(Group(UIPageLevel::InGameCountDown)->Alpha(), 0.0f, 1e-3);
    EXPECT_TRUE(VirtualJoystick::Instance()->IsEnableTouch());
    EXPECT_NE(A::TimeText(ui)->text(), "60");  // the play clock runs
    // The music started with play (the saved settings are on by default).
    ASSERT_NE(SoundManager::Instance(), nullptr);
    EXPECT_TRUE(SoundManager::Instance()->BgmAudio()->IsPlaying());
}

}  // namespace
