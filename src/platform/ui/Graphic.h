#pragma once
// A visible UI element: a colour with alpha and a flag that decides whether touches hit it. The
// concrete kinds (Image, Text, Slider, InputField) add their quads to the draw list.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiDrawList.h"

class RectTransform;
class Tween;

class Graphic : public Component {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    RectTransform* Rect() const;

    // Tweens the colour's alpha (target: this graphic).
    Tween* DOFade(float alpha, float duration);

    // Adds this element's quads; `alpha` is the product of the groups above it.
    virtual void Populate(UiDrawList& list, const UiRect& screenRect, float scale, float alpha) = 0;

protected:
    Color _color{1, 1, 1, 1};
    bool _raycastTarget = true;
};
