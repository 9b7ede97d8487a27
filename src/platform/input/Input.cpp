/*
 * Holds one shared InputState that the service refreshes each frame through Poll, so queries made
 * between two polls agree.
 */
#include "platform/input/Input.h"

void Input::Use(std::shared_ptr<InputBackend> backend) {
    _backend = std::move(backend);
    App::Get().AddService(&InputService::Get());
}

float Input::GetAxis(std::string_view name) {
    if (name == "Horizontal") return _state.horizontal;
    if (name == "Vertical") return _state.vertical;
    return 0.0f;
}

void Input::Poll() {
    // One-frame flags never carry over, whatever the backend does.
    _state.pointerDown = false;
    _state.pointerUp = false;
    for (bool& k : _state.keyDown) k = false;
    _state.text.clear();
    // Held keys and the pointer position are left as they were, for the backend to update.
    if (_backend) _backend->BeginFrame(_state);
}

void Input::Reset() {
    _backend.reset();
    _state = InputState{};
}

InputService& InputService::Get() {
    static InputService service;
    return service;
}
