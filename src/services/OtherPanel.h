#pragma once
// The SDK test screens' other-methods panel: cloud save, game data, analytics, blocked words and
// the channel value, one button each.
//
// Set in the scene (the SDK test scene's builder) through Wiring, before it wakes: the eight
// buttons, all required.
#include <array>

#include "platform/events/Callback.h"
#include "platform/scene/Component.h"

class Button;

class OtherPanel : public Component {
public:
    struct Wiring {
        Button* getQueryGameDateURL = nullptr;
        Button* setGameArchive = nullptr;
        Button* getGameArchive = nullptr;
        Button* UmCustomEvent = nullptr;
        Button* UmCustomEvents = nullptr;
        Button* getBlockedWords = nullptr;
        Button* clearGameArchive = nullptr;
        Button* requestChannelValue = nullptr;
    };
    void Wire(const Wiring& wiring) { _wired = wiring; }
    const Wiring& Wired() const { return _wired; }

    // Listens to its buttons from here on.
    void Awake() override;

private:
    Wiring _wired;
    std::array<Subscription, 8> _clicks;
};
