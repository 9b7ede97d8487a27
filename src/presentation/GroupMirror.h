#pragma once
// Shows an element shared by several pages (the chapter bar is on the lobby and on the result
// page): every frame its panel group takes the opacity of the most visible of its pages, and
// catches touches only while that page does.
//
// Set by the screen builder through Wiring: the element's own group and the pages' groups.
#include <vector>

#include "platform/scene/Component.h"

class CanvasGroup;

class GroupMirror : public Component {
public:
    GroupMirror() { SetWantsUpdate(); }
    struct Wiring {
        CanvasGroup* target = nullptr;
        std::vector<CanvasGroup*> sources;
    };
    // Takes the pages' look at once.
    void Wire(const Wiring& wiring);
    void Update() override;
    void Refresh();

private:
    Wiring _wired;
};
