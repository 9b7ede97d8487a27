/*
 * Keeps the bar's value clamped, reports real changes, and draws the track with the fill over it
 * as rounded boxes. The tween goes through SetValue as well, so listeners hear of each step that
 * changes the value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/tween/Tween.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiDraw.h"

void UiSlider::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == _value) return;
    _value = value;
    OnValueChanged.Invoke(_value);
}

Tween* UiSlider::DOValue(float value, float duration) {
    return TweenManager::To(
        this, [](void* t) { return Vector4(static_cast<UiSlider*>(t)->Value(), 0, 0, 0); },
        [](void* t, const Vector4& v) { static_cast<UiSlider*>(t)->SetValue(v.x); }, Vector4(value, 0, 0, 0), duration);
}

void UiSlider::Populate(UiDrawList& list, const UiRect& r, float scale, float alpha) {
    float radius = std::min(r.Size().x, r.Size().y) * 0.5f;
    Color track = _color;
    track.a *= alpha;
    UiDraw::Box(list, r, radius, track);
    if (_value <= 0) return;
    // The fill keeps the track's rounded ends: it is at least one end cap wide.
    float inset = std::max(2.0f, 3.0f * scale);
    UiRect inner{r.min + Vector2(inset), r.max - Vector2(inset)};
    float width = inner.Size().x;
    // In an inner area of 200 x 20 a value of 0.05 gives a width of 10, which is raised to 20. A
    // bar narrower than it is high is capped at its own width.
    float minWidth = std::min(width, inner.Size().y);
    UiRect fill{inner.min, Vector2(inner.min.x + std::max(minWidth, width * _value), inner.max.y)};
    Color f = _fillColor;
    f.a *= alpha;
    UiDraw::Box(list, fill, std::min(fill.Size().x, fill.Size().y) * 0.5f, f);
}
