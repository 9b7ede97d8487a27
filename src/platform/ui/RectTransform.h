#pragma once
// The layout of one UI element, on the same scene object as its other UI components. Laid out
// in reference pixels (the canvas is 720 x 1280 reference pixels wide and high in portrait and
// scaled to the screen): anchors are fractions of the parent's rectangle, the pivot a fraction
// of the element's own, the anchored position the pivot's offset from the anchor point, and
// the size delta what the element adds to the anchors' span (its size when both anchors meet).
// The parent is the nearest ancestor with a RectTransform; the canvas is the root.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiDrawList.h"

class Canvas;

class RectTransform : public Component {
public:
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetAnchors(const Vector2& min, const Vector2& max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    void SetPivot(const Vector2& v) { _pivot = v; }
    void SetAnchoredPosition(const Vector2& v) { _anchoredPosition = v; }
    void SetSizeDelta(const Vector2& v) { _sizeDelta = v; }
    // Anchors and pivot at one point with a fixed size: the common case.
    void Place(const Vector2& anchor, const Vector2& anchoredPosition, const Vector2& size,
               const Vector2& pivot = Vector2(0.5f));
    // Fills the parent, inset by `inset` reference pixels on every side.
    void Stretch(float inset = 0);

    // The element's rectangle in reference pixels (its width and height), as the layout gives it.
    Vector2 Size() const;
    // In screen pixels.
    UiRect ScreenRect() const;
    Vector2 ScreenSize() const { return ScreenRect().Size(); }
    // The pivot's position in screen pixels; setting it moves the anchored position.
    Vector2 Position() const;
    void SetPosition(const Vector2& screen);

    // Screen pixels per reference pixel of the canvas this element is on (1 without a canvas).
    float ScaleFactor() const;
    Canvas* GetCanvas() const;
    RectTransform* ParentRect() const;
    // A screen point inside the rectangle.
    bool Contains(const Vector2& screen) const { return ScreenRect().Contains(screen); }

private:
    // Rectangle in reference pixels relative to the canvas's bottom left.
    UiRect LocalRect() const;
    // The look-ups up the hierarchy, kept until an object changes parent or gains a component.
    void RefreshLinks() const;

    mutable unsigned _linksStamp = 0;
    mutable RectTransform* _parentRect = nullptr;
    mutable Canvas* _canvas = nullptr;     // on this object or the nearest ancestor
    mutable Canvas* _ownCanvas = nullptr;  // on this object

    Vector2 _anchorMin{0.5f};
    Vector2 _anchorMax{0.5f};
    Vector2 _pivot{0.5f};
    Vector2 _anchoredPosition{0};
    Vector2 _sizeDelta{100};
};
