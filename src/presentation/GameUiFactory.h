#pragma once
// Builds the game scene's whole screen tree: the canvas, the five pages with their buttons and
// texts, the rank rows, the chapter bar, the curtain, the costume and settings pop-ups, and the
// stick's touch area, with GameUIManager's fields wired. The caller binds the match flow's
// buttons (StartButton, ContinueButton, AdsButton) to GameManager.
class Scene;
class GameUIManager;
class VirtualJoystick;
class Transform;

struct GameUi {
    GameUIManager* manager = nullptr;
    VirtualJoystick* joystick = nullptr;
};

class GameUiFactory {
public:
    static GameUi Build(Scene& scene, Transform* parent = nullptr);
};
