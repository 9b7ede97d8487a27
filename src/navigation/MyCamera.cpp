#include "navigation/MyCamera.h"

#include <algorithm>
#include <cmath>

#include "characters/MyCharacter.h"
#include "core/GameDataEditor.h"
#include "core/MatchEvents.h"
#include "core/Yielders.h"
#include "navigation/VirtualJoystick.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/window/Screen.h"

namespace {
// The result framing looks at the character's front, pitched down this far.
constexpr float ResultPitchDegrees = 30.0f;
// A rig without a camera of its own is framed as the default lens would show it.
constexpr float BareRigFovDegrees = 60.0f;

// The largest share k of a lead whose picture offset is `offset` (view units at the player's
// depth per unit of k) and whose depth change is `depth` that keeps the offset within `limit`
// view units at depth distance - k * depth: k * offset <= limit * (distance - k * depth).
float LeadShareWithin(float offset, float depth, float limit, float distance) {
    const float denominator = offset + limit * depth;
    if (offset <= 0.0f || denominator <= 0.0f) return 1.0f;
    return std::min(1.0f, limit * distance / denominator);
}
}  // namespace

void MyCamera::Init(MyCharacter* character, MatchEvents* gameManager, Transform* playerTransform) {
    // Set up again (a reloaded scene), the camera must not listen twice.
    ReleaseEvent();
    _joystick = VirtualJoystick::Instance();
    _gameManager = gameManager;
    _transform = transform();
    _playerTransform = playerTransform;
    _character = character;
    _addValue = 0.0f;
    _isFix = false;
    _isResult = false;
    RegistEvent();
    StartCoroutine("Wait", Wait());
}

void MyCamera::UnInit() {
    ReleaseEvent();
    StopCoroutine("Wait");
    _gameManager = nullptr;
    _transform = nullptr;
    _playerTransform = nullptr;
    _joystick = nullptr;
    _character = nullptr;
}

void MyCamera::RegistEvent() {
    if (!_gameManager) return;
    _listening = {_gameManager->LobbyEvent.Subscribe(this, &MyCamera::OnLobby),
                  _gameManager->GameEndEvent.Subscribe(this, &MyCamera::OnEnd)};
}

void MyCamera::ReleaseEvent() { _listening = {}; }

void MyCamera::Excute() {
    if (!_transform || !_playerTransform) return;
    if (_isFix) {
        FollowStep();
    } else if (_isResult) {
        ResultStep();
    }
}

void MyCamera::FollowStep() {
    const Quaternion goalRotation = Math::Euler(_angle);
    // Lead the player while it runs with the stick held; drop back while it strikes or lies stunned.
    Vector3 lead(0.0f);
    _addValue = 0.0f;
    if (_joystick && _joystick->touched && _character) {
        const CharacterState state = _character->GetState();
        if (state != CharacterState::Attack && state != CharacterState::Stun) _addValue = LookAheadUnits;
    }
    if (_joystick && _addValue > 0.0f) {
        const Camera* lens = gameObject()->GetComponent<Camera>();
        const float fov = lens ? lens->FieldOfView : BareRigFovDegrees;
        const float aspect =
            static_cast<float>(std::max(Screen::Width(), 1)) / static_cast<float>(std::max(Screen::Height(), 1));
        lead = FramedLead(_joystick->CurrentDirection() * _addValue, goalRotation, _distance, fov, aspect);
    }
    const Vector3 goalPosition = _playerTransform->Position() + lead - (goalRotation * Math::Forward) * _distance;
    Approach(goalRotation, goalPosition);
}

void MyCamera::ResultStep() {
    const Quaternion goalRotation = Math::Euler(_resultAngle);
    const Vector3 goalPosition = _playerTransform->Position() - (goalRotation * Math::Forward) * _distance;
    Approach(goalRotation, goalPosition);
}

void MyCamera::Approach(const Quaternion& goalRotation, const Vector3& goalPosition) {
    // Each frame closes a fraction of the remaining way: an exponential approach.
    const float t = Time::SmoothDeltaTime() / _lerpTime * _lerpSpeed;
    _transform->SetRotation(Math::Slerp(_transform->Rotation(), goalRotation, t));
    const Vector3 current = _transform->Position();
    Vector3 next = Math::Slerp(current, goalPosition, t);
    // Two nearly parallel position vectors can leave the spherical step without an axis to turn
    // about; a straight step is then just as good and keeps the camera on screen.
    if (!std::isfinite(next.x) || !std::isfinite(next.y) || !std::isfinite(next.z)) {
        next = Math::Lerp(current, goalPosition, t);
    }
    _transform->SetPosition(next);
}

Vector3 MyCamera::DirectionToResultAngle(const Vector3& dir) {
    if (Math::Approximately(dir, Vector3(0, 0, -1))) return {ResultPitchDegrees, 0.0f, 0.0f};
    if (Math::Approximately(dir, Vector3(0, 0, 1))) return {ResultPitchDegrees, 180.0f, 0.0f};
    if (Math::Approximately(dir, Vector3(-1, 0, 0))) return {ResultPitchDegrees, 90.0f, 0.0f};
    if (Math::Approximately(dir, Vector3(1, 0, 0))) return {ResultPitchDegrees, 270.0f, 0.0f};
    // A diagonal start direction has no framing of its own: a level view along +Z.
    return {0.0f, 0.0f, 0.0f};
}

Vector3 MyCamera::FramedLead(const Vector3& lead, const Quaternion& rotation, float distance, float fovDegrees,
                             float aspect) {
    if (distance <= 0.0f || fovDegrees <= 0.0f || aspect <= 0.0f) return lead;
    // The camera moves with the lead, so the player shows at minus the lead in view space.
    const Vector3 inView = glm::inverse(rotation) * lead;
    const float tanHalf = std::tan(glm::radians(fovDegrees) * 0.5f);
    const float halfWidth = tanHalf * aspect;  // per unit of depth
    float share = LeadShareWithin(std::abs(inView.x), inView.z, LeadSideShare * halfWidth, distance);
    // A lead up the picture puts the player below the centre, and the other way round.
    const float verticalLimit = (inView.y > 0.0f ? LeadBelowShare : LeadAboveShare) * tanHalf;
    share = std::min(share, LeadShareWithin(std::abs(inView.y), inView.z, verticalLimit, distance));
    return lead * share;
}

void MyCamera::InitDir(const Vector3& dir) {
    _resultAngle = DirectionToResultAngle(dir);
    if (_playerTransform) Move(_playerTransform->Position(), _resultAngle, _distance);
}

void MyCamera::Result(const Vector3& dir) {
    _isFix = false;
    _isResult = true;
    _resultAngle = DirectionToResultAngle(dir);
}

void MyCamera::Move(const Vector3& position, const Vector3& angle, float distance) {
    if (!_transform) _transform = transform();
    // An instant placement wins over a shot still being tweened.
    TweenManager::Kill(_transform);
    const Quaternion rotation = Math::Euler(angle);
    _transform->SetRotation(rotation);
    _transform->SetPosition(position - (rotation * Math::Forward) * distance);
}

void MyCamera::Move(const Vector3& position, const Vector3& angle) {
    if (!_transform) _transform = transform();
    TweenManager::Kill(_transform);
    _transform->SetPosition(position);
    _transform->SetEulerAngles(angle);
}

void MyCamera::Move(const Vector3& position, const Vector3& angle, float time, Ease ease) {
    if (!_transform) _transform = transform();
    TweenManager::Kill(_transform);
    TweenManager::Move(_transform, position, time)->SetEase(ease);
    TweenManager::Rotate(_transform, angle, time)->SetEase(ease);
}

Coroutine MyCamera::Wait() {
    co_await Yielders::NextFrame();
    if (_playerTransform) Move(_playerTransform->Position(), _angle, _distance);
    _isFix = true;
    _isResult = false;
}

void MyCamera::OnLobby() {
    StopCoroutine("Wait");
    StartCoroutine("Wait", Wait());
}

void MyCamera::OnEnd() {
    _isFix = false;
    const GameDataEditor* data = GameDataEditor::Instance();
    // The scene is checked for two end-of-match shots when it loads; without them the camera
    // simply stays where it is.
    if (!data || data->Position.size() < 2 || data->Angle.size() < 2) return;
    Move(data->Position[1], data->Angle[1], EndShotSeconds, Ease::InSine);
}
