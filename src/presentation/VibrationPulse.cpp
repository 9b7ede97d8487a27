/*
 * Keeps one shared settings pointer and reads the setting afresh at each pulse.
 */
#include "presentation/VibrationPulse.h"

#include "core/DataManager.h"
#include "platform/audio/Vibration.h"

void VibrationPulse::Init(DataManager* data) {
    if (!_data) _data = data;
}

void VibrationPulse::Vibrate() {
    if (_data && _data->GetVibration()) Vibration::Vibrate(PulseMilliseconds);
}
