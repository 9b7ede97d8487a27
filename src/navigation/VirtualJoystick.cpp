/*
 * Turns a press on its own UI element into a ground-plane direction of length at most 1. Each
 * frame, Update either runs ControlStep or, while touch is disabled, clears the stick. ControlStep
 * engages on a press that hits this object, moves the background under the pointer, and reads the
 * deflection from there for as long as the button is held. A release raises TouchInputEvent first
 * and only then zeroes the input through JoystickClear.
 */
#include "navigation/VirtualJoystick.h"

#include "navigation/TouchManager.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

VirtualJoystick::VirtualJoystick() {
    SetWantsUpdate();
    results.reserve(16);
    _results.reserve(16);
}

void VirtualJoystick::Awake() {
    _touchManager = TouchManager::Instance();
    if (!_touchManager) _touchManager = gameObject()->AddComponent<TouchManager>();
    _transform = GetComponent<RectTransform>();
    _currentDirection = transform()->Forward();
}

void VirtualJoystick::OnEnable() {
    // Runs once, so enabling again neither looks up the children nor resets the resting position.
    if (_initialised) return;
    _initialised = true;
    Transform* own = transform();
    if (!bgTransform && own->ChildCount() > 0)
        bgTransform = own->GetChild(0)->gameObject()->GetComponent<RectTransform>();
    if (!joystickTransform && bgTransform && bgTransform->transform()->ChildCount() > 0) {
        joystickTransform = bgTransform->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>();
    }
    joystickPosition = Vector3(0);
    InitPosition();
}

void VirtualJoystick::InitPosition() {
    if (bgTransform) bgTransform->SetAnchoredPosition(Vector2(joystickPosition.x, joystickPosition.y));
}

void VirtualJoystick::Update() {
    if (_isEnableTouch) {
        ControlStep();
    } else {
        JoystickClear();
    }
}

void VirtualJoystick::ControlStep() {
    Vector2 pointer = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) {
        // A press on another element (a button) never engages the stick, and this frame's
        // handling ends here.
        if (GetPointerOverUIObject() != gameObject()) return;
        UiSystem::RaycastAll(pointer, results);
        for (const UiRaycastResult& hit : results) {
            if (hit.gameObject != gameObject()) continue;
            touched = true;
            if (_canvasGroup) {
                TweenManager::Kill(_canvasGroup);
                _canvasGroup->DOFade(1.0f, FadeInSeconds);
            }
            if (bgTransform) bgTransform->SetPosition(pointer);
            break;
        }
    }
    if (touched && Input::GetMouseButton(0) && bgTransform) {
        Vector2 size = bgTransform->ScreenSize();
        // A background without area would make the division below produce infinities or NaN.
        if (size.x > 0 && size.y > 0) {
            // Offset as a share of the background's size, doubled so that half a width gives 1:
            // with a width of 200, a pointer 50 to the right gives pos.x 0.25 and inputVector.x
            // 0.5.
            pos = (pointer - bgTransform->Position()) / size;
            inputVector = Vector3(2.0f * pos.x, 0.0f, 2.0f * pos.y);
            float sqr = glm::dot(inputVector, inputVector);
            if (sqr > 1.0f) {
                inputVectorDistance = 1.0f;
                inputVector = glm::normalize(inputVector);
            } else {
                inputVectorDistance = std::sqrt(sqr);
            }
            _currentDirection = inputVector;
            if (joystickTransform) {
                Vector2 bgSize = bgTransform->Size();
                joystickTransform->SetAnchoredPosition(
                    Vector2(inputVector.x * bgSize.x * KnobTravel, inputVector.z * bgSize.y * KnobTravel));
            }
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        TouchInputEvent.Invoke();
        JoystickClear();
    }
    // Clears a stick left deflected with no button held; this path raises no TouchInputEvent.
    if (!Input::GetMouseButton(0) && inputVector != Vector3(0)) JoystickClear();
}

void VirtualJoystick::JoystickClear() {
    if (_canvasGroup) {
        // A fade-in still running would otherwise keep raising the alpha after it is set to 0.
        TweenManager::Kill(_canvasGroup);
        _canvasGroup->SetAlpha(0);
    }
    touched = false;
    // _currentDirection is left alone, so it keeps the last direction steered.
    inputVector = Vector3(0);
    if (joystickTransform) joystickTransform->SetAnchoredPosition(Vector2(0));
    InitPosition();
}

float VirtualJoystick::Horizontal() const {
    // The choice is made per axis: a stick pushed straight up has x at 0, so the horizontal value
    // still comes from the input axis.
    return inputVector.x != 0.0f ? inputVector.x : Input::GetAxis("Horizontal");
}

float VirtualJoystick::Vertical() const { return inputVector.z != 0.0f ? inputVector.z : Input::GetAxis("Vertical"); }

GameObject* VirtualJoystick::GetPointerOverUIObject() {
    return UiSystem::PointerOver(Input::MousePosition(), _results);
}
