#pragma once
// The bunker model on a home, in five parts. The base shows from the start, the pillar once the
// home holds BuildNumber pieces or more, and the whole bunker when the home wins.
//
// Set in the scene through Wiring, once, before Init: the five part objects.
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

    // The parts the scene hands over, once, before the first Init.
    struct Wiring {
        GameObject* base = nullptr;
        GameObject* pilar = nullptr;
        GameObject* roof = nullptr;
        GameObject* door = nullptr;
        GameObject* wall = nullptr;
    };
    // Every part must be there: the game shows and hides each of them.
    void Wire(const Wiring& wiring);
    const Wiring& Parts() const { return _parts; }

private:
    int _buildNumber = 10;
    Wiring _parts;
};
