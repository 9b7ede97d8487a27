#pragma once
// The root of a screen-space UI tree. It covers the whole screen and lays its children out in
// reference pixels: the portrait reference size of 720 x 1280 is scaled uniformly to fit the
// screen (the smaller of the two ratios), and the canvas spans the screen's full extent in
// reference pixels, so anchored elements follow the screen's edges. Canvases draw in order of
// SortingOrder, then creation.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class Canvas : public Component {
public:
    static constexpr float ReferenceWidth = 720.0f;
    static constexpr float ReferenceHeight = 1280.0f;

    Canvas();
    ~Canvas() override;

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Screen pixels per reference pixel.
    float ScaleFactor() const;
    // The canvas's size in reference pixels.
    Vector2 Size() const;

    // The screen the UI lays out for, in pixels: the game's screen (Screen::Width x Height).
    static Vector2 ScreenSize();

private:
    int _sortingOrder = 0;
};
