#pragma once
// The SDK test screens' switcher: one panel at a time. Each switcher button first hides every
// panel of GamePanel, then shows its own.
//
// Set in the scene (the SDK test scene's builder) through Wiring, before it wakes: the three
// buttons with their panels, and GamePanel listing every panel; all required.
#include <array>
#include <vector>

#include "platform/events/Callback.h"
#include "platform/scene/Component.h"

class Button;
class GameObject;

class CanvasManager : public Component {
public:
    struct Wiring {
        std::vector<GameObject*> GamePanel;
        Button* LoginButton = nullptr;
        GameObject* LoginPanel = nullptr;
        Button* AdsButton = nullptr;
        GameObject* AdsPanel = nullptr;
        Button* OtherMethodsButton = nullptr;
        GameObject* OtherMethodsPanel = nullptr;
    };
    void Wire(const Wiring& wiring) { _wired = wiring; }
    const Wiring& Wired() const { return _wired; }

    // Listens to the switcher buttons from here on.
    void Awake() override;
    void ResetPanel();

private:
    void ShowLogin();
    void ShowAds();
    void ShowOtherMethods();

    Wiring _wired;
    std::array<Subscription, 3> _clicks;
};
