#pragma once
// The SDK test screens' advert panel: one button per advert operation.
#include "platform/scene/Component.h"

class Button;

class AdsPanel : public Component {
public:
    // Set in the scene.
    Button* ShowBannerAD = nullptr;
    Button* HideBannerAD = nullptr;
    Button* GetInterFlag = nullptr;
    Button* ShowInterAD = nullptr;
    Button* GetRewardADFlag = nullptr;
    Button* ShowRewardAD = nullptr;
    Button* GetBigNativeAD = nullptr;
    Button* ShowBigNativeAD = nullptr;

    void Awake() override;
};
