#include "characters/IDText.h"

#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace {

Transform* MainCameraTransform() {
    Camera* camera = Camera::Main();
    return camera ? camera->transform() : nullptr;
}

}  // namespace

void IDText::Init(Transform* character, const std::string& id) {
    _cameraTransform = MainCameraTransform();
    _character = character;
    // The label on the tag's own object; one wired by the scene serves otherwise.
    if (TextMesh* own = GetComponent<TextMesh>()) _text = own;
    _transform = transform();
    if (!_text) return;
    if (_text->Text() != id) _text->SetText(id);
    // Invisible at once, until the match starts.
    TweenManager::Kill(_text);
    _text->SetAlpha(0.0f);
}

void IDText::Excute() {
    if (!_transform) return;
    if (!_cameraTransform) _cameraTransform = MainCameraTransform();
    if (!_cameraTransform) return;
    // Parallel to the screen, not turned towards the camera's position.
    _transform->LookAt(_transform->Position() + _cameraTransform->Forward(), _cameraTransform->Up());
}

void IDText::Active(float delay) {
    if (!_text) return;
    TweenManager::Kill(_text);
    _text->FadeAlpha(1.0f, FadeInSeconds)->SetDelay(delay);
}

void IDText::InActive() {
    if (!_text) return;
    TweenManager::Kill(_text);
    _text->FadeAlpha(0.0f, FadeOutSeconds);
}

void IDText::UnInit() {
    _text = nullptr;
    _transform = nullptr;
}

void IDText::OnDestroy() {
    // The label goes with this object; its fades must not outlive it.
    if (TextMesh* label = GetComponent<TextMesh>()) TweenManager::Kill(label);
}
