#pragma once
// Vibration on a desktop: a desktop has no vibrator, but an open game controller can rumble
// instead. The windowed runner installs it beside the SDL input.
#include "platform/audio/Vibration.h"

class ControllerRumble : public VibrationBackend {
public:
    // A short rumble of the controller the running SdlInput has open; nothing without one.
    void Vibrate(int milliseconds) override;
};
