#pragma once
// Builds the game scene (build index 1) from its checked scene data: the arena, the homes, the
// characters with their companions, the pools' templates, the turret and missiles, the camera,
// the screens, and every manager with the references the game expects to find set in the scene.
// The managers are all wired before the match flow's Awake initialises them.
#include <memory>

#include "scenes/GameSceneData.h"

class Scene;
class GameManager;
struct GameSceneParts;

class GameSceneBuilder {
public:
    static constexpr int BuildIndex = 1;

    // Registers the game scene with the scene manager; each load builds it from `data`.
    static void Register(std::shared_ptr<const SceneData> data);
    // Builds the whole scene into `scene`.
    static void Build(Scene& scene, const SceneData& data);

private:
    static void BuildArena(Scene& scene, const SceneData& d, GameSceneParts& parts);
    static void BuildPools(Scene& scene, const SceneData& d, GameSceneParts& parts);
    static void BuildHomes(Scene& scene, const SceneData& d, GameSceneParts& parts);
    static void BuildTurretAndMissiles(Scene& scene, const SceneData& d, GameSceneParts& parts);
    static void BuildScreens(Scene& scene, const SceneData& d, GameSceneParts& parts);
    static void BuildSound(Scene& scene, const SceneData& d, GameSceneParts& parts);
    static void BuildCharacters(Scene& scene, const SceneData& d, GameSceneParts& parts);
    static void BuildCamera(Scene& scene, const SceneData& d, GameSceneParts& parts);
    static void BindButtons(GameManager* gameManager, GameSceneParts& parts);
};
