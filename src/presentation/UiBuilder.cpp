/*
 * Builds the UI tree in small layers. Rect and Stretch make the bare objects, Image and Text put a
 * graphic on them, and the larger helpers combine these into buttons, rows, pages and pop-ups.
 * Each call creates new objects in the scene under the given parent and returns the part the
 * caller works with next; further parts come back through reference or pointer parameters. The
 * builder keeps nothing but the scene reference.
 */
#include "presentation/UiBuilder.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/GameStrings.h"
#include "presentation/art/Art.h"

using namespace UiPalette;
using namespace UiAnchor;

GameObject* UiBuilder::Rect(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                            Vector2 pivot) {
    GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place(anchor, pos, size, pivot);
    return o;
}

GameObject* UiBuilder::Stretch(Transform* parent, const char* name, float inset) {
    GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Stretch(inset);
    return o;
}

UiImage* UiBuilder::Image(GameObject* o, SpriteId sprite, Color color, float radius, bool raycast) {
    UiImage* img = o->AddComponent<UiImage>();
    img->SetSprite(sprite);
    img->SetColor(color);
    img->SetCornerRadius(radius);
    img->SetRaycastTarget(raycast);
    return img;
}

// The box is square with side `size`; keeping the aspect stops a sprite that isn't square from
// being stretched to fill it.
UiImage* UiBuilder::Icon(Transform* parent, const char* name, SpriteId sprite, Color color, Vector2 anchor, Vector2 pos,
                         float size) {
    UiImage* img = Image(Rect(parent, name, anchor, pos, Vector2(size)), sprite, color);
    img->SetPreserveAspect(true);
    return img;
}

// Because of that child, the returned text may sit on a different object than the one passed in.
UiText* UiBuilder::Text(GameObject* o, Say text, float size, Color color, TextAnchor align, bool outline) {
    // One graphic per object: text over a picture goes on a child that fills it.
    if (o->GetComponent<Graphic>()) o = Stretch(o->transform(), "Text");
    UiText* t = o->AddComponent<UiText>();
    t->SetText(text.text);
    // Text given as a string id also gets a LocalText holding the id and the text part; plain
    // strings get none.
    if (text.local) o->AddComponent<LocalText>()->Wire({.id = text.id, .text = t});
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(align);
    t->SetOutline(outline);
    return t;
}

UiText* UiBuilder::Label(Transform* parent, const char* name, Say text, float size, Color color, Vector2 anchor,
                         Vector2 pos, Vector2 box, TextAnchor align, bool outline) {
    return Text(Rect(parent, name, anchor, pos, box), text, size, color, align, outline);
}

Button* UiBuilder::MakeButton(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                              Color color, Say label, SpriteId icon, Vector2 pivot) {
    GameObject* o = Rect(parent, name, anchor, pos, size, pivot);
    // The face takes the touches; the icon added below does not, so it can't catch a press meant
    // for the button.
    Image(o, SpriteId::RoundedBox, color, std::min(size.x, size.y) * 0.3f, true);
    float iconSize = std::min(size.x, size.y) * 0.62f;
    // SpriteId::Count stands for no icon.
    if (icon != SpriteId::Count) {
        // An icon alone is centred; beside a label it keeps 24 from the left edge. On a 300 by 100
        // button the icon is 62 wide and its centre lies at -150 + 31 + 24 = -95.
        Vector2 at = label.text.empty() ? Vector2(0) : Vector2(-size.x * 0.5f + iconSize * 0.5f + 24, 0);
        Icon(o->transform(), "Icon", icon, White, Center, at, iconSize);
    }
    if (!label.text.empty()) {
        // The label moves right to make room for the icon and narrows by twice the shift, so its
        // box still ends at the button's right edge: with a 62 icon on a 300 wide button the shift
        // is 39 and the width 222.
        float shift = icon != SpriteId::Count ? iconSize * 0.5f + 8 : 0;
        Label(o->transform(), "Label", label, std::min(52.0f, size.y * 0.42f), White, Center, Vector2(shift, 0),
              Vector2(size.x - 2 * shift, size.y), TextAnchor::MiddleCenter, true);
    }
    return o->AddComponent<Button>();
}

Button* UiBuilder::CloseButton(GameObject* panel) {
    // Anchor and pivot are both the top-right corner, so the button's own corner sits 20 in from
    // the panel's on both axes.
    return MakeButton(panel->transform(), "Close", TopRight, Vector2(-20, -20), Vector2(TouchSize), Red, "",
                      SpriteId::Cross, TopRight);
}

Button* UiBuilder::ToggleRow(GameObject* panel, const char* name, Say label, SpriteId icon, float y, GameObject*& off) {
    // Across the 520 wide row the icon spans 14 to 86, the label 100 to 280 and the toggle 360 to
    // 520, so changing one width means checking its neighbours.
    GameObject* row = Rect(panel->transform(), name, Top, Vector2(0, y), Vector2(520, 110));
    Icon(row->transform(), "Icon", icon, Ink, Left, Vector2(50, 0), 72);
    Label(row->transform(), "Label", label, 44, Ink, Left, Vector2(190, 0), Vector2(180, 80));
    Button* toggle = MakeButton(row->transform(), "Toggle", Right, Vector2(-80, 0), Vector2(160, TouchSize), Green,
                                GameStrings::Id::On);
    off = Stretch(toggle->transform(), "Off");
    Image(off, SpriteId::RoundedBox, Grey, 28);
    Label(off->transform(), "Label", GameStrings::Id::Off, 44, White, Center, Vector2(0), Vector2(160, 90),
          TextAnchor::MiddleCenter, true);
    // The row starts out showing On; the caller switches `off` on to show the other state.
    off->SetActive(false);
    return toggle;
}

CanvasGroup* UiBuilder::Page(Transform* parent, const char* name, float alpha) {
    GameObject* o = Stretch(parent, name);
    CanvasGroup* g = o->AddComponent<CanvasGroup>();
    g->SetAlpha(alpha);
    // A page made with alpha 0 must let touches through, or it would block the screen beneath
    // while invisible. Code that fades it in later has to turn blocking on as well.
    g->SetBlocksRaycasts(alpha > 0);
    return g;
}

GameObject* UiBuilder::Popup(Transform* parent, const char* name, Vector2 size, Say title, GameObject*& root) {
    root = Stretch(parent, name);
    // The shade takes touches, so nothing behind the pop-up can be pressed while it is open. Show
    // or hide the pop-up through `root`, not the returned panel, or the shade would stay behind.
    Image(root, SpriteId::White, Shade, 0, true);
    GameObject* panel = Rect(root->transform(), "Panel", Center, Vector2(0), size);
    Image(panel, SpriteId::RoundedBox, Panel, 36, true);
    Label(panel->transform(), "Title", title, 56, Ink, Top, Vector2(0, -70), Vector2(size.x - 200, 90));
    return panel;
}

UiImage* UiBuilder::Box(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size, Color color) {
    return Image(Rect(parent, name, anchor, pos, size), SpriteId::RoundedBox, color, 24, true);
}

Button* UiBuilder::TextButton(Transform* parent, const char* name, Say text, Vector2 anchor, Vector2 pos, Vector2 size,
                              Color color, UiText** label) {
    UiImage* face = Box(parent, name, anchor, pos, size, color);
    Button* button = face->gameObject()->AddComponent<Button>();
    UiText* caption = Label(face->gameObject()->transform(), "Label", text, 32, White, Center, Vector2(0), size);
    if (label) *label = caption;
    return button;
}
