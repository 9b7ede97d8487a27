#pragma once
// The SDK test screens' advert panel: one button per advert operation.
//
// Set in the scene (the SDK test scene's builder) through Wiring, before it wakes: the eight
// buttons, all required.
#include <array>

#include "platform/events/Callback.h"
#include "platform/scene/Component.h"

class Button;

class AdsPanel : public Component {
public:
    struct Wiring {
        Button* ShowBannerAD = nullptr;
        Button* HideBannerAD = nullptr;
        Button* GetInterFlag = nullptr;
        Button* ShowInterAD = nullptr;
        Button* GetRewardADFlag = nullptr;
        Button* ShowRewardAD = nullptr;
        Button* GetBigNativeAD = nullptr;
        Button* ShowBigNativeAD = nullptr;
    };
    void Wire(const Wiring& wiring) { _wired = wiring; }
    const Wiring& Wired() const { return _wired; }

    // Listens to its buttons from here on.
    void Awake() override;

private:
    Wiring _wired;
    std::array<Subscription, 8> _clicks;
};
