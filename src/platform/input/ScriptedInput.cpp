/*
 * Feeds queued actions into the frame state: the action methods only append, and BeginFrame drains
 * them in order until a second pointer edge. Axes bypass the queue, so a SetAxis shows at the next
 * BeginFrame even while actions are still waiting.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

void ScriptedInput::PressAt(const Vector2& position) { _queue.emplace_back(Kind::Press, position); }
void ScriptedInput::MoveTo(const Vector2& position) { _queue.emplace_back(Kind::Move, position); }
void ScriptedInput::Release() { _queue.emplace_back(Kind::Release); }

void ScriptedInput::SetAxis(const std::string& name, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    if (name == "Horizontal") _horizontal = value;
    if (name == "Vertical") _vertical = value;
}

void ScriptedInput::PressKey(Key key) {
    Action a{Kind::KeyDown};
    a.key = key;
    _queue.push_back(a);
}
void ScriptedInput::ReleaseKey(Key key) {
    Action a{Kind::KeyUp};
    a.key = key;
    _queue.push_back(a);
}
void ScriptedInput::Type(const std::string& utf8) {
    Action a{Kind::Text};
    a.text = utf8;
    _queue.push_back(a);
}

void ScriptedInput::BeginFrame(InputState& state) {
    bool transition = false;
    while (_head < _queue.size()) {
        const Action& a = _queue[_head];
        bool isPointerEdge = a.kind == Kind::Press || a.kind == Kind::Release;
        // Everything behind the blocked edge waits with it, so order holds: with Press, Move,
        // Release queued, one frame takes the press and the move, and the next the release.
        if (isPointerEdge && transition) break;  // one press or release per frame
        switch (a.kind) {
            case Kind::Press:
                _position = a.position;
                // A press while already held raises no flag but still uses up the frame's edge.
                if (!_held) state.pointerDown = true;
                _held = true;
                transition = true;
                break;
            case Kind::Release:
                if (_held) state.pointerUp = true;
                _held = false;
                transition = true;
                break;
            case Kind::Move: _position = a.position; break;
            case Kind::KeyDown:
                state.keyDown[static_cast<int>(a.key)] = true;
                state.keyHeld[static_cast<int>(a.key)] = true;
                break;
            // Held state persists in the caller's struct until this clears it; a key-down and
            // key-up drained together leave keyDown true and keyHeld false.
            case Kind::KeyUp: state.keyHeld[static_cast<int>(a.key)] = false; break;
            case Kind::Text: state.text += a.text; break;
        }
        ++_head;
    }
    if (_head == _queue.size()) {
        _queue.clear();
        _head = 0;
    }
    state.pointerHeld = _held;
    state.pointerPosition = _position;
    state.touches.clear();
    // The release frame still carries the touch, once, as Ended; a held finger reports Moved even
    // at rest.
    if (_held || state.pointerUp) {
        Touch t;
        t.fingerId = 0;
        t.primary = true;
        t.position = _position;
        t.phase = state.pointerDown ? TouchPhase::Began : state.pointerUp ? TouchPhase::Ended : TouchPhase::Moved;
        state.touches.push_back(t);
    }
    state.horizontal = _horizontal;
    state.vertical = _vertical;
}
