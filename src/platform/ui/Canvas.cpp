/*
 * Keeps each live canvas in a shared list from construction to destruction and converts between
 * screen and reference pixels.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"

namespace UiCanvases {
std::vector<Canvas*>& All();
}

Canvas::Canvas() { UiCanvases::All().push_back(this); }

Canvas::~Canvas() {
    auto& all = UiCanvases::All();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// A 1440 x 1280 screen gives ratios 2 and 1, so the scale is 1 and Size is 1440 x 1280.
float Canvas::ScaleFactor() const {
    Vector2 screen = ScreenSize();
    float s = std::min(screen.x / ReferenceWidth, screen.y / ReferenceHeight);
    return s > 0 ? s : 1.0f;
}

Vector2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

Vector2 Canvas::ScreenSize() {
    return Vector2(static_cast<float>(std::max(Screen::Width(), 1)), static_cast<float>(std::max(Screen::Height(), 1)));
}
