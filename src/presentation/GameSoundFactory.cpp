/*
 * Builds two scene objects under the given parent: a container that holds the clips, and a manager
 * whose child objects carry the audio sources. The clips come from one process-wide set that later
 * builds use again, while the objects and sources are made anew by each call. All objects are
 * created between the scene's BeginBuild and EndBuild, and the manager is wired once its sources
 * exist.
 */
#include "presentation/GameSoundFactory.h"

#include <array>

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

// Every clip of the game, synthesized once per process: they never change, and the scene is
// built again at every load (and for every match of a headless run).
struct Clips {
    GameSounds::Clip music, click, pickUp, coin, hit, stun;
    std::array<GameSounds::Clip, LaunchVariants> launches;
    std::array<GameSounds::Clip, ExplosionVariants> explosions;
};

// The first call fills the static and later calls return the same object. The language guarantees
// that the initialiser runs once.
const Clips& SharedClips() {
    static const Clips clips = [] {
        Clips c;
        c.music = GameSounds::MusicLoop();
        // Variants count from 0, so the last launch is number 2, 0.7 + 0.12 * 2 = 0.94 s long.
        for (int i = 0; i < LaunchVariants; ++i) c.launches[static_cast<size_t>(i)] = GameSounds::MissileLaunch(i);
        c.click = GameSounds::Click();
        c.pickUp = GameSounds::PickUp();
        c.coin = GameSounds::Coin();
        for (int i = 0; i < ExplosionVariants; ++i) c.explosions[static_cast<size_t>(i)] = GameSounds::Explosion(i);
        c.hit = GameSounds::Hit();
        c.stun = GameSounds::Stun();
        return c;
    }();
    return clips;
}
}  // namespace

GameSound GameSoundFactory::Build(Scene& scene, Transform* parent) {
    scene.BeginBuild();
    GameSound out;
    GameObject* containerObj = scene.CreateObject("SoundContainer", parent);
    SoundContainer* c = containerObj->AddComponent<SoundContainer>();
    const Clips& clips = SharedClips();
    // Clips are shared pointers, so filling the container copies no samples.
    c->BGM.push_back(clips.music);
    c->Missiles.assign(clips.launches.begin(), clips.launches.end());
    c->Click = clips.click;
    c->GetItem = clips.pickUp;
    c->GetCoin = clips.coin;
    c->Bombs.assign(clips.explosions.begin(), clips.explosions.end());
    c->Hit = clips.hit;
    c->Stun = clips.stun;
    out.container = c;

    GameObject* managerObj = scene.CreateObject("SoundManager", parent);
    SoundManager* m = managerObj->AddComponent<SoundManager>();
    SoundManager::Wiring w;
    GameObject* bgm = scene.CreateObject("BGMAudio", managerObj->transform());
    w.BGMAudio = bgm->AddComponent<AudioSource>();
    w.BGMAudio->SetLoop(true);
    w.BGMAudio->SetVolume(MusicVolume);
    GameObject* fx = scene.CreateObject("FxAudio", managerObj->transform());
    w.fxAudio = fx->AddComponent<AudioSource>();
    w.fxAudio->SetVolume(EffectVolume);
    for (int i = 0; i < CharacterSources; ++i) {
        GameObject* ch = scene.CreateObject("CharacterAudio", managerObj->transform());
        AudioSource* s = ch->AddComponent<AudioSource>();
        s->SetVolume(EffectVolume);
        w.characterAudios.push_back(s);
    }
    // Comes after the loop, because w holds the character sources only from here on.
    m->Wire(w);
    out.manager = m;
    scene.EndBuild();
    return out;
}
