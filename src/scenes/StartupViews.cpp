/*
 * Assembles the object trees for the start-up canvas, the login-failure panel, the age tip and the
 * adverts out of UiBuilder boxes, labels and buttons. The functions keep no state of their own:
 * the caller picks the parent, adds further components and hides whatever should start hidden.
 * Behaviour is attached in two places: the retry button calls FirstIn, and an advert's root
 * carries an AdvertPlaceholder that is wired last. Creation order matters, because later siblings
 * draw over earlier ones.
 */
#include "scenes/StartupViews.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/UiBuilder.h"
#include "services/FirstIn.h"

namespace StartupViews {

namespace {

GameObject* RectObject(Scene& scene, const char* name, Transform* parent) {
    GameObject* obj = scene.CreateObject(name, parent);
    obj->AddComponent<RectTransform>();
    return obj;
}

// A full-screen dimmer that also catches every touch beneath the advert.
void Dimmer(Scene& scene, Transform* parent, float alpha) {
    GameObject* obj = RectObject(scene, "Dim", parent);
    obj->GetComponent<RectTransform>()->Stretch();
    // Raycasting is left on here, unlike on the tag and the banner strip; that is what stops
    // touches from reaching the game under a full-screen advert.
    obj->AddComponent<UiImage>()->SetColor(Color(0, 0, 0, alpha));
}

// The small tag that marks a placeholder as an advert.
void AdvertTag(Scene& scene, Transform* parent, const Vector2& anchor, const Vector2& pos) {
    UiBuilder b{scene};
    UiImage* tag = b.Box(parent, "AdvertTag", anchor, pos, Vector2(120, 44), UiPalette::AdvertTag);
    tag->SetCornerRadius(10);
    // The tag also sits on the banner and the native card, which let touches through; a tag that
    // took them would leave a dead spot there.
    tag->SetRaycastTarget(false);
    b.Label(tag->gameObject()->transform(), "AdvertTagText", GameStrings::Id::AdvertTag, 28, UiPalette::StartupInk,
            Vector2(0.5f), Vector2(0), Vector2(120, 44));
}
}  // namespace

// The sorting order settles what covers what between canvases: the start-up screen uses 0 and the
// SDK root 100, so an advert also covers the login-failure panel.
GameObject* CanvasRoot(Scene& scene, const char* name, int sortingOrder, Transform* parent) {
    GameObject* obj = scene.CreateObject(name, parent);
    obj->AddComponent<RectTransform>();
    obj->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    return obj;
}

GameObject* Screen(Scene& scene) {
    UiBuilder b{scene};
    GameObject* root = CanvasRoot(scene, "StartupScreen", 0);
    Transform* t = root->transform();
    // The opaque background is made before the labels so that they draw over it.
    GameObject* bg = RectObject(scene, "Background", t);
    bg->GetComponent<RectTransform>()->Stretch();
    bg->AddComponent<UiImage>()->SetColor(Color(0.55f, 0.80f, 0.98f, 1.0f));
    b.Label(t, "Title", GameStrings::Id::Title, 120, UiPalette::White, Vector2(0.5f, 0.62f), Vector2(0),
            Vector2(700, 160))
        ->SetOutline(true);
    b.Label(t, "Status", GameStrings::Id::LoggingIn, 40, UiPalette::StartupInk, Vector2(0.5f, 0.45f), Vector2(0),
            Vector2(700, 60));
    return root;
}

// Returns the panel active; BuildStartupScene hides it and hands it to FirstIn, which shows it
// when a login fails. Texts hang from the top edge and the button stands on the bottom one, so a
// change of the 340 pixel height moves them apart or together.
GameObject* LoginFailedPanel(Scene& scene, Transform* parent, FirstIn* firstIn) {
    UiBuilder b{scene};
    UiImage* panel =
        b.Box(parent, "LoginFailed", Vector2(0.5f, 0.38f), Vector2(0), Vector2(600, 340), UiPalette::White);
    Transform* t = panel->gameObject()->transform();
    b.Label(t, "Message", GameStrings::Id::LoginFailed, 44, UiPalette::StartupInk, Vector2(0.5f, 1.0f), Vector2(0, -80),
            Vector2(560, 60));
    b.Label(t, "Hint", GameStrings::Id::LoginRetryHint, 30, UiPalette::StartupInk, Vector2(0.5f, 1.0f),
            Vector2(0, -140), Vector2(560, 44));
    Button* retry = b.TextButton(t, "Retry", GameStrings::Id::Retry, Vector2(0.5f, 0.0f), Vector2(0, 80),
                                 Vector2(320, 96), UiPalette::StartupGreen);
    // RetryLogin hides this panel before it asks for another login, so the panel comes back only
    // if that attempt fails too.
    retry->Bind(firstIn, &FirstIn::RetryLogin);
    return panel->gameObject();
}

GameObject* AgeTip(Scene& scene, Transform* parent) {
    UiBuilder b{scene};
    // In the top left corner, in the strip above every page's controls (they begin 134 pixels
    // down): for its few seconds it hides no control, neither the title nor the countdown.
    UiImage* tip = b.Box(parent, "AgeTip", Vector2(0.0f, 1.0f), Vector2(90, -60), Vector2(150, 100),
                         Color(0.20f, 0.70f, 0.35f, 0.95f));
    // The tip is only for reading, so touches pass through it while it shows.
    tip->SetRaycastTarget(false);
    Transform* t = tip->gameObject()->transform();
    b.Label(t, "Age", "8+", 50, UiPalette::White, Vector2(0.5f, 0.62f), Vector2(0), Vector2(140, 58));
    b.Label(t, "Note", GameStrings::Id::AgeTip, 26, UiPalette::White, Vector2(0.5f, 0.22f), Vector2(0),
            Vector2(140, 34));
    return tip->gameObject();
}

// Each case must set both obj and placeholder, since the code after the switch uses them
// unchecked; a new AdvertKind needs its own case. The placeholder goes on the root of the tree,
// because it hides its advert by deactivating its own object.
GameObject* Advert(Scene& scene, Transform* parent, AdvertKind kind) {
    UiBuilder b{scene};
    GameObject* obj = nullptr;
    AdvertPlaceholder* placeholder = nullptr;
    AdvertPlaceholder::Wiring w;
    switch (kind) {
        case AdvertKind::Banner: {
            obj = RectObject(scene, "BannerAdvert", parent);
            auto* rect = obj->GetComponent<RectTransform>();
            // The anchors span the whole bottom edge, so a width delta of 0 means full width. With
            // the pivot on the lower edge, the strip grows upwards from 0 to kBannerHeightPx.
            rect->SetAnchors(Vector2(0, 0), Vector2(1, 0));
            rect->SetPivot(Vector2(0.5f, 0));
            rect->SetAnchoredPosition(Vector2(0));
            rect->SetSizeDelta(Vector2(0, kBannerHeightPx));
            auto* strip = obj->AddComponent<UiImage>();
            strip->SetColor(UiPalette::AdvertGrey);
            // The strip never takes a touch: a press on it still reaches the stick beneath.
            strip->SetRaycastTarget(false);
            placeholder = obj->AddComponent<AdvertPlaceholder>(kind);
            AdvertTag(scene, obj->transform(), Vector2(0, 0.5f), Vector2(80, 0));
            b.Label(obj->transform(), "Text", GameStrings::Id::BannerAdvert, 34, UiPalette::White, Vector2(0.5f),
                    Vector2(60, 0), Vector2(520, 60));
            break;
        }
        case AdvertKind::Inter:
        case AdvertKind::Video: {
            bool video = kind == AdvertKind::Video;
            obj = RectObject(scene, video ? "VideoAdvert" : "InterAdvert", parent);
            obj->GetComponent<RectTransform>()->Stretch();
            placeholder = obj->AddComponent<AdvertPlaceholder>(kind);
            // Made before the card, so that the card and its close button lie above the layer that
            // catches touches.
            Dimmer(scene, obj->transform(), 0.82f);
            UiImage* card = b.Box(obj->transform(), "Card", Vector2(0.5f), Vector2(0, 40), Vector2(620, 760),
                                  UiPalette::AdvertGrey);
            Transform* c = card->gameObject()->transform();
            AdvertTag(scene, c, Vector2(0, 1), Vector2(90, -50));
            b.Label(c, "Title", video ? GameStrings::Id::VideoAdvert : GameStrings::Id::InterAdvert, 40,
                    UiPalette::White, Vector2(0.5f, 1), Vector2(0, -140), Vector2(600, 60));
            UiImage* art = b.Box(c, "Art", Vector2(0.5f), Vector2(0, 20), Vector2(240, 240), UiPalette::AdvertTag);
            art->SetSprite(video ? Sprite::Video : Sprite::Star);
            art->SetPreserveAspect(true);
            art->SetRaycastTarget(false);
            // Only the video has a line of its own for the countdown; it starts empty and the
            // placeholder fills it in. The interstitial counts down on its close button instead,
            // so its statusLabel stays null.
            if (video) {
                w.statusLabel = b.Label(c, "Countdown", "", 36, UiPalette::White, Vector2(0.5f, 0), Vector2(0, 220),
                                        Vector2(600, 50));
            }
            // The button's label is handed back through the last argument, because the placeholder
            // rewrites it as the advert runs.
            w.closeButton = b.TextButton(c, "Close", GameStrings::Id::Close, Vector2(0.5f, 0), Vector2(0, 100),
                                         Vector2(440, 96), UiPalette::StartupBlue, &w.closeLabel);
            break;
        }
        case AdvertKind::BigNative: {
            // Along the bottom edge, under the result page's buttons (the banner is hidden while
            // the card shows).
            UiImage* card = b.Box(parent, "BigNativeAdvert", Vector2(0.5f, 0.0f), Vector2(0, 64), Vector2(640, 108),
                                  UiPalette::AdvertGrey);
            // The card never takes the touches meant for the result page's buttons.
            card->SetRaycastTarget(false);
            obj = card->gameObject();
            placeholder = obj->AddComponent<AdvertPlaceholder>(kind);
            // Measured about their centres on the 640 pixel card, the tag covers 24 to 144, the
            // text 150 to 530 and the picture 538 to 614. The gaps are only 6 and 8 pixels, so
            // widening one piece means moving its neighbours.
            AdvertTag(scene, obj->transform(), Vector2(0, 0.5f), Vector2(84, 0));
            b.Label(obj->transform(), "Text", GameStrings::Id::NativeAdvert, 34, UiPalette::White, Vector2(0.5f),
                    Vector2(20, 0), Vector2(380, 60));
            UiImage* art = b.Box(obj->transform(), "Art", Vector2(1, 0.5f), Vector2(-64, 0), Vector2(76, 76),
                                 UiPalette::AdvertTag);
            art->SetSprite(Sprite::Flag);
            art->SetPreserveAspect(true);
            art->SetRaycastTarget(false);
            break;
        }
    }
    // For a banner or native card the wiring is still all null here, which Wire accepts.
    placeholder->Wire(w);
    return obj;
}

}  // namespace StartupViews
