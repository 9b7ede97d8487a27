/*
 * Walks the canvas trees for two purposes, drawing and hit testing, and turns pointer, touch and
 * key input into clicks and text editing. Visit serves both, so what lies on top on screen is also
 * what is hit first. ProcessPointer runs once a frame: it lets go of dead elements, handles press
 * and release, then the other fingers, then typed text. Between frames the system holds bare
 * pointers to buttons and fields, which stay valid only because elements call Forget as they go.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace UiCanvases {
// A local static is built on first use, so canvases can be listed whatever order the translation
// units initialise in.
std::vector<Canvas*>& All() {
    static std::vector<Canvas*> all;
    return all;
}
}  // namespace UiCanvases

namespace {
// How much darker a pressed button draws, and how faded a disabled one.
constexpr float PressedTint = 0.8f;
constexpr float DisabledAlpha = 0.5f;

// Canvases in drawing order (sorting order, then creation); reused between calls.
const std::vector<Canvas*>& SortedCanvases() {
    // One vector serves every call, so the result holds only until the next call; nothing run
    // while looping over it may ask for the canvases again.
    static std::vector<Canvas*> sorted;
    sorted.clear();
    for (Canvas* c : UiCanvases::All()) {
        if (c->IsActiveAndEnabled() && !c->gameObject()->IsDestroyed()) sorted.push_back(c);
    }
    // Insertion sort keeps creation order among equals and, unlike std::stable_sort, needs no
    // temporary buffer: the walk allocates nothing.
    for (size_t i = 1; i < sorted.size(); ++i) {
        Canvas* c = sorted[i];
        size_t j = i;
        // The strict comparison stops at equals: orders A 1, B 0, C 1 come out as B, A, C.
        for (; j > 0 && sorted[j - 1]->SortingOrder() > c->SortingOrder(); --j) sorted[j] = sorted[j - 1];
        sorted[j] = c;
    }
    return sorted;
}

// Either point and hits are set, or list is; the choice decides what Visit does. depth runs on
// across canvases, so it is comparable within one walk.
struct Walk {
    const Vector2* point = nullptr;  // hit test point, or null when drawing
    std::vector<UiRaycastResult>* hits = nullptr;
    UiDrawList* list = nullptr;
    int depth = 0;
};

// Depth first in sibling order: parents under their children, earlier siblings under later ones.
void Visit(GameObject* obj, float alpha, bool blocks, float scale, Walk& w) {
    // Returning here drops the whole subtree, while a merely disabled graphic further down is
    // skipped and its children are still visited.
    if (!obj->ActiveInHierarchy() || obj->IsDestroyed()) return;
    if (auto* group = obj->GetComponent<CanvasGroup>(); group && group->Enabled()) {
        alpha *= group->Alpha();
        // Only ever narrows: a group deeper down cannot block touches again once one above lets
        // them through.
        blocks = blocks && group->BlocksRaycasts();
    }
    if (w.point && !blocks) return;  // a group that lets touches through: nothing below is hit
    if (auto* g = obj->GetComponent<Graphic>(); g && g->Enabled()) {
        if (auto* rect = obj->GetComponent<RectTransform>()) {
            UiRect r = rect->ScreenRect();
            if (w.point) {
                if (g->RaycastTarget() && r.Contains(*w.point)) w.hits->push_back({obj, g, w.depth});
            } else if (alpha > 0) {
                float a = alpha;
                // Populate takes its colour from the graphic, so the pressed tint is written into
                // it for the call and undone right after. A green of 0.5 draws as 0.4.
                Color saved = g->GetColor();
                if (auto* b = obj->GetComponent<Button>()) {
                    if (!b->IsInteractable()) a *= DisabledAlpha;
                    else if (b->Pressed())
                        g->SetColor(
                            Color(saved.r * PressedTint, saved.g * PressedTint, saved.b * PressedTint, saved.a));
                }
                g->Populate(*w.list, r, scale, a);
                g->SetColor(saved);
            }
        }
        // Counts each enabled graphic the walk reaches, hit or not, so the depths in a result may
        // have gaps.
        ++w.depth;
    }
    for (Transform* child : obj->transform()->Children()) Visit(child->gameObject(), alpha, blocks, scale, w);
}

template <class T>
T* HandlerFor(GameObject* obj) {
    // Climbs from the hit object, so a press on a label inside a button reaches the button. A
    // disabled component does not end the search; an active one higher up can still answer.
    for (Transform* t = obj->transform(); t; t = t->Parent()) {
        if (T* c = t->gameObject()->GetComponent<T>(); c && c->IsActiveAndEnabled()) return c;
    }
    return nullptr;
}
}  // namespace

UiSystem& UiSystem::Get() {
    static UiSystem system;
    return system;
}

void UiSystem::Install() {
    App::Get().AddService(&InputService::Get());
    App::Get().AddService(&Get());
}

void UiSystem::RaycastAll(const Vector2& screen, std::vector<UiRaycastResult>& results) {
    results.clear();
    Walk w;
    w.point = &screen;
    w.hits = &results;
    for (Canvas* c : SortedCanvases()) Visit(c->gameObject(), 1.0f, true, c->ScaleFactor(), w);
    // The walk collects in drawing order, bottom first; callers want the top element at the front.
    std::reverse(results.begin(), results.end());
}

GameObject* UiSystem::TopMost(const Vector2& screen) {
    auto& results = Get()._results;
    RaycastAll(screen, results);
    return results.empty() ? nullptr : results.front().gameObject;
}

GameObject* UiSystem::PointerOver(const Vector2& screen, std::vector<UiRaycastResult>& results) {
    RaycastAll(screen, results);
    return results.empty() ? nullptr : results.front().gameObject;
}

void UiSystem::BuildDrawList(UiDrawList& list) {
    list.Clear();
    Walk w;
    w.list = &list;
    for (Canvas* c : SortedCanvases()) Visit(c->gameObject(), 1.0f, true, c->ScaleFactor(), w);
}

// Press is handled before release, so a tap that begins and ends within one frame still clicks.
void UiSystem::ProcessPointer() {
    // Elements switched off since the last frame are let go.
    auto alive = [](Component* c) { return c && !c->gameObject()->IsDestroyed() && c->IsActiveAndEnabled(); };
    if (_pressedButton && !alive(_pressedButton)) {
        _pressedButton->_pressed = false;
        _pressedButton = nullptr;
    }
    if (_pressedField && !alive(_pressedField)) _pressedField = nullptr;
    if (_focused && !alive(_focused)) _focused = nullptr;

    Vector2 p = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) {
        RaycastAll(p, _results);
        GameObject* top = _results.empty() ? nullptr : _results.front().gameObject;
        Button* button = top ? HandlerFor<Button>(top) : nullptr;
        UiInputField* field = top ? HandlerFor<UiInputField>(top) : nullptr;
        if (button && button->IsInteractable()) {
            _pressedButton = button;
            button->_pressed = true;
        }
        // The field itself and all groups above it must be interactable; otherwise null is stored,
        // and the check below then ends any current editing.
        _pressedField = field && field->Interactable() && UiGroupsInteractable(field->gameObject()) ? field : nullptr;
        if (_focused && _focused != _pressedField) {
            UiInputField* f = _focused;
            // Cleared before the call, so anything Unfocus sets off already sees no focused field.
            _focused = nullptr;
            f->Unfocus();
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        RaycastAll(p, _results);
        GameObject* top = _results.empty() ? nullptr : _results.front().gameObject;
        // The held elements are moved to locals and the members cleared first, so a click handler
        // finds the system in its released state.
        Button* pressed = _pressedButton;
        UiInputField* pressedField = _pressedField;
        if (pressed) pressed->_pressed = false;
        _pressedButton = nullptr;
        _pressedField = nullptr;
        // The pointer may leave the button and come back while held; only where it ends counts.
        // Interactability is checked again because it can change during the hold.
        if (pressed && top && HandlerFor<Button>(top) == pressed && pressed->IsInteractable()) pressed->Click();
        if (pressedField && top && HandlerFor<UiInputField>(top) == pressedField) {
            _focused = pressedField;
            pressedField->Focus();
        }
    }
    ProcessOtherFingers();
    // Tested only now, since the steps above can move or clear the focus: text arriving in the
    // same frame as a press outside goes nowhere.
    if (_focused) {
        if (!Input::InputString().empty()) _focused->Append(Input::InputString());
        if (Input::GetKeyDown(Key::Backspace)) _focused->Backspace();
        if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Escape)) {
            UiInputField* f = _focused;
            _focused = nullptr;
            f->Unfocus();
        }
    }
}

// These fingers only click buttons: they never focus a field and do not set the pressed state, so
// the button is not tinted.
void UiSystem::ProcessOtherFingers() {
    auto buttonAt = [this](const Vector2& p) -> Button* {
        RaycastAll(p, _results);
        GameObject* top = _results.empty() ? nullptr : _results.front().gameObject;
        Button* button = top ? HandlerFor<Button>(top) : nullptr;
        return button && button->IsInteractable() ? button : nullptr;
    };
    // Fingers gone without an end, or held by a button switched off since, are let go.
    std::erase_if(_fingerButtons, [](const std::pair<int, Button*>& f) {
        bool present = std::any_of(Input::Touches().begin(), Input::Touches().end(),
                                   [&](const Touch& t) { return t.fingerId == f.first; });
        return !present || (f.second && (f.second->gameObject()->IsDestroyed() || !f.second->IsActiveAndEnabled()));
    });
    for (const Touch& t : Input::Touches()) {
        if (t.primary) continue;
        auto it = std::find_if(_fingerButtons.begin(), _fingerButtons.end(),
                               [&](const std::pair<int, Button*>& f) { return f.first == t.fingerId; });
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (it == _fingerButtons.end()) {
            // A finger seen for the first time: down now (or down and up within one frame).
            Button* under = buttonAt(t.position);
            if (!ended) {
                // A null button is recorded too. Without it, a finger that came down on empty
                // space would count as new in the next frame and could press a button it slid
                // onto.
                _fingerButtons.emplace_back(t.fingerId, under);
            } else if (under && t.phase == TouchPhase::Ended) {
                under->Click();
            }
            continue;
        }
        if (!ended) continue;
        Button* pressed = it->second;
        // Erased before the click: a handler may end up in Reset or Forget, which change this
        // vector and would invalidate the iterator.
        _fingerButtons.erase(it);
        if (pressed && t.phase == TouchPhase::Ended && buttonAt(t.position) == pressed) pressed->Click();
    }
}

// Lets go of everything without clicking a button or calling Unfocus on the field.
void UiSystem::Reset() {
    _fingerButtons.clear();
    if (_pressedButton) _pressedButton->_pressed = false;
    _pressedButton = nullptr;
    _pressedField = nullptr;
    _focused = nullptr;
}

// Compares addresses and never follows the pointer, so an element can call it while being
// destroyed.
void UiSystem::Forget(const void* element) {
    std::erase_if(_fingerButtons, [&](const std::pair<int, Button*>& f) { return f.second == element; });
    if (_pressedButton == element) _pressedButton = nullptr;
    if (_pressedField == element) _pressedField = nullptr;
    if (_focused == element) _focused = nullptr;
}

// Opacity is not considered: an element faded to alpha 0 by its groups still counts as visible.
bool UiVisible(const Graphic* g) { return g && g->IsActiveAndEnabled(); }

float UiGroupAlpha(const GameObject* obj) {
    float a = 1.0f;
    for (const Transform* t = obj->transform(); t; t = t->Parent()) {
        if (auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g && g->Enabled()) a *= g->Alpha();
    }
    return a;
}

// One enabled group that lets touches through is enough for false; an object under no group gives
// true.
bool UiGroupsBlockRaycasts(const GameObject* obj) {
    for (const Transform* t = obj->transform(); t; t = t->Parent()) {
        if (auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->BlocksRaycasts())
            return false;
    }
    return true;
}

bool UiGroupsInteractable(const GameObject* obj) {
    for (const Transform* t = obj->transform(); t; t = t->Parent()) {
        if (auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->Interactable())
            return false;
    }
    return true;
}
