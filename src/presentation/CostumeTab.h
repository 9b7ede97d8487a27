#pragma once
// A costume tab's button: selects its tab on the costume page.
#include "platform/scene/Component.h"

class GameUIManager;

class CostumeTab : public Component {
public:
    void OnClick();

    GameUIManager* Ui = nullptr;
    int Index = 0;
};
