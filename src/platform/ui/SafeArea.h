#pragma once
// Keeps an element that fills its parent inside the screen's safe area: the edges a notch or
// rounded corners may hide (Screen::SafeInsets) are left out, so that what is anchored to the
// element's corners and edges stays visible and within a thumb's reach. Without insets the
// element is left as it was laid out.
#include "platform/scene/Component.h"
#include "platform/window/Screen.h"

class UiSafeArea : public Component {
public:
    UiSafeArea() { SetWantsUpdate(); }
    void Awake() override { Apply(); }
    void Update() override { Apply(); }
    // Lays the element out for the screen's insets now (the frame does it too).
    void Apply();

private:
    ScreenInsets _applied;
};
