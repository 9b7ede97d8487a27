#pragma once
// The SDK test screens' login panel: asks for a login by hand and shows whether the player is
// logged in. It sets the SDK's six login callbacks (the same log lines as at start-up, without
// loading the game); with the local SDK it can also switch account and log out, as the SDK's own
// account screens would.
#include "platform/scene/Component.h"

class Button;
class UiText;

class LoginPanel : public Component {
public:
    // Set in the scene.
    Button* LoginButton = nullptr;
    Button* SwitchAccountButton = nullptr;
    Button* LogoutButton = nullptr;
    UiText* StatusText = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void Login();
    void SwitchAccount();
    void Logout();
    // "已登录 Logged in" or "未登录 Not logged in".
    static const char* Status();

private:
    void Refresh();
};
