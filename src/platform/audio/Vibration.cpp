#include "platform/audio/Vibration.h"

#include <SDL.h>

#include "platform/input/SdlInput.h"

void Vibration::Use(std::shared_ptr<VibrationBackend> backend) { _backend = std::move(backend); }

void Vibration::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    if (_backend) {
        _backend->Vibrate(milliseconds);
        return;
    }
    // A desktop has no vibrator; a game controller can rumble instead.
    if (SdlInput* input = SdlInput::Current()) {
        if (SDL_GameController* pad = input->Controller()) {
            SDL_GameControllerRumble(pad, 0x6000, 0xC000, static_cast<Uint32>(milliseconds));
        }
    }
}
