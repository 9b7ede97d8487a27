#pragma once
// A button: a press and a release over the same button (the top-most button under the pointer
// both times) is a click, which invokes OnClick. The button reacts to touches on its own
// object's graphic and on its children's. While pressed its graphic is drawn darker.
// A button ignores touches while not interactable, or while a panel group above it is not.
#include <vector>

#include "platform/events/Callback.h"
#include "platform/scene/Component.h"

class Button : public Component {
public:
    ~Button() override;
    Callback<> OnClick;

    // A click binding made when the scene is built (the start button's StartTheGame, a retry
    // button's login): the button keeps its handle, so the binding lasts as long as the button.
    // The listener must live as long as the button does, as the scene's own objects do.
    template <class T>
    void Bind(T* obj, void (T::*method)()) {
        _bindings.push_back(OnClick.Subscribe(obj, method));
    }
    void Bind(void* ctx, void (*fn)(void*)) { _bindings.push_back(OnClick.Subscribe(ctx, fn)); }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Interactable itself and under groups that are.
    bool IsInteractable() const;
    bool Pressed() const { return _pressed; }

    // What a click does; the event system calls it (tests and tools may too).
    void Click() { OnClick.Invoke(); }

private:
    friend class UiSystem;
    bool _interactable = true;
    bool _pressed = false;
    std::vector<Subscription> _bindings;
};
