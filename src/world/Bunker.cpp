/*
 * Switches the wired model parts on and off to match a delivered count.
 */
#include "world/Bunker.h"

#include "core/GameDataEditor.h"
#include "platform/log/Assert.h"
#include "platform/scene/GameObject.h"

namespace {
void Show(GameObject* part, bool on) { part->SetActive(on); }
}  // namespace

void Bunker::Wire(const Wiring& wiring) {
    HAULERS_ASSERT(wiring.base && wiring.pilar && wiring.roof && wiring.door && wiring.wall,
                   "Bunker needs its five parts wired");
    _parts = wiring;
}

void Bunker::Init() {
    // Without a tuning record the threshold keeps its present value, 10 at first.
    if (GameDataEditor* data = GameDataEditor::Instance()) _buildNumber = data->BuildNumber;
    Build(0.0f);
}

// Hides four parts before choosing, so a lower count also takes the pillar away. With a threshold
// of 10, 9 shows no pillar and 10 does; a count other than zero leaves the base as it was.
void Bunker::Build(float value) {
    Show(_parts.door, false);
    Show(_parts.wall, false);
    Show(_parts.roof, false);
    Show(_parts.pilar, false);
    if (value == 0.0f) {
        Show(_parts.base, true);
        return;
    }
    if (value >= static_cast<float>(_buildNumber)) Show(_parts.pilar, true);
}

void Bunker::Complete() {
    Show(_parts.base, true);
    Show(_parts.door, true);
    Show(_parts.wall, true);
    Show(_parts.pilar, true);
    Show(_parts.roof, true);
}
