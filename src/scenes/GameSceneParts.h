#pragma once
// What the game scene's builder has made so far, handed from one building step to the next so
// that later objects can be wired to earlier ones.
#include <vector>

struct SceneData;
class Animator;
class Button;
class CharacterManager;
class GameUIManager;
class Home;
class MyCamera;
class ObjectPoolManager;
class SoundManager;
class Transform;
class Turret;
class VirtualJoystick;

struct GameSceneParts {
    const SceneData* data = nullptr;
    bool navMeshBaked = false;
    ObjectPoolManager* pools = nullptr;
    std::vector<Home*> homes;
    std::vector<Transform*> homePoints;
    std::vector<Transform*> victoryPoints;
    std::vector<Transform*> fieldPoints;
    Animator* turretAnimator = nullptr;
    Turret* turret = nullptr;
    GameUIManager* ui = nullptr;
    VirtualJoystick* joystick = nullptr;
    Button* startButton = nullptr;
    Button* continueButton = nullptr;
    Button* advertButton = nullptr;
    SoundManager* sound = nullptr;
    CharacterManager* roster = nullptr;
    MyCamera* camera = nullptr;
};
