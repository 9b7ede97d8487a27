#pragma once
// The game's real screen tree (GameUiFactory) on a headless engine with saved data, the
// scripted thumb and a scripted channel SDK.
#include <memory>

#include "core/DataManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "presentation/GameUIManager.h"
#include "presentation/GameUiFactory.h"
#include "presentation/RankDisplay.h"
#include "presentation/UiTestAccess.h"
#include "support/WithScriptedSdk.h"

class PresentationFixture : public WithScriptedSdk<UiFixture> {
protected:
    void SetUp() override {
        WithScriptedSdk::SetUp();
        if (buildOnSetUp) BuildScene();
    }
    // False for the tests that build the screens themselves (after choosing a language).
    bool buildOnSetUp = true;
    // The game scene's screens and saved data, as a fresh start of the game builds them.
    void BuildScene(int level = 0) {
        data = scene->CreateObject("DataManager")->AddComponent<DataManager>();
        data->Init();
        GameUi built = GameUiFactory::Build(*scene);
        ui = built.manager;
        joystick = built.joystick;
        ui->Init(data, level);
    }
    // The centre of a UI element in screen pixels.
    static Vector2 CenterOf(Component* c) {
        return c->gameObject()->GetComponent<RectTransform>()->ScreenRect().Center();
    }
    CanvasGroup* Group(UIPageLevel p) { return UiTestAccess::Group(ui, p); }

    DataManager* data = nullptr;
    GameUIManager* ui = nullptr;
    VirtualJoystick* joystick = nullptr;
};
