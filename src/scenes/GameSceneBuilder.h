#pragma once
// Builds the game scene (build index 1) from its checked scene data: the arena, the homes, the
// characters with their companions, the pools' templates, the turret and missiles, the camera,
// the screens, and every manager with the references the game expects to find set in the scene.
// The managers are all wired before the match flow's Awake initialises them.
#include <memory>

#include "scenes/GameSceneData.h"

class Scene;

class GameSceneBuilder {
public:
    static constexpr int BuildIndex = 1;

    // Registers the game scene with the scene manager; each load builds it from `data`.
    static void Register(std::shared_ptr<const SceneData> data);
    // Builds the whole scene into `scene`.
    static void Build(Scene& scene, const SceneData& data);
};
