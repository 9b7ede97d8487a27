#pragma once
// The game's audio: a mixer of our own that plays clips on voices, fed to SDL2's audio callback
// in the running game. Without a device (none opened, or SDL could not open one) a silent
// backend keeps the same play state, advanced by game time, so the game and its tests behave
// the same with or without sound.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/app/App.h"

class AudioClip;

class Audio {
public:
    static constexpr int SampleRate = 44100;

    // Tries to open SDL's default audio device; on failure logs one line and stays silent.
    // Returns whether a device is open.
    static bool OpenDevice();
    static void CloseDevice();
    static bool HasDevice();

    // Voices. A voice plays a clip once or looping at a volume; its id stays unique.
    static uint32_t Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume);
    static void Stop(uint32_t voice);
    static bool IsPlaying(uint32_t voice);
    static int PlayingCount();
    static void StopAll();
    // Held: the mixer sends silence and every voice stays where it was (music and effects go
    // on from there when the hold ends). The pause screen holds the sound while it is up.
    static void SetHeld(bool held);
    static bool Held();

    // Mixes `frames` stereo frames into `out` (interleaved) and advances the voices. The SDL
    // callback calls it; the silent backend advances with game time instead.
    static void Mix(float* out, int frames);
    // Advances the voices without output (silent backend; tests).
    static void Advance(float seconds);

    // Stops everything, closes the device (tests).
    static void Reset();

private:
    struct Voice {
        uint32_t id;
        std::shared_ptr<const AudioClip> clip;
        size_t position;
        bool loop;
        float volume;
    };
    static void AdvanceLocked(size_t frames, float* out);

    static inline std::vector<Voice> _voices;
    static inline std::recursive_mutex _mutex;
    static inline uint32_t _nextId = 1;
    static inline uint32_t _device = 0;
    static constexpr float kMasterGain = 0.8f;  // every voice is mixed at this share of full scale
    static inline bool _held = false;
};

// Advances the silent backend by the frame's game time.
class AudioService : public AppService {
public:
    static AudioService& Get();
    ServiceSlot Slot() const override { return ServiceSlot::Audio; }
    void LateUpdate(float dt) override;
};
