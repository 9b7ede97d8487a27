/*
 * Copies the opacity and touch blocking of the most opaque source group into one target group,
 * once when wired and again every frame.
 */
#include "presentation/GroupMirror.h"

#include <algorithm>

#include "platform/log/Assert.h"
#include "platform/ui/CanvasGroup.h"

void GroupMirror::Wire(const Wiring& wiring) {
    HAULERS_ASSERT(
        wiring.target && std::find(wiring.sources.begin(), wiring.sources.end(), nullptr) == wiring.sources.end(),
        "a shared element mirrors its pages' groups into its own");
    _wired = wiring;
    Refresh();
}

void GroupMirror::Update() { Refresh(); }

void GroupMirror::Refresh() {
    float alpha = 0;
    bool blocks = false;
    for (CanvasGroup* g : _wired.sources) {
        // On equal opacity the later source wins; with no sources the target ends transparent and
        // lets touches through.
        if (g->Alpha() < alpha) continue;
        alpha = g->Alpha();
        blocks = g->BlocksRaycasts();
    }
    _wired.target->SetAlpha(alpha);
    _wired.target->SetBlocksRaycasts(blocks && alpha > 0);
}
