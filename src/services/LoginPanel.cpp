#include "services/LoginPanel.h"

#include "platform/sdk/ChannelSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/LoginMessages.h"

void LoginPanel::Awake() {
    SdkLoginCallback& cb = ChannelSdk::Get().Callback();
    cb.OnLoginSuccess = [this] {
        LoginMessages::LoginSucceeded();
        ChannelSdk::Get().Callback().IsLogin = true;
        Refresh();
    };
    cb.OnLoginFailed = [this] {
        LoginMessages::LoginFailed();
        Refresh();
    };
    cb.OnInitSuccess = &LoginMessages::InitSucceeded;
    cb.OnInitFailed = &LoginMessages::InitFailed;
    cb.OnSwitchAccount = [this] {
        LoginMessages::AccountSwitched();
        ChannelSdk::Get().Callback().IsLogin = false;
        Refresh();
    };
    cb.OnLogout = [this] {
        LoginMessages::LoggedOut();
        ChannelSdk::Get().Callback().IsLogin = false;
        Refresh();
    };
    if (LoginButton) LoginButton->OnClick.Add(this, &LoginPanel::Login);
    if (SwitchAccountButton) SwitchAccountButton->OnClick.Add(this, &LoginPanel::SwitchAccount);
    if (LogoutButton) LogoutButton->OnClick.Add(this, &LoginPanel::Logout);
    Refresh();
}

void LoginPanel::OnDestroy() {
    // Every handler that reaches this panel goes with it.
    SdkLoginCallback& cb = ChannelSdk::Get().Callback();
    cb.OnLoginSuccess = nullptr;
    cb.OnLoginFailed = nullptr;
    cb.OnSwitchAccount = nullptr;
    cb.OnLogout = nullptr;
}

void LoginPanel::Login() { ChannelSdk::Get().Login(); }

void LoginPanel::SwitchAccount() { ChannelSdk::Get().SwitchAccount(); }

void LoginPanel::Logout() { ChannelSdk::Get().Logout(); }

const char* LoginPanel::Status() {
    return ChannelSdk::Get().Callback().IsLogin ? "已登录 Logged in" : "未登录 Not logged in";
}

void LoginPanel::Refresh() {
    if (StatusText) StatusText->SetText(Status());
}
