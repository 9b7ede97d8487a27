/*
 * Keeps a list of playing voices and moves them forward in one of two ways: SDL's audio thread
 * calls Mix through Callback while a device is open, and otherwise AudioService advances them by
 * frame time. Both end in AdvanceLocked, so voices loop, end and hold by the same rules. The list
 * is shared between the game and the audio thread, so code that touches it must hold the mutex.
 */
#include "platform/audio/Audio.h"

#include <SDL.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace {
void Callback(void* /*user*/, Uint8* stream, int bytes) {
    // SDL counts bytes; a stereo frame is two floats, so 8192 bytes are 1024 frames.
    int frames = bytes / static_cast<int>(2 * sizeof(float));
    Audio::Mix(reinterpret_cast<float*>(stream), frames);
}
// Voices at once: beyond this the oldest one-shot makes room (a burst of explosions).
constexpr size_t MaxVoices = 32;
}  // namespace

bool Audio::OpenDevice() {
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    if (_device) return true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No audio device, the game runs silent: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    SDL_AudioSpec have{};
    // The final 0 allows no change of format, so SDL converts for the hardware and Callback can
    // rely on stereo floats at SampleRate.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Log::Info(std::string("No audio device, the game runs silent: ") + SDL_GetError());
        return false;
    }
    _device = id;
    // SDL opens devices paused; the callback starts to run only after this.
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void Audio::CloseDevice() {
    uint32_t device = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(_mutex);
        device = _device;
        _device = 0;
    }
    // Closing waits for the callback to finish: never while holding the mixer's lock.
    if (device) SDL_CloseAudioDevice(device);
}

bool Audio::HasDevice() { return _device != 0; }

uint32_t Audio::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    // Id 0 means no voice, and Stop and IsPlaying treat it so. Refusing empty clips also protects
    // AdvanceLocked, which takes a position modulo the clip length.
    if (!clip || clip->SampleCount() == 0) return 0;
    // Heard: the samples are made here, not on the device's thread in the middle of a mix.
    if (HasDevice()) clip->Samples();
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    // Room for the full count up front, so adding a voice later doesn't reallocate while the audio
    // thread may be waiting for the lock.
    if (_voices.capacity() < MaxVoices) _voices.reserve(MaxVoices);
    if (_voices.size() >= MaxVoices) {
        // New voices go to the end and removals keep the order, so the first one-shot found is the
        // oldest. If all are loops, the oldest loop goes.
        auto oldest = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.loop; });
        _voices.erase(oldest == _voices.end() ? _voices.begin() : oldest);
    }
    uint32_t id = _nextId++;
    // Skips 0 when the counter wraps.
    if (_nextId == 0) _nextId = 1;
    _voices.push_back(Voice{id, clip, 0, loop, std::clamp(volume, 0.0f, 1.0f)});
    return id;
}

void Audio::Stop(uint32_t voice) {
    if (!voice) return;
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    _voices.erase(std::remove_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.id == voice; }),
                  _voices.end());
}

bool Audio::IsPlaying(uint32_t voice) {
    if (!voice) return false;
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    return std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.id == voice; });
}

int Audio::PlayingCount() {
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    return static_cast<int>(_voices.size());
}

void Audio::StopAll() {
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    _voices.clear();
}

void Audio::SetHeld(bool held) {
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    _held = held;
}

bool Audio::Held() {
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    return _held;
}

void Audio::AdvanceLocked(size_t frames, float* out) {
    // Cleared before the hold is checked, so a held mixer still delivers silence rather than
    // whatever the buffer contained.
    if (out) std::fill(out, out + frames * 2, 0.0f);
    if (_held) return;
    for (Voice& v : _voices) {
        size_t n = v.clip->SampleCount();
        if (out) {
            const std::vector<float>& s = v.clip->Samples();
            float gain = v.volume * kMasterGain;
            size_t pos = v.position;
            for (size_t i = 0; i < frames; ++i) {
                if (pos >= n) {
                    if (!v.loop) break;
                    pos = 0;
                }
                float x = s[pos++] * gain;
                out[i * 2] += x;
                out[i * 2 + 1] += x;
            }
            v.position = pos;
        } else {
            // No samples are needed here, so a clip made on demand stays unmade. A loop of 1000
            // samples at 900, advanced by 705, lands on 605.
            v.position += frames;
            if (v.loop) v.position %= n;
        }
    }
    _voices.erase(std::remove_if(_voices.begin(), _voices.end(),
                                 [](const Voice& v) { return !v.loop && v.position >= v.clip->SampleCount(); }),
                  _voices.end());
    // A sum of 0.8 comes out at about 0.65 and one of 2.0 at 1.25, so loud sums shrink more than
    // quiet ones.
    if (out) {
        // A soft limit keeps overlapping effects from clipping harshly.
        for (size_t i = 0; i < frames * 2; ++i) out[i] = out[i] / (1.0f + std::abs(out[i]) * 0.3f);
    }
}

void Audio::Mix(float* out, int frames) {
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    AdvanceLocked(static_cast<size_t>(std::max(frames, 0)), out);
}

void Audio::Advance(float seconds) {
    if (seconds <= 0) return;
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    AdvanceLocked(static_cast<size_t>(seconds * static_cast<float>(SampleRate)), nullptr);
}

void Audio::Reset() {
    // Closed first, so no callback is mixing while the rest is cleared. Ids go on counting, so an
    // old id can't match a new voice soon after.
    CloseDevice();
    StopAll();
    SetHeld(false);
}

AudioService& AudioService::Get() {
    static AudioService service;
    return service;
}

void AudioService::LateUpdate(float dt) {
    // With a device the callback advances the voices in real time.
    if (!Audio::HasDevice()) Audio::Advance(dt);
}
