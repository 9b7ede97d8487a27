#pragma once
// The start-up scene's login: hands the channel SDK its login callbacks at creation, asks for
// the login half a second after it first becomes active (unless already logged in), and loads
// the game scene when the login succeeds. The start-up object is kept across the load.
//
// A failed login shows the failure panel (when the scene gives one) whose retry button calls
// RetryLogin, so the player is never left at a blank start-up screen.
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

    // Set by the scene builder: the panel shown when the login fails (may be null).
    void SetFailurePanel(GameObject* panel) { _failurePanel = panel; }
    GameObject* FailurePanel() const { return _failurePanel; }

private:
    Coroutine WaitLogin();
    void OnLoginSuccess();
    void OnLoginFailed();

    GameObject* _failurePanel = nullptr;
};
