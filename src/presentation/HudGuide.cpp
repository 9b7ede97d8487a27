/*
 * Drives the guidance drawn over the HUD during a match: the steering hand, the pointers to home
 * and to loose pieces, the rising delivery totals and the owner tags on homes. The handlers for
 * match start, match end and deliveries record flags, deadlines and pending counts, which the step
 * methods called from Update turn into visible objects. The per-slot arrays share one index, and
 * slot 0 is the player. A pointer's world position is projected by OnScreen, sent to the border by
 * PlaceAtEdge or held inside by KeepOnScreen, then moved off the HUD by ClearOfHud.
 */
#include "presentation/HudGuide.h"

#include <algorithm>
#include <cmath>

#include "characters/CharacterManager.h"
#include "characters/MyCharacter.h"
#include "core/MatchEvents.h"
#include "navigation/VirtualJoystick.h"
#include "platform/math/NumberFormat.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "platform/window/Screen.h"
#include "presentation/GameUIManager.h"
#include "presentation/HomeOwnerTag.h"
#include "presentation/UiBuilder.h"
#include "world/Home.h"
#include "world/Inventory.h"
#include "world/MaterialManager.h"
#include "world/MaterialObject.h"

namespace {
// The "+N" starts this high over the home's ground, in world units.
constexpr float RiseStartUnits = 3.2f;
// How far the hand swings from its rest, in reference pixels.
constexpr float HandSwingReferencePixels = 110.0f;

// The edge arrow (96 reference pixels across) stands clear of the bottom banner strip.
constexpr float ArrowAboveBannerReferencePixels = UiPalette::BottomBannerHeight + 58.0f;

// Where an edge marker's centre may go, in screen pixels: its margin inside the screen's safe
// area (a notch, rounded corners), and above the banner along the bottom edge.
void EdgeBounds(float scale, float marginReferencePixels, Vector2& min, Vector2& max) {
    ScreenInsets safe = Screen::SafeInsets();
    float margin = marginReferencePixels * scale;
    // The bottom margin is the larger of the caller's and the banner's, so a small margin still
    // cannot put a marker on the strip.
    min = Vector2(safe.left + margin,
                  safe.bottom + std::max(marginReferencePixels, ArrowAboveBannerReferencePixels) * scale);
    max = Vector2(static_cast<float>(Screen::Width()) - safe.right - margin,
                  static_cast<float>(Screen::Height()) - safe.top - margin);
    // On a screen too small for its margins max could fall below min, and the clamp in PlaceAtEdge
    // needs them in order.
    max = glm::max(max, min);
}

Vector3 HomeSpot(const Home* home) {
    const GameObject* target = home->GetHomeTarget();
    return target ? target->transform()->Position() : home->transform()->Position();
}
}  // namespace

void HudGuide::Wire(const Wiring& wiring) {
    _wired = wiring;
    for (size_t i = 0; i < _rises.size(); ++i) _rises[i].label = wiring.riseLabels[i];
}

bool HudGuide::Bind() {
    // The match flow is the scene's one source of match events.
    _game = FindObjectOfType<MatchEvents>();
    _roster = CharacterManager::Instance();
    if (!_game || !_roster) return false;
    _subscriptions = {_game->GameStartButtonEvent.Subscribe(this, &HudGuide::OnGameStart),
                      _game->GameEndEvent.Subscribe(this, &HudGuide::OnGameEnd),
                      _game->PutItem.Subscribe(this, &HudGuide::OnPutItem),
                      _game->StrikeEvent.Subscribe(this, &HudGuide::OnStrike)};
    const auto& all = _roster->Characters();
    // Slots beyond the roster's size hold null, so users of _characters have to check the entry
    // first.
    for (size_t i = 0; i < _characters.size(); ++i) {
        MyCharacter* c = i < all.size() ? all[i] : nullptr;
        _characters[i] = c;
        if (!c) continue;
        std::vector<SkinnedMeshRenderer*> bodies;
        c->gameObject()->GetComponentsInChildren(bodies, true);
        for (size_t k = 0; k < _bodies[i].size() && k < bodies.size(); ++k) _bodies[i][k] = bodies[k];
    }
    return true;
}

void HudGuide::Unbind() {
    _subscriptions = {};
    // Puts the view back in place, so that no offset stays on the camera once the guide has let go
    // of the match.
    if (Camera* camera = Camera::Main()) camera->RenderOffset = Vector3(0);
    _characters = {};
    _game = nullptr;
    _roster = nullptr;
}

// Adds to the slot's count until StepRises reads it: deliveries of 2 and 3 between two frames show
// as one "+5".
void HudGuide::OnPutItem(const Delivery& delivery) {
    // Shown over the home at the next frame's step, as one "+N" for all that came in meanwhile.
    if (delivery.slot >= 0 && delivery.slot < Slots)
        _rises[static_cast<size_t>(delivery.slot)].pending += delivery.Items();
}

void HudGuide::OnDestroy() { Unbind(); }

void HudGuide::OnGameStart() {
    _playing = true;
    int level = _wired.ui ? _wired.ui->CurrentLevel() : 0;
    // Set here and nowhere else; StepHint clears it on the player's first steering, so the hint
    // does not come back within the same match.
    _hintActive = level < HintLevels;
    // The home hint is for the very first level, once.
    _homeHintUsed = level != 0;
    _homeHintUntil = -1;
    // The player may have typed a name in the lobby: its home's tag follows.
    _ownerHomes.fill(nullptr);
}

// Only the state changes here; the next Update hides the objects that depend on it.
void HudGuide::OnGameEnd() {
    _playing = false;
    _hintActive = false;
    _homeHintUntil = -1;
}

bool HudGuide::HintShown() const { return _wired.hint && _wired.hint->ActiveSelf(); }
bool HudGuide::HomeHintShown() const { return _wired.homeHint && _wired.homeHint->ActiveSelf(); }
bool HudGuide::EdgeArrowShown() const { return _wired.edgeArrow && _wired.edgeArrow->ActiveSelf(); }
bool HudGuide::PieceArrowShown() const { return _wired.pieceArrow && _wired.pieceArrow->ActiveSelf(); }

// Converts reference pixels to screen pixels, read from the hand's rect; without a hand the two
// count as equal.
float HudGuide::ScaleFactor() const {
    const RectTransform* r = _wired.hand ? _wired.hand : nullptr;
    return r ? r->ScaleFactor() : 1.0f;
}

void HudGuide::Update() {
    if (!_game && !Bind()) return;
    float now = Time::Elapsed();
    MyCharacter* player = _characters[0];
    StepOwners();
    StepHint(player, now);
    StepHomePointer(player, now);
    StepPiecePointer(player);
    StepRises(now);
    StepShake(now);
    StepFlashes(now);
}

void HudGuide::StepHint(MyCharacter* player, float now) {
    if (_hintActive) {
        VirtualJoystick* stick = VirtualJoystick::Instance();
        // A touch has to be dragged far enough to count; merely resting a thumb on the stick keeps
        // the hint up.
        if (stick && stick->touched && stick->InputVectorDistance() >= FirstDragDistance) _hintActive = false;
        // Steering by keys or a game controller shows the player knows how to move as well.
        if (stick && !stick->touched && (stick->Horizontal() != 0.0f || stick->Vertical() != 0.0f)) _hintActive = false;
        if (!player) _hintActive = false;
    }
    if (!_wired.hint) return;
    if (_wired.hint->ActiveSelf() != _hintActive) {
        // The rest position is read before the first swing and put back on hiding. Otherwise the
        // next showing would take a mid-swing position as its rest, and the hand would drift.
        if (_hintActive && _wired.hand) _handRest = _wired.hand->AnchoredPosition();
        if (!_hintActive && _wired.hand) _wired.hand->SetAnchoredPosition(_handRest);
        _wired.hint->SetActive(_hintActive);
    }
    if (!_hintActive || !_wired.hand) return;
    // Press, drag out to the right and back, as a thumb would.
    float phase = std::fmod(now, HandLoopSeconds) / HandLoopSeconds;
    // One loop is a full sine: at a quarter the hand is 110 to the right and 20 up, at half it is
    // back at rest, and at three quarters it is 110 to the left and 20 up.
    float swing = std::sin(phase * 2.0f * Math::PI);
    _wired.hand->SetAnchoredPosition(_handRest + Vector2(swing * HandSwingReferencePixels, std::abs(swing) * 20.0f));
}

// True means the point is in front of the camera, not that it lies within the screen's borders;
// callers test those themselves. The projected position is written for points behind as well,
// since PlaceAtEdge needs it, but stays untouched when there is no main camera.
bool HudGuide::OnScreen(const Vector3& world, Vector2& screen) {
    Camera* camera = Camera::Main();
    if (!camera) return false;
    Vector3 p = camera->WorldToScreenPoint(world);
    screen = Vector2(p.x, p.y);
    return p.z > 0;
}

Vector2 HudGuide::PlaceAtEdge(UiImage* arrow, Vector2 screen, bool behind) const {
    Vector2 size(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    Vector2 centre = size * 0.5f;
    Vector2 d = screen - centre;
    // A point behind the camera projects mirrored.
    if (behind) d = -d;
    // A point at the very centre gives no direction, so downwards is taken; this also leaves at
    // least one axis long enough to divide by below.
    if (glm::length(d) < 1e-3f) d = Vector2(0, -1);
    Vector2 min, max;
    EdgeBounds(ScaleFactor(), EdgeMarginReferencePixels, min, max);
    // From the screen's centre towards the point, to the first side of the bounds it meets.
    float tx = d.x > 1e-6f ? (max.x - centre.x) / d.x : d.x < -1e-6f ? (min.x - centre.x) / d.x : 1e9f;
    float ty = d.y > 1e-6f ? (max.y - centre.y) / d.y : d.y < -1e-6f ? (min.y - centre.y) / d.y : 1e9f;
    // The smaller factor belongs to the side met first. With the centre at (500, 1000), max at
    // (900, 1900) and d = (800, 200), tx is 0.5 and ty is 4.5, which gives (900, 1100). The factor
    // may exceed 1, so a point inside the bounds is carried out to the border too.
    Vector2 at = glm::clamp(centre + d * std::max(0.0f, std::min(tx, ty)), min, max);
    if (arrow) {
        // The offsets are weighed against the screen's shape, not each other: on a 1000 by 2000
        // screen d = (300, 400) compares 600000 with 400000 and picks a sideways arrow.
        SpriteId sprite = std::abs(d.x) * size.y > std::abs(d.y) * size.x
                              ? (d.x < 0 ? SpriteId::ArrowLeft : SpriteId::ArrowRight)
                              : (d.y < 0 ? SpriteId::ArrowDown : SpriteId::ArrowUp);
        arrow->SetSprite(sprite);
    }
    return at;
}

// Expects the rect's centre. A rect larger than the screen would turn the limits round, so the
// upper one is raised to half and the rect rests against the lower left.
Vector2 HudGuide::KeepOnScreen(const RectTransform* rect, Vector2 centre) {
    Vector2 half = rect->ScreenSize() * 0.5f;
    Vector2 size(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    return glm::clamp(centre, half, glm::max(half, size - half));
}

void HudGuide::StepHomePointer(MyCharacter* player, float now) {
    Home* home = player ? player->MyHome() : nullptr;
    int carried = player && player->Inventory() ? player->Inventory()->MaterialNumber() : 0;
    bool matchOn = _playing && player && player->IsGameStart && home;

    // Level 0: the first time the stack reaches four, say where it goes.
    if (matchOn && !_homeHintUsed && carried >= HomeHintStack) {
        // Marked as used when it starts, so a hint cut short by an emptied stack is not offered
        // again in this match.
        _homeHintUsed = true;
        _homeHintUntil = now + HomeHintSeconds;
    }
    if (carried == 0 || !matchOn) _homeHintUntil = -1;
    bool homeHint = _homeHintUntil > now;

    Vector2 screen(0);
    bool front = home && OnScreen(HomeSpot(home), screen);
    Vector2 min, max;
    EdgeBounds(ScaleFactor(), EdgeMarginReferencePixels, min, max);
    // Tested against the marker bounds, not the whole screen: a home under the banner or in the
    // margin still counts as out of view and keeps its edge arrow.
    bool inside = front && screen.x >= min.x && screen.x <= max.x && screen.y >= min.y && screen.y <= max.y;
    // Any carried piece is enough for the arrow, on every level; only the worded hint waits for a
    // larger stack.
    bool edge = matchOn && carried > 0 && !inside;

    if (_wired.edgeArrow) {
        if (_wired.edgeArrow->ActiveSelf() != edge) _wired.edgeArrow->SetActive(edge);
        if (edge) {
            if (auto* r = _wired.edgeArrow->GetComponent<RectTransform>())
                r->SetPosition(ClearOfHud(PlaceAtEdge(_wired.edgeArrowImage, screen, !front), r->ScreenSize() * 0.5f));
        }
    }
    if (_wired.homeHint) {
        if (_wired.homeHint->ActiveSelf() != homeHint) _wired.homeHint->SetActive(homeHint);
        if (homeHint) {
            auto* r = _wired.homeHint->GetComponent<RectTransform>();
            if (r && inside) {
                // Over the home, pointing down at it.
                if (_wired.homeHintArrow) _wired.homeHintArrow->SetSprite(SpriteId::ArrowDown);
                // ClearOfHud comes last, so where the two adjustments disagree, keeping off the
                // HUD wins.
                r->SetPosition(
                    ClearOfHud(KeepOnScreen(r, screen + Vector2(0, 150.0f * ScaleFactor())), r->ScreenSize() * 0.5f));
            } else if (r) {
                // Beside the edge arrow, a little towards the middle.
                Vector2 at = PlaceAtEdge(_wired.homeHintArrow, screen, !front);
                Vector2 centre(static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f);
                // Three tenths of the way to the centre: from (900, 1100) with the centre at (500,
                // 1000) the hint goes to (780, 1070).
                r->SetPosition(ClearOfHud(KeepOnScreen(r, at + (centre - at) * 0.3f), r->ScreenSize() * 0.5f));
            }
        }
    }
}

Vector2 HudGuide::ClearOfHud(Vector2 at, Vector2 half) const {
    // The banner strip and the clock and pause button under it.
    float top = static_cast<float>(Screen::Height()) -
                (UiPalette::BannerInset + 24 + UiPalette::TouchSize + 12) * ScaleFactor();
    // Only ever lowers the marker, so one already below the top strip keeps its height.
    at.y = std::min(at.y, top - half.y);
    GameObject* rank = _wired.ui ? _wired.ui->RankUI() : nullptr;
    const auto* rows = rank && rank->ActiveInHierarchy() ? rank->GetComponent<RectTransform>() : nullptr;
    if (rows) {
        UiRect r = rows->ScreenRect();
        bool meets =
            at.x - half.x < r.max.x && r.min.x < at.x + half.x && at.y - half.y < r.max.y && r.min.y < at.y + half.y;
        // Overlap with the rank rows is solved by dropping the marker just beneath them; its x
        // stays, so it still lines up with what it points to.
        if (meets) at.y = r.min.y - half.y;
    }
    return at;
}

void HudGuide::StepPiecePointer(MyCharacter* player) {
    if (!_wired.pieceArrow) return;
    MaterialManager* field = MaterialManager::Instance();
    bool wanted = _playing && player && player->IsGameStart && field && !field->Materials().empty();
    // The field is looked over a few times a second; the arrow follows the camera every frame.
    float now = Time::Elapsed();
    // Makes the first frame on which the arrow is wanted again look over the field at once,
    // without waiting out the old interval.
    if (!wanted) _pieceCheckAt = -1;
    if (wanted && now >= _pieceCheckAt) {
        _pieceCheckAt = now + PieceCheckSeconds;
        // Left empty when a piece is in view, which keeps the arrow hidden until the next check.
        _pieceTarget = std::nullopt;
        Vector3 target(0);
        // Nothing to do when a piece is in view.
        bool inView = false;
        float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
        for (const MaterialObject* m : field->Materials()) {
            Vector2 p(0);
            if (OnScreen(m->transform()->Position(), p) && p.x >= 0 && p.y >= 0 && p.x <= w && p.y <= h) {
                inView = true;
                break;
            }
        }
        if (!inView) {
            // The nearest piece with the most neighbours: the centre of its cluster.
            Vector3 me = player->transform()->Position();
            float best = 1e30f;
            for (const MaterialObject* a : field->Materials()) {
                Vector3 pa = a->transform()->Position();
                Vector3 sum(0);
                int n = 0;
                for (const MaterialObject* b : field->Materials()) {
                    Vector3 pb = b->transform()->Position();
                    // Distance is measured on the ground plane, ignoring height. Each piece also
                    // meets itself in this loop, so n is at least 1 and the divisions below are
                    // defined.
                    if (glm::length(Vector2(pa.x - pb.x, pa.z - pb.z)) > ClusterUnits) continue;
                    sum += pb;
                    ++n;
                }
                // Distance divided by cluster size, lowest wins: a cluster of 4 pieces 12 units
                // away scores 3 and beats a lone piece 5 units away, which scores 5.
                float score = glm::length(Vector2(pa.x - me.x, pa.z - me.z)) / static_cast<float>(n);
                if (score < best) {
                    best = score;
                    target = sum / static_cast<float>(n);
                }
            }
            _pieceTarget = target;
        }
    }
    wanted = wanted && _pieceTarget.has_value();
    if (_wired.pieceArrow->ActiveSelf() != wanted) _wired.pieceArrow->SetActive(wanted);
    if (!wanted) return;
    Vector2 screen(0);
    bool front = OnScreen(*_pieceTarget, screen);
    if (auto* r = _wired.pieceArrow->GetComponent<RectTransform>())
        r->SetPosition(ClearOfHud(PlaceAtEdge(_wired.pieceArrowImage, screen, !front), r->ScreenSize() * 0.5f));
}

void HudGuide::StepRises(float now) {
    for (size_t slot = 0; slot < _rises.size(); ++slot) {
        Rise& rise = _rises[slot];
        Home* home = _roster ? _roster->HomeOf(static_cast<int>(slot)) : nullptr;
        if (_playing && home && rise.pending > 0 && rise.label) {
            _scratch.assign(1, '+');
            NumberFormat::AppendInt(_scratch, rise.pending);
            rise.label->SetText(_scratch);
            rise.startedAt = now;
        }
        // Cleared even when nothing was shown, so deliveries outside play or for a slot without a
        // home do not turn up later as a stale total.
        rise.pending = 0;
        if (!rise.label) continue;
        // A negative start means no rise has begun; 2 lies past the end of the animation, so the
        // label stays hidden.
        float t = rise.startedAt < 0 ? 2.0f : (now - rise.startedAt) / RiseSeconds;
        bool shown = home && t <= 1.0f;
        GameObject* obj = rise.label->gameObject();
        if (obj->ActiveSelf() != shown) obj->SetActive(shown);
        if (!shown) continue;
        Vector2 screen(0);
        bool seen = OnScreen(home->transform()->Position() + Vector3(0, RiseStartUnits, 0), screen) && screen.x >= 0 &&
                    screen.y >= 0 && screen.x <= static_cast<float>(Screen::Width()) &&
                    screen.y <= static_cast<float>(Screen::Height());
        // Hides the label without stopping its clock: if the home comes back into view in time,
        // the rise goes on from where it would have been.
        if (!seen) {
            obj->SetActive(false);
            continue;
        }
        rise.label->Rect()->SetPosition(screen + Vector2(0, t * RiseReferencePixels * ScaleFactor()));
        // Opaque for the first 0.6 of the rise, then a straight fade: at t = 0.8 alpha is 0.5, at
        // 1 it is 0.
        rise.label->SetAlpha(t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f);
    }
}

void HudGuide::StepOwners() {
    if (!_roster) return;
    bool changed = false;
    for (size_t slot = 0; slot < _ownerHomes.size(); ++slot)
        changed |= _roster->HomeOf(static_cast<int>(slot)) != _ownerHomes[slot];
    if (!changed) return;
    // Homes changed hands (a new level): every old tag goes, then the new owners are shown.
    for (Home* old : _ownerHomes) {
        // All old tags are hidden before any new one is shown: a home may pass from one slot to
        // another, and hiding it later would wipe its new owner's tag.
        if (auto* tag = old ? old->GetComponent<HomeOwnerTag>() : nullptr) tag->Hide();
    }
    for (size_t slot = 0; slot < _ownerHomes.size(); ++slot) {
        Home* home = _roster->HomeOf(static_cast<int>(slot));
        _ownerHomes[slot] = home;
        auto* tag = home ? home->GetComponent<HomeOwnerTag>() : nullptr;
        if (!tag) continue;
        MyCharacter* owner = _characters[slot];
        // A home whose slot has no character still gets its ring in the slot's colour, with an
        // empty name.
        tag->Show(owner ? std::string_view(owner->ID) : std::string_view(), _roster->SlotColor(static_cast<int>(slot)));
    }
}
