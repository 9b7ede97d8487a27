/*
 * Forwards positive pulse lengths to the installed backend, and does nothing without one.
 */
#include "platform/audio/Vibration.h"

void Vibration::Use(std::shared_ptr<VibrationBackend> backend) { _backend = std::move(backend); }

void Vibration::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    if (_backend) _backend->Vibrate(milliseconds);
}
