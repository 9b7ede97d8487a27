#pragma once
// Builds the game scene's whole screen tree: the canvas, the five pages with their buttons and
// texts, the rank rows, the chapter bar, the curtain, the costume and settings pop-ups, and the
// stick's touch area, with GameUIManager's fields wired. The caller binds the match flow's
// buttons (StartButton, ContinueButton, AdsButton) to GameManager.
#include "platform/math/Math.h"
#include "presentation/GameUIManager.h"

class Scene;
class VirtualJoystick;
class Transform;
class CanvasGroup;
struct UiBuilder;

struct GameUi {
    GameUIManager* manager = nullptr;
    VirtualJoystick* joystick = nullptr;
};

class GameUiFactory {
public:
    static GameUi Build(Scene& scene, Transform* parent = nullptr);
    // The result page's celebration (confetti) and consolation (drizzle) effects are world-space
    // particles: they are made under `anchor` (the camera, or the player's victory point) at
    // `localOffset` and handed to the screens, which play one of them on each result.
    static void AttachResultEffects(GameUIManager* ui, Transform* anchor, const Vector3& localOffset);

private:
    static void BuildStageBar(UiBuilder& b, Transform* canvas, GameUIManager::Wiring& w, CanvasGroup* lobby,
                              CanvasGroup* result);
    static void BuildLobby(UiBuilder& b, CanvasGroup* page, GameUIManager::Wiring& w);
    static void BuildRankRows(UiBuilder& b, Transform* parent, GameUIManager::Wiring& w);
    static VirtualJoystick* BuildStick(UiBuilder& b, Transform* parent);
    static void BuildInGame(UiBuilder& b, CanvasGroup* page, GameUIManager::Wiring& w, VirtualJoystick*& stick);
    static void BuildResult(UiBuilder& b, CanvasGroup* page, GameUIManager::Wiring& w);
    static void BuildCostume(UiBuilder& b, Transform* canvas, GameUIManager* ui, GameUIManager::Wiring& w);
    static void BuildSetting(UiBuilder& b, Transform* canvas, GameUIManager::Wiring& w);
    static void BuildGuide(UiBuilder& b, Transform* canvas, GameUIManager* ui);
    static void BuildBeacon(UiBuilder& b, GameObject* root, GameUIManager* ui, Transform* canvas);
    static void BuildPause(UiBuilder& b, Transform* canvas, Transform* inGame, GameUIManager::Wiring& w);
};
