/*
 * Drives the built SDK test scene through its own buttons and checks the calls that reach the
 * channel SDK, the lines logged and the panel on show. SetUp registers the scene builder on top of
 * SdkFixture, and a test then calls Open, which loads the scene and stores the CanvasManager
 * through which the panels and buttons are reached. Most tests read the calls recorded by the
 * scripted SDK. The last one registers the scene with launch options instead, which puts a
 * LocalChannelSdk with a temporary data directory in place before Open.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/scene/GameObject.h"
#include "platform/sdk/LocalChannelSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/SdkTestScene.h"
#include "services/AdsPanel.h"
#include "services/CanvasManager.h"
#include "services/LoginPanel.h"
#include "services/OtherPanel.h"
#include "services/SdkFixture.h"

namespace {

namespace fs = std::filesystem;
using Text = std::vector<std::string>;

class SdkTestSceneTest : public SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        SceneManager::Register(kSdkTestSceneIndex, "SdkTest", &BuildSdkTestScene);
    }
    // Returns void because the ASSERT_ macros need a function without a return value.
    void Open() {
        ASSERT_TRUE(SceneManager::LoadScene(kSdkTestSceneIndex));
        switcher = FindObjectOfType<CanvasManager>();
        ASSERT_NE(switcher, nullptr);
    }
    // One flag per panel in GamePanel order, which the tests below pin down as login, adverts,
    // other methods.
    std::vector<bool> Visible() const {
        std::vector<bool> out;
        for (GameObject* p : switcher->Wired().GamePanel) out.push_back(p->ActiveSelf());
        return out;
    }
    // Switches to the adverts panel before handing it out, so its buttons are pressed while it is
    // on show. Others() does the same for its panel.
    AdsPanel* Ads() {
        switcher->Wired().AdsButton->Click();
        return switcher->Wired().AdsPanel->GetComponent<AdsPanel>();
    }
    // The button of a panel that reads `label`, or null.
    static Button* ButtonReading(Component* panel, const std::string& label) {
        std::vector<Button*> buttons;
        panel->gameObject()->GetComponentsInChildren(buttons);
        for (Button* b : buttons) {
            // A button without a text is skipped, the label must match as a whole, and the first
            // match wins.
            if (auto* text = b->gameObject()->GetComponentInChildren<UiText>(); text && text->text() == label) return b;
        }
        return nullptr;
    }
    OtherPanel* Others() {
        switcher->Wired().OtherMethodsButton->Click();
        return switcher->Wired().OtherMethodsPanel->GetComponent<OtherPanel>();
    }

    // Null until Open has found it in the loaded scene.
    CanvasManager* switcher = nullptr;
};

TEST_F(SdkTestSceneTest, SwitcherShowsExactlyOnePanel) {
    Open();
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false}));
    switcher->Wired().AdsButton->Click();
    // The second press shows that the button selects its panel and does not toggle it.
    switcher->Wired().AdsButton->Click();
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, false}));
    switcher->Wired().OtherMethodsButton->Click();
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, true}));
    switcher->Wired().LoginButton->Click();
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false}));
}

TEST_F(SdkTestSceneTest, EveryButtonReachesTheSdk) {
    Open();
    AdsPanel* ads = Ads();
    // The order of this list matters, since the recorded calls are compared as one ordered list at
    // the end.
    for (Button* b : {ads->Wired().ShowBannerAD, ads->Wired().HideBannerAD, ads->Wired().GetInterFlag,
                      ads->Wired().ShowInterAD, ads->Wired().GetRewardADFlag, ads->Wired().ShowRewardAD,
                      ads->Wired().GetBigNativeAD, ads->Wired().ShowBigNativeAD}) {
        b->Click();
    }
    // The tester's way to take the native card away again, beside the panel's own buttons.
    Button* hideNative = ButtonReading(ads, "隐藏原生 Hide native");
    ASSERT_NE(hideNative, nullptr);
    hideNative->Click();
    OtherPanel* other = Others();
    for (Button* b : {other->Wired().getQueryGameDateURL, other->Wired().setGameArchive, other->Wired().getGameArchive,
                      other->Wired().UmCustomEvent, other->Wired().UmCustomEvents, other->Wired().getBlockedWords,
                      other->Wired().clearGameArchive, other->Wired().requestChannelValue}) {
        b->Click();
    }
    // 17 calls for 17 presses: eight advert buttons, the hide button and eight of the other panel.
    // The exact comparison also catches a button that calls twice. No frame is run, so each call
    // is made within its click.
    EXPECT_EQ(sdk->Calls(), (Text{"ShowBanner 0", "HideBanner", "IsInterReady", "ShowInter", "IsRewardVideoReady",
                                  "ShowRewardVideo", "IsBigNativeReady", "ShowBigNative", "HideBigNative",
                                  "QueryGameData 1.0.1", "SetGameArchive 1 存档的游戏数据/Game data to be archived",
                                  "GetGameArchive 1", "CustomEvent CustomEvent", "CustomEvent Coin 100",
                                  "GetBlockedWords sb", "ClearGameArchive 1", "ChannelValue"}));
}

TEST_F(SdkTestSceneTest, RewardedVideoClosedEarlyLogsOnlyTheFailure) {
    Open();
    // Set before the click, because this code is what the scripted SDK answers with.
    sdk->rewardCode = "0";
    Ads()->Wired().ShowRewardAD->Click();
    RunFrames(1);
    // The whole log is compared, so a success line beside the failure would fail the test too.
    EXPECT_EQ(Logged(), Text{"激励视频播放失败"});
}

TEST_F(SdkTestSceneTest, LoginPanelLogsInAndShowsTheState) {
    Open();
    LoginPanel* login = switcher->Wired().LoginPanel->GetComponent<LoginPanel>();
    EXPECT_EQ(login->Wired().StatusText->text(), "未登录 Not logged in");
    login->Wired().LoginButton->Click();
    // The login answer arrives with a frame, not within the click.
    RunFrames(1);
    EXPECT_EQ(Logged(), (Text{"登录成功,进入游戏...", "Login successful, enter the game..."}));
    EXPECT_EQ(login->Wired().StatusText->text(), "已登录 Logged in");
    EXPECT_EQ(SceneManager::ActiveScene()->BuildIndex(), kSdkTestSceneIndex) << "the test screens stay";
    // The logout comes from the SDK side here, with no button pressed, and the status text must
    // still follow.
    sdk->FireLogout();
    RunFrames(1);
    EXPECT_EQ(login->Wired().StatusText->text(), "未登录 Not logged in");
}

// The screens against the real local SDK: cloud save on disk and analytics lines.
TEST_F(SdkTestSceneTest, LocalSdkRoundTripAndAnalyticsFromTheButtons) {
    // mkdtemp replaces the six X characters in place, so this has to be a writable array;
    // afterwards it holds the directory's path.
    char pattern[] = "/tmp/haulers-sdktest-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    LaunchOptions options;
    options.dataDir = pattern;
    RegisterSdkTestScene(options);
    auto* local = dynamic_cast<LocalChannelSdk*>(&ChannelSdk::Get());
    ASSERT_NE(local, nullptr);
    Open();

    OtherPanel* other = Others();
    other->Wired().setGameArchive->Click();
    // Lets the answer to the save arrive before the log is emptied, so that only the answer to the
    // load is counted below.
    RunFrames(1);
    ClearLines();
    other->Wired().getGameArchive->Click();
    RunFrames(1);
    Text lines = Logged();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "存档数据\"存档的游戏数据/Game data to be archived\"");
    EXPECT_EQ(lines[3], "archived data\"存档的游戏数据/Game data to be archived\"");

    other->Wired().UmCustomEvent->Click();
    other->Wired().UmCustomEvents->Click();
    std::ifstream in(local->AnalyticsFile());
    int count = 0;
    // Each event is one line in the analytics file, so the two clicks must give two lines.
    for (std::string line; std::getline(in, line);) ++count;
    EXPECT_EQ(count, 2);

    // No frequency rule on the test screens: two interstitials in a row both show.
    AdsPanel* ads = Ads();
    ads->Wired().ShowInterAD->Click();
    EXPECT_TRUE(local->InterOpen());
    // 150 frames of 1/60 s are 2.5 s, past the two-second countdown before an interstitial may be
    // closed.
    RunFrames(150);
    local->CloseInter();
    ads->Wired().ShowInterAD->Click();
    EXPECT_TRUE(local->InterOpen());
    // With an error code, remove_all reports a failed clean-up there instead of throwing.
    std::error_code ec;
    fs::remove_all(pattern, ec);
}

}  // namespace
