#include "platform/audio/AudioClip.h"

#include "platform/audio/Audio.h"

float AudioClip::Length() const { return static_cast<float>(_samples.size()) / static_cast<float>(Audio::SampleRate); }
