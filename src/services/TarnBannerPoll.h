#pragma once
// Asks for the banner advert one second after its object first becomes active, once.
#include "platform/scene/Component.h"
#include "platform/time/Coroutine.h"

class TarnBannerPoll : public Component {
public:
    static constexpr float kBannerDelaySeconds = 1.0f;
    void Start() override;

private:
    Coroutine ShowBanner();
};
