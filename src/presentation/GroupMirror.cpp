#include "presentation/GroupMirror.h"

#include "platform/ui/CanvasGroup.h"

void GroupMirror::Update() { Refresh(); }

void GroupMirror::Refresh() {
    if (!Target) return;
    float alpha = 0;
    bool blocks = false;
    for (CanvasGroup* g : Sources) {
        if (!g || g->Alpha() < alpha) continue;
        alpha = g->Alpha();
        blocks = g->BlocksRaycasts();
    }
    Target->SetAlpha(alpha);
    Target->SetBlocksRaycasts(blocks && alpha > 0);
}
