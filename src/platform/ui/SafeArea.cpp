/*
 * Turns the screen's safe insets into the rectangle's anchors, offset and size, and returns early
 * while the insets stay the same.
 */
#include "platform/ui/SafeArea.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

void UiSafeArea::Apply() {
    ScreenInsets in = Screen::SafeInsets();
    if (in == _applied) return;
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect) return;
    // Stored only once a rectangle is found, so an element without one tries again next frame.
    _applied = in;
    // Screen pixels to the canvas's reference pixels.
    float s = rect->ScaleFactor();
    if (s <= 0) s = 1;
    rect->SetAnchors(Vector2(0), Vector2(1));
    rect->SetPivot(Vector2(0.5f));
    // Insets of 40 left and 0 right at scale 2 move the centre 10 right and narrow the width by
    // 20.
    rect->SetAnchoredPosition(Vector2((in.left - in.right) * 0.5f, (in.bottom - in.top) * 0.5f) / s);
    rect->SetSizeDelta(Vector2(-(in.left + in.right), -(in.top + in.bottom)) / s);
}
