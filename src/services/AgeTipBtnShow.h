#pragma once
// The age-rating tip: shown when its object first becomes active, hidden three seconds later.
#include "platform/scene/Component.h"

class AgeTipBtnShow : public Component {
public:
    static constexpr float kShowSeconds = 3.0f;
    void Start() override;
    void HideAgeTip();
};
