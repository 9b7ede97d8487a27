#pragma once
// The screens' shared look and their one builder: the palette, the anchors and the helpers that
// make rectangles, pictures, labels, buttons, pages and pop-ups in reference pixels.
#include <string_view>

#include "platform/math/Math.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "presentation/LocalText.h"

class Button;
class CanvasGroup;
class GameObject;
class Scene;
class Transform;
class UiImage;

namespace UiPalette {
// Bright and friendly, with dark text outlines where text sits over the arena.
inline constexpr Color Ink{0.16f, 0.17f, 0.24f, 1};
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Panel{1, 0.98f, 0.94f, 1};
inline constexpr Color Shade{0.08f, 0.09f, 0.14f, 0.55f};
inline constexpr Color Pill{0.1f, 0.12f, 0.2f, 0.55f};
inline constexpr Color Green{0.3f, 0.78f, 0.36f, 1};
inline constexpr Color Orange{1.0f, 0.62f, 0.18f, 1};
inline constexpr Color Blue{0.27f, 0.58f, 0.98f, 1};
inline constexpr Color Gold{1.0f, 0.8f, 0.2f, 1};
inline constexpr Color Grey{0.72f, 0.74f, 0.8f, 1};
inline constexpr Color Red{0.93f, 0.33f, 0.3f, 1};
// Smallest side of anything a thumb presses, in reference pixels.
inline constexpr float TouchSize = 96.0f;
// The top strip left free for the channel's banner advert, in reference pixels.
inline constexpr float BannerInset = 110.0f;
// The strip along the bottom edge the channel's banner advert takes while it shows (the start-up
// scene draws its stand-in there), in reference pixels.
inline constexpr float BottomBannerHeight = 96.0f;

// The start-up screens and the adverts' stand-ins: plainer, and a shade cooler.
inline constexpr Color StartupInk{0.16f, 0.17f, 0.22f, 1.0f};
inline constexpr Color AdvertGrey{0.24f, 0.25f, 0.30f, 0.96f};
inline constexpr Color AdvertTag{1.0f, 0.78f, 0.20f, 1.0f};
inline constexpr Color StartupBlue{0.22f, 0.55f, 0.95f, 1.0f};
inline constexpr Color StartupGreen{0.25f, 0.72f, 0.40f, 1.0f};
// The SDK test screens' panels and switcher tabs.
inline constexpr Color TestPanel{1.0f, 1.0f, 1.0f, 0.92f};
inline constexpr Color TestTab{0.35f, 0.40f, 0.55f, 1.0f};
}  // namespace UiPalette

namespace UiAnchor {
inline const Vector2 Center{0.5f, 0.5f};
inline const Vector2 TopLeft{0, 1};
inline const Vector2 TopRight{1, 1};
inline const Vector2 Top{0.5f, 1};
inline const Vector2 Bottom{0.5f, 0};
inline const Vector2 Left{0, 0.5f};
inline const Vector2 Right{1, 0.5f};
}  // namespace UiAnchor

struct UiBuilder {
    Scene& scene;

    GameObject* Rect(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                     Vector2 pivot = Vector2(0.5f));
    GameObject* Stretch(Transform* parent, const char* name, float inset = 0);
    UiImage* Image(GameObject* o, SpriteId sprite, Color color, float radius = 24, bool raycast = false);
    UiImage* Icon(Transform* parent, const char* name, SpriteId sprite, Color color, Vector2 anchor, Vector2 pos,
                  float size);
    UiText* Text(GameObject* o, Say text, float size, Color color, TextAnchor align = TextAnchor::MiddleCenter,
                 bool outline = false);
    UiText* Label(Transform* parent, const char* name, Say text, float size, Color color, Vector2 anchor, Vector2 pos,
                  Vector2 box, TextAnchor align = TextAnchor::MiddleCenter, bool outline = false);
    // A plain rounded box that takes touches.
    UiImage* Box(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size, Color color);
    // A plain rounded button with a centred white label; `label` receives the label when not null.
    Button* TextButton(Transform* parent, const char* name, Say text, Vector2 anchor, Vector2 pos, Vector2 size,
                       Color color, UiText** label = nullptr);
    // A rounded button with an optional icon and label.
    Button* MakeButton(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size, Color color,
                       Say label, SpriteId icon = SpriteId::Count, Vector2 pivot = Vector2(0.5f));
    // The red cross in a popup panel's top-right corner.
    Button* CloseButton(GameObject* panel);
    // A settings row: icon, label and an on/off toggle whose off marker covers its face (touches
    // pass to the toggle beneath). Returns the toggle; `off` receives the hidden marker.
    Button* ToggleRow(GameObject* panel, const char* name, Say label, SpriteId icon, float y, GameObject*& off);
    CanvasGroup* Page(Transform* parent, const char* name, float alpha);
    // A full-screen shade with a centred panel; returns the panel.
    GameObject* Popup(Transform* parent, const char* name, Vector2 size, Say title, GameObject*& root);
};
