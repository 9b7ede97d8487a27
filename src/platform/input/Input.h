#pragma once
// The game's input: the primary pointer (on a phone the first touch drives it), the current
// touches with their finger identifiers, the named axes "Horizontal" and "Vertical", a few keys
// and the text typed this frame (for the name field).
//
// Screen positions are in screen pixels with the origin at the bottom left, y up.
//
// A backend fills the frame's state in BeginFrame: SdlInput in the running game, ScriptedInput
// in tests and for the autoplay thumb. Input::Use installs one and registers the input service
// with the App, so the state is refreshed at the start of every frame. With no backend installed
// every query answers "nothing pressed".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/App.h"
#include "platform/math/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0};
    TouchPhase phase = TouchPhase::Began;
    // The finger that drives the primary pointer (the first one down while none held it).
    bool primary = false;
};

// Keys the game reads directly (the axes cover the arrows and WASD).
enum class Key { Return, Escape, Backspace, Space, Count };

// Everything a backend reports for one frame.
struct InputState {
    bool pointerDown = false;  // went down this frame
    bool pointerHeld = false;  // is down (including the frame it went down)
    bool pointerUp = false;    // went up this frame
    Vector2 pointerPosition{0};
    std::vector<Touch> touches;
    float horizontal = 0;  // [-1, 1]
    float vertical = 0;    // [-1, 1]
    bool keyHeld[static_cast<int>(Key::Count)] = {};
    bool keyDown[static_cast<int>(Key::Count)] = {};
    std::string text;  // UTF-8 typed this frame
};

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Writes this frame's state. `state` holds the previous frame's values on entry.
    virtual void BeginFrame(InputState& state) = 0;
};

class Input {
public:
    // Installs a backend (null: no input) and makes sure the input service runs each frame.
    static void Use(std::shared_ptr<InputBackend> backend);
    static InputBackend* Backend() { return _backend.get(); }

    // Button 0 is the primary pointer; other buttons never report anything.
    static bool GetMouseButtonDown(int button) { return button == 0 && _state.pointerDown; }
    static bool GetMouseButton(int button) { return button == 0 && _state.pointerHeld; }
    static bool GetMouseButtonUp(int button) { return button == 0 && _state.pointerUp; }
    static Vector2 MousePosition() { return _state.pointerPosition; }

    static int TouchCount() { return static_cast<int>(_state.touches.size()); }
    static const Touch& GetTouch(int index) { return _state.touches[static_cast<size_t>(index)]; }
    static const std::vector<Touch>& Touches() { return _state.touches; }

    // "Horizontal" or "Vertical"; any other name reads 0.
    static float GetAxis(std::string_view name);
    static bool GetKey(Key key) { return _state.keyHeld[static_cast<int>(key)]; }
    static bool GetKeyDown(Key key) { return _state.keyDown[static_cast<int>(key)]; }
    static const std::string& InputString() { return _state.text; }

    static const InputState& State() { return _state; }
    // Refreshes the state from the backend (the service calls it; tests may too).
    static void Poll();
    // Back to no backend and an empty state (tests).
    static void Reset();

private:
    static inline std::shared_ptr<InputBackend> _backend;
    static inline InputState _state;
};

// Runs Input::Poll at the start of every frame.
class InputService : public AppService {
public:
    static InputService& Get();
    ServiceSlot Slot() const override { return ServiceSlot::Input; }
    void BeginFrame() override { Input::Poll(); }
};
