#pragma once
// Runs the game in a window: opens it, installs the renderer, and runs the frame loop on the
// wall clock, in whole physics steps of 1/60 s, until the window closes. With a screenshot file
// it runs (offscreen when there is no display) until the game clock reaches the asked time,
// writes that frame as a PNG and exits.
//
// The loop is split into Begin, one Frame at a time and End, with its state on the heap, so that
// a host that calls the frames itself (the browser, once per animation frame) runs the same code.
#include <chrono>
#include <memory>

#include "platform/app/CommandLine.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

class ControllerRumble;
class SdlInput;

class WindowedRunner {
public:
    // Opens the window and the renderer and installs them, with the input backend, as the app's
    // services. Null when the window or the renderer cannot be had; `failCode` is then the exit
    // code (the reason is printed).
    static std::unique_ptr<WindowedRunner> Begin(const RunOptions& options, int& failCode);
    ~WindowedRunner();

    // One frame on the wall clock. False once the game asked to stop or --frames is reached.
    bool Frame();
    // When the last frame started (the desktop loop keeps to the frame rate from it).
    std::chrono::steady_clock::time_point FrameStart() const { return _frameStart; }
    // Steps fixed frames up to the screenshot's time and writes that frame; the exit code.
    int Screenshot();
    // Removes the services and closes the window; the exit code. Called once (the destructor
    // calls it when nobody did).
    int End(int code = 0);

private:
    WindowedRunner() = default;

    RunOptions _options;
    Window _window;
    Renderer _renderer;
    std::shared_ptr<SdlInput> _sdlInput;
    Subscription _inputEvents;  // the window's events, to the input backend
    std::shared_ptr<ControllerRumble> _rumble;
    std::chrono::steady_clock::time_point _last, _frameStart;
    long long _frames = 0;
    bool _ended = false;
    bool _catching = false;  // the stop signals are ours until End
};

// Begin, frames until done, End. Returns the process exit code: 0, 1 when the window or the PNG
// cannot be made, 130 or 143 after SIGINT or SIGTERM (the game shut down in order).
int RunWindowed(const RunOptions& options);
