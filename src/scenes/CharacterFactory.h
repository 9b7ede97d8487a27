#pragma once
// Builds the game scene's eight characters (slot 0 the player's, slots 1 to 7 the bots) with
// their companions, hit box, ragdoll and name tag, and the roster that holds them, each wired
// through its Wiring before the match flow's Awake initialises them.
struct SceneData;
struct GameSceneParts;
class CharacterManager;
class MyCharacter;
class Scene;
class Transform;

class CharacterFactory {
public:
    // The roster and its characters, standing on the home points `parts` already holds.
    static CharacterManager* BuildRoster(Scene& scene, const SceneData& d, const GameSceneParts& parts);
    // One character of `slot` at `homePoint`.
    static MyCharacter* BuildCharacter(Scene& scene, const SceneData& d, int slot, Transform* homePoint);
};
