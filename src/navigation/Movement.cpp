#include "navigation/Movement.h"

#include <algorithm>
#include <utility>

#include "characters/Hauler.h"
#include "core/GameDataEditor.h"
#include "navigation/MyPathfinder.h"
#include "navigation/VirtualJoystick.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

void Movement::Init(Hauler* character, int /*index*/, const Vector3& dir, float speed, Transform* transform,
                    Transform* modelTransform, MyPathfinder* pathfinder, MyDetect* detect, VirtualJoystick* joystick,
                    CharacterController* characterController) {
    // A character set up again for the next level must not listen twice.
    ReleaseEvent();

    if (const GameDataEditor* data = GameDataEditor::Instance()) {
        _reducedValue =
            character->Type() == CharacterType::Player ? data->PlayerMoveReduceSpeed : data->AIMoveReduceSpeed;
    }
    _character = character;
    _speed = speed;
    _characterController = characterController;
    _transform = transform;
    _modelTransform = modelTransform;
    _joystick = joystick;
    _pathfinder = pathfinder;
    _detect = detect;
    _startDir = dir;
    _offsetSpeed = 1.0f;
    _currentPosition = _transform->Position();
    SetRotation(dir);
    SetSpeed(0);
    RegistEvent();
}

void Movement::UnInit() {
    ReleaseEvent();
    _character = nullptr;
    _characterController = nullptr;
    _transform = nullptr;
    _modelTransform = nullptr;
    _joystick = nullptr;
    _pathfinder = nullptr;
    _detect = nullptr;
}

void Movement::RegistEvent() {
    // The player turns on the stick's release; a bot turns to its target as it strikes.
    Subscription turn;
    if (_character->Type() != CharacterType::Player) {
        turn = _character->AttackEvent.Subscribe(this, &Movement::OnAttack);
    } else if (_joystick) {
        turn = _joystick->TouchInputEvent.Subscribe(this, &Movement::OnTouchInput);
    }
    _listening = {std::move(turn), _character->StunPositionEvent.Subscribe(this, &Movement::OnStunPosition),
                  _character->Pick.Subscribe(this, &Movement::SetSpeed),
                  _character->Empty.Subscribe(this, &Movement::SetSpeed),
                  _character->Drop.Subscribe(this, &Movement::SetSpeed)};
}

void Movement::ReleaseEvent() { _listening = {}; }

void Movement::SetSpeed(int value) {
    // Every carried item costs a fixed share of the base speed. The share never goes below
    // nothing, so a heavily laden character crawls forwards instead of running backwards.
    const float factor = std::max(0.0f, 1.0f - _reducedValue * static_cast<float>(value));
    _currentSpeed = _speed * factor;
    if (_currentSpeed == 0.0f) _currentSpeed = MinSpeedUnitsPerSecond;
    _offsetSpeed = factor;
}

void Movement::Enter(Transform* target) {
    if (_pathfinder) _pathfinder->Target = target;
}

void Movement::Excute() {
    if (!_character || !_transform) return;
    if (_joystick) {
        if (!_character->IsGameEnd) {
            StickStep();
        } else {
            PathStep(true);
        }
    } else {
        PathStep(false);
    }
}

void Movement::StickStep() {
    h = _joystick->Horizontal();
    v = _joystick->Vertical();
    // Screen right is world +X and screen up is world +Z; the camera never turns about Y.
    movement = Vector3(h, 0.0f, v);
    const float distanceSqr = Math::SqrMagnitude(Vector3(0.0f) - _transform->Position());
    movement = movement * _currentSpeed * Time::DeltaTime();
    // Beyond the play area the character is put back where it last stood inside it.
    if (distanceSqr < PlayAreaRadiusSqr) {
        _currentPosition = _transform->Position();
    } else {
        _transform->SetPosition(_currentPosition);
    }
    if (_characterController) _characterController->Move(movement);
    RotateToFaceMovementDirection(_joystick->CurrentDirection());
    MoveVector = movement;
}

void Movement::PathStep(bool isPlayer) {
    const Vector2 step = _pathfinder ? _pathfinder->MovePath() : Vector2(0.0f);
    const Vector3 displacement = Vector3(step.x, 0.0f, step.y) * _currentSpeed * Time::DeltaTime();
    if (_characterController) _characterController->Move(displacement);
    RotateToFaceMovementDirection(_pathfinder ? _pathfinder->MoveDirection() : Vector3(0.0f));

    const Vector3 pathStep(step.x, step.y, 0.0f);
    if (pathStep == Vector3(0.0f)) {
        const bool inVictoryZone = _character->IsGoVictoryZone;
        if (isPlayer) {
            if (inVictoryZone) {
                if (!_character->IsResult()) ResultEvent.Invoke(true);
            } else {
                ArriveHome.Invoke();
                Stop.Invoke();
            }
        } else {
            if (inVictoryZone) {
                if (!_character->IsResult()) ResultEvent.Invoke(true);
            } else if (_character->IsGameEnd) {
                // A bot that merely pauses during play is not home: only after the match end
                // does coming to rest count as arriving, or the finale could start early.
                ArriveHome.Invoke();
            }
            Stop.Invoke();
        }
    }
    MoveVector = pathStep;
}

void Movement::RotateToFaceMovementDirection(const Vector3& dir) {
    _currentDirection = dir;
    if (dir != Vector3(0.0f)) {
        _tmpRotation = Math::LookRotation(dir, Math::Up);
        // Close a share of the remaining angle each frame: an exponential turn.
        _newMovementQuaternion = Math::Slerp(_modelTransform->Rotation(), _tmpRotation,
                                             Time::DeltaTime() * _rotateToFaceMovementDirectionSpeed);
    }
    _modelDirection = Math::Normalized(_modelTransform->Forward());
    _modelAngles = _modelTransform->EulerAngles();
    _modelTransform->SetRotation(_newMovementQuaternion);
}

void Movement::RotateToFaceMovementDirectionInstantly(const Vector3& dir) {
    _currentDirection = dir;
    if (dir != Vector3(0.0f)) {
        _tmpRotation = Math::LookRotation(dir, Math::Up);
        _newMovementQuaternion = _tmpRotation;
    }
    _modelDirection = Math::Normalized(_modelTransform->Forward());
    _modelAngles = _modelTransform->EulerAngles();
    _modelTransform->SetRotation(_newMovementQuaternion);
}

void Movement::SetRotation(const Vector3& dir) {
    _startDir = dir;
    _currentDirection = dir;
    _tmpRotation = Math::LookRotation(dir, Math::Up);
    _newMovementQuaternion = _tmpRotation;
    if (!_modelTransform) return;
    _modelDirection = Math::Normalized(_modelTransform->Forward());
    _modelAngles = _modelTransform->EulerAngles();
    _modelTransform->SetRotation(_tmpRotation);
}

void Movement::LookAt(const Vector3& point) {
    if (_modelTransform) _modelTransform->LookAt(point);
}

void Movement::OnAttack() {
    if (_pathfinder && _pathfinder->Target) LookAt(_pathfinder->Target->Position());
}

void Movement::OnStunPosition(Vector3 position) { LookAt(position); }

void Movement::OnTouchInput() { MoveVector = Vector3(0.0f); }
