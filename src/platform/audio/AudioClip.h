#pragma once
// A sound in memory: mono float samples at Audio::SampleRate, made in code (Synth).
//
// A clip may be made on first use: its length is known at once, its samples are synthesized the
// first time something needs them (a voice mixed into a real device), once, on whichever thread
// asks first. A run without an audio device never pays for them.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples);
    // `count` samples, which `make` returns when first needed.
    AudioClip(std::string name, size_t count, std::function<std::vector<float>()> make);

    const std::string& Name() const { return _name; }
    // Makes the samples if they were not made yet.
    const std::vector<float>& Samples() const;
    size_t SampleCount() const { return _count; }
    float Length() const;  // seconds

private:
    std::string _name;
    size_t _count = 0;
    mutable std::function<std::vector<float>()> _make;
    mutable std::once_flag _made;
    mutable std::vector<float> _samples;
};
