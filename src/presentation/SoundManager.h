#pragma once
// Plays the music and the sound effects, each only while its saved setting is on ("BGM" for the
// music, "Fx" for the effects), read at the moment of every play or stop. One source plays the
// music, one shared source the overlapping one-shot effects, and character sources the hit and
// stun sounds (a new one restarts its source). It hears the player's pick-ups, hit windows and
// stuns from the match events, as the HUD does.
//
// Set in the scene (GameSceneBuilder / GameSoundFactory): fxAudio, BGMAudio, characterAudios
// (at least one).
#include <array>
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "platform/events/Callback.h"

class MatchEvents;
class DataManager;
class SoundContainer;
class AudioSource;
class AudioClip;
struct PickUp;
struct Strike;

class SoundManager : public Singleton<SoundManager> {
public:
    // The audio sources, made by the sound factory and set once, before Init.
    struct Wiring {
        AudioSource* fxAudio = nullptr;
        AudioSource* BGMAudio = nullptr;
        std::vector<AudioSource*> characterAudios;
    };
    void Wire(const Wiring& wiring) { _wired = wiring; }

    void Init(MatchEvents* gameManager, DataManager* data);
    void UnInit();

    void Click();
    void Launch();
    void GetItem();
    void Bomb();
    void Hit(int index);
    void Stun(int index);

    bool soundFX() const;
    bool soundBGM() const;

    AudioSource* FxAudio() const { return _wired.fxAudio; }
    AudioSource* BgmAudio() const { return _wired.BGMAudio; }
    const std::vector<AudioSource*>& CharacterAudios() const { return _wired.characterAudios; }

private:
    friend struct UiTestAccess;  // tests start and stop the music without a match
    void RegistEvent();
    void ReleaseEvent();
    void PlayBGM();
    void StopBGM();
    void OnPickUp(const PickUp& pickUp);
    void OnStrike(const Strike& strike);
    void PlayOneShotFX(const std::shared_ptr<const AudioClip>& clip);
    void PlayOneShotFX(const std::shared_ptr<const AudioClip>& clip, int index);

    MatchEvents* _gameManager = nullptr;
    DataManager* _data = nullptr;
    SoundContainer* _soundContainer = nullptr;
    Wiring _wired;
    // Music on at the match start and off at its end; the player's pick-ups and strikes.
    std::array<Subscription, 4> _subscriptions;
};
