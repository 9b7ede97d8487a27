#pragma once
// The bunker model on a home, in five parts. The base shows from the start, the pillar once the
// home holds BuildNumber pieces or more, and the whole bunker when the home wins.
//
// Set in the scene (GameSceneBuilder): _base, _pilar, _roof, _door, _wall (the five part objects).
#include "platform/scene/Component.h"

class GameObject;

class Bunker : public Component {
public:
    // Takes BuildNumber from the tuning record and shows the base alone.
    void Init();
    // Shows the parts for a delivered count.
    void Build(float value);
    // Shows every part.
    void Complete();

    int BuildNumber() const { return _buildNumber; }

private:
    friend class GameSceneBuilder;
    friend struct WorldTestAccess;

    int _buildNumber = 10;
    GameObject* _base = nullptr;
    GameObject* _pilar = nullptr;
    GameObject* _roof = nullptr;
    GameObject* _door = nullptr;
    GameObject* _wall = nullptr;
};
