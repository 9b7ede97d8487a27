#pragma once
// Keeps the world's labels (names over characters and homes, the homes' counters) readable and
// out of the way: a label is hidden while any HUD element drawn over the arena overlaps it (the
// rank rows, the clock, a hint, a button; the result page's shade, a pop-up's shade or the
// finale's curtain cover the whole screen and so hide every label), while it would show under
// MinWindowPixels high in the window, and, for a home's counter, while it counts nothing yet.
// A label never shows taller than the font's glyphs are rasterised (it is drawn smaller
// instead), so that it stays sharp; the player's own name tag is drawn at least
// PlayerMinWindowPixels high rather than hidden: it is how the player finds themselves in the
// finale's wide shots.
//
// It runs once a frame after everything has moved (an app service's late step), and only
// switches labels on and off: nothing it does reaches the match. Its lists are sized at its first
// step, for the HUD's elements and every label then made, so that a frame of play allocates
// nothing (a label that first shows mid-match, a home's counter, finds its place kept).
//
// Set in the scene (GameUiFactory) through Wiring: the HUD's canvas, required.
#include <unordered_map>
#include <vector>

#include "platform/app/App.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiDrawList.h"

class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
class TextMesh;
class Transform;

class WorldLabelGuard : public Component, public AppService {
public:
    static constexpr float MinWindowPixels = 12.0f;
    static constexpr float PlayerMinWindowPixels = 14.0f;
    // A HUD element this faint does not count as covering anything.
    static constexpr float CoveringOpacity = 0.05f;

    struct Wiring {
        Transform* canvas = nullptr;
    };
    void Wire(const Wiring& wiring) { _wired = wiring; }
    // The label spared the size rule (the player's name tag), or none.
    void SetPlayerLabel(const TextMesh* label) { _playerLabel = label; }

    void Awake() override;
    void OnDestroy() override;
    ServiceSlot Slot() const override { return ServiceSlot::WorldLabels; }
    void LateUpdate(float dt) override;
    // Decides every label now.
    void Refresh();

    // Where a label shows on screen (screen pixels, origin bottom left); false behind the camera.
    static bool LabelRect(const TextMesh* label, UiRect& rect);

private:
    void CollectCovers();
    bool Hidden(const UiRect& r, float toWindow) const;
    // Sets the label's size for this frame from its own; false when it is not in front.
    bool Fit(TextMesh* label, float toWindow, UiRect& r);

    Wiring _wired;
    const TextMesh* _playerLabel = nullptr;
    std::vector<UiRect> _covers;
    // The HUD's elements in tree order, each with the index past its branch.
    struct Node {
        const GameObject* object;
        const CanvasGroup* group;
        const Graphic* graphic;
        const RectTransform* rect;
        int parent;
        int end;
    };
    void BuildTree();
    std::vector<Node> _tree;
    std::vector<float> _alpha;
    bool _treeBuilt = false;
    // Each label's own size, which the size rule scales from.
    std::unordered_map<const TextMesh*, float> _ownSize;
};
