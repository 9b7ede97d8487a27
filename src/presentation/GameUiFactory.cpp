// GCC 12 at -O3 reports a false overlap in std::string::assign inlined from the short labels.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
#include "presentation/GameUiFactory.h"

#include <string>

#include "navigation/VirtualJoystick.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "presentation/CostumeTab.h"
#include "presentation/GameStrings.h"
#include "presentation/GameUIManager.h"
#include "presentation/GroupMirror.h"
#include "presentation/HudGuide.h"
#include "presentation/PauseMenu.h"
#include "presentation/RankDisplay.h"
#include "presentation/art/Art.h"

namespace {
// The palette: bright and friendly, with dark text outlines where text sits over the arena.
constexpr Color Ink{0.16f, 0.17f, 0.24f, 1};
constexpr Color White{1, 1, 1, 1};
constexpr Color Panel{1, 0.98f, 0.94f, 1};
constexpr Color Shade{0.08f, 0.09f, 0.14f, 0.55f};
constexpr Color Pill{0.1f, 0.12f, 0.2f, 0.55f};
constexpr Color Green{0.3f, 0.78f, 0.36f, 1};
constexpr Color Orange{1.0f, 0.62f, 0.18f, 1};
constexpr Color Blue{0.27f, 0.58f, 0.98f, 1};
constexpr Color Gold{1.0f, 0.8f, 0.2f, 1};
constexpr Color Grey{0.72f, 0.74f, 0.8f, 1};
constexpr Color Red{0.93f, 0.33f, 0.3f, 1};
// Smallest side of anything a thumb presses, in reference pixels.
constexpr float TouchSize = 96.0f;
// The top strip left free for the channel's banner advert, in reference pixels.
constexpr float BannerInset = 110.0f;

const Vector2 Center{0.5f, 0.5f};
const Vector2 TopLeft{0, 1};
const Vector2 TopRight{1, 1};
const Vector2 Top{0.5f, 1};
const Vector2 Bottom{0.5f, 0};
const Vector2 Left{0, 0.5f};
const Vector2 Right{1, 0.5f};

}  // namespace

struct UiBuilder {
    Scene& scene;

    GameObject* Rect(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                     Vector2 pivot = Vector2(0.5f)) {
        GameObject* o = scene.CreateObject(name, parent);
        o->AddComponent<RectTransform>()->Place(anchor, pos, size, pivot);
        return o;
    }
    GameObject* Stretch(Transform* parent, const char* name, float inset = 0) {
        GameObject* o = scene.CreateObject(name, parent);
        o->AddComponent<RectTransform>()->Stretch(inset);
        return o;
    }
    UiImage* Image(GameObject* o, SpriteId sprite, Color color, float radius = 24, bool raycast = false) {
        UiImage* img = o->AddComponent<UiImage>();
        img->SetSprite(sprite);
        img->SetColor(color);
        img->SetCornerRadius(radius);
        img->SetRaycastTarget(raycast);
        return img;
    }
    UiImage* Icon(Transform* parent, const char* name, SpriteId sprite, Color color, Vector2 anchor, Vector2 pos,
                  float size) {
        UiImage* img = Image(Rect(parent, name, anchor, pos, Vector2(size)), sprite, color);
        img->SetPreserveAspect(true);
        return img;
    }
    UiText* Text(GameObject* o, std::string_view text, float size, Color color, TextAnchor align = TextAnchor::MiddleCenter,
                 bool outline = false) {
        // One graphic per object: text over a picture goes on a child that fills it.
        if (o->GetComponent<Graphic>()) o = Stretch(o->transform(), "Text");
        UiText* t = o->AddComponent<UiText>();
        t->SetText(text);
        t->SetFontSize(size);
        t->SetColor(color);
        t->SetAlignment(align);
        t->SetOutline(outline);
        return t;
    }
    UiText* Label(Transform* parent, const char* name, std::string_view text, float size, Color color, Vector2 anchor,
                  Vector2 pos, Vector2 box, TextAnchor align = TextAnchor::MiddleCenter, bool outline = false) {
        return Text(Rect(parent, name, anchor, pos, box), text, size, color, align, outline);
    }
    // A rounded button with an optional icon and label.
    Button* MakeButton(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size, Color color,
                       std::string_view label, SpriteId icon = SpriteId::Count, Vector2 pivot = Vector2(0.5f)) {
        GameObject* o = Rect(parent, name, anchor, pos, size, pivot);
        Image(o, SpriteId::RoundedBox, color, std::min(size.x, size.y) * 0.3f, true);
        float iconSize = std::min(size.x, size.y) * 0.62f;
        if (icon != SpriteId::Count) {
            Vector2 at = label.empty() ? Vector2(0) : Vector2(-size.x * 0.5f + iconSize * 0.5f + 24, 0);
            Icon(o->transform(), "Icon", icon, White, Center, at, iconSize);
        }
        if (!label.empty()) {
            float shift = icon != SpriteId::Count ? iconSize * 0.5f + 8 : 0;
            Label(o->transform(), "Label", label, std::min(52.0f, size.y * 0.42f), White, Center, Vector2(shift, 0),
                  Vector2(size.x - 2 * shift, size.y), TextAnchor::MiddleCenter, true);
        }
        return o->AddComponent<Button>();
    }
    // The red cross in a popup panel's top-right corner.
    Button* CloseButton(GameObject* panel) {
        return MakeButton(panel->transform(), "Close", TopRight, Vector2(-20, -20), Vector2(TouchSize), Red, "",
                          SpriteId::Cross, TopRight);
    }
    // A settings row: icon, label and an on/off toggle whose off marker covers its face (touches
    // pass to the toggle beneath). Returns the toggle; `off` receives the hidden marker.
    Button* ToggleRow(GameObject* panel, const char* name, std::string_view label, SpriteId icon, float y, GameObject*& off) {
        GameObject* row = Rect(panel->transform(), name, Top, Vector2(0, y), Vector2(520, 110));
        Icon(row->transform(), "Icon", icon, Ink, Left, Vector2(50, 0), 72);
        Label(row->transform(), "Label", label, 44, Ink, Left, Vector2(190, 0), Vector2(180, 80));
        Button* toggle = MakeButton(row->transform(), "Toggle", Right, Vector2(-80, 0), Vector2(160, TouchSize), Green,
                                    GameStrings::On);
        off = Stretch(toggle->transform(), "Off");
        Image(off, SpriteId::RoundedBox, Grey, 28);
        Label(off->transform(), "Label", GameStrings::Off, 44, White, Center, Vector2(0), Vector2(160, 90),
              TextAnchor::MiddleCenter, true);
        off->SetActive(false);
        return toggle;
    }
    CanvasGroup* Page(Transform* parent, const char* name, float alpha) {
        GameObject* o = Stretch(parent, name);
        CanvasGroup* g = o->AddComponent<CanvasGroup>();
        g->SetAlpha(alpha);
        g->SetBlocksRaycasts(alpha > 0);
        return g;
    }
    // A full-screen shade with a centred panel; returns the panel.
    GameObject* Popup(Transform* parent, const char* name, Vector2 size, std::string_view title, GameObject*& root) {
        root = Stretch(parent, name);
        Image(root, SpriteId::White, Shade, 0, true);
        GameObject* panel = Rect(root->transform(), "Panel", Center, Vector2(0), size);
        Image(panel, SpriteId::RoundedBox, Panel, 36, true);
        Label(panel->transform(), "Title", title, 56, Ink, Top, Vector2(0, -70), Vector2(size.x - 200, 90));
        return panel;
    }
};

void GameUiFactory::BuildStageBar(UiBuilder& b, Transform* canvas, GameUIManager* ui, CanvasGroup* lobby, CanvasGroup* result) {
    GameObject* bar = b.Rect(canvas, "StageBar", Top, Vector2(0, -380), Vector2(660, 150), Vector2(0.5f, 1));
    CanvasGroup* group = bar->AddComponent<CanvasGroup>();
    GroupMirror* mirror = bar->AddComponent<GroupMirror>();
    mirror->Target = group;
    mirror->Sources = {lobby, result};
    mirror->Refresh();
    b.Image(bar, SpriteId::RoundedBox, Pill, 40);
    b.Label(bar->transform(), "ChapterTitle", GameStrings::Chapter, 30, White, Top, Vector2(0, -24), Vector2(300, 40),
            TextAnchor::MiddleCenter, true);
    for (int k = 0; k < 2; ++k) {
        GameObject* badge = b.Rect(bar->transform(), k == 0 ? "ChapterNow" : "ChapterNext", k == 0 ? Left : Right,
                                   Vector2(k == 0 ? 62 : -62, -14), Vector2(88));
        b.Image(badge, SpriteId::Circle, k == 0 ? Orange : Grey);
        ui->_stageTexts[static_cast<size_t>(k)] = b.Text(badge, k == 0 ? "1" : "2", 46, White, TextAnchor::MiddleCenter, true);
    }
    const float gaugeWidth = 380;
    GameObject* gaugeObj = b.Rect(bar->transform(), "Gauge", Center, Vector2(0, -14), Vector2(gaugeWidth, 26));
    UiSlider* gauge = gaugeObj->AddComponent<UiSlider>();
    gauge->SetColor(Color(1, 1, 1, 0.35f));
    gauge->SetFillColor(Gold);
    ui->_stageGauge = gauge;
    ui->_stageClearSprites = {SpriteId::Circle, SpriteId::Circle};
    ui->_stageClearColors = {Gold, Grey};
    for (int p = 0; p < 8; ++p) {
        float x = -gaugeWidth * 0.5f + gaugeWidth * static_cast<float>(p) / 8.0f;
        std::string name = "Node" + std::to_string(p);
        GameObject* node = b.Rect(gaugeObj->transform(), name.c_str(), Center, Vector2(x, 0), Vector2(p == 4 ? 52 : 40));
        SpriteId sprite = p == 0 ? SpriteId::Flag : p == 4 ? SpriteId::Coin : SpriteId::Circle;
        Color color = p == 0 ? Green : p == 4 ? Gold : Grey;
        UiImage* img = b.Image(node, sprite, color);
        img->SetPreserveAspect(true);
        ui->_stageClearImages[static_cast<size_t>(p)] = img;
    }
}

void GameUiFactory::BuildLobby(UiBuilder& b, CanvasGroup* page, GameUIManager* ui) {
    Transform* t = page->transform();
    GameObject* coins = b.Rect(t, "Coins", TopLeft, Vector2(24, -24 - BannerInset), Vector2(260, TouchSize), TopLeft);
    b.Image(coins, SpriteId::RoundedBox, Pill, 48);
    b.Icon(coins->transform(), "CoinIcon", SpriteId::Coin, Gold, Left, Vector2(52, 0), 68);
    ui->_coinUI = b.Label(coins->transform(), "CoinText", "0", 46, White, Center, Vector2(50, 0), Vector2(150, 80),
                          TextAnchor::MiddleLeft, true);
    Button* setting = b.MakeButton(t, "SettingButton", TopRight, Vector2(-24, -24 - BannerInset), Vector2(TouchSize), Blue, "",
                                   SpriteId::Gear, TopRight);
    setting->OnClick.Add(ui, &GameUIManager::OpenSetting);
    Button* costume = b.MakeButton(t, "CostumeButton", TopRight, Vector2(-24 - TouchSize - 20, -24 - BannerInset), Vector2(TouchSize),
                                   Orange, "", SpriteId::Shirt, TopRight);
    costume->OnClick.Add(ui, &GameUIManager::OpenCostume);
    b.Label(t, "Title", GameStrings::Title, 88, White, Top, Vector2(0, -280), Vector2(680, 120), TextAnchor::MiddleCenter,
            true);

    b.Label(t, "NameLabel", GameStrings::NameLabel, 36, White, Bottom, Vector2(0, 520), Vector2(400, 50),
            TextAnchor::MiddleCenter, true);
    GameObject* field = b.Rect(t, "NameField", Bottom, Vector2(0, 430), Vector2(440, TouchSize));
    UiInputField* input = field->AddComponent<UiInputField>();
    input->SetColor(Panel);
    input->SetPlaceholder(GameStrings::NamePlaceholder);
    input->SetFontSize(40);
    ui->_idText = input;

    ui->_startButton = b.MakeButton(t, "StartButton", Bottom, Vector2(0, 200), Vector2(440, 150), Green,
                                    GameStrings::Start, SpriteId::Play, Bottom);
}

void GameUiFactory::BuildRankRows(UiBuilder& b, Transform* parent, GameUIManager* ui) {
    constexpr float RowWidth = 400, RowHeight = 62, RowStep = 70;
    GameObject* container = b.Rect(parent, "RankUI", TopLeft, Vector2(16, -130 - BannerInset), Vector2(RowWidth, 3 * RowStep), TopLeft);
    ui->_rankUI = container;
    for (int r = 0; r < 3; ++r) {
        std::string name = "Rank" + std::to_string(r + 1);
        GameObject* row = b.Rect(container->transform(), name.c_str(), TopLeft, Vector2(0, -RowStep * static_cast<float>(r)),
                                 Vector2(RowWidth, RowHeight), TopLeft);
        b.Image(row, SpriteId::RoundedBox, Pill, 31);
        RankDisplay* d = row->AddComponent<RankDisplay>();
        d->_up = b.Icon(row->transform(), "Up", SpriteId::ArrowUp, Green, Left, Vector2(32, 0), 34)->gameObject();
        d->_down = b.Icon(row->transform(), "Down", SpriteId::ArrowDown, Red, Left, Vector2(32, 0), 34)->gameObject();
        d->_same = b.Icon(row->transform(), "Same", SpriteId::Dash, Grey, Left, Vector2(32, 0), 34)->gameObject();
        d->_up->SetActive(false);
        d->_down->SetActive(false);
        d->_text = b.Label(row->transform(), "Name", "", 34, White, Left, Vector2(60, 0), Vector2(170, 56),
                           TextAnchor::MiddleLeft, true);
        d->_text->Rect()->SetPivot(Vector2(0, 0.5f));
        // The delivered pieces, small and pale, then the total that decides the place, in gold
        // after a star.
        d->_countText = b.Label(row->transform(), "Count", "0", 28, Grey, Right, Vector2(-150, 0), Vector2(70, 56),
                                TextAnchor::MiddleRight, true);
        d->_countText->Rect()->SetPivot(Vector2(1, 0.5f));
        b.Icon(row->transform(), "TotalIcon", SpriteId::Star, Gold, Right, Vector2(-122, 0), 30);
        d->_totalText = b.Label(row->transform(), "Total", "0", 36, Gold, Right, Vector2(-16, 0), Vector2(90, 56),
                                TextAnchor::MiddleRight, true);
        d->_totalText->Rect()->SetPivot(Vector2(1, 0.5f));
        ui->_rank[static_cast<size_t>(r)] = d;
    }
}

VirtualJoystick* GameUiFactory::BuildStick(UiBuilder& b, Transform* parent) {
    // The touch area covers the play page below the HUD; the HUD's texts do not catch touches.
    GameObject* area = b.Stretch(parent, "Joystick");
    b.Image(area, SpriteId::White, Color(1, 1, 1, 0), 0, true);
    CanvasGroup* group = area->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    GameObject* bg = b.Rect(area->transform(), "Background", Center, Vector2(0), Vector2(240));
    b.Image(bg, SpriteId::Ring, Color(1, 1, 1, 0.7f));
    GameObject* knob = b.Rect(bg->transform(), "Knob", Center, Vector2(0), Vector2(110));
    b.Image(knob, SpriteId::Circle, Color(1, 1, 1, 0.85f));
    VirtualJoystick* stick = area->AddComponent<VirtualJoystick>();
    stick->Wire({group});
    return stick;
}

void GameUiFactory::BuildInGame(UiBuilder& b, CanvasGroup* page, GameUIManager* ui, VirtualJoystick*& stick) {
    Transform* t = page->transform();
    CanvasGroup* countDown = b.Page(t, "InGameCountDown", 0);
    ui->_inGameCountDownGroup = countDown;
    ui->_countDownText = b.Label(countDown->transform(), "CountDownText", "3", 240, White, Center, Vector2(0, 120),
                                 Vector2(600, 300), TextAnchor::MiddleCenter, true);
    // White numbers over the pale floor: a wide dark outline and a drop shadow.
    ui->_countDownText->SetOutline(true, Color(0.12f, 0.14f, 0.24f, 0.9f));
    ui->_countDownText->SetOutlineWidth(5);
    ui->_countDownText->SetShadow(9);

    CanvasGroup* play = b.Page(t, "InGamePlay", 0);
    ui->_inGamePlayGroup = play;
    stick = BuildStick(b, play->transform());
    GameObject* clock = b.Rect(play->transform(), "Clock", Top, Vector2(0, -24 - BannerInset), Vector2(200, TouchSize), Top);
    b.Image(clock, SpriteId::RoundedBox, Pill, 48);
    ui->_timeText = b.Text(clock, "60", 60, White, TextAnchor::MiddleCenter, true);
    BuildRankRows(b, play->transform(), ui);
}

void GameUiFactory::BuildResult(UiBuilder& b, CanvasGroup* page, GameUIManager* ui) {
    Transform* t = page->transform();
    b.Image(b.Stretch(t, "Shade"), SpriteId::White, Shade, 0, true);
    ui->_resultText = b.Label(t, "ResultText", GameStrings::Victory, 110, White, Top, Vector2(0, -190), Vector2(680, 130),
                              TextAnchor::MiddleCenter, true);
    // The outcome's badge, then the place taken, on one line under the outcome.
    GameObject* win = b.Rect(t, "WinLogo", Top, Vector2(-250, -300), Vector2(90));
    b.Image(win, SpriteId::Circle, Gold);
    b.Icon(win->transform(), "Star", SpriteId::Star, White, Center, Vector2(0), 70);
    ui->_winShowLogo = win;
    GameObject* lose = b.Rect(t, "LoseLogo", Top, Vector2(-250, -300), Vector2(90));
    b.Image(lose, SpriteId::Circle, Grey);
    b.Icon(lose->transform(), "Cross", SpriteId::Cross, White, Center, Vector2(0), 56);
    ui->_loseShowLogo = lose;
    lose->SetActive(false);
    ui->_placeText = b.Label(t, "PlaceText", "", 50, White, Top, Vector2(40, -300), Vector2(480, 80),
                             TextAnchor::MiddleCenter, true);

    // The final totals of the homes in play, in place order: two columns of four, below the
    // chapter bar.
    GameObject* standing = b.Rect(t, "Standing", Top, Vector2(0, -548), Vector2(660, 204), Top);
    b.Image(standing, SpriteId::RoundedBox, Pill, 30);
    for (int i = 0; i < GameUIManager::StandingRows; ++i) {
        std::string name = "Place" + std::to_string(i + 1);
        float x = i < 4 ? -162.0f : 162.0f;
        float y = -12.0f - 46.0f * static_cast<float>(i % 4);
        GameObject* row = b.Rect(standing->transform(), name.c_str(), Top, Vector2(x, y), Vector2(316, 42), Top);
        GameUIManager::StandingRow& r = ui->_standing[static_cast<size_t>(i)];
        r.row = row;
        r.background = b.Image(row, SpriteId::RoundedBox, Color(1, 1, 1, 0.12f), 21);
        r.swatch = b.Icon(row->transform(), "Colour", SpriteId::Circle, White, Left, Vector2(24, 0), 28);
        r.name = b.Label(row->transform(), "Name", "", 30, White, Left, Vector2(46, 0), Vector2(180, 42),
                         TextAnchor::MiddleLeft, true);
        r.name->Rect()->SetPivot(Vector2(0, 0.5f));
        r.total = b.Label(row->transform(), "Total", "0", 30, Gold, Right, Vector2(-14, 0), Vector2(90, 42),
                          TextAnchor::MiddleRight, true);
        r.total->Rect()->SetPivot(Vector2(1, 0.5f));
        row->SetActive(false);
    }

    GameObject* coins = b.Rect(t, "MatchCoins", Top, Vector2(0, -808), Vector2(420, 90));
    b.Image(coins, SpriteId::RoundedBox, Pill, 45);
    b.Label(coins->transform(), "CoinsLabel", GameStrings::CoinsThisMatch, 34, White, Left, Vector2(100, 0),
            Vector2(160, 60), TextAnchor::MiddleCenter, true);
    b.Icon(coins->transform(), "CoinIcon", SpriteId::Coin, Gold, Center, Vector2(60, 0), 64);
    ui->_addCoinUI = b.Label(coins->transform(), "AddCoinText", "0", 52, Gold, Right, Vector2(-70, 0), Vector2(120, 80),
                             TextAnchor::MiddleCenter, true);

    // Continue is the big button under the thumb; the rewarded video is the smaller one above.
    ui->_adsButton = b.MakeButton(t, "AdsButton", Bottom, Vector2(0, 296), Vector2(400, 100), Orange,
                                  GameStrings::AdsDouble, SpriteId::Video, Bottom);
    ui->_continueButton = b.MakeButton(t, "ContinueButton", Bottom, Vector2(0, 130), Vector2(480, 140), Green,
                                       GameStrings::Continue, SpriteId::Play, Bottom);
}

void GameUiFactory::BuildCostume(UiBuilder& b, Transform* canvas, GameUIManager* ui) {
    GameObject* root = nullptr;
    GameObject* panel = b.Popup(canvas, "Costume", Vector2(640, 860), GameStrings::Costume, root);
    ui->_costume = root;
    b.CloseButton(panel)->OnClick.Add(ui, &GameUIManager::CloseCostume);
    for (int k = 0; k < 3; ++k) {
        float x = -200.0f + 200.0f * static_cast<float>(k);
        std::string tabName = "Tab" + std::to_string(k);
        Button* tab = b.MakeButton(panel->transform(), tabName.c_str(), Top, Vector2(x, -190), Vector2(180, TouchSize),
                                   Grey, GameStrings::CostumeTabs[k]);
        CostumeTab* handler = tab->gameObject()->AddComponent<CostumeTab>();
        handler->Ui = ui;
        handler->Index = k;
        tab->OnClick.Add(handler, &CostumeTab::OnClick);
        // The highlight sits over the tab's face and lets touches through to it.
        GameObject* highlight = b.Stretch(tab->transform(), "Selected", -6);
        b.Image(highlight, SpriteId::RoundedBox, Color(1, 0.62f, 0.18f, 0.9f), 34);
        b.Label(highlight->transform(), "Label", GameStrings::CostumeTabs[k], 40, White, Center, Vector2(0), Vector2(180, 90),
                TextAnchor::MiddleCenter, true);
        ui->_costumeGroupSelect.push_back(highlight);

        std::string contentName = "Content" + std::to_string(k);
        GameObject* content = b.Rect(panel->transform(), contentName.c_str(), Center, Vector2(0, -80), Vector2(560, 520));
        for (int i = 0; i < 6; ++i) {
            std::string slot = "Slot" + std::to_string(i);
            Vector2 at(-180.0f + 180.0f * static_cast<float>(i % 3), 120.0f - 220.0f * static_cast<float>(i / 3));
            GameObject* s = b.Rect(content->transform(), slot.c_str(), Center, at, Vector2(160, 190));
            b.Image(s, SpriteId::RoundedBox, Color(0.9f, 0.91f, 0.95f, 1), 28);
            const Color tints[3] = {Blue, Orange, Green};
            b.Icon(s->transform(), "Item", k == 0 ? SpriteId::Star : k == 1 ? SpriteId::Shirt : SpriteId::Flag,
                   tints[i % 3], Center, Vector2(0, 20), 110);
            b.Label(s->transform(), "Soon", GameStrings::CostumeSoon, 26, Ink, Bottom, Vector2(0, 26), Vector2(150, 36));
        }
        ui->_costumeGroup.push_back(content);
    }
    root->SetActive(false);
}

void GameUiFactory::BuildSetting(UiBuilder& b, Transform* canvas, GameUIManager* ui) {
    GameObject* root = nullptr;
    GameObject* panel = b.Popup(canvas, "Setting", Vector2(600, 640), GameStrings::Settings, root);
    ui->_setting = root;
    b.CloseButton(panel)->OnClick.Add(ui, &GameUIManager::CloseSetting);
    struct Row {
        const char* name;
        std::string_view label;
        SpriteId icon;
        void (GameUIManager::*toggle)();
        GameObject* GameUIManager::*marker;
    };
    const Row rows[3] = {{"Fx", GameStrings::Fx, SpriteId::Speaker, &GameUIManager::OnOffFx, &GameUIManager::_fxOff},
                         {"BGM", GameStrings::Music, SpriteId::Note, &GameUIManager::OnOffBGM, &GameUIManager::_bgmOff},
                         {"Vibration", GameStrings::Vibration, SpriteId::Phone, &GameUIManager::OnOffVibration,
                          &GameUIManager::_vibrationOff}};
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        Button* toggle = b.ToggleRow(panel, r.name, r.label, r.icon, -200.0f - 130.0f * static_cast<float>(i), ui->*(r.marker));
        toggle->OnClick.Add(ui, r.toggle);
    }
    root->SetActive(false);
}

void GameUiFactory::BuildGuide(UiBuilder& b, Transform* canvas, GameUIManager* ui) {
    GameObject* root = b.Stretch(canvas, "Guide");
    HudGuide* guide = root->AddComponent<HudGuide>();
    guide->_ui = ui;
    Transform* t = root->transform();

    // Over the stick's resting place: the hand swings as a thumb drags, under two lines.
    GameObject* hint = b.Rect(t, "MoveHint", Bottom, Vector2(0, 300), Vector2(660, 330), Bottom);
    b.Label(hint->transform(), "Line", GameStrings::HintMove, 42, White, Top, Vector2(0, -30), Vector2(660, 56),
            TextAnchor::MiddleCenter, true);
    b.Label(hint->transform(), "LineEnglish", GameStrings::HintMoveEnglish, 30, White, Top, Vector2(0, -82), Vector2(660, 44),
            TextAnchor::MiddleCenter, true);
    GameObject* hand = b.Rect(hint->transform(), "Hand", Bottom, Vector2(0, 40), Vector2(130));
    b.Image(hand, SpriteId::Circle, Color(0.1f, 0.12f, 0.2f, 0.35f));
    b.Icon(hand->transform(), "Finger", SpriteId::Hand, White, Center, Vector2(0), 110);
    guide->_hint = hint;
    guide->_hand = hand->GetComponent<RectTransform>();
    hint->SetActive(false);

    GameObject* home = b.Rect(t, "HomeHint", Center, Vector2(0), Vector2(360, 170));
    b.Image(home, SpriteId::RoundedBox, Pill, 30);
    b.Label(home->transform(), "Line", GameStrings::HintHome, 44, White, Top, Vector2(0, -34), Vector2(340, 56),
            TextAnchor::MiddleCenter, true);
    b.Label(home->transform(), "LineEnglish", GameStrings::HintHomeEnglish, 30, White, Top, Vector2(0, -80), Vector2(340, 40),
            TextAnchor::MiddleCenter, true);
    guide->_homeHintArrow = b.Icon(home->transform(), "Arrow", SpriteId::ArrowDown, Gold, Bottom, Vector2(0, 28), 44);
    guide->_homeHint = home;
    home->SetActive(false);

    // Dark under a bright arrow, so that it reads on the pale floor.
    GameObject* edge = b.Rect(t, "HomeArrow", Center, Vector2(0), Vector2(96));
    b.Image(edge, SpriteId::Circle, Color(0.1f, 0.12f, 0.2f, 0.7f));
    guide->_edgeArrowImage = b.Icon(edge->transform(), "Arrow", SpriteId::ArrowUp, Orange, Center, Vector2(0), 64);
    guide->_edgeArrow = edge;
    edge->SetActive(false);

    for (size_t i = 0; i < guide->_rises.size(); ++i) {
        std::string name = "Rise" + std::to_string(i);
        UiText* label = b.Label(t, name.c_str(), "+0", 52, Gold, Center, Vector2(0), Vector2(200, 70), TextAnchor::MiddleCenter, true);
        label->gameObject()->SetActive(false);
        guide->_rises[i].label = label;
    }
}

void GameUiFactory::BuildPause(UiBuilder& b, Transform* canvas, Transform* inGame, GameUIManager* ui) {
    GameObject* root = nullptr;
    GameObject* panel = b.Popup(canvas, "Pause", Vector2(600, 640), GameStrings::Paused, root);
    PauseMenu* menu = root->AddComponent<PauseMenu>();
    menu->_overlay = root;
    ui->_pauseMenu = menu;
    // In the HUD's top right corner, over the countdown and play pages.
    menu->_pauseButton = b.MakeButton(inGame, "PauseButton", TopRight, Vector2(-24, -24 - BannerInset), Vector2(TouchSize),
                                      Blue, "", SpriteId::Pause, TopRight);
    struct Row {
        const char* name;
        std::string_view label;
        SpriteId icon;
        Button* PauseMenu::*button;
        GameObject* PauseMenu::*marker;
    };
    const Row rows[2] = {{"Fx", GameStrings::Fx, SpriteId::Speaker, &PauseMenu::_fxButton, &PauseMenu::_fxOff},
                         {"BGM", GameStrings::Music, SpriteId::Note, &PauseMenu::_bgmButton, &PauseMenu::_bgmOff}};
    for (int i = 0; i < 2; ++i) {
        const Row& r = rows[i];
        menu->*(r.button) = b.ToggleRow(panel, r.name, r.label, r.icon, -190.0f - 120.0f * static_cast<float>(i), menu->*(r.marker));
    }
    menu->_resumeButton = b.MakeButton(panel->transform(), "ResumeButton", Bottom, Vector2(0, 50), Vector2(480, 130), Green,
                                       GameStrings::Resume, SpriteId::Count, Bottom);
    root->SetActive(false);
}

GameUi GameUiFactory::Build(Scene& scene, Transform* parent) {
    // The buttons need the UI's pointer step each frame.
    UiSystem::Install();
    scene.BeginBuild();
    UiBuilder b{scene};
    GameUi out;
    GameObject* canvasObj = scene.CreateObject("Canvas", parent);
    canvasObj->AddComponent<RectTransform>()->Stretch();
    canvasObj->AddComponent<Canvas>();
    Transform* canvas = canvasObj->transform();

    GameObject* managerObj = scene.CreateObject("GameUIManager", canvas);
    GameUIManager* ui = managerObj->AddComponent<GameUIManager>();
    out.manager = ui;

    CanvasGroup* lobby = b.Page(canvas, "Start", 1);
    ui->_startGroup = lobby;
    BuildLobby(b, lobby, ui);

    CanvasGroup* inGame = b.Page(canvas, "InGame", 0);
    ui->_inGameGroup = inGame;
    BuildInGame(b, inGame, ui, out.joystick);

    CanvasGroup* result = b.Page(canvas, "Result", 0);
    ui->_resultGroup = result;
    BuildResult(b, result, ui);

    BuildGuide(b, canvas, ui);
    BuildStageBar(b, canvas, ui, lobby, result);
    BuildCostume(b, canvas, ui);
    BuildSetting(b, canvas, ui);
    BuildPause(b, canvas, inGame->transform(), ui);

    // The curtain covers everything while the finale cuts between shots.
    GameObject* curtain = b.Stretch(canvas, "CurtainCall");
    ui->_curtainCall = b.Image(curtain, SpriteId::White, Color(0.05f, 0.05f, 0.08f, 0), 0, false);
    scene.EndBuild();
    return out;
}

void GameUiFactory::AttachResultEffects(GameUIManager* ui, Transform* anchor, const Vector3& localOffset) {
    if (!ui || !anchor) return;
    Scene* scene = anchor->gameObject()->scene();
    GameObject* root = scene->CreateObject("ResultEffects", anchor);
    root->transform()->SetLocalPosition(localOffset);
    ui->_resultVictoryParticle = Art::BuildEffect(root, Art::Effect::Victory);
    ui->_resultDefeatParticle = Art::BuildEffect(root, Art::Effect::Defeat);
}
