// What the page test reads from the running game: where the player stands, and a check that the
// browser's navigation mesh steers a path clear of an obstacle.
#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "characters/CharacterManager.h"
#include "characters/MyCharacter.h"
#include "platform/audio/Audio.h"
#include "platform/navmesh/NavMesh.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"
#include "presentation/GameUIManager.h"
#include "presentation/PauseMenu.h"

namespace {
// Horizontal distance from a point to a box footprint centred at the origin.
float DistanceToBox(float x, float z, float halfX, float halfZ) {
    float dx = std::max(std::fabs(x) - halfX, 0.0f);
    float dz = std::max(std::fabs(z) - halfZ, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

extern "C" {

// Where to tap a control of the game's pages, in the canvas's CSS pixels: [x, y, ready, left, top,
// right, bottom], ready (1) once its page has faded in and nothing covers it. 0: the lobby's start
// button, 1: the result's continue button, 2: the lobby's name field, 3: the pause screen's resume
// button, 4: the HUD's pause button. Null when it does not exist.
EMSCRIPTEN_KEEPALIVE const float* haulers_test_control(int which) {
    static float out[7];
    GameUIManager* ui = FindObjectOfType<GameUIManager>();
    Button* button = nullptr;
    if (ui && which == 0) button = ui->StartButton();
    if (ui && which == 1) button = ui->ContinueButton();
    if (ui && which == 3 && ui->Pause()) button = ui->Pause()->ResumeButton();
    if (ui && which == 4 && ui->Pause()) button = ui->Pause()->Wired().pauseButton;
    GameObject* obj = button ? button->gameObject() : (ui && which == 2 && ui->ID() ? ui->ID()->gameObject() : nullptr);
    auto* rect = obj ? obj->GetComponent<RectTransform>() : nullptr;
    if (!rect) return nullptr;
    Vector2 c = rect->ScreenRect().Center();
    GameObject* top = UiSystem::TopMost(c);
    bool ready = obj->ActiveInHierarchy() && (!button || button->IsInteractable()) && UiGroupAlpha(obj) >= 0.99f &&
                 UiGroupsBlockRaycasts(obj) && top && (top == obj || top->transform()->IsChildOf(obj->transform()));
    Vector2 at = Screen::ScreenToWindow(c);
    UiRect r = rect->ScreenRect();
    Vector2 topLeft = Screen::ScreenToWindow(Vector2(r.min.x, r.max.y));
    Vector2 bottomRight = Screen::ScreenToWindow(Vector2(r.max.x, r.min.y));
    out[0] = at.x;
    out[1] = at.y;
    out[2] = ready ? 1.0f : 0.0f;
    out[3] = topLeft.x;
    out[4] = topLeft.y;
    out[5] = bottomRight.x;
    out[6] = bottomRight.y;
    return out;
}

// The player's name as the name field holds it.
EMSCRIPTEN_KEEPALIVE const char* haulers_test_name() {
    GameUIManager* ui = FindObjectOfType<GameUIManager>();
    return ui && ui->ID() ? ui->ID()->text().c_str() : "";
}

// Saves a mark in the player's saved data, as the game saves after a delivery.
EMSCRIPTEN_KEEPALIVE void haulers_test_save_mark(int value) { PlayerPrefs::SetInt("BrowserTestMark", value); }

// Whether the game clock stands still (a focus loss, a hidden page).
EMSCRIPTEN_KEEPALIVE int haulers_test_paused() { return Time::Paused() ? 1 : 0; }

// Whether the game's sound is held (the pause screen is up).
EMSCRIPTEN_KEEPALIVE int haulers_test_sound_held() { return Audio::Held() ? 1 : 0; }

// The player's position (x, y, z), or null when there is no player (the start-up screens).
EMSCRIPTEN_KEEPALIVE const float* haulers_test_player_position() {
    static float out[3];
    CharacterManager* roster = CharacterManager::Instance();
    MyCharacter* player = roster ? roster->GetPlayer() : nullptr;
    if (!player) return nullptr;
    Vector3 p = player->transform()->Position();
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
    return out;
}

// Bakes a 20 x 20 floor with a 4 x 4 box in its middle and asks for a path straight across it.
// out: [status (0 none, 1 partial, 2 complete), corners, the path's least clearance from the
// box, the agent radius]. The game's own mesh is replaced: the page reloads afterwards.
EMSCRIPTEN_KEEPALIVE const float* haulers_test_navigation() {
    static float out[4];
    NavMeshSource src;
    src.Origin = "browser navigation check";
    src.Floor = {Vector3(-10, 0, -10), Vector3(10, 0, -10), Vector3(10, 0, 10), Vector3(-10, 0, 10)};
    src.AddObstacle(Vector3(0, 1, 0), Vector3(4, 2, 4));
    NavMeshPath path;
    out[0] = out[1] = out[2] = 0;
    out[3] = src.AgentRadius;
    if (!NavMesh::Bake(src) || !NavMesh::CalculatePath(Vector3(-8, 0, 0.3f), Vector3(8, 0, -0.3f), path)) return out;
    out[0] = path.Status == NavMeshPathStatus::PathComplete ? 2.0f : 1.0f;
    out[1] = static_cast<float>(path.Corners.size());
    float clearance = INFINITY;
    for (size_t i = 0; i + 1 < path.Corners.size(); ++i) {
        const Vector3& a = path.Corners[i];
        const Vector3& b = path.Corners[i + 1];
        for (int k = 0; k <= 100; ++k) {
            float t = static_cast<float>(k) / 100.0f;
            clearance = std::min(clearance, DistanceToBox(a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t, 2.0f, 2.0f));
        }
    }
    out[2] = clearance;
    return out;
}
}
