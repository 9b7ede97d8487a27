// The screens laid over the HUD: the first-match guide (hints, home pointer, rising totals) and
// the pause button with its pop-up.
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/GameStrings.h"
#include "presentation/GameUiFactory.h"
#include "presentation/HudGuide.h"
#include "presentation/PauseMenu.h"
#include "presentation/PlayerBeacon.h"
#include "presentation/UiBuilder.h"
#include "presentation/WorldLabelGuard.h"

using namespace UiPalette;
using namespace UiAnchor;

void GameUiFactory::BuildGuide(UiBuilder& b, Transform* canvas, GameUIManager* ui) {
    GameObject* root = b.Stretch(canvas, "Guide");
    HudGuide* guide = root->AddComponent<HudGuide>();
    HudGuide::Wiring gw;
    gw.ui = ui;
    Transform* t = root->transform();

    // Over the stick's resting place: the hand swings as a thumb drags, under the line on steering
    // and striking and a note on the player's head start (their home's 50 in the rank rows).
    GameObject* hint = b.Rect(t, "MoveHint", Bottom, Vector2(0, 300), Vector2(660, 330), Bottom);
    b.Label(hint->transform(), "Line", GameStrings::Id::HintMove, 42, White, Top, Vector2(0, -30), Vector2(660, 56),
            TextAnchor::MiddleCenter, true);
    b.Label(hint->transform(), "HeadStart", GameStrings::Id::HeadStart, 30, White, Top, Vector2(0, -82),
            Vector2(660, 44), TextAnchor::MiddleCenter, true);
    GameObject* hand = b.Rect(hint->transform(), "Hand", Bottom, Vector2(0, 40), Vector2(130));
    b.Image(hand, SpriteId::Circle, Color(0.1f, 0.12f, 0.2f, 0.35f));
    b.Icon(hand->transform(), "Finger", SpriteId::Hand, White, Center, Vector2(0), 110);
    gw.hint = hint;
    gw.hand = hand->GetComponent<RectTransform>();
    hint->SetActive(false);

    GameObject* home = b.Rect(t, "HomeHint", Center, Vector2(0), Vector2(360, 130));
    b.Image(home, SpriteId::RoundedBox, Pill, 30);
    b.Label(home->transform(), "Line", GameStrings::Id::HintHome, 44, White, Top, Vector2(0, -34), Vector2(340, 56),
            TextAnchor::MiddleCenter, true);
    gw.homeHintArrow = b.Icon(home->transform(), "Arrow", SpriteId::ArrowDown, Gold, Bottom, Vector2(0, 28), 44);
    gw.homeHint = home;
    home->SetActive(false);

    // Dark under a bright arrow, so that it reads on the pale floor.
    GameObject* edge = b.Rect(t, "HomeArrow", Center, Vector2(0), Vector2(96));
    b.Image(edge, SpriteId::Circle, Color(0.1f, 0.12f, 0.2f, 0.7f));
    gw.edgeArrowImage = b.Icon(edge->transform(), "Arrow", SpriteId::ArrowUp, Orange, Center, Vector2(0), 64);
    gw.edgeArrow = edge;
    edge->SetActive(false);
    // Fainter and smaller: where the pieces are when none is in view.
    GameObject* pieces = b.Rect(t, "PieceArrow", Center, Vector2(0), Vector2(76));
    b.Image(pieces, SpriteId::Circle, Color(0.1f, 0.12f, 0.2f, 0.45f));
    gw.pieceArrowImage =
        b.Icon(pieces->transform(), "Arrow", SpriteId::ArrowUp, Color(1, 1, 1, 0.85f), Center, Vector2(0), 50);
    gw.pieceArrow = pieces;
    pieces->SetActive(false);

    for (size_t i = 0; i < gw.riseLabels.size(); ++i) {
        std::string name = "Rise" + std::to_string(i);
        UiText* label = b.Label(t, name.c_str(), "+0", 52, Gold, Center, Vector2(0), Vector2(200, 70),
                                TextAnchor::MiddleCenter, true);
        label->gameObject()->SetActive(false);
        gw.riseLabels[i] = label;
    }
    guide->Wire(gw);
    BuildBeacon(b, root, ui, canvas);
}

void GameUiFactory::BuildBeacon(UiBuilder& b, GameObject* root, GameUIManager* ui, Transform* canvas) {
    Transform* t = root->transform();
    PlayerBeacon::Wiring pw;
    pw.ui = ui;
    pw.guard = root->AddComponent<WorldLabelGuard>();
    pw.guard->Wire({canvas});
    // Over the player's head: a blue arrow pointing down, in a colour no character wears.
    GameObject* marker = b.Rect(t, "PlayerMarker", Center, Vector2(0), Vector2(64));
    b.Image(marker, SpriteId::ArrowDown, Color(0.2f, 0.45f, 1.0f, 1));
    pw.marker = marker->GetComponent<RectTransform>();
    marker->SetActive(false);
    // The rules and the gold stage's announcement, low on the screen: clear of the countdown's
    // number, the clock and the pause button (the stick is not up while a note shows).
    GameObject* note = b.Rect(t, "Note", Bottom, Vector2(0, 240), Vector2(680, 100), Bottom);
    b.Image(note, SpriteId::RoundedBox, Color(0.1f, 0.12f, 0.2f, 0.8f), 40);
    pw.noteText = b.Text(note, "", 36, White, TextAnchor::MiddleCenter, true);
    pw.note = note;
    note->SetActive(false);
    // A gold stage's coins so far, where the rank rows are on other levels.
    GameObject* coins =
        b.Rect(t, "GoldCoins", TopLeft, Vector2(16, -130 - BannerInset), Vector2(240, TouchSize), TopLeft);
    b.Image(coins, SpriteId::RoundedBox, Pill, 48);
    b.Icon(coins->transform(), "CoinIcon", SpriteId::Coin, Gold, Left, Vector2(52, 0), 64);
    pw.coinText = b.Label(coins->transform(), "CoinText", "0", 46, Gold, Center, Vector2(40, 0), Vector2(130, 80),
                          TextAnchor::MiddleLeft, true);
    pw.coins = coins;
    coins->SetActive(false);
    root->AddComponent<PlayerBeacon>()->Wire(pw);
}

void GameUiFactory::BuildPause(UiBuilder& b, Transform* canvas, Transform* inGame, GameUIManager::Wiring& w) {
    GameObject* root = nullptr;
    GameObject* panel = b.Popup(canvas, "Pause", Vector2(600, 640), GameStrings::Id::Paused, root);
    PauseMenu* menu = root->AddComponent<PauseMenu>();
    PauseMenu::Wiring pw;
    pw.overlay = root;
    w.pauseMenu = menu;
    // In the HUD's top right corner, over the countdown and play pages.
    pw.pauseButton = b.MakeButton(inGame, "PauseButton", TopRight, Vector2(-24, -24 - BannerInset), Vector2(TouchSize),
                                  Blue, "", SpriteId::Pause, TopRight);
    struct Row {
        const char* name;
        GameStrings::Id label;
        SpriteId icon;
        Button* PauseMenu::Wiring::*button;
        GameObject* PauseMenu::Wiring::*marker;
    };
    const Row rows[2] = {
        {"Fx", GameStrings::Id::Fx, SpriteId::Speaker, &PauseMenu::Wiring::fxButton, &PauseMenu::Wiring::fxOff},
        {"BGM", GameStrings::Id::Music, SpriteId::Note, &PauseMenu::Wiring::bgmButton, &PauseMenu::Wiring::bgmOff}};
    for (int i = 0; i < 2; ++i) {
        const Row& r = rows[i];
        pw.*(r.button) =
            b.ToggleRow(panel, r.name, r.label, r.icon, -190.0f - 120.0f * static_cast<float>(i), pw.*(r.marker));
    }
    pw.resumeButton = b.MakeButton(panel->transform(), "ResumeButton", Bottom, Vector2(0, 50), Vector2(480, 130), Green,
                                   GameStrings::Id::Resume, SpriteId::Count, Bottom);
    menu->Wire(pw);
    root->SetActive(false);
}
