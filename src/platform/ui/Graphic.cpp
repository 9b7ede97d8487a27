/*
 * Finds the element's rectangle on its own object and fades its colour's alpha through a pooled
 * tween, leaving red, green and blue untouched.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

RectTransform* Graphic::Rect() const { return gameObject()->GetComponent<RectTransform>(); }

Tween* Graphic::DOFade(float alpha, float duration) {
    return TweenManager::To(
        this, [](void* t) { return Vector4(static_cast<Graphic*>(t)->GetColor().a, 0, 0, 0); },
        [](void* t, const Vector4& v) { static_cast<Graphic*>(t)->SetAlpha(v.x); }, Vector4(alpha, 0, 0, 0), duration);
}
