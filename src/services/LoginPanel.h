#pragma once
// The SDK test screens' login panel: asks for a login by hand and shows whether the player is
// logged in. It sets the SDK's six login callbacks (the same log lines as at start-up, without
// loading the game); with the local SDK it can also switch account and log out, as the SDK's own
// account screens would.
//
// Set in the scene (the SDK test scene's builder) through Wiring, before it wakes: the three
// buttons and the status line, all required.
#include <array>

#include "platform/events/Callback.h"
#include "platform/scene/Component.h"

class Button;
class UiText;

class LoginPanel : public Component {
public:
    struct Wiring {
        Button* LoginButton = nullptr;
        Button* SwitchAccountButton = nullptr;
        Button* LogoutButton = nullptr;
        UiText* StatusText = nullptr;
    };
    void Wire(const Wiring& wiring) { _wired = wiring; }
    const Wiring& Wired() const { return _wired; }

    void Awake() override;
    void OnDestroy() override;

    void Login();
    void SwitchAccount();
    void Logout();
    // "已登录 Logged in" or "未登录 Not logged in".
    static const char* Status();

private:
    void Refresh();

    Wiring _wired;
    std::array<Subscription, 3> _clicks;
};
