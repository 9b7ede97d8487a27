#pragma once
// The floating stick: a press that begins on the stick's touch area shows the background under
// the finger, dragging moves the knob and gives an analogue direction (x screen right, z screen
// up, length at most 1, no dead zone), and every release of the pointer while the stick works
// raises TouchInputEvent (the player's strike). With no stick value the named axes steer.
//
// Hierarchy: the touch-area element (this component and its panel group), its first child the
// background, the background's first child the knob.
//
// Set in the scene through Wiring, once, before Awake: canvasGroup; bgTransform and joystickTransform default to
// the first children as above.
#include <vector>

#include "core/Singleton.h"
#include "platform/events/Callback.h"
#include "platform/math/Math.h"
#include "platform/ui/UiSystem.h"

class CanvasGroup;
class RectTransform;
class TouchManager;

class VirtualJoystick : public Singleton<VirtualJoystick> {
public:
    // The knob's travel as a fraction of the background's size.
    static constexpr float KnobTravel = 0.4f;
    // Seconds of the stick's fade-in.
    static constexpr float FadeInSeconds = 0.5f;

    VirtualJoystick();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    float Horizontal() const;
    float Vertical() const;
    const Vector3& CurrentDirection() const { return _currentDirection; }
    bool IsEnableTouch() const { return _isEnableTouch; }
    void SetIsEnableTouch(bool value) { _isEnableTouch = value; }
    void JoystickClear();
    // The UI object under the primary pointer, or null.
    GameObject* GetPointerOverUIObject();

    // Raised at every release of the primary pointer while the stick works.
    Callback<> TouchInputEvent;

    RectTransform* bgTransform = nullptr;
    RectTransform* joystickTransform = nullptr;
    bool touched = false;
    const Vector3& InputVector() const { return inputVector; }
    float InputVectorDistance() const { return inputVectorDistance; }

    struct Wiring {
        CanvasGroup* canvasGroup = nullptr;
    };
    void Wire(const Wiring& wiring) { _canvasGroup = wiring.canvasGroup; }

private:
    void ControlStep();
    void InitPosition();

    CanvasGroup* _canvasGroup = nullptr;
    Vector3 joystickPosition{0};
    TouchManager* _touchManager = nullptr;
    RectTransform* _transform = nullptr;
    Vector3 inputVector{0};
    float inputVectorDistance = 0;
    Vector2 pos{0};
    std::vector<UiRaycastResult> results;
    Vector3 _currentDirection{0, 0, 1};
    bool _isEnableTouch = false;
    bool _initialised = false;
    std::vector<UiRaycastResult> _results;
};
