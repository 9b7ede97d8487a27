#pragma once
// Input driven by a script: tests and the autoplay thumb. Actions are queued and applied at the
// start of the following frames; each frame takes the pending moves and at most one press or
// release, so a press and a release queued together make a tap over two frames.
#include <string>
#include <vector>

#include "platform/input/Input.h"

class ScriptedInput : public InputBackend {
public:
    // The primary pointer (and finger 0) goes down at a screen position.
    void PressAt(const Vector2& position);
    // The pointer moves (held or not).
    void MoveTo(const Vector2& position);
    // The pointer goes up where it is.
    void Release();
    // A press and a release at one position.
    void Tap(const Vector2& position) {
        PressAt(position);
        Release();
    }
    bool Held() const { return _held; }
    bool Pending() const { return _head < _queue.size(); }

    // Named axes hold their value until changed.
    void SetAxis(const std::string& name, float value);
    // A key goes down (reported as down for one frame, held until released).
    void PressKey(Key key);
    void ReleaseKey(Key key);
    // Text typed during the next frame.
    void Type(const std::string& utf8);

    void BeginFrame(InputState& state) override;

private:
    enum class Kind { Press, Move, Release, KeyDown, KeyUp, Text };
    struct Action {
        explicit Action(Kind k, Vector2 p = Vector2(0)) : kind(k), position(p) {}
        Kind kind;
        Vector2 position;
        Key key = Key::Return;
        std::string text;
    };
    // Consumed from _head; emptied (keeping its capacity) once drained, so a steady script
    // allocates nothing frame after frame.
    std::vector<Action> _queue;
    size_t _head = 0;
    Vector2 _position{0};
    bool _held = false;
    float _horizontal = 0, _vertical = 0;
};
