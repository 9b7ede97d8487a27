#pragma once
// The look of the start-up scene's pieces: the start-up screen, the login-failure panel with its
// retry button, the age-rating tip and the advert placeholders (each clearly labelled as an
// advert). Each function builds one object tree and returns its root. The small UI helpers are
// shared with the SDK test screens.
#include <string_view>

#include "platform/math/Math.h"
#include "services/AdvertPlaceholder.h"

class Button;
class FirstIn;
class GameObject;
class Scene;
class Transform;
class UiImage;
class UiText;

namespace StartupViews {

// Drawn above the game's own screens.
constexpr int kAdvertCanvasOrder = 100;
// The banner strip along the bottom edge, below the game's buttons and where the stick rarely
// goes; it takes no touches, so a press on it still reaches the stick.
constexpr float kBannerHeightPx = 96.0f;

// A screen-filling canvas root.
GameObject* CanvasRoot(Scene& scene, const char* name, int sortingOrder, Transform* parent = nullptr);

GameObject* Screen(Scene& scene);
GameObject* LoginFailedPanel(Scene& scene, Transform* parent, FirstIn* firstIn);
GameObject* AgeTip(Scene& scene, Transform* parent);
GameObject* Advert(Scene& scene, Transform* parent, AdvertKind kind);

}  // namespace StartupViews
