#pragma once
// The name tag over a character: shows the slot's name, always lies parallel to the screen, is
// invisible until the match starts, fades in shortly after the start and out at time-up.
//
// Set in the scene: the component on the tag's own object (a child of the
// character's root), which also holds the TextMesh label; the label may be wired as well.
#include <string>

#include "platform/scene/Component.h"

class TextMesh;
class Transform;

class IDText : public Component {
public:
    static constexpr float FadeInSeconds = 0.5f;
    static constexpr float FadeOutSeconds = 1.0f;

    void Init(Transform* character, const std::string& id);
    // Turns the tag to face the camera.
    void Excute();
    void Active(float delay);
    void InActive();
    void UnInit();
    void OnDestroy() override;

    TextMesh* Text() const { return _text; }

    // The label the scene may hand over, once, before Init; a label on the object itself wins.
    struct Wiring {
        TextMesh* text = nullptr;
    };
    void Wire(const Wiring& wiring) { _text = wiring.text; }

private:
    Transform* _cameraTransform = nullptr;
    Transform* _character = nullptr;
    TextMesh* _text = nullptr;
    Transform* _transform = nullptr;
};
