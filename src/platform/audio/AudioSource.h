#pragma once
// An audio source on a scene object: its clip plays on one voice (Play restarts it, Stop stops
// it, IsPlaying tells), and PlayOneShot plays any clip on voices of its own that overlap.
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

class AudioClip;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    void SetVolume(float v) { _volume = v; }

    void Play();
    void Stop();
    bool IsPlaying() const;
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    // One-shot voices of this source still sounding.
    int OneShotsPlaying() const;
    // How many times Play / PlayOneShot were called (tests).
    int PlayCount() const { return _playCount; }
    int OneShotCount() const { return _oneShotCount; }

    void OnDisable() override;

private:
    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    float _volume = 1.0f;
    uint32_t _voice = 0;
    mutable std::vector<uint32_t> _oneShots;
    int _playCount = 0, _oneShotCount = 0;
};
