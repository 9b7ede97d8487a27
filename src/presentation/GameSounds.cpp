#include "presentation/GameSounds.h"

#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

namespace GameSounds {

using Synth::AddTone;
using Synth::Wave;

namespace {
// Music tempo: beats per minute, and the loop's length in beats (four bars of four).
constexpr float MusicBpm = 124.0f;
constexpr int MusicBeats = 16;

// A clip of `seconds`, synthesized by `tones` over silence and brought to `peak` the first time
// it is heard.
template <class Tones>
Clip Make(std::string name, float seconds, float peak, Tones tones) {
    size_t count = Synth::Silence(seconds).size();
    return std::make_shared<AudioClip>(std::move(name), count, [seconds, peak, tones] {
        auto s = Synth::Silence(seconds);
        tones(s);
        Synth::Normalize(s, peak);
        return s;
    });
}

float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }
}  // namespace

Clip MusicLoop() {
    const float beat = 60.0f / MusicBpm;
    return Make("Music", beat * MusicBeats, 0.7f, [=](std::vector<float>& s) {
        // C, G, A minor, F: roots relative to A4, one bar each.
        const int roots[4] = {-9, -2, 0, -4};
        const int thirds[4] = {4, 4, 3, 4};
        for (int bar = 0; bar < 4; ++bar) {
            float t0 = static_cast<float>(bar) * 4 * beat;
            int root = roots[bar];
            for (int b = 0; b < 4; ++b) {
                float t = t0 + static_cast<float>(b) * beat;
                // Bass on every beat, an octave and a fifth below.
                AddTone(s, Wave::Triangle, t, beat * 0.9f, Note(root - 24), Note(root - 24), 0.35f, 0.005f, 0.08f);
                // Chord stabs on the off-beats.
                for (int k : {0, thirds[bar], 7}) {
                    AddTone(s, Wave::Square, t + beat * 0.5f, beat * 0.3f, Note(root + k - 12), Note(root + k - 12),
                            0.05f, 0.003f, 0.1f);
                }
                // Drums: a kick on 1 and 3, a snare on 2 and 4, hats on every half beat.
                if (b % 2 == 0) AddTone(s, Wave::Sine, t, 0.18f, 150.0f, 45.0f, 0.6f, 0.001f, 0.1f);
                else
                    AddTone(s, Wave::Noise, t, 0.14f, 6000.0f, 3000.0f, 0.18f, 0.001f, 0.1f,
                            static_cast<uint32_t>(bar * 4 + b + 7));
                for (int h = 0; h < 2; ++h) {
                    AddTone(s, Wave::Noise, t + beat * 0.5f * static_cast<float>(h), 0.04f, 16000.0f, 16000.0f, 0.05f,
                            0.001f, 0.03f, static_cast<uint32_t>(bar * 8 + b * 2 + h + 99));
                }
            }
            // A bouncy melody: chord tones in eighths.
            const int pattern[8] = {0, 7, 12, 7, thirds[bar] + 12, 7, 12, 14};
            for (int i = 0; i < 8; ++i) {
                float t = t0 + static_cast<float>(i) * beat * 0.5f;
                AddTone(s, Wave::Triangle, t, beat * 0.42f, Note(root + pattern[i]), Note(root + pattern[i]), 0.16f,
                        0.004f, 0.12f);
            }
        }
    });
}

Clip Click() {
    return Make("Click", 0.07f, 0.6f,
                [=](std::vector<float>& s) { AddTone(s, Wave::Sine, 0, 0.07f, 1400.0f, 900.0f, 1.0f, 0.002f, 0.05f); });
}

Clip PickUp() {
    return Make("GetItem", 0.16f, 0.55f, [=](std::vector<float>& s) {
        AddTone(s, Wave::Triangle, 0, 0.07f, 660.0f, 700.0f, 1.0f, 0.002f, 0.03f);
        AddTone(s, Wave::Triangle, 0.06f, 0.1f, 990.0f, 1050.0f, 1.0f, 0.002f, 0.06f);
    });
}

Clip Coin() {
    return Make("GetCoin", 0.32f, 0.45f, [=](std::vector<float>& s) {
        AddTone(s, Wave::Square, 0, 0.07f, 988.0f, 988.0f, 0.8f, 0.002f, 0.01f);
        AddTone(s, Wave::Square, 0.07f, 0.25f, 1319.0f, 1319.0f, 0.8f, 0.002f, 0.2f);
    });
}

Clip MissileLaunch(int variant) {
    float length = 0.7f + 0.12f * static_cast<float>(variant);
    float pitch = 1.0f + 0.15f * static_cast<float>(variant);
    return Make("Launch" + std::to_string(variant), length, 0.6f, [=](std::vector<float>& s) {
        // A hiss that falls as the missile leaves, over a rising whistle.
        AddTone(s, Wave::Noise, 0, length, 5000.0f * pitch, 900.0f, 0.8f, 0.01f, 0.3f,
                static_cast<uint32_t>(11 + variant));
        AddTone(s, Wave::Sine, 0.02f, length * 0.8f, 300.0f * pitch, 900.0f * pitch, 0.3f, 0.05f, 0.3f);
        Synth::LowPass(s, 3500.0f);
    });
}

Clip Explosion(int variant) {
    float length = 0.9f + 0.15f * static_cast<float>(variant);
    return Make("Bomb" + std::to_string(variant), length, 0.85f, [=](std::vector<float>& s) {
        AddTone(s, Wave::Noise, 0, length, 2500.0f - 300.0f * static_cast<float>(variant), 120.0f, 1.0f, 0.002f,
                length * 0.8f, static_cast<uint32_t>(31 + variant));
        AddTone(s, Wave::Sine, 0, 0.4f, 110.0f - 10.0f * static_cast<float>(variant), 35.0f, 0.9f, 0.002f, 0.3f);
        Synth::LowPass(s, 1800.0f);
    });
}

Clip Hit() {
    return Make("Hit", 0.16f, 0.8f, [=](std::vector<float>& s) {
        AddTone(s, Wave::Noise, 0, 0.07f, 8000.0f, 2000.0f, 0.7f, 0.001f, 0.05f, 77);
        AddTone(s, Wave::Sine, 0, 0.16f, 260.0f, 80.0f, 1.0f, 0.001f, 0.1f);
    });
}

Clip Stun() {
    return Make("Stun", 0.6f, 0.6f, [=](std::vector<float>& s) {
        // A dizzy wobble downwards, then two little twinkles.
        for (int i = 0; i < 4; ++i) {
            float t = 0.1f * static_cast<float>(i);
            AddTone(s, Wave::Triangle, t, 0.12f, 900.0f - 120.0f * static_cast<float>(i),
                    700.0f - 120.0f * static_cast<float>(i), 0.7f, 0.004f, 0.06f);
        }
        AddTone(s, Wave::Sine, 0.42f, 0.08f, 2100.0f, 2100.0f, 0.35f, 0.002f, 0.06f);
        AddTone(s, Wave::Sine, 0.5f, 0.1f, 2600.0f, 2600.0f, 0.35f, 0.002f, 0.08f);
    });
}

}  // namespace GameSounds
