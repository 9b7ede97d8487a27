#pragma once
// A horizontal bar showing a value between 0 and 1 (the chapter gauge): a rounded track with a
// fill from the left. The game only sets its value (directly or by a tween).
#include "platform/events/Callback.h"
#include "platform/ui/Graphic.h"

class Tween;

class UiSlider : public Graphic {
public:
    UiSlider() { _raycastTarget = false; }
    float Value() const { return _value; }
    // Clamped to [0, 1]; raises OnValueChanged when it changes.
    void SetValue(float value);
    // Tweens the value (target: this slider).
    Tween* DOValue(float value, float duration);

    void SetFillColor(const Color& c) { _fillColor = c; }

    Callback<float> OnValueChanged;

    void Populate(UiDrawList& list, const UiRect& screenRect, float scale, float alpha) override;

private:
    float _value = 0;
    Color _fillColor{1, 0.8f, 0.2f, 1};
};
