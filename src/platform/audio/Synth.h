#pragma once
// Tools for making sounds in code: oscillators, noise, envelopes and a mixing buffer.
#include <cstdint>
#include <vector>

namespace Synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// A buffer of `seconds` of silence at Audio::SampleRate.
std::vector<float> Silence(float seconds);
// Adds a tone that glides from f0 to f1 Hz, starting at `start` seconds, lasting `duration`,
// with an attack/decay envelope (seconds) and a peak gain. Noise uses `seed`.
void AddTone(std::vector<float>& buffer, Wave wave, float start, float duration, float f0, float f1, float gain,
             float attack = 0.005f, float release = 0.05f, uint32_t seed = 1);
// A one-pole low-pass over the whole buffer (cutoff in Hz).
void LowPass(std::vector<float>& buffer, float cutoff);
// Scales the buffer so its peak is `peak`.
void Normalize(std::vector<float>& buffer, float peak);

}  // namespace Synth
