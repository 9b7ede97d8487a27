/*
 * Plays the start-up scene as a whole, frame by frame, and checks the way from login to the game
 * scene, the advert placeholders and a failed login. Scene 1 is replaced by an empty builder that
 * counts its builds, so a load of the game shows as gameBuilds. A test changes `options` and
 * `prefs` first and then calls Start, which passes the options on and loads the scene. After that
 * time moves only through RunSeconds, and the local SDK's answers and countdowns come due as the
 * frames pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/ClientEventBus.h"
#include "platform/sdk/LocalChannelSdk.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/StartupScene.h"
#include "services/ADManager.h"
#include "services/FirstIn.h"

namespace {

namespace fs = std::filesystem;

// The real start-up scene on the local SDK, headless, with a stand-in game scene.
class StartupSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // App, event bus, clock and preferences are reached through static calls, so what an
        // earlier test left there is cleared before this one begins.
        App::Shutdown();
        ClientEventBus::Reset();
        Time::Reset();
        Time::SetFixedStep(kStep);
        // Kept as a member so that a test can write the level straight into the store behind
        // PlayerPrefs.
        prefs = std::make_shared<MemoryPrefsStore>();
        PlayerPrefs::Use(prefs);
        char pattern[] = "/tmp/haulers-startup-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        options.dataDir = dir.string();
        options.headless = true;
        Log::StartCapture();
    }
    void TearDown() override {
        // One test turns headless off for the App itself; this puts it back for the tests that
        // follow.
        App::Get().SetHeadless(true);
        Log::StopCapture();
        // The app shuts down while the channel SDK is still installed, and the data directory goes
        // last.
        App::Shutdown();
        ClientEventBus::Reset();
        ChannelSdk::Install(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Options are read at this point, so a test must set them before the call.
    void Start() {
        RegisterStartupScene(options);
        SceneManager::Register(1, "Game", [this](Scene&) { ++gameBuilds; });
        ASSERT_TRUE(SceneManager::LoadScene(kStartupSceneIndex));
    }
    static void RunSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.1 s is 6 frames even if the division comes out
        // just under 6. A negative time plays no frame.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) App::Get().Frame(kStep);
    }
    static bool Logged(const std::string& line) {
        // Looks for one whole line anywhere in the log, so other start-up lines do not disturb the
        // check.
        const auto& lines = Log::Captured();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static ADManager* Adverts() { return FindObjectOfType<ADManager>(true); }

    static constexpr float kStep = 1.0f / 60.0f;
    std::shared_ptr<MemoryPrefsStore> prefs;
    fs::path dir;
    LaunchOptions options;
    int gameBuilds = 0;
};

TEST_F(StartupSceneTest, LogsInThenLoadsTheGameWithTheAdvertsKept) {
    Start();
    ASSERT_NE(dynamic_cast<LocalChannelSdk*>(&ChannelSdk::Get()), nullptr);
    // Half a second before the login is asked for, the local SDK's delay in answering it, and 0.1
    // s to spare.
    RunSeconds(0.5f + LocalChannelSdk::kLoginDelaySeconds + 0.1f);
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_EQ(SceneManager::ActiveScene()->BuildIndex(), 1);
    EXPECT_TRUE(Logged("初始化成功，登录游戏"));
    EXPECT_TRUE(Logged("Login successful, enter the game..."));
    // The splash screen must be in neither scene: it is not carried over with the objects that are
    // kept.
    EXPECT_EQ(SceneManager::PersistentScene()->Find("StartupScreen"), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene()->Find("StartupScreen"), nullptr);

    // The banner asked for at one second shows in the game scene; the age tip is gone at three.
    ADManager* ads = Adverts();
    ASSERT_NE(ads, nullptr);
    // The one second counts from start-up, and the login has used part of it, so only the rest is
    // played; max gives 0 if that moment has already passed.
    RunSeconds(std::max(0.0f, 1.05f - Time::Elapsed()));
    EXPECT_TRUE(ads->Wired().banner->ActiveSelf());
    // The strip takes no touches: a press on it reaches whatever lies beneath (the stick).
    Vector2 onBanner = ads->Wired().banner->GetComponent<RectTransform>()->ScreenRect().Center();
    GameObject* hit = UiSystem::TopMost(onBanner);
    // The name is streamed only when the check fails, and it can fail only with a non-null hit.
    EXPECT_TRUE(hit == nullptr || !hit->transform()->IsChildOf(ads->Wired().banner->transform())) << hit->Name();
    // The tip is looked up in the persistent scene, since the scene it started in has been
    // replaced by now.
    GameObject* tip = SceneManager::PersistentScene()->Find("AgeTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->ActiveSelf());
    RunSeconds(3.05f - Time::Elapsed());
    EXPECT_FALSE(tip->ActiveSelf());
    EXPECT_EQ(gameBuilds, 1);
}

TEST_F(StartupSceneTest, PlaceholdersFollowTheAdvertsTheGameAsksFor) {
    Start();
    // Long enough for the login and for the banner request at one second, which would otherwise
    // undo the HideBanner below.
    RunSeconds(2.0f);
    ADManager* ads = Adverts();
    ASSERT_NE(ads, nullptr);
    ChannelSdk& sdk = ChannelSdk::Get();
    std::vector<std::string> codes;
    sdk.SetRewardVideoListener([&](const std::string& code) { codes.push_back(code); });

    // The result page: banner off, large native card on, an interstitial (refused on level 0).
    sdk.HideBanner();
    sdk.ShowBigNative();
    sdk.ShowInter();
    RunSeconds(0.1f);
    EXPECT_FALSE(ads->Wired().banner->ActiveSelf());
    EXPECT_TRUE(ads->Wired().bigNative->ActiveSelf());
    EXPECT_FALSE(ads->Wired().inter->ActiveSelf());

    // The same call as before, now with a level at which the interstitial is let through.
    prefs->SetInt("Level", 2);
    sdk.ShowInter();
    RunSeconds(0.1f);
    EXPECT_TRUE(ads->Wired().inter->ActiveSelf());
    // Together with the 0.1 s already played this passes the close delay.
    RunSeconds(LocalChannelSdk::kInterCloseDelaySeconds);
    EXPECT_FALSE(ads->Wired().inter->ActiveSelf()) << "headless, the interstitial closes once it may";

    sdk.ShowRewardVideo();
    RunSeconds(0.1f);
    EXPECT_TRUE(ads->Wired().video->ActiveSelf());
    RunSeconds(LocalChannelSdk::kRewardVideoSeconds);
    EXPECT_FALSE(ads->Wired().video->ActiveSelf());
    // Watched to its end, the video gives exactly one answer, with the code for a reward.
    EXPECT_EQ(codes, std::vector<std::string>{"1"});

    sdk.HideBigNative();
    sdk.ShowBanner("0");
    RunSeconds(0.1f);
    EXPECT_FALSE(ads->Wired().bigNative->ActiveSelf());
    EXPECT_TRUE(ads->Wired().banner->ActiveSelf());
}

TEST_F(StartupSceneTest, CloseButtonsOfTheFullScreenAdverts) {
    // Both switches are needed: the options go to the scene at Start, while the App keeps a
    // setting of its own.
    options.headless = false;  // someone is there to press the buttons
    App::Get().SetHeadless(false);
    // Above level 0, where the interstitial would be refused.
    prefs->SetInt("Level", 5);
    Start();
    RunSeconds(2.0f);
    ADManager* ads = Adverts();
    ASSERT_NE(ads, nullptr);
    auto closeOf = [](GameObject* advert) { return advert->GetComponentInChildren<Button>(true); };
    auto closeText = [&](GameObject* advert) { return closeOf(advert)->GetComponentInChildren<UiText>(true)->text(); };
    ChannelSdk& sdk = ChannelSdk::Get();
    std::vector<std::string> codes;
    sdk.SetRewardVideoListener([&](const std::string& code) { codes.push_back(code); });

    sdk.ShowInter();
    RunSeconds(0.1f);
    ASSERT_TRUE(ads->Wired().inter->ActiveSelf());
    // About 1.9 s of the two seconds remain, and the label rounds them up to 2.
    EXPECT_EQ(closeText(ads->Wired().inter), "2 秒后可关闭");
    EXPECT_FALSE(closeOf(ads->Wired().inter)->Interactable());
    closeOf(ads->Wired().inter)->Click();
    RunSeconds(0.1f);
    EXPECT_TRUE(ads->Wired().inter->ActiveSelf()) << "the close button does nothing for two seconds";
    // Brings the total to about 2.2 s, past the delay. Headless, the advert would have closed by
    // now.
    RunSeconds(2.0f);
    EXPECT_TRUE(ads->Wired().inter->ActiveSelf()) << "with someone there, the interstitial waits for the button";
    EXPECT_EQ(closeText(ads->Wired().inter), "关闭");
    EXPECT_TRUE(closeOf(ads->Wired().inter)->Interactable());
    closeOf(ads->Wired().inter)->Click();
    RunSeconds(0.1f);
    EXPECT_FALSE(ads->Wired().inter->ActiveSelf());

    sdk.ShowRewardVideo();
    RunSeconds(0.1f);
    ASSERT_TRUE(ads->Wired().video->ActiveSelf());
    // The adverts are kept across the scene change, so their texts are found in the persistent
    // scene.
    UiText* countdown = SceneManager::PersistentScene()->Find("Countdown")->GetComponent<UiText>();
    EXPECT_EQ(countdown->text(), "奖励倒计时 5 秒");
    RunSeconds(1.0f);
    EXPECT_EQ(countdown->text(), "奖励倒计时 4 秒");
    // Unlike the interstitial, the video can be closed at once; leaving it after about 1.1 s gives
    // the code "0", no reward.
    closeOf(ads->Wired().video)->Click();
    RunSeconds(0.1f);
    EXPECT_FALSE(ads->Wired().video->ActiveSelf());
    EXPECT_EQ(codes, std::vector<std::string>{"0"});
}

TEST_F(StartupSceneTest, FailedLoginStaysWithTheFailureShownAndRetries) {
    options.sdkLogin = "fail";
    Start();
    // Covers the half-second wait and the login delay, so the failure has arrived.
    RunSeconds(2.0f);
    EXPECT_EQ(gameBuilds, 0);
    EXPECT_EQ(SceneManager::ActiveScene()->BuildIndex(), kStartupSceneIndex);
    EXPECT_TRUE(Logged("Login failed!"));
    FirstIn* firstIn = FindObjectOfType<FirstIn>();
    ASSERT_NE(firstIn, nullptr);
    ASSERT_NE(firstIn->Wired().failurePanel, nullptr);
    EXPECT_TRUE(firstIn->Wired().failurePanel->ActiveSelf());

    // Restarting the capture drops the lines so far, so the exact comparison below sees the retry
    // alone.
    Log::StopCapture();
    Log::StartCapture();
    // The retry hides the panel within the call and asks without the half-second wait, so the
    // login delay and a little slack are enough below.
    firstIn->RetryLogin();
    EXPECT_FALSE(firstIn->Wired().failurePanel->ActiveSelf());
    RunSeconds(LocalChannelSdk::kLoginDelaySeconds + 0.1f);
    EXPECT_EQ(Log::Captured(), (std::vector<std::string>{"登录失败！", "Login failed!"}));
    EXPECT_TRUE(firstIn->Wired().failurePanel->ActiveSelf());
}

}  // namespace
