/*
 * Turns match events and direct calls into clips played on the wired audio sources. Init fetches
 * the clip container and subscribes to the match; from then on an event handler or a public method
 * picks a clip and passes it to one of the two PlayOneShotFX overloads, which check the effects
 * setting, while the music has its own path. Wire has to come before Init, and UnInit drops the
 * subscriptions before the pointers.
 */
#include "presentation/SoundManager.h"

#include "core/DataManager.h"
#include "core/MatchEvents.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Assert.h"
#include "platform/random/Random.h"
#include "presentation/SoundContainer.h"

void SoundManager::Init(MatchEvents* gameManager, DataManager* data) {
    HAULERS_ASSERT(_wired.fxAudio && _wired.BGMAudio, "the sound manager is wired with its audio sources before Init");
    _soundContainer = SoundContainer::Instance();
    _gameManager = gameManager;
    _data = data;
    // Comes after _gameManager is set, since RegistEvent subscribes through that member and does
    // nothing while it is null.
    RegistEvent();
}

void SoundManager::UnInit() {
    ReleaseEvent();
    _soundContainer = nullptr;
    _data = nullptr;
    _gameManager = nullptr;
}

void SoundManager::RegistEvent() {
    if (!_gameManager) return;
    _subscriptions = {_gameManager->GameStartEvent.Subscribe(this, &SoundManager::PlayBGM),
                      _gameManager->GameEndEvent.Subscribe(this, &SoundManager::StopBGM),
                      _gameManager->PickUpEvent.Subscribe(this, &SoundManager::OnPickUp),
                      _gameManager->StrikeEvent.Subscribe(this, &SoundManager::OnStrike)};
}

// Overwriting the array with empty subscriptions ends the four held so far, so calling this twice
// does no harm.
void SoundManager::ReleaseEvent() { _subscriptions = {}; }

void SoundManager::OnPickUp(const PickUp& pickUp) {
    // Only the player's own pick-ups sound, a coin as a piece does.
    if (pickUp.slot == MatchEvents::PlayerSlot) GetItem();
}

void SoundManager::OnStrike(const Strike& strike) {
    // The player's hit window and the player's stun, both on the first character source.
    if (strike.slot != MatchEvents::PlayerSlot) return;
    if (strike.moment == Strike::Moment::HitWindow) Hit(0);
    // Hit and stun share source 0, so a stun that follows a hit replaces its clip instead of
    // sounding over it.
    if (strike.moment == Strike::Moment::Stunned) Stun(0);
}

// Without a DataManager, before Init or after UnInit, both settings count as off.
bool SoundManager::soundFX() const { return _data && _data->GetFx(); }
bool SoundManager::soundBGM() const { return _data && _data->GetBGM(); }

void SoundManager::PlayBGM() {
    // Only the first music clip is ever played; an empty list means no music.
    if (!soundBGM() || !_soundContainer || _soundContainer->BGM.empty()) return;
    _wired.BGMAudio->SetClip(_soundContainer->BGM[0]);
    _wired.BGMAudio->Play();
}

void SoundManager::StopBGM() {
    if (!soundBGM()) return;
    _wired.BGMAudio->Stop();
}

void SoundManager::PlayOneShotFX(const std::shared_ptr<const AudioClip>& clip) {
    if (!soundFX() || !clip) return;
    _wired.fxAudio->SetLoop(false);
    _wired.fxAudio->PlayOneShot(clip);
}

// An index without a source is ignored: with one character source wired, 0 plays, while 1 and -1
// do nothing.
void SoundManager::PlayOneShotFX(const std::shared_ptr<const AudioClip>& clip, int index) {
    if (!soundFX() || !clip || index < 0 || index >= static_cast<int>(_wired.characterAudios.size())) return;
    AudioSource* source = _wired.characterAudios[static_cast<size_t>(index)];
    if (!source) return;
    source->SetLoop(false);
    source->SetClip(clip);
    source->Play();
}

void SoundManager::Click() {
    if (_soundContainer) PlayOneShotFX(_soundContainer->Click);
}

void SoundManager::Launch() {
    // Checked before the draw, because an empty list has no valid index to pick.
    if (!_soundContainer || _soundContainer->Missiles.empty()) return;
    int i = Random::Range(0, static_cast<int>(_soundContainer->Missiles.size()));
    PlayOneShotFX(_soundContainer->Missiles[static_cast<size_t>(i)]);
}

void SoundManager::GetItem() {
    if (_soundContainer) PlayOneShotFX(_soundContainer->GetItem);
}

void SoundManager::Bomb() {
    if (!_soundContainer || _soundContainer->Bombs.empty()) return;
    int i = Random::Range(0, static_cast<int>(_soundContainer->Bombs.size()));
    PlayOneShotFX(_soundContainer->Bombs[static_cast<size_t>(i)]);
}

void SoundManager::Hit(int index) {
    if (_soundContainer) PlayOneShotFX(_soundContainer->Hit, index);
}

void SoundManager::Stun(int index) {
    if (_soundContainer) PlayOneShotFX(_soundContainer->Stun, index);
}
