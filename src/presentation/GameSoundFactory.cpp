#include "presentation/GameSoundFactory.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "presentation/GameSounds.h"
#include "presentation/SoundContainer.h"
#include "presentation/SoundManager.h"

namespace {
// Volumes of the three kinds of source: the music sits under the effects.
constexpr float MusicVolume = 0.45f;
constexpr float EffectVolume = 0.9f;
constexpr int LaunchVariants = 3;
constexpr int ExplosionVariants = 3;
}  // namespace

GameSound GameSoundFactory::Build(Scene& scene, Transform* parent) {
    scene.BeginBuild();
    GameSound out;
    GameObject* containerObj = scene.CreateObject("SoundContainer", parent);
    SoundContainer* c = containerObj->AddComponent<SoundContainer>();
    c->BGM.push_back(GameSounds::MusicLoop());
    for (int i = 0; i < LaunchVariants; ++i) c->Missiles.push_back(GameSounds::MissileLaunch(i));
    c->Click = GameSounds::Click();
    c->GetItem = GameSounds::PickUp();
    c->GetCoin = GameSounds::Coin();
    for (int i = 0; i < ExplosionVariants; ++i) c->Bombs.push_back(GameSounds::Explosion(i));
    c->Hit = GameSounds::Hit();
    c->Stun = GameSounds::Stun();
    out.container = c;

    GameObject* managerObj = scene.CreateObject("SoundManager", parent);
    SoundManager* m = managerObj->AddComponent<SoundManager>();
    GameObject* bgm = scene.CreateObject("BGMAudio", managerObj->transform());
    m->BGMAudio = bgm->AddComponent<AudioSource>();
    m->BGMAudio->SetLoop(true);
    m->BGMAudio->SetVolume(MusicVolume);
    GameObject* fx = scene.CreateObject("FxAudio", managerObj->transform());
    m->fxAudio = fx->AddComponent<AudioSource>();
    m->fxAudio->SetVolume(EffectVolume);
    for (int i = 0; i < CharacterSources; ++i) {
        GameObject* ch = scene.CreateObject("CharacterAudio", managerObj->transform());
        AudioSource* s = ch->AddComponent<AudioSource>();
        s->SetVolume(EffectVolume);
        m->characterAudios.push_back(s);
    }
    out.manager = m;
    scene.EndBuild();
    return out;
}
