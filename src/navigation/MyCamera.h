#pragma once
// The game camera: follows the player's character from above and behind with a look-ahead in the
// stick's direction, frames the result from the character's front, and takes the fixed shots of
// the match end.
//
// The look-ahead is shortened where the view is too narrow for it (a portrait screen is only a
// few units wide at the player): the player always stays within the middle of the picture, clear
// of the timer and the rank list above and of the thumb's stick below.
//
// Set in the scene through Wiring, once, before Init: distance (default 10), lerpTime (default 1),
// lerpSpeed (default 2), angle (default (60, 0, 0)). The tuning record must hold at least two entries in
// Position and Angle (the end-of-match shots).
#include <array>

#include "core/Singleton.h"
#include "platform/events/Callback.h"
#include "platform/math/Math.h"
#include "platform/tween/Tween.h"

class MatchEvents;
class MyCharacter;
class VirtualJoystick;
class Transform;

class MyCamera : public Singleton<MyCamera> {
public:
    // How far the camera leads the player in the stick's direction while the stick is held.
    static constexpr float LookAheadUnits = 10.0f;
    // The tween to the end-of-match shot.
    static constexpr float EndShotSeconds = 2.0f;
    // How far from the centre of the picture the look-ahead may put the player, as shares of the
    // half-width and of the half-height below and above the centre.
    static constexpr float LeadSideShare = 0.6f;
    static constexpr float LeadBelowShare = 0.55f;
    static constexpr float LeadAboveShare = 0.3f;

    void Init(MyCharacter* character, MatchEvents* gameManager, Transform* playerTransform);
    void UnInit();
    // The per-frame step: follow, or frame the result, or nothing.
    void Excute();
    // Picks the result angle from the player's start direction and places the camera at once.
    void InitDir(const Vector3& dir);
    // Switches to the result framing for dir.
    void Result(const Vector3& dir);
    // Looks at position from distance away along the Euler angle.
    void Move(const Vector3& position, const Vector3& angle, float distance);
    // Stands at position with the Euler angles.
    void Move(const Vector3& position, const Vector3& angle);
    // Tweens position and rotation together.
    void Move(const Vector3& position, const Vector3& angle, float time, Ease ease);

    bool IsFix() const { return _isFix; }
    void SetIsFix(bool value) { _isFix = value; }
    bool IsResult() const { return _isResult; }
    void SetIsResult(bool value) { _isResult = value; }
    float Distance() const { return _distance; }
    const Vector3& Angle() const { return _angle; }
    const Vector3& ResultAngle() const { return _resultAngle; }
    float AddValue() const { return _addValue; }

    // The result angle that looks at a character's front for its facing direction.
    static Vector3 DirectionToResultAngle(const Vector3& dir);
    // The look-ahead `lead` shortened (never turned) so that a camera with `rotation`, `distance`
    // back from the player plus the lead, with the vertical field of view `fovDegrees` and the
    // width-over-height `aspect`, shows the player within the shares above.
    static Vector3 FramedLead(const Vector3& lead, const Quaternion& rotation, float distance, float fovDegrees,
                              float aspect);

    struct Wiring {
        float distance = 10.0f;
        float lerpTime = 1.0f;
        float lerpSpeed = 2.0f;
        Vector3 angle{60.0f, 0.0f, 0.0f};
    };
    void Wire(const Wiring& wiring) {
        _distance = wiring.distance;
        _lerpTime = wiring.lerpTime;
        _lerpSpeed = wiring.lerpSpeed;
        _angle = wiring.angle;
    }

private:
    Coroutine Wait();
    void FollowStep();
    void ResultStep();
    void Approach(const Quaternion& goalRotation, const Vector3& goalPosition);
    void OnLobby();
    void OnEnd();
    void RegistEvent();
    void ReleaseEvent();

    MatchEvents* _gameManager = nullptr;
    Transform* _transform = nullptr;
    Transform* _playerTransform = nullptr;
    VirtualJoystick* _joystick = nullptr;
    float _addValue = 0.0f;
    MyCharacter* _character = nullptr;
    float _distance = 10.0f;
    float _lerpTime = 1.0f;
    float _lerpSpeed = 2.0f;
    Vector3 _angle{60.0f, 0.0f, 0.0f};
    Vector3 _resultAngle{60.0f, 0.0f, 0.0f};
    bool _isFix = false;
    bool _isResult = false;
    // The lobby and the match end.
    std::array<Subscription, 2> _listening;
};
