#include "world/Bunker.h"

#include "core/GameDataEditor.h"
#include "platform/scene/GameObject.h"

namespace {
void Show(GameObject* part, bool on) {
    if (part) part->SetActive(on);
}
}  // namespace

void Bunker::Init() {
    if (GameDataEditor* data = GameDataEditor::Instance()) _buildNumber = data->BuildNumber;
    Build(0.0f);
}

void Bunker::Build(float value) {
    Show(_door, false);
    Show(_wall, false);
    Show(_roof, false);
    Show(_pilar, false);
    if (value == 0.0f) {
        Show(_base, true);
        return;
    }
    if (value >= static_cast<float>(_buildNumber)) Show(_pilar, true);
}

void Bunker::Complete() {
    Show(_base, true);
    Show(_door, true);
    Show(_wall, true);
    Show(_pilar, true);
    Show(_roof, true);
}
