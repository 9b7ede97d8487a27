#include "scenes/StartupViews.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/FirstIn.h"

namespace StartupViews {

namespace {
const Color kInk{0.16f, 0.17f, 0.22f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kAdvertGrey{0.24f, 0.25f, 0.30f, 0.96f};
const Color kAdvertTag{1.0f, 0.78f, 0.20f, 1.0f};
const Color kButtonBlue{0.22f, 0.55f, 0.95f, 1.0f};
const Color kButtonGreen{0.25f, 0.72f, 0.40f, 1.0f};

GameObject* RectObject(Scene& scene, const char* name, Transform* parent) {
    GameObject* obj = scene.CreateObject(name, parent);
    obj->AddComponent<RectTransform>();
    return obj;
}

// A full-screen dimmer that also catches every touch beneath the advert.
void Dimmer(Scene& scene, Transform* parent, float alpha) {
    GameObject* obj = RectObject(scene, "Dim", parent);
    obj->GetComponent<RectTransform>()->Stretch();
    obj->AddComponent<UiImage>()->SetColor(Color(0, 0, 0, alpha));
}

// The small tag that marks a placeholder as an advert.
void AdvertTag(Scene& scene, Transform* parent, const Vector2& anchor, const Vector2& pos) {
    UiImage* tag = Box(scene, "AdvertTag", parent, anchor, pos, Vector2(120, 44), kAdvertTag);
    tag->SetCornerRadius(10);
    tag->SetRaycastTarget(false);
    Label(scene, "AdvertTagText", tag->gameObject()->transform(), "广告 AD", 28, Vector2(0.5f), Vector2(0),
          Vector2(120, 44), kInk);
}
}  // namespace

GameObject* CanvasRoot(Scene& scene, const char* name, int sortingOrder, Transform* parent) {
    GameObject* obj = scene.CreateObject(name, parent);
    obj->AddComponent<RectTransform>();
    obj->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    return obj;
}

UiImage* Box(Scene& scene, const char* name, Transform* parent, const Vector2& anchor, const Vector2& pos,
             const Vector2& size, const Color& color) {
    GameObject* obj = RectObject(scene, name, parent);
    obj->GetComponent<RectTransform>()->Place(anchor, pos, size);
    UiImage* image = obj->AddComponent<UiImage>();
    image->SetSprite(Sprite::RoundedBox);
    image->SetColor(color);
    return image;
}

UiText* Label(Scene& scene, const char* name, Transform* parent, std::string_view text, float fontSize,
              const Vector2& anchor, const Vector2& pos, const Vector2& size, const Color& color) {
    GameObject* obj = RectObject(scene, name, parent);
    obj->GetComponent<RectTransform>()->Place(anchor, pos, size);
    UiText* label = obj->AddComponent<UiText>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    return label;
}

Button* MakeButton(Scene& scene, const char* name, Transform* parent, std::string_view text, const Vector2& anchor,
                   const Vector2& pos, const Vector2& size, const Color& color, UiText** label) {
    UiImage* face = Box(scene, name, parent, anchor, pos, size, color);
    Button* button = face->gameObject()->AddComponent<Button>();
    UiText* caption =
        Label(scene, "Label", face->gameObject()->transform(), text, 32, Vector2(0.5f), Vector2(0), size, kWhite);
    if (label) *label = caption;
    return button;
}

GameObject* Screen(Scene& scene) {
    GameObject* root = CanvasRoot(scene, "StartupScreen", 0);
    Transform* t = root->transform();
    GameObject* bg = RectObject(scene, "Background", t);
    bg->GetComponent<RectTransform>()->Stretch();
    bg->AddComponent<UiImage>()->SetColor(Color(0.55f, 0.80f, 0.98f, 1.0f));
    Label(scene, "Title", t, "Haulers", 120, Vector2(0.5f, 0.62f), Vector2(0), Vector2(700, 160), kWhite)
        ->SetOutline(true);
    Label(scene, "Status", t, "正在登录… Logging in…", 40, Vector2(0.5f, 0.45f), Vector2(0), Vector2(700, 60), kInk);
    return root;
}

GameObject* LoginFailedPanel(Scene& scene, Transform* parent, FirstIn* firstIn) {
    UiImage* panel = Box(scene, "LoginFailed", parent, Vector2(0.5f, 0.38f), Vector2(0), Vector2(600, 340), kWhite);
    Transform* t = panel->gameObject()->transform();
    Label(scene, "Message", t, "登录失败 Login failed", 44, Vector2(0.5f, 1.0f), Vector2(0, -80), Vector2(560, 60),
          kInk);
    Label(scene, "Hint", t, "请检查网络后重试 Please try again", 30, Vector2(0.5f, 1.0f), Vector2(0, -140),
          Vector2(560, 44), kInk);
    Button* retry = MakeButton(scene, "Retry", t, "重试 Retry", Vector2(0.5f, 0.0f), Vector2(0, 80), Vector2(320, 96),
                               kButtonGreen);
    retry->OnClick.Add(firstIn, &FirstIn::RetryLogin);
    return panel->gameObject();
}

GameObject* AgeTip(Scene& scene, Transform* parent) {
    // In the top left corner, in the strip above every page's controls (they begin 134 pixels
    // down): for its few seconds it hides no control, neither the title nor the countdown.
    UiImage* tip = Box(scene, "AgeTip", parent, Vector2(0.0f, 1.0f), Vector2(90, -60), Vector2(150, 100),
                       Color(0.20f, 0.70f, 0.35f, 0.95f));
    tip->SetRaycastTarget(false);
    Transform* t = tip->gameObject()->transform();
    Label(scene, "Age", t, "8+", 50, Vector2(0.5f, 0.62f), Vector2(0), Vector2(140, 58), kWhite);
    Label(scene, "Note", t, "适龄提示", 26, Vector2(0.5f, 0.22f), Vector2(0), Vector2(140, 34), kWhite);
    return tip->gameObject();
}

GameObject* Advert(Scene& scene, Transform* parent, AdvertKind kind) {
    GameObject* obj = nullptr;
    AdvertPlaceholder* placeholder = nullptr;
    switch (kind) {
        case AdvertKind::Banner: {
            obj = RectObject(scene, "BannerAdvert", parent);
            auto* rect = obj->GetComponent<RectTransform>();
            rect->SetAnchors(Vector2(0, 0), Vector2(1, 0));
            rect->SetPivot(Vector2(0.5f, 0));
            rect->SetAnchoredPosition(Vector2(0));
            rect->SetSizeDelta(Vector2(0, kBannerHeightPx));
            auto* strip = obj->AddComponent<UiImage>();
            strip->SetColor(kAdvertGrey);
            // The strip never takes a touch: a press on it still reaches the stick beneath.
            strip->SetRaycastTarget(false);
            placeholder = obj->AddComponent<AdvertPlaceholder>(kind);
            AdvertTag(scene, obj->transform(), Vector2(0, 0.5f), Vector2(80, 0));
            Label(scene, "Text", obj->transform(), "横幅广告位 Banner advert", 34, Vector2(0.5f), Vector2(60, 0),
                  Vector2(520, 60), kWhite);
            break;
        }
        case AdvertKind::Inter:
        case AdvertKind::Video: {
            bool video = kind == AdvertKind::Video;
            obj = RectObject(scene, video ? "VideoAdvert" : "InterAdvert", parent);
            obj->GetComponent<RectTransform>()->Stretch();
            placeholder = obj->AddComponent<AdvertPlaceholder>(kind);
            Dimmer(scene, obj->transform(), 0.82f);
            UiImage* card =
                Box(scene, "Card", obj->transform(), Vector2(0.5f), Vector2(0, 40), Vector2(620, 760), kAdvertGrey);
            Transform* c = card->gameObject()->transform();
            AdvertTag(scene, c, Vector2(0, 1), Vector2(90, -50));
            Label(scene, "Title", c, video ? "激励视频广告 Rewarded video" : "插屏广告 Interstitial advert", 40,
                  Vector2(0.5f, 1), Vector2(0, -140), Vector2(600, 60), kWhite);
            UiImage* art = Box(scene, "Art", c, Vector2(0.5f), Vector2(0, 20), Vector2(240, 240), kAdvertTag);
            art->SetSprite(video ? Sprite::Video : Sprite::Star);
            art->SetPreserveAspect(true);
            art->SetRaycastTarget(false);
            if (video) {
                placeholder->SetStatusLabel(
                    Label(scene, "Countdown", c, "", 36, Vector2(0.5f, 0), Vector2(0, 220), Vector2(600, 50), kWhite));
            }
            UiText* closeLabel = nullptr;
            Button* close = MakeButton(scene, "Close", c, "关闭 Close", Vector2(0.5f, 0), Vector2(0, 100),
                                       Vector2(440, 96), kButtonBlue, &closeLabel);
            placeholder->SetCloseButton(close, closeLabel);
            break;
        }
        case AdvertKind::BigNative: {
            // Along the bottom edge, under the result page's buttons (the banner is hidden while
            // the card shows).
            UiImage* card = Box(scene, "BigNativeAdvert", parent, Vector2(0.5f, 0.0f), Vector2(0, 64),
                                Vector2(640, 108), kAdvertGrey);
            // The card never takes the touches meant for the result page's buttons.
            card->SetRaycastTarget(false);
            obj = card->gameObject();
            placeholder = obj->AddComponent<AdvertPlaceholder>(kind);
            AdvertTag(scene, obj->transform(), Vector2(0, 0.5f), Vector2(84, 0));
            Label(scene, "Text", obj->transform(), "原生广告位 Native advert", 34, Vector2(0.5f), Vector2(20, 0),
                  Vector2(380, 60), kWhite);
            UiImage* art =
                Box(scene, "Art", obj->transform(), Vector2(1, 0.5f), Vector2(-64, 0), Vector2(76, 76), kAdvertTag);
            art->SetSprite(Sprite::Flag);
            art->SetPreserveAspect(true);
            art->SetRaycastTarget(false);
            break;
        }
    }
    (void)placeholder;
    return obj;
}

}  // namespace StartupViews
