#pragma once
// A headless engine with a 720 x 1280 screen (one screen pixel per reference pixel), the
// scripted thumb as input and the UI's pointer step installed.
#include <memory>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"
#include "support/EngineFixture.h"

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::Reset();
        Screen::SetResolution(720, 1280, false);
        thumb = std::make_shared<ScriptedInput>();
        Input::Use(thumb);
        UiSystem::Install();
        UiSystem::Get().Reset();
    }
    void TearDown() override {
        UiSystem::Get().Reset();
        Input::Reset();
        EngineFixture::TearDown();
        Screen::Reset();
    }

    GameObject* MakeCanvas() {
        GameObject* c = scene->CreateObject("Canvas");
        c->AddComponent<RectTransform>()->Stretch();
        c->AddComponent<Canvas>();
        return c;
    }
    // An image that catches touches, centred at `center` (screen pixels) with `size`.
    GameObject* MakeImage(GameObject* parent, const char* name, Vector2 center, Vector2 size) {
        GameObject* o = scene->CreateObject(name, parent->transform());
        o->AddComponent<RectTransform>()->Place(Vector2(0), center, size);
        o->AddComponent<UiImage>();
        return o;
    }
    void Tap(Vector2 at) {
        thumb->Tap(at);
        Step(2);
    }

    std::shared_ptr<ScriptedInput> thumb;
};
