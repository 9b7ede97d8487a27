// GCC 12 at -O3 reports a false overlap in std::string::assign inlined from the short labels.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
#include "presentation/GameUiFactory.h"

#include <string>

#include "navigation/VirtualJoystick.h"
#include "platform/app/BuildVersion.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "presentation/CostumeTab.h"
#include "presentation/GameStrings.h"
#include "presentation/GameUIManager.h"
#include "presentation/GroupMirror.h"
#include "presentation/RankDisplay.h"
#include "presentation/UiBuilder.h"
#include "presentation/art/Art.h"

using namespace UiPalette;
using namespace UiAnchor;

// Builds the tree of game screens in code and records the parts the manager works with in one
// Wiring. Build makes the canvas and the manager first, then passes the same Wiring by reference
// through the page builders, and stores it in the manager once the curtain, the last part, exists.
// Pages start at the alpha given to them and the costume and settings pop-ups start inactive; the
// manager changes them from there. AttachResultEffects has to run after Build, because it extends
// the Wiring that Build has stored.
void GameUiFactory::BuildStageBar(UiBuilder& b, Transform* canvas, GameUIManager::Wiring& w, CanvasGroup* lobby,
                                  CanvasGroup* result) {
    GameObject* bar = b.Rect(canvas, "StageBar", Top, Vector2(0, -380), Vector2(660, 150), Vector2(0.5f, 1));
    CanvasGroup* group = bar->AddComponent<CanvasGroup>();
    // The bar hangs from the canvas and not from a page, because the lobby and the result page
    // share it. Its own group is therefore tied to both of theirs, and both pages must exist
    // before this runs.
    bar->AddComponent<GroupMirror>()->Wire({group, {lobby, result}});
    b.Image(bar, SpriteId::RoundedBox, Pill, 40);
    b.Label(bar->transform(), "ChapterTitle", GameStrings::Id::Chapter, 30, White, Top, Vector2(0, -24),
            Vector2(300, 40), TextAnchor::MiddleCenter, true);
    for (int k = 0; k < 2; ++k) {
        GameObject* badge = b.Rect(bar->transform(), k == 0 ? "ChapterNow" : "ChapterNext", k == 0 ? Left : Right,
                                   Vector2(k == 0 ? 62 : -62, -14), Vector2(88));
        b.Image(badge, SpriteId::Circle, k == 0 ? Orange : Grey);
        w.stageTexts[static_cast<size_t>(k)] =
            b.Text(badge, k == 0 ? "1" : "2", 46, White, TextAnchor::MiddleCenter, true);
    }
    const float gaugeWidth = 380;
    GameObject* gaugeObj = b.Rect(bar->transform(), "Gauge", Center, Vector2(0, -14), Vector2(gaugeWidth, 26));
    UiSlider* gauge = gaugeObj->AddComponent<UiSlider>();
    gauge->SetColor(Color(1, 1, 1, 0.35f));
    gauge->SetFillColor(Gold);
    w.stageGauge = gauge;
    w.stageClearSprites = {SpriteId::Circle, SpriteId::Circle};
    w.stageClearColors = {Gold, Grey};
    for (int p = 0; p < 8; ++p) {
        // The nodes stand an eighth of the gauge apart, 47.5 units: node 0 at -190, the left end,
        // node 4 at 0 and node 7 at 142.5. The right end, 190, gets no node, since the next
        // chapter's badge follows it.
        float x = -gaugeWidth * 0.5f + gaugeWidth * static_cast<float>(p) / 8.0f;
        std::string name = "Node" + std::to_string(p);
        // Node 4, the middle of the chapter, is larger than the rest and carries a coin.
        GameObject* node =
            b.Rect(gaugeObj->transform(), name.c_str(), Center, Vector2(x, 0), Vector2(p == 4 ? 52 : 40));
        SpriteId sprite = p == 0 ? SpriteId::Flag : p == 4 ? SpriteId::Coin : SpriteId::Circle;
        Color color = p == 0 ? Green : p == 4 ? Gold : Grey;
        UiImage* img = b.Image(node, sprite, color);
        img->SetPreserveAspect(true);
        w.stageClearImages[static_cast<size_t>(p)] = img;
    }
}

void GameUiFactory::BuildLobby(UiBuilder& b, CanvasGroup* page, GameUIManager::Wiring& w) {
    Transform* t = page->transform();
    GameObject* coins = b.Rect(t, "Coins", TopLeft, Vector2(24, -24 - BannerInset), Vector2(260, TouchSize), TopLeft);
    b.Image(coins, SpriteId::RoundedBox, Pill, 48);
    b.Icon(coins->transform(), "CoinIcon", SpriteId::Coin, Gold, Left, Vector2(52, 0), 68);
    w.coinUI = b.Label(coins->transform(), "CoinText", "0", 46, White, Center, Vector2(50, 0), Vector2(150, 80),
                       TextAnchor::MiddleLeft, true);
    w.settingButton = b.MakeButton(t, "SettingButton", TopRight, Vector2(-24, -24 - BannerInset), Vector2(TouchSize),
                                   Blue, "", SpriteId::Gear, TopRight);
    // Both corner buttons are placed from the top right. This offset steps over the settings
    // button's margin and width and then leaves 20 units between the two, so it follows any change
    // of TouchSize.
    w.costumeButton = b.MakeButton(t, "CostumeButton", TopRight, Vector2(-24 - TouchSize - 20, -24 - BannerInset),
                                   Vector2(TouchSize), Orange, "", SpriteId::Shirt, TopRight);
    // On a dark pill: white letters alone are lost on the pale floor.
    GameObject* title = b.Rect(t, "TitleBack", Top, Vector2(0, -302), Vector2(600, 130));
    b.Image(title, SpriteId::RoundedBox, Pill, 50);
    b.Label(title->transform(), "Title", GameStrings::Id::Title, 88, White, Center, Vector2(0), Vector2(680, 120),
            TextAnchor::MiddleCenter, true);

    b.Label(t, "NameLabel", GameStrings::Id::NameLabel, 36, White, Bottom, Vector2(0, 520), Vector2(400, 50),
            TextAnchor::MiddleCenter, true);
    GameObject* field = b.Rect(t, "NameField", Bottom, Vector2(0, 430), Vector2(440, TouchSize));
    UiInputField* input = field->AddComponent<UiInputField>();
    input->SetColor(Panel);
    input->SetPlaceholder(GameStrings::Text(GameStrings::Id::NamePlaceholder));
    // The line above sets the placeholder once, in the current language. This component is what
    // lets SwitchLanguage, through LocalText::ApplyAll, rewrite it later.
    field->AddComponent<LocalText>()->Wire({.id = GameStrings::Id::NamePlaceholder, .field = input});
    input->SetFontSize(40);
    w.idText = input;

    w.startButton = b.MakeButton(t, "StartButton", Bottom, Vector2(0, 200), Vector2(440, 150), Green,
                                 GameStrings::Id::Start, SpriteId::Play, Bottom);
}

namespace {
// One rank row: the movement marker, place and name, the delivered pieces, and the total that
// decides the place, in gold after a star.
RankDisplay* RankRow(UiBuilder& b, Transform* container, const char* name, float y, Color face) {
    constexpr float RowWidth = 400, RowHeight = 62;
    GameObject* row = b.Rect(container, name, TopLeft, Vector2(0, y), Vector2(RowWidth, RowHeight), TopLeft);
    b.Image(row, SpriteId::RoundedBox, face, 31);
    RankDisplay* d = row->AddComponent<RankDisplay>();
    RankDisplay::Wiring rw;
    // The three markers share one spot, so only one may be active at a time. Up and Down are
    // switched off below, which leaves the dash showing until a ranking is written.
    rw.up = b.Icon(row->transform(), "Up", SpriteId::ArrowUp, Green, Left, Vector2(32, 0), 34)->gameObject();
    rw.down = b.Icon(row->transform(), "Down", SpriteId::ArrowDown, Red, Left, Vector2(32, 0), 34)->gameObject();
    rw.same = b.Icon(row->transform(), "Same", SpriteId::Dash, Grey, Left, Vector2(32, 0), 34)->gameObject();
    rw.up->SetActive(false);
    rw.down->SetActive(false);
    rw.text = b.Label(row->transform(), "Name", "", 34, White, Left, Vector2(60, 0), Vector2(170, 56),
                      TextAnchor::MiddleLeft, true);
    // With the pivot on the left edge, the x of 60 is where the name begins, not the middle of its
    // box, so names of any length start in line.
    rw.text->Rect()->SetPivot(Vector2(0, 0.5f));
    rw.countText = b.Label(row->transform(), "Count", "0", 28, Grey, Right, Vector2(-150, 0), Vector2(70, 56),
                           TextAnchor::MiddleRight, true);
    rw.countText->Rect()->SetPivot(Vector2(1, 0.5f));
    // Measured on the 400-wide row, the count's box ends at 250, the star covers 263 to 293 and
    // the total's box runs from 294 to 384. Moving one of them means checking its neighbours.
    b.Icon(row->transform(), "TotalIcon", SpriteId::Star, Gold, Right, Vector2(-122, 0), 30);
    rw.totalText = b.Label(row->transform(), "Total", "0", 36, Gold, Right, Vector2(-16, 0), Vector2(90, 56),
                           TextAnchor::MiddleRight, true);
    rw.totalText->Rect()->SetPivot(Vector2(1, 0.5f));
    d->Wire(rw);
    return d;
}
}  // namespace

void GameUiFactory::BuildRankRows(UiBuilder& b, Transform* parent, GameUIManager::Wiring& w) {
    // The heights add up exactly: the 62-high rows start at 0, 70 and 140, so the third ends at
    // 202. The line follows at 206, and the player's row runs from 254 to 316, the container's
    // full height. A change of the step has to be carried into the fixed offsets below.
    constexpr float RowStep = 70;
    // The three places safe from the missiles, the missile line under them, and the player's own
    // row below it while the player is fourth or lower (orange, so that it reads as theirs).
    GameObject* container =
        b.Rect(parent, "RankUI", TopLeft, Vector2(16, -130 - BannerInset), Vector2(400, 316), TopLeft);
    w.rankUI = container;
    for (int r = 0; r < 3; ++r) {
        std::string name = "Rank" + std::to_string(r + 1);
        w.rank[static_cast<size_t>(r)] =
            RankRow(b, container->transform(), name.c_str(), -RowStep * static_cast<float>(r), Pill);
    }
    GameObject* line = b.Rect(container->transform(), "SafeLine", TopLeft, Vector2(0, -206), Vector2(400, 40), TopLeft);
    b.Image(b.Rect(line->transform(), "Line", Top, Vector2(0, 0), Vector2(400, 5), Top), SpriteId::RoundedBox, Red, 2);
    // The pivot moves to the top left corner, so the offset of -6 puts the label just under the
    // 5-high red bar.
    b.Label(line->transform(), "Label", GameStrings::Id::SafeLine, 24, White, TopLeft, Vector2(8, -6), Vector2(384, 32),
            TextAnchor::MiddleLeft, true)
        ->Rect()
        ->SetPivot(Vector2(0, 1));
    w.safeLine = line;
    // This row is kept apart from the rank array, whose index is the place. RankEntries turns it
    // on while the player is at index 3 or beyond and off again otherwise.
    w.playerRank = RankRow(b, container->transform(), "RankYou", -254, Color(0.95f, 0.5f, 0.1f, 0.9f));
    w.playerRank->gameObject()->SetActive(false);
}

VirtualJoystick* GameUiFactory::BuildStick(UiBuilder& b, Transform* parent) {
    // The touch area covers the play page below the HUD; the HUD's texts do not catch touches.
    GameObject* area = b.Stretch(parent, "Joystick");
    // The image is fully transparent and there only to catch touches, which its last argument asks
    // for. Without it the area would have nothing to press.
    b.Image(area, SpriteId::White, Color(1, 1, 1, 0), 0, true);
    CanvasGroup* group = area->AddComponent<CanvasGroup>();
    // The group's alpha of 0 hides the ring and the knob together until the stick, which is given
    // this group, raises it.
    group->SetAlpha(0);
    GameObject* bg = b.Rect(area->transform(), "Background", Center, Vector2(0), Vector2(240));
    b.Image(bg, SpriteId::Ring, Color(1, 1, 1, 0.7f));
    // The knob is a child of the ring, so it travels along when the ring is moved and its own
    // position is an offset from the ring's centre.
    GameObject* knob = b.Rect(bg->transform(), "Knob", Center, Vector2(0), Vector2(110));
    b.Image(knob, SpriteId::Circle, Color(1, 1, 1, 0.85f));
    VirtualJoystick* stick = area->AddComponent<VirtualJoystick>();
    stick->Wire({group});
    return stick;
}

void GameUiFactory::BuildInGame(UiBuilder& b, CanvasGroup* page, GameUIManager::Wiring& w, VirtualJoystick*& stick) {
    Transform* t = page->transform();
    // The countdown and the play page are siblings inside the in-game page, each with its own
    // group, so that one can fade out while the other fades in. Both also depend on the alpha of
    // the page around them.
    CanvasGroup* countDown = b.Page(t, "InGameCountDown", 0);
    w.inGameCountDownGroup = countDown;
    // High on the screen, under the banner: the camera keeps the player and their home in the
    // middle, where the number would cover them.
    w.countDownText = b.Label(countDown->transform(), "CountDownText", "3", 200, White, Top,
                              Vector2(0, -BannerInset - 150), Vector2(600, 260), TextAnchor::MiddleCenter, true);
    // White numbers over the pale floor: a wide dark outline and a drop shadow.
    w.countDownText->SetOutline(true, Color(0.12f, 0.14f, 0.24f, 0.9f));
    w.countDownText->SetOutlineWidth(5);
    w.countDownText->SetShadow(9);

    CanvasGroup* play = b.Page(t, "InGamePlay", 0);
    w.inGamePlayGroup = play;
    // The touch area is made before the clock and the rank rows, so these come later among the
    // page's children and are not placed under it. The stick goes back to Build through the
    // reference parameter.
    stick = BuildStick(b, play->transform());
    GameObject* clock =
        b.Rect(play->transform(), "Clock", Top, Vector2(0, -24 - BannerInset), Vector2(200, TouchSize), Top);
    b.Image(clock, SpriteId::RoundedBox, Pill, 48);
    w.timeText = b.Text(clock, "60", 60, White, TextAnchor::MiddleCenter, true);
    BuildRankRows(b, play->transform(), w);
}

void GameUiFactory::BuildResult(UiBuilder& b, CanvasGroup* page, GameUIManager::Wiring& w) {
    Transform* t = page->transform();
    // Dark enough that the arena and the turret do not show through the standing.
    b.Image(b.Stretch(t, "Shade"), SpriteId::White, Color(Shade.r, Shade.g, Shade.b, 0.82f), 0, true);
    w.resultText = b.Label(t, "ResultText", GameStrings::Id::Victory, 110, White, Top, Vector2(0, -190),
                           Vector2(680, 130), TextAnchor::MiddleCenter, true);
    // The outcome's badge, then the place taken, on one line under the outcome.
    GameObject* win = b.Rect(t, "WinLogo", Top, Vector2(-250, -300), Vector2(90));
    b.Image(win, SpriteId::Circle, Gold);
    b.Icon(win->transform(), "Star", SpriteId::Star, White, Center, Vector2(0), 70);
    w.winShowLogo = win;
    GameObject* lose = b.Rect(t, "LoseLogo", Top, Vector2(-250, -300), Vector2(90));
    b.Image(lose, SpriteId::Circle, Grey);
    b.Icon(lose->transform(), "Cross", SpriteId::Cross, White, Center, Vector2(0), 56);
    w.loseShowLogo = lose;
    // The two badges occupy the same spot, so one of them has to be off. The winning one stays on
    // until a result chooses between them.
    lose->SetActive(false);
    // The text is shifted 40 to the right to clear the badge: the badge covers -295 to -205 from
    // the middle, and this box starts at -200.
    w.placeText = b.Label(t, "PlaceText", "", 50, White, Top, Vector2(40, -300), Vector2(480, 80),
                          TextAnchor::MiddleCenter, true);

    // The final totals of the homes in play, in place order: two columns of four, below the
    // chapter bar.
    GameObject* standing = b.Rect(t, "Standing", Top, Vector2(0, -548), Vector2(660, 208), Top);
    b.Image(standing, SpriteId::RoundedBox, Color(0.1f, 0.12f, 0.2f, 1), 30);
    w.standingPanel = standing;
    for (int i = 0; i < GameUIManager::StandingRows; ++i) {
        std::string name = "Place" + std::to_string(i + 1);
        float x = i < 4 ? -162.0f : 162.0f;
        // Places 0 to 3 fill the left column and 4 to 7 the right. Place 5, for example, gets x =
        // 162 and y = -58, the second line on the right. The fourth line ends at 192 in the
        // 208-high panel. With more than eight rows, i % 4 would put the extra ones on top of the
        // right column.
        float y = -12.0f - 46.0f * static_cast<float>(i % 4);
        GameObject* row = b.Rect(standing->transform(), name.c_str(), Top, Vector2(x, y), Vector2(316, 42), Top);
        // This must stay a reference: the assignments below write straight into the Wiring, while
        // a copy would lose them at the end of each turn.
        GameUIManager::StandingRow& r = w.standing[static_cast<size_t>(i)];
        r.row = row;
        r.background = b.Image(row, SpriteId::RoundedBox, Color(1, 1, 1, 0.12f), 21);
        r.swatch = b.Icon(row->transform(), "Colour", SpriteId::Circle, White, Left, Vector2(24, 0), 28);
        r.name = b.Label(row->transform(), "Name", "", 30, White, Left, Vector2(46, 0), Vector2(180, 42),
                         TextAnchor::MiddleLeft, true);
        r.name->Rect()->SetPivot(Vector2(0, 0.5f));
        r.total = b.Label(row->transform(), "Total", "0", 30, Gold, Right, Vector2(-14, 0), Vector2(90, 42),
                          TextAnchor::MiddleRight, true);
        r.total->Rect()->SetPivot(Vector2(1, 0.5f));
        // Each row starts hidden, so a place that no home has taken does not show as an empty
        // line.
        row->SetActive(false);
    }

    GameObject* coins = b.Rect(t, "MatchCoins", Top, Vector2(0, -808), Vector2(420, 90));
    b.Image(coins, SpriteId::RoundedBox, Pill, 45);
    b.Label(coins->transform(), "CoinsLabel", GameStrings::Id::CoinsThisMatch, 34, White, Left, Vector2(100, 0),
            Vector2(160, 60), TextAnchor::MiddleCenter, true);
    b.Icon(coins->transform(), "CoinIcon", SpriteId::Coin, Gold, Center, Vector2(60, 0), 64);
    w.addCoinUI = b.Label(coins->transform(), "AddCoinText", "0", 52, Gold, Right, Vector2(-70, 0), Vector2(120, 80),
                          TextAnchor::MiddleCenter, true);

    // Continue is the big button under the thumb; the rewarded video is the smaller one above.
    w.adsButton = b.MakeButton(t, "AdsButton", Bottom, Vector2(0, 296), Vector2(400, 100), Orange,
                               GameStrings::Id::AdsDouble, SpriteId::Video, Bottom);
    // Continue reaches from 130 to 270 above the bottom edge and the advert button starts at 296,
    // which leaves 26 units between two targets that do very different things.
    w.continueButton = b.MakeButton(t, "ContinueButton", Bottom, Vector2(0, 130), Vector2(480, 140), Green,
                                    GameStrings::Id::Continue, SpriteId::Play, Bottom);
}

namespace {
// The order here is the tab number, which also selects the icon, the highlight and the content of
// each tab.
constexpr GameStrings::Id CostumeTabs[3] = {GameStrings::Id::CostumeHats, GameStrings::Id::CostumeClothes,
                                            GameStrings::Id::CostumeBags};
}  // namespace

void GameUiFactory::BuildCostume(UiBuilder& b, Transform* canvas, GameUIManager* ui, GameUIManager::Wiring& w) {
    GameObject* root = nullptr;
    // Popup returns the panel that holds the contents and fills root with the object around it.
    // The manager gets root, since that is the one to switch on and off.
    GameObject* panel = b.Popup(canvas, "Costume", Vector2(640, 860), GameStrings::Id::Costume, root);
    w.costume = root;
    w.costumeClose = b.CloseButton(panel);
    for (int k = 0; k < 3; ++k) {
        float x = -200.0f + 200.0f * static_cast<float>(k);
        std::string tabName = "Tab" + std::to_string(k);
        Button* tab = b.MakeButton(panel->transform(), tabName.c_str(), Top, Vector2(x, -190), Vector2(180, TouchSize),
                                   Grey, CostumeTabs[k]);
        // The tab receives the manager's pointer before the manager has its Wiring, so it must not
        // call into it during the build.
        tab->gameObject()->AddComponent<CostumeTab>()->Wire({ui, k, tab});
        // The highlight sits over the tab's face and lets touches through to it.
        GameObject* highlight = b.Stretch(tab->transform(), "Selected", -6);
        b.Image(highlight, SpriteId::RoundedBox, Color(1, 0.62f, 0.18f, 0.9f), 34);
        // The highlight hides the tab's own label, so the same text is repeated on top of it.
        b.Label(highlight->transform(), "Label", CostumeTabs[k], 40, White, Center, Vector2(0), Vector2(180, 90),
                TextAnchor::MiddleCenter, true);
        w.costumeGroupSelect.push_back(highlight);

        std::string contentName = "Content" + std::to_string(k);
        GameObject* content =
            b.Rect(panel->transform(), contentName.c_str(), Center, Vector2(0, -80), Vector2(560, 520));
        for (int i = 0; i < 6; ++i) {
            std::string slot = "Slot" + std::to_string(i);
            // Three columns and two rows: slot 4 has column 1 and row 1 and lands at (0, -100).
            // The division by 3 has to stay in integers, before the cast, or the slots would drift
            // down in steps.
            Vector2 at(-180.0f + 180.0f * static_cast<float>(i % 3), 120.0f - 220.0f * static_cast<float>(i / 3));
            GameObject* s = b.Rect(content->transform(), slot.c_str(), Center, at, Vector2(160, 190));
            b.Image(s, SpriteId::RoundedBox, Color(0.9f, 0.91f, 0.95f, 1), 28);
            const Color tints[3] = {Blue, Orange, Green};
            b.Icon(s->transform(), "Item",
                   k == 0   ? SpriteId::Star
                   : k == 1 ? SpriteId::Shirt
                            : SpriteId::Flag,
                   tints[i % 3], Center, Vector2(0, 20), 110);
            b.Label(s->transform(), "Soon", GameStrings::Id::CostumeSoon, 26, Ink, Bottom, Vector2(0, 26),
                    Vector2(150, 36));
        }
        // Both lists get one entry per turn. SelectCostumeGroup loops over the length of the
        // highlights and indexes the contents with the same number, so a tab added to only one
        // list would break it.
        w.costumeGroup.push_back(content);
    }
    // All three contents and highlights are still active at this point. OpenCostume selects tab 0
    // before it turns the root on, so they do not appear on top of each other.
    root->SetActive(false);
}

void GameUiFactory::BuildSetting(UiBuilder& b, Transform* canvas, GameUIManager::Wiring& w) {
    GameObject* root = nullptr;
    GameObject* panel = b.Popup(canvas, "Setting", Vector2(600, 770), GameStrings::Id::Settings, root);
    w.setting = root;
    w.settingClose = b.CloseButton(panel);
    using W = GameUIManager::Wiring;
    // Pointers to members let one loop fill different fields of the Wiring: each row names the
    // field for its button and the field for its off marker.
    struct Row {
        const char* name;
        GameStrings::Id label;
        SpriteId icon;
        Button* W::*toggle;
        GameObject* W::*marker;
    };
    const Row rows[3] = {
        {"Fx", GameStrings::Id::Fx, SpriteId::Speaker, &W::fxButton, &W::fxOff},
        {"BGM", GameStrings::Id::Music, SpriteId::Note, &W::bgmButton, &W::bgmOff},
        {"Vibration", GameStrings::Id::Vibration, SpriteId::Phone, &W::vibrationButton, &W::vibrationOff}};
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        // The button is returned and the marker is filled in through the last argument. For i = 2
        // the row lies at -460 and sets vibrationButton and vibrationOff.
        w.*(r.toggle) =
            b.ToggleRow(panel, r.name, r.label, r.icon, -200.0f - 130.0f * static_cast<float>(i), w.*(r.marker));
    }
    // The language: the button shows the language the screens are in and switches to the other.
    GameObject* row = b.Rect(panel->transform(), "Language", Top, Vector2(0, -590), Vector2(520, 110));
    // The language row sits at -590, one more step of 130 below the last toggle, so a fourth
    // toggle would land on it.
    b.Icon(row->transform(), "Icon", SpriteId::Flag, Ink, Left, Vector2(50, 0), 72);
    b.Label(row->transform(), "Label", GameStrings::Id::LanguageLabel, 44, Ink, Left, Vector2(190, 0),
            Vector2(180, 80));
    w.languageButton = b.MakeButton(row->transform(), "Toggle", Right, Vector2(-80, 0), Vector2(200, TouchSize), Blue,
                                    GameStrings::Id::LanguageName);
    // The build's version, small under the switches (what a bug report should quote).
    b.Label(panel->transform(), "Version", std::string("v") + BuildVersion(), 24, Color(0.42f, 0.44f, 0.52f, 1), Bottom,
            Vector2(0, 34), Vector2(540, 32));
    // The markers need no starting state here: OpenSetting sets them from the saved choices each
    // time before it shows the page.
    root->SetActive(false);
}

GameUi GameUiFactory::Build(Scene& scene, Transform* parent) {
    // The buttons need the UI's pointer step each frame.
    UiSystem::Install();
    scene.BeginBuild();
    // The screens are written in the language chosen for this run.
    GameStrings::ChooseForScreens();
    // The language has to be chosen before any builder runs, because BuildLobby reads its
    // placeholder text on the spot.
    UiBuilder b{scene};
    GameUi out;
    GameObject* canvasObj = scene.CreateObject("Canvas", parent);
    canvasObj->AddComponent<RectTransform>()->Stretch();
    canvasObj->AddComponent<Canvas>();
    Transform* canvas = canvasObj->transform();

    GameObject* managerObj = scene.CreateObject("GameUIManager", canvas);
    // The manager is made ahead of the pages because the costume tabs and the guide take its
    // pointer. It has no parts until Wire is called below.
    GameUIManager* ui = managerObj->AddComponent<GameUIManager>();
    out.manager = ui;
    GameUIManager::Wiring w;

    CanvasGroup* lobby = b.Page(canvas, "Start", 1);
    w.startGroup = lobby;
    // The pages keep their corner and edge controls clear of a notch and rounded corners.
    lobby->gameObject()->AddComponent<UiSafeArea>();
    BuildLobby(b, lobby, w);

    CanvasGroup* inGame = b.Page(canvas, "InGame", 0);
    w.inGameGroup = inGame;
    inGame->gameObject()->AddComponent<UiSafeArea>();
    BuildInGame(b, inGame, w, out.joystick);

    CanvasGroup* result = b.Page(canvas, "Result", 0);
    w.resultGroup = result;
    result->gameObject()->AddComponent<UiSafeArea>();
    BuildResult(b, result, w);

    BuildGuide(b, canvas, ui);
    // The bar comes after the lobby and the result page, whose groups it needs; in the same way
    // the pause builder needs the in-game page.
    BuildStageBar(b, canvas, w, lobby, result);
    BuildCostume(b, canvas, ui, w);
    BuildSetting(b, canvas, w);
    BuildPause(b, canvas, inGame->transform(), w);

    // The curtain covers everything while the finale cuts between shots.
    GameObject* curtain = b.Stretch(canvas, "CurtainCall");
    // The colour is set now with an alpha of 0, so closing the curtain takes only a change of
    // alpha. The last argument keeps this full-screen image from catching touches while it is
    // invisible.
    w.curtainCall = b.Image(curtain, SpriteId::White, Color(0.05f, 0.05f, 0.08f, 0), 0, false);
    // Wire stores a copy, so a part written into w after this line would not reach the manager.
    ui->Wire(w);
    scene.EndBuild();
    return out;
}

void GameUiFactory::AttachResultEffects(GameUIManager* ui, Transform* anchor, const Vector3& localOffset) {
    // Without a manager or an anchor nothing is made and the Wiring stays as it was, which is
    // allowed since the result page can do without its effects.
    if (!ui || !anchor) return;
    Scene* scene = anchor->gameObject()->scene();
    GameObject* root = scene->CreateObject("ResultEffects", anchor);
    // The effects are children of the anchor, so they keep this offset in its local space and
    // follow it when it moves.
    root->transform()->SetLocalPosition(localOffset);
    // Made in the world, after the screens: the wiring gains them.
    GameUIManager::Wiring w = ui->Wired();
    // Wire replaces the whole set, so the change is made on a copy of the stored one. Starting
    // from an empty Wiring would wipe out the screens' other parts.
    w.resultVictoryParticle = Art::BuildEffect(root, Art::Effect::Victory);
    w.resultDefeatParticle = Art::BuildEffect(root, Art::Effect::Defeat);
    ui->Wire(w);
}
