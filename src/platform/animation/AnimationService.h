#pragma once
// Steps every animator and particle effect once per frame, in the frame loop's late update
// (after tweens). It joins the application by itself when the first animator or effect is
// created, so headless runs get animation events without any wiring.
#include "platform/app/App.h"

class AnimationService : public AppService {
public:
    static AnimationService& Get();
    // Adds the service to the application if it is not there yet.
    static void EnsureInstalled();

    ServiceSlot Slot() const override { return ServiceSlot::Animation; }
    void LateUpdate(float dt) override;
};
