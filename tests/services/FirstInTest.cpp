/*
 * Runs FirstIn between two small scenes on the scripted SDK: scene 0 holds it with its failure
 * panel, and scene 1 only counts how often it is built. Loading scene 0 starts the flow; the login
 * is asked for half a second later, and its answer either loads scene 1 or shows the panel. The
 * shared flag Callback().IsLogin decides whether a login is asked for at all, so tests set it
 * before loading.
 */
#include "platform/scene/GameObject.h"
#include "services/FirstIn.h"
#include "services/SdkFixture.h"

namespace {

using Lines = std::vector<std::string>;

class FirstInTest : public SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        // The builder runs on LoadScene, so firstIn and failurePanel stay null until a test has
        // loaded scene 0.
        SceneManager::Register(0, "Startup", [this](Scene& s) {
            GameObject* root = s.CreateObject("Startup");
            firstIn = root->AddComponent<FirstIn>();
            failurePanel = s.CreateObject("LoginFailed", root->transform());
            failurePanel->SetActive(false);
            firstIn->Wire({failurePanel});
        });
        SceneManager::Register(1, "Game", [this](Scene&) { ++gameBuilds; });
    }

    FirstIn* firstIn = nullptr;
    GameObject* failurePanel = nullptr;
    int gameBuilds = 0;
};

TEST_F(FirstInTest, LoginSuccessLoadsTheGameSceneOnceAndKeepsTheStartupObject) {
    SceneManager::LoadScene(0);
    // 0.45 s and then 0.55 s lie on either side of the half second.
    RunSeconds(0.45f);
    EXPECT_EQ(sdk->Count("Login"), 0) << "the login waits half a second";
    RunSeconds(0.1f);
    EXPECT_EQ(sdk->Count("Login"), 1);
    // Gives the answer and the scene change it causes time to happen.
    RunFrames(2);
    ASSERT_EQ(gameBuilds, 1);
    EXPECT_EQ(SceneManager::ActiveScene()->BuildIndex(), 1);
    EXPECT_TRUE(sdk->Callback().IsLogin);
    EXPECT_EQ(Logged(), (Lines{"登录成功,进入游戏...", "Login successful, enter the game..."}));
    // The start-up object outlives its scene by moving to the persistent one.
    EXPECT_NE(SceneManager::PersistentScene()->Find("Startup"), nullptr);

    // A later success (a new login after an account switch) does not restart the game scene.
    sdk->Login();
    // The login goes straight to the SDK here, so it counts as the second call while FirstIn still
    // hears the answer.
    RunSeconds(1.0f);
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_EQ(sdk->Count("Login"), 2);
}

TEST_F(FirstInTest, AlreadyLoggedInAsksNothingAndLoadsNothing) {
    sdk->Callback().IsLogin = true;
    SceneManager::LoadScene(0);
    RunSeconds(2.0f);
    EXPECT_EQ(sdk->Count("Login"), 0);
    EXPECT_EQ(gameBuilds, 0);
    EXPECT_EQ(SceneManager::ActiveScene()->BuildIndex(), 0);
    // Without a login the object is not moved to the persistent scene either.
    EXPECT_EQ(SceneManager::PersistentScene()->Find("Startup"), nullptr);
}

TEST_F(FirstInTest, FailureIsLoggedAndShownAndTheRetryLogsIn) {
    // Chosen before the scene loads, so that the first login already gets this answer.
    sdk->loginAnswer = ScriptedChannelSdk::LoginAnswer::Failure;
    SceneManager::LoadScene(0);
    RunSeconds(1.0f);
    EXPECT_EQ(Logged(), (Lines{"登录失败！", "Login failed!"}));
    EXPECT_EQ(gameBuilds, 0);
    EXPECT_FALSE(sdk->Callback().IsLogin);
    EXPECT_TRUE(failurePanel->ActiveSelf());

    ClearLines();
    sdk->loginAnswer = ScriptedChannelSdk::LoginAnswer::Success;
    // The retry asks at once, without the half-second wait, so two frames are enough.
    firstIn->RetryLogin();
    EXPECT_FALSE(failurePanel->ActiveSelf());
    RunFrames(2);
    // The failed login and the retry.
    EXPECT_EQ(sdk->Count("Login"), 2);
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_EQ(Logged(), (Lines{"登录成功,进入游戏...", "Login successful, enter the game..."}));
}

// The SDK-side events: their log lines and what they do to the flag.
struct SdkEventCase {
    const char* name;
    // A pointer to member function, so that one loop can fire each event on the fixture's SDK.
    void (ScriptedChannelSdk::*fire)();
    Lines lines;
    // The loop sets the flag before each event, so true means the event left it alone and false
    // that it cleared it.
    bool flagAfter;
};

TEST_F(FirstInTest, SdkEventsLogTheirLinesAndAccountChangesClearTheFlag) {
    const SdkEventCase cases[] = {
        {"init ok",
         &ScriptedChannelSdk::FireInitSuccess,
         {"初始化成功，登录游戏", "SDK Initialization succeeded. Login to the game"},
         true},
        {"init failed", &ScriptedChannelSdk::FireInitFailed, {"SDK初始化失败！", "SDK initialization failed!"}, true},
        {"switch", &ScriptedChannelSdk::FireSwitchAccount, {"切换账号成功！", "Account switching succeeded"}, false},
        {"logout", &ScriptedChannelSdk::FireLogout, {"登出账号成功！", "Account logout succeeded"}, false},
    };
    sdk->Callback().IsLogin = true;  // nothing else happens at start-up
    SceneManager::LoadScene(0);
    for (const SdkEventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case: the account switch clears the flag, and without this the logout
        // case would pass without doing anything.
        sdk->Callback().IsLogin = true;
        ClearLines();
        ((*sdk).*c.fire)();
        RunFrames(1);
        EXPECT_EQ(Logged(), c.lines);
        EXPECT_EQ(sdk->Callback().IsLogin, c.flagAfter);
        EXPECT_EQ(sdk->Count("Login"), 0) << "nothing here asks for a new login";
    }
}

}  // namespace
