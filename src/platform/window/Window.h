#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context through libepoxy, portrait by
// default, resizable (the frame is letterboxed), vsync on where the driver allows it. Without
// a display (SDL_VIDEODRIVER=offscreen) the same code renders into an EGL pbuffer.
//
// As an AppService it polls SDL's events at the start of every frame: losing and regaining the
// focus go through Focus (the game's pause screen, or the clock held until the focus returns);
// closing the window quits. Every event is handed to
// the listeners of Events (the input backend subscribes there) before the window's own handling.
#include <string>

#include "platform/app/App.h"
#include "platform/events/Callback.h"
#include "platform/window/Screen.h"

union SDL_Event;
struct SDL_Window;

struct WindowSettings {
    int width = Screen::LaunchWidth;
    int height = Screen::LaunchHeight;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // tests and screenshots need no visible window
    bool pauseOnFocusLoss = true;
    // An OpenGL ES 3.0 context instead of desktop 3.3 core (the phone and browser profile; the
    // browser offers nothing else).
#ifdef __EMSCRIPTEN__
    bool gles = true;
#else
    bool gles = false;
#endif
    std::string title = "Haulers";
};

class Window : public AppService {
public:
    ~Window() override;

    // Opens the window and its GL context; false (with the reason in Error()) if SDL's video or
    // a 3.3 context cannot be had.
    bool Open(const WindowSettings& settings);
    void Close();
    bool IsOpen() const { return _window != nullptr; }
    const std::string& Error() const { return _error; }
    bool Focused() const { return _focused; }

    // Makes this window's GL context the current one (after another window was used).
    void MakeCurrent();

    ServiceSlot Slot() const override { return ServiceSlot::Window; }
    void BeginFrame() override;
    // Presents the frame drawn so far.
    void Swap();

    // Every SDL event, as it is polled.
    Callback<const SDL_Event&> Events;

    // The window of the running game, or null (one window at a time).
    static Window* Current();

private:
    void Handle(const SDL_Event& e);
    void RefreshSize();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::string _error;
    bool _focused = true;
    bool _pausedByFocus = false;
    bool _pauseOnFocusLoss = true;
};
