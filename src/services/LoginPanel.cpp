/*
 * Joins three buttons and a status line to the channel SDK's login callback record. A press only
 * sends a request; the screen changes when the SDK calls back and the handler logs the outcome,
 * updates IsLogin if the state changed, and calls Refresh. The panel keeps no login flag of its
 * own, so the text is read from that record each time.
 */
#include "services/LoginPanel.h"

#include "platform/log/Assert.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/LoginMessages.h"

void LoginPanel::Awake() {
    HAULERS_ASSERT(_wired.LoginButton && _wired.SwitchAccountButton && _wired.LogoutButton && _wired.StatusText,
                   "the login panel is wired with its buttons and status line before it wakes");
    SdkLoginCallback& cb = ChannelSdk::Get().Callback();
    cb.OnLoginSuccess = [this] {
        LoginMessages::LoginSucceeded();
        ChannelSdk::Get().Callback().IsLogin = true;
        Refresh();
    };
    // A failure leaves IsLogin alone, so a player who was already logged in still reads as logged
    // in.
    cb.OnLoginFailed = [this] {
        LoginMessages::LoginFailed();
        Refresh();
    };
    // These two hold no pointer to the panel, which is why OnDestroy can leave them set.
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
    _clicks = {_wired.LoginButton->OnClick.Subscribe(this, &LoginPanel::Login),
               _wired.SwitchAccountButton->OnClick.Subscribe(this, &LoginPanel::SwitchAccount),
               _wired.LogoutButton->OnClick.Subscribe(this, &LoginPanel::Logout)};
    // Shows the state that already holds, before any callback has come.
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

void LoginPanel::Refresh() { _wired.StatusText->SetText(Status()); }
