#include "scenes/AutoplayThumb.h"

#include <algorithm>
#include <cmath>

#include "characters/CharacterManager.h"
#include "characters/MyCharacter.h"
#include "core/GameDataEditor.h"
#include "core/GameManager.h"
#include "navigation/VirtualJoystick.h"
#include "platform/input/ScriptedInput.h"
#include "platform/navmesh/NavMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "presentation/GameUIManager.h"
#include "world/Home.h"
#include "world/Inventory.h"
#include "world/MaterialManager.h"
#include "world/MaterialObject.h"

namespace {

// Between two taps, so a page has time to react.
constexpr float TapIntervalSeconds = 0.6f;
// A goal given up is left alone this long.
constexpr float BlockSeconds = 6.0f;
// Another piece must be this much nearer (world units) to take over from the one under way.
constexpr float SwitchMarginUnits = 1.0f;
constexpr float RepathSeconds = 0.25f;
// A path corner this close counts as passed.
constexpr float CornerReach = 0.6f;
// The drag goes this many background sizes out: past the rim, so the stick is at full deflection.
constexpr float DragBackgrounds = 0.75f;
// Drag moves smaller than this (pixels) are not worth a new input event.
constexpr float DragEpsilonPixels = 1.5f;
// Bots within this distance are chased for a strike.
constexpr float ChaseUnits = 4.0f;
constexpr float NavReach = 3.0f;

float Now() { return Time::Elapsed(); }

Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }

}  // namespace

AutoplayThumb::AutoplayThumb() : _input(std::make_shared<ScriptedInput>()) { ::Input::Use(_input); }

AutoplayThumb::~AutoplayThumb() {
    if (::Input::Backend() == _input.get()) ::Input::Use(nullptr);
}

void AutoplayThumb::BeginFrame() {
    // A window opened after the thumb installs its own input; the thumb keeps the controls.
    if (::Input::Backend() != _input.get()) ::Input::Use(_input);
    GameManager* game = GameManager::Instance();
    CharacterManager* roster = CharacterManager::Instance();
    if (!game || !roster) return;
    MyCharacter* player = roster->GetPlayer();
    VirtualJoystick* stick = VirtualJoystick::Instance();
    if (player && stick && stick->IsEnableTouch() && player->IsGameStart) {
        if (!_idle) Play(player);
        return;
    }
    if (_holding) LetGo();
    _playStart = -1;
    Lobby();
}

void AutoplayThumb::Lobby() {
    GameUIManager* ui = FindObjectOfType<GameUIManager>();
    if (!ui || _input->Pending()) return;
    if (TapWhenReady(ui->StartButton())) return;
    TapWhenReady(ui->ContinueButton());
}

bool AutoplayThumb::TapWhenReady(Button* button) {
    if (!button || Now() < _nextTapTime) return false;
    GameObject* obj = button->gameObject();
    if (!obj->ActiveInHierarchy() || !button->IsInteractable()) return false;
    // Only once the page has faded in and catches touches.
    if (UiGroupAlpha(obj) < 0.99f || !UiGroupsBlockRaycasts(obj)) return false;
    auto* rect = obj->GetComponent<RectTransform>();
    if (!rect) return false;
    Vector2 centre = rect->ScreenRect().Center();
    GameObject* top = UiSystem::TopMost(centre);
    if (!top || !(top == obj || top->transform()->IsChildOf(obj->transform()))) return false;
    _input->Tap(centre);
    _nextTapTime = Now() + TapIntervalSeconds;
    return true;
}

void AutoplayThumb::LetGo() {
    _input->Release();
    _holding = false;
}

bool AutoplayThumb::FindStickPoint(Vector2& out) const {
    VirtualJoystick* stick = VirtualJoystick::Instance();
    auto* area = stick ? stick->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!area) return false;
    UiRect r = area->ScreenRect();
    // Low in the middle first, where a thumb rests; then a coarse grid over the area.
    static constexpr float Tries[][2] = {{0.5f, 0.25f}, {0.5f, 0.4f}, {0.3f, 0.3f}, {0.7f, 0.3f},
                                         {0.5f, 0.55f}, {0.3f, 0.6f}, {0.7f, 0.6f}, {0.5f, 0.15f}};
    for (const auto& t : Tries) {
        Vector2 p{r.min.x + t[0] * (r.max.x - r.min.x), r.min.y + t[1] * (r.max.y - r.min.y)};
        if (UiSystem::TopMost(p) == stick->gameObject()) {
            out = p;
            return true;
        }
    }
    return false;
}

bool AutoplayThumb::IsBlocked(const void* target) const {
    float now = Now();
    for (const BlockEntry& b : _blocked) {
        if (b.target == target && b.until > now) return true;
    }
    return false;
}

void AutoplayThumb::Block(const void* target) {
    BlockEntry* slot = &_blocked[0];
    for (BlockEntry& b : _blocked) {
        if (b.target == target) {
            slot = &b;
            break;
        }
        if (b.until < slot->until) slot = &b;
    }
    slot->target = target;
    slot->until = Now() + BlockSeconds;
}

void AutoplayThumb::BlockPiecesNear(const Vector3& spot) {
    MaterialManager* field = MaterialManager::Instance();
    if (!field) return;
    constexpr float reach = Progress::SameSpotUnits;
    for (MaterialObject* m : field->Materials()) {
        if (!m || !m->gameObject()->ActiveInHierarchy()) continue;
        if (Math::SqrMagnitude(Flat(m->transform()->Position() - spot)) < reach * reach) Block(m);
    }
}

MyCharacter* AutoplayThumb::BotInReach(MyCharacter* player) const {
    CharacterManager* roster = CharacterManager::Instance();
    Vector3 p = player->transform()->Position();
    MyCharacter* best = nullptr;
    float bestD = ChaseUnits * ChaseUnits;
    for (MyCharacter* c : roster->Characters()) {
        if (!c || c == player || !c->gameObject()->ActiveInHierarchy()) continue;
        if (c->gameObject()->Layer() != Layers::Character) continue;  // stunned or invincible
        float d = Math::SqrMagnitude(Flat(c->transform()->Position() - p));
        if (d < bestD) {
            bestD = d;
            best = c;
        }
    }
    return best;
}

bool AutoplayThumb::ChooseGoal(MyCharacter* player, const Vector3& from) {
    float now = Now();
    Inventory* inventory = player->Inventory();
    Home* home = player->MyHome();
    int carried = inventory ? inventory->MaterialNumber() : 0;
    float speed = std::max(1.0f, GameDataEditor::Instance() ? GameDataEditor::Instance()->PlayerMoveSpeed : 8.0f);
    Vector3 homeAt = home && home->GetHomeTarget() ? home->GetHomeTarget()->transform()->Position() : from;
    float timeLeft = _playStart + _playLength - now;
    float walkHome = Math::Magnitude(Flat(homeAt - from)) / speed;

    Goal goal = Goal::None;
    const void* target = nullptr;
    Vector3 at{0};
    if (carried > 0 && (carried >= HomeLoad || timeLeft < walkHome + HomeMarginSeconds)) {
        goal = Goal::Home;
        target = home;
        at = homeAt;
    } else if (MyCharacter* bot = player->CanAttack() ? BotInReach(player) : nullptr; bot && !IsBlocked(bot)) {
        goal = Goal::Bot;
        target = bot;
        at = bot->transform()->Position();
    } else if (MaterialManager* field = MaterialManager::Instance()) {
        float best = 1e30f;
        const MaterialObject* current =
            _goal == Goal::Piece ? static_cast<const MaterialObject*>(_goalTarget) : nullptr;
        float currentDistance = -1.0f;
        Vector3 currentAt{0};
        for (MaterialObject* m : field->Materials()) {
            if (!m || !m->gameObject()->ActiveInHierarchy() || IsBlocked(m)) continue;
            float d = Math::SqrMagnitude(Flat(m->transform()->Position() - from));
            if (m == current) {
                currentDistance = std::sqrt(d);
                currentAt = m->transform()->Position();
            }
            if (d < best) {
                best = d;
                target = m;
                at = m->transform()->Position();
            }
        }
        // The piece under way stays the goal unless another is clearly nearer: between two
        // pieces about as far away the thumb would otherwise turn to and fro on the spot.
        if (currentDistance >= 0.0f && currentDistance <= std::sqrt(best) + SwitchMarginUnits) {
            target = current;
            at = currentAt;
        }
        if (target) goal = Goal::Piece;
    }
    if (goal == Goal::None) return false;
    if (target != _goalTarget || goal != _goal) {
        _progress.Aim(goal, at, from, now);
        _goal = goal;
        _goalTarget = target;
        _nextRepath = 0;
    }
    _goalPosition = at;
    return true;
}

Vector3 AutoplayThumb::NextCorner(const Vector3& from, const Vector3& to) {
    float now = Now();
    if (now >= _nextRepath || Math::SqrMagnitude(Flat(to - _pathGoal)) > 1.0f) {
        _nextRepath = now + RepathSeconds;
        _pathGoal = to;
        _corner = 1;
        Vector3 a, b;
        if (!NavMesh::SamplePosition(from, NavReach, &a) || !NavMesh::SamplePosition(to, NavReach, &b) ||
            !NavMesh::CalculatePath(a, b, _path)) {
            _path.ClearCorners();
        }
    }
    while (_corner < _path.Corners.size() &&
           Math::SqrMagnitude(Flat(_path.Corners[_corner] - from)) < CornerReach * CornerReach) {
        ++_corner;
    }
    // Past the last corner (or without a path) the goal itself is straight ahead.
    if (_corner + 1 >= _path.Corners.size()) return to;
    return _path.Corners[_corner];
}

void AutoplayThumb::Progress::Aim(Goal kind, const Vector3& goal, const Vector3& player, float now) {
    const float distance = Math::Magnitude(Flat(goal - player));
    // Two pieces side by side (a dropped stack) take turns as the nearest while the player
    // pushes towards them; that is no fresh start.
    const bool sameSpot = kind == _kind && Math::SqrMagnitude(Flat(goal - _goal)) < SameSpotUnits * SameSpotUnits;
    _kind = kind;
    _goal = goal;
    _bestDistance = distance;
    // The player's own standing still is watched across goals: turning from goal to goal
    // without getting anywhere is no progress either.
    if (!sameSpot) _lastCloser = now;
}

bool AutoplayThumb::Progress::Stuck(const Vector3& player, int carried, bool heldInPlace, float now) {
    const float distance = Math::Magnitude(Flat(_goal - player));
    if (!_watching) {
        _watching = true;
        _anchor = player;
        _lastMoved = now;
        _carried = carried;
    }
    if (heldInPlace || carried > _carried) {
        // A strike or a stun holds the player for a moment, and a pick-up is progress itself.
        _bestDistance = std::min(_bestDistance, distance);
        _lastCloser = now;
        _anchor = player;
        _lastMoved = now;
    }
    _carried = carried;
    if (distance < _bestDistance - ProgressUnits) {
        _bestDistance = distance;
        _lastCloser = now;
    }
    if (Math::SqrMagnitude(Flat(player - _anchor)) > ProgressUnits * ProgressUnits) {
        _anchor = player;
        _lastMoved = now;
    }
    return now - _lastCloser > StuckSeconds || now - _lastMoved > StuckSeconds;
}

void AutoplayThumb::Progress::GaveUp(float now) {
    _lastCloser = now;
    _lastMoved = now;
}

void AutoplayThumb::Progress::Reset() { *this = Progress{}; }

void AutoplayThumb::Play(MyCharacter* player) {
    float now = Now();
    if (_playStart < 0) {
        _playStart = now;
        GameDataEditor* tuning = GameDataEditor::Instance();
        GameManager* game = GameManager::Instance();
        float t = tuning ? tuning->GameTime : 60.0f;
        _playLength = (game && game->isGoldStage ? t * 0.5f : t) + 1.0f;
        _goal = Goal::None;
        _goalTarget = nullptr;
        _progress.Reset();
        for (BlockEntry& b : _blocked) b = BlockEntry{};
    }
    if (_input->Pending()) return;
    Vector3 from = player->transform()->Position();
    if (!ChooseGoal(player, from)) {
        if (_holding) LetGo();
        return;
    }
    float distance = Math::Magnitude(Flat(_goalPosition - from));
    const CharacterState state = player->GetState();
    const bool heldInPlace = state == CharacterState::Attack || state == CharacterState::Stun;
    const int carried = player->Inventory() ? player->Inventory()->MaterialNumber() : 0;
    if (_progress.Stuck(from, carried, heldInPlace, now)) {
        Block(_goalTarget);
        if (_goal == Goal::Piece) BlockPiecesNear(_goalPosition);
        _goalTarget = nullptr;
        _progress.GaveUp(now);
        return;
    }

    // Strike: lift the finger with the bot in reach in front.
    if (_goal == Goal::Bot && _holding && distance < StrikeReach && player->CanAttack()) {
        LetGo();
        Block(_goalTarget);  // one strike per bot for a while, then back to collecting
        return;
    }

    if (!_holding) {
        if (!FindStickPoint(_pressPoint)) return;
        _input->PressAt(_pressPoint);
        _lastDrag = _pressPoint;
        _holding = true;
        return;
    }
    Vector3 corner = NextCorner(from, _goalPosition);
    Vector3 dir = Flat(corner - from);
    float len = Math::Magnitude(dir);
    if (len < 1e-4f) return;
    dir /= len;
    VirtualJoystick* stick = VirtualJoystick::Instance();
    float size = 100.0f;
    if (stick && stick->bgTransform) size = std::max(stick->bgTransform->ScreenSize().x, 1.0f);
    // Screen right is world +X and screen up world +Z.
    Vector2 drag = _pressPoint + Vector2(dir.x, dir.z) * (size * DragBackgrounds);
    if (glm::length(drag - _lastDrag) > DragEpsilonPixels) {
        _input->MoveTo(drag);
        _lastDrag = drag;
    }
}
