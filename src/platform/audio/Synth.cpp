/*
 * Builds sounds in float buffers: Silence sets the length, AddTone mixes tones in, and LowPass and
 * Normalize rework the whole buffer in place. Overlapping tones sum and may pass 1, which a
 * closing Normalize scales back.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"

namespace Synth {

namespace {
constexpr float TwoPi = 6.28318530718f;
}

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<size_t>(std::max(seconds, 0.0f) * static_cast<float>(Audio::SampleRate)),
                              0.0f);
}

void AddTone(std::vector<float>& buffer, Wave wave, float start, float duration, float f0, float f1, float gain,
             float attack, float release, uint32_t seed) {
    const float rate = static_cast<float>(Audio::SampleRate);
    size_t first = static_cast<size_t>(std::max(start, 0.0f) * rate);
    size_t count = static_cast<size_t>(std::max(duration, 0.0f) * rate);
    if (first >= buffer.size()) return;
    // The early return keeps this subtraction from wrapping; a tone running past the end is cut.
    count = std::min(count, buffer.size() - first);
    float phase = 0;
    uint32_t state = seed ? seed : 1;
    float held = 0;
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / rate;
        // Gliding from 200 to 800 Hz, the midpoint k = 0.5 gives 400 Hz.
        float k = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        // Exponential glide sounds even to the ear.
        float f = f0 * std::pow(f1 / f0, k);
        // Summing steps keeps the wave continuous while f changes.
        phase += f / rate;
        phase -= std::floor(phase);
        float x = 0;
        switch (wave) {
            case Wave::Sine: x = std::sin(TwoPi * phase); break;
            case Wave::Square: x = phase < 0.5f ? 0.7f : -0.7f; break;
            case Wave::Triangle: x = 4.0f * std::fabs(phase - 0.5f) - 1.0f; break;
            case Wave::Saw: x = 2.0f * phase - 1.0f; break;
            case Wave::Noise:
                // Noise sampled and held at the tone's frequency: a low f gives a rumble.
                if (phase < f / rate || i == 0) {
                    // A phase below one step has just wrapped, so a new value is drawn; i == 0
                    // supplies the first. The top 24 bits map to [-1, 1).
                    state = state * 1664525u + 1013904223u;
                    held = static_cast<float>(state >> 8) / static_cast<float>(1 << 24) * 2.0f - 1.0f;
                }
                x = held;
                break;
        }
        float env = 1.0f;
        if (attack > 0 && t < attack) env = t / attack;
        float remaining = duration - t;
        // Where the ramps overlap the lower wins; with release 0.05, 0.02 s left gives 0.4.
        if (release > 0 && remaining < release) env = std::min(env, std::max(remaining, 0.0f) / release);
        buffer[first + i] += x * gain * env;
    }
}

void LowPass(std::vector<float>& buffer, float cutoff) {
    float rc = 1.0f / (TwoPi * cutoff);
    float dt = 1.0f / static_cast<float>(Audio::SampleRate);
    float a = dt / (rc + dt);
    float y = 0;
    for (float& x : buffer) {
        // With a = 0.25, a jump from 0 to 1 yields 0.25, then 0.4375.
        y += a * (x - y);
        x = y;
    }
}

void Normalize(std::vector<float>& buffer, float peak) {
    float m = 0;
    for (float x : buffer) m = std::max(m, std::fabs(x));
    // A silent buffer has no peak to divide by.
    if (m <= 0) return;
    float k = peak / m;
    for (float& x : buffer) x *= k;
}

}  // namespace Synth
