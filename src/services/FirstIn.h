#pragma once
// The start-up scene's login: hands the channel SDK its login callbacks at creation, asks for
// the login half a second after it first becomes active (unless already logged in), and loads
// the game scene when the login succeeds. The start-up object is kept across the load.
//
// A failed login shows the failure panel (when the scene gives one) whose retry button calls
// RetryLogin, so the player is never left at a blank start-up screen.
//
// Set in the scene (the start-up scene's builder) through Wiring: the failure panel, optional.
// The builder binds its retry button to RetryLogin.
#include "platform/scene/Component.h"
#include "platform/time/Coroutine.h"

class GameObject;

class FirstIn : public Component {
public:
    static constexpr float kLoginWaitSeconds = 0.5f;
    static constexpr int kGameSceneIndex = 1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The retry button of the failure panel: hides the panel and asks for the login again.
    void RetryLogin();

    struct Wiring {
        // Shown when the login fails.
        GameObject* failurePanel = nullptr;
    };
    void Wire(const Wiring& wiring) { _wired = wiring; }
    const Wiring& Wired() const { return _wired; }

private:
    Coroutine WaitLogin();
    void OnLoginSuccess();
    void OnLoginFailed();

    Wiring _wired;
};
