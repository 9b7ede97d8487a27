#pragma once
// The finale's missile salvo: the missiles (the direct children of _misileParents) fall one after
// another in a random order, each explodes where it lands and is solid for one frame, throwing
// every non-winner it touches.
//
// Set in the scene through Wiring, once, before Init: misileParents, whose direct children each carry a Missile.
#include <vector>

#include "core/Singleton.h"
#include "platform/time/Coroutine.h"

class Missile;
class SoundManager;
class Transform;

class MissileManager : public Singleton<MissileManager> {
public:
    void Init(SoundManager* soundManager);
    // Every match start: the missiles back up, hidden, meshes on, colliders off.
    void OnGameStart();
    // Drops the salvo; returns the number of missiles launched.
    int Launch();
    void UnInit();

    int Length() const { return _length; }
    float FallTime() const { return _time; }
    float IntervalTime() const { return _intervalTime; }
    // The drop order of the latest salvo.
    const std::vector<int>& SelectIndex() const { return _selectIndex; }
    const std::vector<Missile*>& Missiles() const { return _misiles; }

    // What the scene hands over, once, before Init: the parent whose children are the missiles.
    struct Wiring {
        Transform* misileParents = nullptr;
    };
    void Wire(const Wiring& wiring) { _misileParents = wiring.misileParents; }

private:
    void ReadTiming();
    void SetMissile();
    Coroutine Bomb();
    std::vector<int>& GetRandomInt(int length, int min, int max);

    SoundManager* _soundManager = nullptr;
    Transform* _misileParents = nullptr;
    std::vector<Missile*> _misiles;
    std::vector<Transform*> _misileTransform;
    float _time = 1.5f;
    float _intervalTime = 0.5f;
    std::vector<int> _selectIndex;
    int _length = 0;
};
