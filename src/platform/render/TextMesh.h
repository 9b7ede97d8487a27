#pragma once
// A 3D text label (name tags, the homes' count labels): UTF-8 text drawn centred on its object,
// facing the camera, with a colour whose alpha fades the label and an optional dark outline.
// Headless it only keeps its state.
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/RenderPose.h"
#include "platform/scene/Component.h"

class Tween;

class TextMesh : public Component {
public:
    TextMesh();
    explicit TextMesh(std::string text, Color color = Color(), float characterSize = 0.5f);
    ~TextMesh() override;

    void SetText(std::string utf8);
    const std::string& Text() const { return _text; }
    void SetColor(const Color& color) { _color = color; }
    const Color& GetColor() const { return _color; }
    void SetAlpha(float a) { _color.a = a; }
    float Alpha() const { return _color.a; }
    // Height of one line of text in world units.
    void SetCharacterSize(float size) { _size = size; }
    float CharacterSize() const { return _size; }
    // Outline colour; alpha 0 (the default) draws no outline. Its alpha is scaled by the text's.
    void SetOutline(const Color& color) { _outline = color; }
    const Color& Outline() const { return _outline; }
    // Facing the camera (the default) or lying in the object's own orientation.
    void SetBillboard(bool on) { _billboard = on; }
    bool Billboard() const { return _billboard; }

    // Fades the alpha to `alpha` over `seconds` (a tween whose target is this label, so
    // TweenManager::Kill(label) stops it).
    Tween* FadeAlpha(float alpha, float seconds);

    static const std::vector<TextMesh*>& All();
    // The renderer's record of where it was drawn (see RenderPose).
    PoseHistory& DrawnPose() { return _drawnPose; }

private:
    std::string _text;
    Color _color{1, 1, 1, 1};
    Color _outline{0, 0, 0, 0};
    float _size = 0.5f;
    bool _billboard = true;
    PoseHistory _drawnPose;
};
