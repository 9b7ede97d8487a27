#pragma once
// Turns a wanted direction into a step on the field and turns the character's model to face
// where it goes. The player's character steers with the stick during play; AI characters (and the
// player's character once the match is over) follow their path. The load rule slows a character
// down for every item it carries.
//
// Set in the scene: nothing; Init takes the speeds from the tuning record and the owner's speed.
// The character's scene object must hold a CharacterController and keep its visual model as the
// first child of its root transform.
#include <array>

#include "platform/events/Callback.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class Hauler;
class MyPathfinder;
class MyDetect;
class VirtualJoystick;
class CharacterController;
class Transform;

class Movement : public Component {
public:
    // The squared distance from the world origin beyond which the stick cannot take the player:
    // a radius of about 31.6 units.
    static constexpr float PlayAreaRadiusSqr = 1000.0f;
    // The speed used when the load leaves nothing, so a moving character never stands frozen.
    static constexpr float MinSpeedUnitsPerSecond = 0.001f;

    void Init(Hauler* character, int index, const Vector3& dir, float speed, Transform* transform,
              Transform* modelTransform, MyPathfinder* pathfinder, MyDetect* detect, VirtualJoystick* joystick,
              CharacterController* characterController);
    void UnInit();
    // Turns the model at once to look along dir and records it as the start direction.
    void SetRotation(const Vector3& dir);
    // Hands the path follower a target.
    void Enter(Transform* target);
    // One movement step; the Move state calls it every frame.
    void Excute();

    // The last step: the applied displacement with the stick, the path step (x, z) as (x, z, 0)
    // along a path. Cleared when the player lets go of the stick.
    Vector3 MoveVector{0.0f};

    // Path-driven movement came to rest outside the victory zone after the match end.
    Callback<> ArriveHome;
    // Path-driven movement came to rest in the victory zone (always true).
    Callback<bool> ResultEvent;
    // Path-driven movement came to rest.
    Callback<> Stop;

    // Read-only views for the HUD, tools and tests.
    float Speed() const { return _speed; }
    float CurrentSpeed() const { return _currentSpeed; }
    float OffsetSpeed() const { return _offsetSpeed; }
    float ReducedValue() const { return _reducedValue; }
    const Vector3& StartDir() const { return _startDir; }
    const Vector3& CurrentDirection() const { return _currentDirection; }
    const Vector3& ModelDirection() const { return _modelDirection; }
    const Vector3& ModelAngles() const { return _modelAngles; }
    float H() const { return h; }
    float V() const { return v; }

private:
    void SetSpeed(int value);
    void RotateToFaceMovementDirection(const Vector3& dir);
    void RotateToFaceMovementDirectionInstantly(const Vector3& dir);
    void RegistEvent();
    void ReleaseEvent();

    void StickStep();
    void PathStep(bool isPlayer);
    void LookAt(const Vector3& point);
    // Listeners.
    void OnAttack();
    void OnStunPosition(Vector3 position);
    void OnTouchInput();

    VirtualJoystick* _joystick = nullptr;
    float h = 0.0f;
    float v = 0.0f;
    Vector3 movement{0.0f};
    Vector3 _currentDirection{0.0f};
    float _speed = 0.0f;
    float _currentSpeed = 0.0f;
    float _offsetSpeed = 1.0f;
    float _reducedValue = 0.05f;
    Vector3 _startDir{0.0f};
    Hauler* _character = nullptr;
    Transform* _transform = nullptr;
    CharacterController* _characterController = nullptr;
    Vector3 _currentPosition{0.0f};
    Transform* _modelTransform = nullptr;
    Quaternion _tmpRotation{1, 0, 0, 0};
    Quaternion _newMovementQuaternion{1, 0, 0, 0};
    float _rotateToFaceMovementDirectionSpeed = 5.0f;
    Vector3 _modelDirection{0.0f};
    Vector3 _modelAngles{0.0f};
    MyPathfinder* _pathfinder = nullptr;
    MyDetect* _detect = nullptr;
    // The turn (the stick's release or the own strike), the stun's direction and the three
    // changes of the load.
    std::array<Subscription, 5> _listening;
};
