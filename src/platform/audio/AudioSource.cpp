/*
 * Plays the clip on one voice that Play replaces and Stop ends, and one-shots on a list of voices
 * that may overlap. Both are held as ids from Audio, and the destructor and OnDisable stop both
 * kinds so that none is left sounding.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/app/App.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"

namespace {
// Sources register the clock of the silent backend the first time they play.
void EnsureService() { App::Get().AddService(&AudioService::Get()); }
}  // namespace

AudioSource::~AudioSource() {
    Audio::Stop(_voice);
    for (uint32_t v : _oneShots) Audio::Stop(v);
}

void AudioSource::Play() {
    EnsureService();
    Audio::Stop(_voice);
    // Loop and volume are read here, so a later SetLoop or SetVolume waits for the next Play.
    _voice = Audio::Play(_clip, _loop, _volume);
    ++_playCount;
}

void AudioSource::Stop() {
    Audio::Stop(_voice);
    _voice = 0;
}

bool AudioSource::IsPlaying() const { return Audio::IsPlaying(_voice); }

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    EnsureService();
    // Drop the finished voices first so the list stays short.
    _oneShots.erase(std::remove_if(_oneShots.begin(), _oneShots.end(), [](uint32_t v) { return !Audio::IsPlaying(v); }),
                    _oneShots.end());
    uint32_t v = Audio::Play(clip, false, _volume * volumeScale);
    // A zero id is not kept, yet the call is still counted.
    if (v) _oneShots.push_back(v);
    ++_oneShotCount;
}

int AudioSource::OneShotsPlaying() const {
    int n = 0;
    for (uint32_t v : _oneShots) n += Audio::IsPlaying(v) ? 1 : 0;
    return n;
}

void AudioSource::OnDisable() {
    Stop();
    for (uint32_t v : _oneShots) Audio::Stop(v);
    _oneShots.clear();
}
