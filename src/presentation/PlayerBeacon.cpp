/*
 * Guides the player's eye through a match with a marker at their character, short notes on the
 * rules and a coin counter on gold stages. Match events move a phase from lobby through countdown,
 * play and homecoming, and the curtain moves it on to the finale. The event handlers mostly set
 * the phase, flags and the note's deadline; Update then reads these each frame and shows or hides
 * the parts.
 */
#include "presentation/PlayerBeacon.h"

#include <algorithm>

#include "characters/CharacterManager.h"
#include "characters/IDText.h"
#include "characters/MyCharacter.h"
#include "core/MatchEvents.h"
#include "platform/math/NumberFormat.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"
#include "presentation/GameStrings.h"
#include "presentation/GameUIManager.h"
#include "presentation/WorldLabelGuard.h"

namespace {
// Compares first, so that calling this every frame touches the object only when its state changes.
void Show(GameObject* obj, bool on) {
    if (obj && obj->ActiveSelf() != on) obj->SetActive(on);
}

TextMesh* TagOf(const MyCharacter* c) {
    IDText* tag = c ? c->GetIDText() : nullptr;
    return tag ? tag->Text() : nullptr;
}
}  // namespace

void PlayerBeacon::Wire(const Wiring& wiring) {
    _wired = wiring;
    _markerImage = _wired.marker ? _wired.marker->GetComponent<UiImage>() : nullptr;
}

bool PlayerBeacon::Bind() {
    _game = FindObjectOfType<MatchEvents>();
    _roster = CharacterManager::Instance();
    if (!_game || !_roster) return false;
    _listening = {_game->LobbyEvent.Subscribe(this, &PlayerBeacon::OnLobby),
                  _game->GameStartButtonEvent.Subscribe(this, &PlayerBeacon::OnCountDown),
                  _game->GameStartEvent.Subscribe(this, &PlayerBeacon::OnPlay),
                  _game->GameEndEvent.Subscribe(this, &PlayerBeacon::OnTimeUp),
                  _game->PickUpEvent.Subscribe(this, &PlayerBeacon::OnPickUp)};
    return true;
}

void PlayerBeacon::Unbind() {
    _listening = {};
    _game = nullptr;
    _roster = nullptr;
}

void PlayerBeacon::OnDestroy() { Unbind(); }

bool PlayerBeacon::MarkerShown() const { return _wired.marker && _wired.marker->gameObject()->ActiveSelf(); }
bool PlayerBeacon::NoteShown() const { return _wired.note && _wired.note->ActiveSelf(); }

void PlayerBeacon::OnLobby() {
    _phase = Phase::Lobby;
    _noteUntil = -1;
}

void PlayerBeacon::OnCountDown() {
    _phase = Phase::CountDown;
    // Kept for the whole match: the time-up and finale notes are chosen by the level read here.
    _level = _wired.ui ? _wired.ui->CurrentLevel() : 0;
    _curtainSeen = false;
    _safeToldThisMatch = false;
    // A new match counts its coins from nothing: the counter is written again when it shows.
    _coinsChanged = true;
    _noteUntil = -1;
    // A gold stage says what it is while its countdown runs.
    if (_game && _game->isGoldStage) {
        _scratch.assign(GameStrings::Text(GameStrings::Id::GoldStage));
        _scratch.append(" · ");
        _scratch.append(GameStrings::Text(GameStrings::Id::GoldStageHint));
        ShowNote(_scratch, Time::Elapsed());
        // Must follow ShowNote, which sets the deadline from NoteSeconds and would overwrite this
        // one.
        _noteUntil = Time::Elapsed() + 3.5f;
    }
}

void PlayerBeacon::OnPlay() { _phase = Phase::Play; }

void PlayerBeacon::OnPickUp(const PickUp& pickUp) {
    // Only raises a flag, so several coins picked up between two frames cost a single text write
    // in StepCoins.
    if (pickUp.slot == MatchEvents::PlayerSlot && pickUp.kind == MaterialKind::Coin) _coinsChanged = true;
}

void PlayerBeacon::OnTimeUp() {
    _phase = Phase::Homecoming;
    if (_level < RuleLevels) ShowNote(GameStrings::Text(GameStrings::Id::RuleWalkHome), Time::Elapsed());
}

// Sets the words and the deadline only; Update makes the note visible. There is one note at a
// time, so a new one replaces the words and the time left of the last.
void PlayerBeacon::ShowNote(std::string_view text, float now) {
    if (_wired.noteText) _wired.noteText->SetText(text);
    _noteUntil = now + NoteSeconds;
}

bool PlayerBeacon::ResultUp() const {
    const GameUIManager* ui = _wired.ui;
    if (!ui) return false;
    const auto& groups = ui->CanvasGroupList();
    size_t result = static_cast<size_t>(UIPageLevel::Result);
    // Any visible trace of the result page counts, so the note, marker and name tag give way as
    // soon as it starts to fade in.
    return result < groups.size() && groups[result] && groups[result]->Alpha() > 0.01f;
}

void PlayerBeacon::Update() {
    if (!_game && !Bind()) return;
    float now = Time::Elapsed();
    MyCharacter* player = _roster->Characters().empty() ? nullptr : _roster->Characters()[0];
    if (_wired.guard) _wired.guard->SetPlayerLabel(TagOf(player));
    // Runs before the note is shown or hidden below, because it may start a note or cancel one in
    // this same frame.
    StepFinale(now);
    StepNameTag(player);
    StepMarker(player);
    StepCoins(player);
    Show(_wired.note, _noteUntil > now && !ResultUp());
}

// Waits for the curtain to be drawn and then lifted: the first frame without it after it was seen
// tells the rule, once per match. Before the curtain's first appearance nothing happens here, so
// the walk-home note can run its time. Each later curtain cancels whatever note is up.
void PlayerBeacon::StepFinale(float now) {
    if (_phase != Phase::Homecoming && _phase != Phase::Finale) return;
    bool curtain = _wired.ui && _wired.ui->CurtainShown();
    if (curtain) {
        _curtainSeen = true;
        _phase = Phase::Finale;
        _noteUntil = -1;
        return;
    }
    // The first shot of the finale opens on the homes: the moment to say which are safe.
    if (_curtainSeen && !_safeToldThisMatch && _level < RuleLevels && !(_game && _game->isGoldStage)) {
        _safeToldThisMatch = true;
        ShowNote(GameStrings::Text(GameStrings::Id::RuleSafeTopThree), now);
    }
}

void PlayerBeacon::StepNameTag(MyCharacter* player) {
    // The tag fades out at time-up for every character; the player's own stays until the result.
    if (_phase != Phase::Homecoming && _phase != Phase::Finale) return;
    TextMesh* tag = TagOf(player);
    if (!tag || ResultUp()) return;
    // The running fade has to be killed before the alpha is set, or it would go on lowering it.
    // Repeating this every frame also catches a fade that starts later.
    TweenManager::Kill(tag);
    tag->SetAlpha(1.0f);
}

void PlayerBeacon::StepMarker(MyCharacter* player) {
    if (!_wired.marker) return;
    TextMesh* tag = TagOf(player);
    Camera* camera = Camera::Main();
    // A tag implies a player, since TagOf returns null for a null character; that is why the
    // player is used here without its own check.
    bool shown = _phase != Phase::Lobby && tag && camera && player->gameObject()->ActiveInHierarchy() && !ResultUp();
    Vector3 p(0);
    if (shown) {
        p = camera->WorldToScreenPoint(tag->transform()->Position());
        // A point behind the camera can still project inside the screen's bounds, so depth is
        // tested as well.
        shown = p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(Screen::Width()) &&
                p.y <= static_cast<float>(Screen::Height());
    }
    Show(_wired.marker->gameObject(), shown);
    if (!shown) return;
    // Just over the name tag, never on it (a HUD element over a label hides the label).
    float gap = MarkerGapReferencePixels * _wired.marker->ScaleFactor();
    UiRect tagRect;
    // Without a label rectangle the tag counts as having no height, and the gap is measured from
    // its position.
    float tagHalf = WorldLabelGuard::LabelRect(tag, tagRect) ? tagRect.Size().y * 0.5f : 0.0f;
    Vector2 half = _wired.marker->ScreenSize() * 0.5f;
    // The marker's centre. With the tag at y 900, tagHalf 20, gap 10 and half.y 25 it lies at 955,
    // so the marker's lower edge is at 930, 10 above the tag's top.
    Vector2 over(p.x, p.y + tagHalf + gap + half.y);
    // Where the rank rows reach down to the player, the marker points up at the feet instead.
    bool under = false;
    GameObject* rank = _wired.ui ? _wired.ui->RankUI() : nullptr;
    if (rank && rank->ActiveInHierarchy() && UiGroupAlpha(rank) > WorldLabelGuard::CoveringOpacity) {
        UiRect r = rank->GetComponent<RectTransform>()->ScreenRect();
        // Rows may hang below their parent's own rectangle, so the active ones stretch its lower
        // edge down; the sides and top stay.
        for (const auto& row : rank->transform()->Children()) {
            if (row->gameObject()->ActiveSelf())
                r.min.y = std::min(r.min.y, row->gameObject()->GetComponent<RectTransform>()->ScreenRect().min.y);
        }
        // The two rectangles must overlap on both axes; edges that merely touch do not count.
        under = over.x - half.x < r.max.x && r.min.x < over.x + half.x && over.y - half.y < r.max.y &&
                r.min.y < over.y + half.y;
    }
    Vector3 feet = camera->WorldToScreenPoint(player->transform()->Position());
    // Below the feet the offsets are subtracted, which leaves the marker's top edge one gap under
    // them.
    Vector2 at = under ? Vector2(feet.x, feet.y - gap - half.y) : over;
    if (_markerImage) _markerImage->SetSprite(under ? SpriteId::ArrowUp : SpriteId::ArrowDown);
    _wired.marker->SetPosition(at);
}

void PlayerBeacon::StepCoins(MyCharacter* player) {
    bool shown = _game && _game->isGoldStage && _phase == Phase::Play && player;
    Show(_wired.coins, shown);
    // The flag survives while the counter is hidden, so a change made then is written on the first
    // frame it shows.
    if (!shown || !_wired.coinText || !_coinsChanged) return;
    _coinsChanged = false;
    _scratch.clear();
    NumberFormat::AppendInt(_scratch, player->CoinCount());
    _wired.coinText->SetText(_scratch);
}
