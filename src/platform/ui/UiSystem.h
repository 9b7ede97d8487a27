#pragma once
// The UI's event system and drawing pass.
//
// Hit test: every graphic that is active, a touch target and contains the point, on a canvas,
// not under a panel group that lets touches through; the results come top-most first (the
// reverse of drawing order: later canvases, later siblings and children over parents).
//
// Each frame (an AppService, after input): a press finds the top-most button or input field
// under the pointer (on the hit object or its ancestors) and holds it; the release clicks it
// if the top-most one under the pointer is still the same. A press outside a focused input
// field ends its editing; typed text goes to the focused field.
//
// Draw: BuildDrawList walks every canvas in order and collects the quads of the visible
// graphics (alpha multiplied by the panel groups above them).
#include <vector>

#include "platform/app/App.h"
#include "platform/math/Math.h"
#include "platform/ui/UiDrawList.h"

class GameObject;
class Graphic;
class Button;
class UiInputField;
class Canvas;

struct UiRaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int depth = 0;  // drawing order: higher is on top
};

class UiSystem : public AppService {
public:
    static UiSystem& Get();
    // Registers the UI's frame step with the App (after the input service). Idempotent.
    static void Install();

    // Every UI element under a screen point, top-most first. `results` is cleared first.
    static void RaycastAll(const Vector2& screen, std::vector<UiRaycastResult>& results);
    // The top-most UI element under a screen point, or null.
    static GameObject* TopMost(const Vector2& screen);

    // The pointer-over test of the stick and the screen metrics: the top-most UI element at the
    // point, or null. (Past the UI the test would ask for a 2D collider under the point; the game
    // has none.) `results` is reused.
    static GameObject* PointerOver(const Vector2& screen, std::vector<UiRaycastResult>& results);

    // Quads of every visible UI element, in drawing order. The list is cleared first.
    static void BuildDrawList(UiDrawList& list);

    // The pointer step (the service calls it each frame; tests may call it directly).
    void ProcessPointer();
    ServiceSlot Slot() const override { return ServiceSlot::Pointer; }
    // The other fingers: a button takes a tap from any of them, as from the pointer.
    void ProcessOtherFingers();
    void BeginFrame() override { ProcessPointer(); }

    UiInputField* Focused() const { return _focused; }
    void Reset();
    // Buttons and fields call this as they go, so that nothing points at them afterwards.
    void Forget(const void* element);

private:
    std::vector<UiRaycastResult> _results;
    Button* _pressedButton = nullptr;
    // Buttons pressed by fingers other than the pointer's (a second finger taps pause while the
    // first steers): finger id and the button under it when it came down (null: none).
    std::vector<std::pair<int, Button*>> _fingerButtons;
    UiInputField* _pressedField = nullptr;
    UiInputField* _focused = nullptr;
};

// Whether the element is drawn and hit: active in the hierarchy and enabled (tests use this).
bool UiVisible(const Graphic* g);
// Alpha product of the panel groups above (and on) the object.
float UiGroupAlpha(const GameObject* obj);
// Whether every panel group above (and on) the object blocks raycasts / is interactable.
bool UiGroupsBlockRaycasts(const GameObject* obj);
bool UiGroupsInteractable(const GameObject* obj);
