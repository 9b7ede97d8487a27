/*
 * Holds a group's opacity within 0 to 1 and fades it with a pooled tween that carries alpha in the
 * vector's x component.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/tween/Tween.h"

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

Tween* CanvasGroup::DOFade(float alpha, float duration) {
    return TweenManager::To(
        this, [](void* t) { return Vector4(static_cast<CanvasGroup*>(t)->Alpha(), 0, 0, 0); },
        [](void* t, const Vector4& v) { static_cast<CanvasGroup*>(t)->SetAlpha(v.x); }, Vector4(alpha, 0, 0, 0),
        duration);
}
