/*
 * Rumbles the open controller; the length must not be negative, because the unsigned cast would
 * make it huge.
 */
#include "platform/input/ControllerRumble.h"

#include <SDL.h>

#include "platform/input/SdlInput.h"

void ControllerRumble::Vibrate(int milliseconds) {
    if (SdlInput* input = SdlInput::Current()) {
        if (SDL_GameController* pad = input->Controller()) {
            SDL_GameControllerRumble(pad, 0x6000, 0xC000, static_cast<Uint32>(milliseconds));
        }
    }
}
