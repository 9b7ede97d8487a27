#pragma once
// Shows an element shared by several pages (the chapter bar is on the lobby and on the result
// page): every frame its panel group takes the opacity of the most visible of its pages, and
// catches touches only while that page does.
#include <vector>

#include "platform/scene/Component.h"

class CanvasGroup;

class GroupMirror : public Component {
public:
    GroupMirror() { SetWantsUpdate(); }
    void Update() override;
    void Refresh();

    CanvasGroup* Target = nullptr;
    std::vector<CanvasGroup*> Sources;
};
