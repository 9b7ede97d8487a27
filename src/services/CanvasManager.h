#pragma once
// The SDK test screens' switcher: one panel at a time. Each switcher button first hides every
// panel of GamePanel, then shows its own.
#include <vector>

#include "platform/scene/Component.h"

class Button;
class GameObject;

class CanvasManager : public Component {
public:
    // Set in the scene.
    std::vector<GameObject*> GamePanel;
    Button* LoginButton = nullptr;
    GameObject* LoginPanel = nullptr;
    Button* AdsButton = nullptr;
    GameObject* AdsPanel = nullptr;
    Button* OtherMethodsButton = nullptr;
    GameObject* OtherMethodsPanel = nullptr;

    void Awake() override;
    void ResetPanel();

private:
    void ShowLogin();
    void ShowAds();
    void ShowOtherMethods();
};
