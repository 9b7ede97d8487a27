#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/ui/UiSystem.h"

namespace UiCanvases {
std::vector<Canvas*>& All();
}

Canvas::Canvas() { UiCanvases::All().push_back(this); }

Canvas::~Canvas() {
    auto& all = UiCanvases::All();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

float Canvas::ScaleFactor() const {
    float s = std::min(_screenSize.x / ReferenceWidth, _screenSize.y / ReferenceHeight);
    return s > 0 ? s : 1.0f;
}

Vector2 Canvas::Size() const { return _screenSize / ScaleFactor(); }

void Canvas::SetScreenSize(int width, int height) {
    if (width > 0 && height > 0) _screenSize = Vector2(static_cast<float>(width), static_cast<float>(height));
}
