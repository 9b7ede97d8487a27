#pragma once
// A few of the game scene's screen parts, published for the autoplay thumb, the headless runner
// and the scenario tests: the three match buttons, the play clock, the count-down and the result
// page's group. The builder fills it; nothing of the game reads it.
#include "platform/scene/Component.h"

class Button;
class CanvasGroup;
class UiText;

class GameSceneLinks : public Component {
public:
    Button* startButton = nullptr;
    Button* continueButton = nullptr;
    Button* advertButton = nullptr;
    UiText* timeText = nullptr;
    UiText* countDownText = nullptr;
    CanvasGroup* startGroup = nullptr;
    CanvasGroup* resultGroup = nullptr;
};
