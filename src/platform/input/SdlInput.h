#pragma once
// Input from SDL2: the mouse acts as the finger, touch screens report real fingers (the first
// touch drives the primary pointer), the keyboard gives the arrows and WASD axes and typed text,
// and a game controller's left stick adds to the axes. The window hands every SDL event to
// HandleEvent as it polls; BeginFrame turns what arrived into the frame's state.
//
// Window positions (origin top left) are converted to screen pixels (origin bottom left) by
// Screen::WindowToScreen, which knows the letterbox; SetWindowToScreen replaces it (tests).
#include <array>
#include <vector>

#include "platform/input/Input.h"

union SDL_Event;
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name for it

class SdlInput : public InputBackend {
public:
    using WindowToScreen = Vector2 (*)(const Vector2& windowPixel);

    SdlInput();
    ~SdlInput() override;

    void HandleEvent(const SDL_Event& e);
    void BeginFrame(InputState& state) override;

    void SetWindowToScreen(WindowToScreen convert) { _convert = convert; }
    // The opened game controller, or null (the vibration backend rumbles it).
    _SDL_GameController* Controller() const { return _controller; }
    // The SdlInput installed last, or null.
    static SdlInput* Current();

    // Callback-friendly form for Window::Events.
    static void OnEvent(void* self, const SDL_Event& e);

private:
    Vector2 ToScreen(float windowX, float windowY) const;
    void OpenController(int deviceIndex);

    WindowToScreen _convert = nullptr;
    // Pointer transitions that arrived since the last frame, applied one per frame so that a
    // quick tap still shows a down frame and an up frame.
    std::vector<int> _pendingPointer;  // +1 down, -1 up
    bool _held = false;
    Vector2 _position{0};
    long long _primaryFinger = -1;  // SDL finger id driving the pointer, -1 for the mouse
    struct Finger {
        long long sdlId;
        int fingerId;
        Vector2 position;
        TouchPhase phase;
        bool primary;
    };
    std::vector<Finger> _fingers;
    int _nextFingerId = 0;
    std::array<bool, static_cast<int>(Key::Count)> _keyHeld{};
    std::array<bool, static_cast<int>(Key::Count)> _keyPressed{};
    bool _left = false, _right = false, _up = false, _down = false;
    std::string _text;
    _SDL_GameController* _controller = nullptr;
};
