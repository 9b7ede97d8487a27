/*
 * Holds a clip's samples, or the function that makes them on first use; call_once lets game and
 * audio threads ask together.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/Audio.h"

// _count is declared before _samples, so the size is read before the vector is moved.
AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : _name(std::move(name)), _count(samples.size()), _samples(std::move(samples)) {}

AudioClip::AudioClip(std::string name, size_t count, std::function<std::vector<float>()> make)
    : _name(std::move(name)), _count(count), _make(std::move(make)) {}

const std::vector<float>& AudioClip::Samples() const {
    std::call_once(_made, [this] {
        if (!_make) return;
        _samples = _make();
        // The length told up front is the length played.
        _samples.resize(_count, 0.0f);
        // Frees whatever the function captured.
        _make = nullptr;
    });
    return _samples;
}

float AudioClip::Length() const { return static_cast<float>(_count) / static_cast<float>(Audio::SampleRate); }
