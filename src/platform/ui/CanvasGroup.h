#pragma once
// A group of UI elements with one opacity and two input flags: Alpha multiplies the opacity of
// everything below it; BlocksRaycasts false lets touches through to whatever lies beneath (its
// elements are not hit); Interactable false makes its buttons and fields ignore touches while
// still catching them. Nested groups multiply their alphas and combine their flags.
#include "platform/scene/Component.h"

class Tween;

class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    // Tweens Alpha to `alpha` over `duration` seconds (the tween's target is this group, so
    // TweenManager::Kill(group) stops it).
    Tween* DOFade(float alpha, float duration);

private:
    float _alpha = 1.0f;
    bool _blocksRaycasts = true;
    bool _interactable = true;
};
