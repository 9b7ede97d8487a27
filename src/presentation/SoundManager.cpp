#include "presentation/SoundManager.h"

#include "core/DataManager.h"
#include "core/MatchEvents.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/random/Random.h"
#include "presentation/SoundContainer.h"

void SoundManager::Init(MatchEvents* gameManager, DataManager* data) {
    _soundContainer = SoundContainer::Instance();
    _gameManager = gameManager;
    _data = data;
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
    _gameManager->GameStartEvent.Add(this, &SoundManager::PlayBGM);
    _gameManager->GameEndEvent.Add(this, &SoundManager::StopBGM);
}

void SoundManager::ReleaseEvent() {
    if (!_gameManager) return;
    _gameManager->GameStartEvent.Remove(this, &SoundManager::PlayBGM);
    _gameManager->GameEndEvent.Remove(this, &SoundManager::StopBGM);
}

bool SoundManager::soundFX() const { return _data && _data->GetFx(); }
bool SoundManager::soundBGM() const { return _data && _data->GetBGM(); }

void SoundManager::PlayBGM() {
    if (!soundBGM() || !BGMAudio || !_soundContainer || _soundContainer->BGM.empty()) return;
    BGMAudio->SetClip(_soundContainer->BGM[0]);
    BGMAudio->Play();
}

void SoundManager::StopBGM() {
    if (!soundBGM() || !BGMAudio) return;
    BGMAudio->Stop();
}

void SoundManager::PlayOneShotFX(const std::shared_ptr<const AudioClip>& clip) {
    if (!soundFX() || !fxAudio || !clip) return;
    fxAudio->SetLoop(false);
    fxAudio->PlayOneShot(clip);
}

void SoundManager::PlayOneShotFX(const std::shared_ptr<const AudioClip>& clip, int index) {
    if (!soundFX() || !clip || index < 0 || index >= static_cast<int>(characterAudios.size())) return;
    AudioSource* source = characterAudios[static_cast<size_t>(index)];
    if (!source) return;
    source->SetLoop(false);
    source->SetClip(clip);
    source->Play();
}

void SoundManager::Click() {
    if (_soundContainer) PlayOneShotFX(_soundContainer->Click);
}

void SoundManager::Launch() {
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
