/*
 * Computes an element's rectangle from its anchors, pivot, offset and size, recursing through
 * parent rectangles up to a canvas. Layout is in reference pixels, and only ScreenRect and the
 * position methods apply the canvas scale. The parent and canvas links are cached, but rectangles
 * are worked out on every call, so screen or layout changes show at once.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

void RectTransform::Place(const Vector2& anchor, const Vector2& anchoredPosition, const Vector2& size,
                          const Vector2& pivot) {
    _anchorMin = _anchorMax = anchor;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = size;
    _pivot = pivot;
}

void RectTransform::Stretch(float inset) {
    _anchorMin = Vector2(0);
    _anchorMax = Vector2(1);
    _pivot = Vector2(0.5f);
    _anchoredPosition = Vector2(0);
    // With both anchors stretched the size is relative to the parent: an inset of 10 in a 720 wide
    // parent gives 700, from 10 to 710.
    _sizeDelta = Vector2(-2.0f * inset);
}

void RectTransform::RefreshLinks() const {
    // The cached pointers hold only while the structure stamp is unchanged, so read them after
    // calling this.
    if (_linksStamp == GameObject::StructureStamp()) return;
    _parentRect = nullptr;
    for (Transform* t = gameObject()->transform()->Parent(); t && !_parentRect; t = t->Parent()) {
        _parentRect = t->gameObject()->GetComponent<RectTransform>();
    }
    _canvas = gameObject()->GetComponentInParent<Canvas>();
    _ownCanvas = gameObject()->GetComponent<Canvas>();
    _linksStamp = GameObject::StructureStamp();
}

RectTransform* RectTransform::ParentRect() const {
    RefreshLinks();
    return _parentRect;
}

Canvas* RectTransform::GetCanvas() const {
    RefreshLinks();
    return _canvas;
}

float RectTransform::ScaleFactor() const {
    Canvas* c = GetCanvas();
    return c ? c->ScaleFactor() : 1.0f;
}

UiRect RectTransform::LocalRect() const {
    RefreshLinks();
    // An object carrying a canvas fills it; its own anchors, offset and size are ignored.
    if (Canvas* own = _ownCanvas) return UiRect{Vector2(0), own->Size()};
    UiRect parent;
    if (RectTransform* p = ParentRect()) {
        parent = p->LocalRect();
    } else {
        // Outside any canvas the element lays out against the reference screen.
        parent = UiRect{Vector2(0), Vector2(Canvas::ReferenceWidth, Canvas::ReferenceHeight)};
    }
    Vector2 span = parent.Size();
    Vector2 aMin = parent.min + _anchorMin * span;
    Vector2 aMax = parent.min + _anchorMax * span;
    Vector2 size = (aMax - aMin) + _sizeDelta;
    // In a 720 x 1280 parent, anchor and pivot (0.5, 0), offset (0, 100) and size 200 x 80 put the
    // pivot at (360, 100) and the rectangle from (260, 100) to (460, 180).
    Vector2 pivotPoint = aMin + (aMax - aMin) * _pivot + _anchoredPosition;
    Vector2 min = pivotPoint - size * _pivot;
    return UiRect{min, min + size};
}

Vector2 RectTransform::Size() const { return LocalRect().Size(); }

UiRect RectTransform::ScreenRect() const {
    UiRect r = LocalRect();
    float s = ScaleFactor();
    return UiRect{r.min * s, r.max * s};
}

Vector2 RectTransform::Position() const {
    UiRect r = ScreenRect();
    return r.min + r.Size() * _pivot;
}

void RectTransform::SetPosition(const Vector2& screen) {
    float s = ScaleFactor();
    if (s <= 0) return;
    // Moves by the difference, so anchors and pivot stay as they are; 30 screen pixels at scale
    // 1.5 add 20 to the offset.
    _anchoredPosition += (screen - Position()) / s;
}
