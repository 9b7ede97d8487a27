#pragma once
// A costume tab's button: selects its tab on the costume page.
//
// Set by the screen builder through Wiring, before it wakes: the screens, the tab's index and its
// button, all required.
#include "platform/events/Callback.h"
#include "platform/scene/Component.h"

class Button;
class GameUIManager;

class CostumeTab : public Component {
public:
    struct Wiring {
        GameUIManager* ui = nullptr;
        int index = 0;
        Button* button = nullptr;
    };
    void Wire(const Wiring& wiring) { _wired = wiring; }

    // Listens to its button from here on.
    void Awake() override;
    void OnClick();

private:
    Wiring _wired;
    Subscription _click;
};
