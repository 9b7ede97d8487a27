#include "services/FirstIn.h"

#include "core/Yielders.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/ChannelSdk.h"
#include "services/LoginMessages.h"

void FirstIn::Awake() {
    SdkLoginCallback& cb = ChannelSdk::Get().Callback();
    cb.OnLoginSuccess = [this] { OnLoginSuccess(); };
    cb.OnLoginFailed = [this] { OnLoginFailed(); };
    cb.OnInitSuccess = &LoginMessages::InitSucceeded;
    cb.OnInitFailed = &LoginMessages::InitFailed;
    cb.OnSwitchAccount = [] {
        LoginMessages::AccountSwitched();
        ChannelSdk::Get().Callback().IsLogin = false;
    };
    cb.OnLogout = [] {
        LoginMessages::LoggedOut();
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
    LoginMessages::LoginSucceeded();
    ChannelSdk::Get().Callback().IsLogin = true;
    if (_wired.failurePanel) _wired.failurePanel->SetActive(false);
    // The game scene is loaded once: a later login (after an account switch in the SDK's own
    // screens) must not restart the level being played.
    Scene* active = SceneManager::ActiveScene();
    if (!active || active->BuildIndex() != kGameSceneIndex) {
        SceneManager::LoadSceneDeferred(kGameSceneIndex);
        // The failure panel belongs to the start-up scene, which goes with the load.
        _wired.failurePanel = nullptr;
    }
}

void FirstIn::OnLoginFailed() {
    LoginMessages::LoginFailed();
    if (_wired.failurePanel) _wired.failurePanel->SetActive(true);
}

void FirstIn::RetryLogin() {
    if (_wired.failurePanel) _wired.failurePanel->SetActive(false);
    if (!ChannelSdk::Get().Callback().IsLogin) ChannelSdk::Get().Login();
}
