#include "services/FirstIn.h"

#include "core/Yielders.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/ChannelSdk.h"

void FirstIn::Awake() {
    SdkLoginCallback& cb = ChannelSdk::Get().Callback();
    cb.OnLoginSuccess = [this] { OnLoginSuccess(); };
    cb.OnLoginFailed = [this] { OnLoginFailed(); };
    cb.OnInitSuccess = [] {
        Log::Info("初始化成功，登录游戏");
        Log::Info("SDK Initialization succeeded. Login to the game");
    };
    cb.OnInitFailed = [] {
        Log::Error("SDK初始化失败！");
        Log::Error("SDK initialization failed!");
    };
    cb.OnSwitchAccount = [] {
        Log::Error("切换账号成功！");
        Log::Error("Account switching succeeded");
        ChannelSdk::Get().Callback().IsLogin = false;
    };
    cb.OnLogout = [] {
        Log::Error("登出账号成功！");
        Log::Error("Account logout succeeded");
        ChannelSdk::Get().Callback().IsLogin = false;
    };
}

void FirstIn::Start() { StartCoroutine("WaitLogin", WaitLogin()); }

void FirstIn::OnDestroy() {
    // The two handlers that reach this object go with it.
    SdkLoginCallback& cb = ChannelSdk::Get().Callback();
    cb.OnLoginSuccess = nullptr;
    cb.OnLoginFailed = nullptr;
}

Coroutine FirstIn::WaitLogin() {
    co_await Yielders::Get(kLoginWaitSeconds);
    if (!ChannelSdk::Get().Callback().IsLogin) {
        ChannelSdk::Get().Login();
        GameObject::DontDestroyOnLoad(gameObject());
    }
}

void FirstIn::OnLoginSuccess() {
    Log::Info("登录成功,进入游戏...");
    Log::Info("Login successful, enter the game...");
    ChannelSdk::Get().Callback().IsLogin = true;
    if (_failurePanel) _failurePanel->SetActive(false);
    // The game scene is loaded once: a later login (after an account switch in the SDK's own
    // screens) must not restart the level being played.
    Scene* active = SceneManager::ActiveScene();
    if (!active || active->BuildIndex() != kGameSceneIndex) SceneManager::LoadSceneDeferred(kGameSceneIndex);
}

void FirstIn::OnLoginFailed() {
    Log::Error("登录失败！");
    Log::Error("Login failed!");
    if (_failurePanel) _failurePanel->SetActive(true);
}

void FirstIn::RetryLogin() {
    if (_failurePanel) _failurePanel->SetActive(false);
    if (!ChannelSdk::Get().Callback().IsLogin) ChannelSdk::Get().Login();
}
