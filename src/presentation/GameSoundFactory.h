#pragma once
// Synthesizes the game's clips and builds the sound objects: the SoundContainer with every clip,
// and the SoundManager with its music, effect and character sources.
class Scene;
class SoundManager;
class SoundContainer;
class Transform;

struct GameSound {
    SoundManager* manager = nullptr;
    SoundContainer* container = nullptr;
};

class GameSoundFactory {
public:
    static constexpr int CharacterSources = 1;
    static GameSound Build(Scene& scene, Transform* parent = nullptr);
};
