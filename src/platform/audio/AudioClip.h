#pragma once
// A sound in memory: mono float samples at Audio::SampleRate, made in code (Synth).
#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples) : _name(std::move(name)), _samples(std::move(samples)) {}
    const std::string& Name() const { return _name; }
    const std::vector<float>& Samples() const { return _samples; }
    float Length() const;  // seconds

private:
    std::string _name;
    std::vector<float> _samples;
};
