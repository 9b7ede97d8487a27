#include "platform/window/WindowedRunner.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/app/App.h"
#include "platform/audio/Vibration.h"
#include "platform/input/ControllerRumble.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/UiDump.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"

namespace {

// Screenshots step the game clock in fixed frames so that the picture at a given time is the
// same on every machine, however fast it renders.
constexpr float kScreenshotStepSeconds = 1.0f / 60.0f;
// The played window steps physics as headless runs and tests do, in whole steps of 1/60 s taken
// from the wall clock; a frame takes at most five (a frame rate down to 12 fps keeps real time;
// below it, or after a stall, the game slows down instead of falling further behind).
constexpr float kPhysicsStepSeconds = 1.0f / 60.0f;
constexpr int kMaxPhysicsStepsPerFrame = 5;

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
    // The page's canvas.
    return true;
#endif
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

// Keeps to the target frame rate when vsync does not (an off-screen or unsynchronised driver), or
// to the cap given on the command line (none at 0).
void Pace(std::chrono::steady_clock::time_point frameStart, int cap) {
    if (cap == 0) return;
    int fps = cap > 0 ? cap : Screen::TargetFrameRate();
    if (fps <= 0) fps = 60;
    auto budget = std::chrono::microseconds(1000000 / fps);
    auto spent = std::chrono::steady_clock::now() - frameStart;
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
}

// SIGINT and SIGTERM end the game as closing the window does: the frame loop stops, everything
// is shut down in order and the exit code says which signal it was (128 + its number).
volatile std::sig_atomic_t g_stopSignal = 0;
#ifndef __EMSCRIPTEN__
void OnStopSignal(int signal) {
    if (g_stopSignal == 0) g_stopSignal = signal;
}
struct sigaction g_previousInt;
struct sigaction g_previousTerm;
#endif

void CatchStopSignals(bool on) {
#ifndef __EMSCRIPTEN__
    if (on) {
        g_stopSignal = 0;
        struct sigaction sa {};
        sa.sa_handler = OnStopSignal;
        sigemptyset(&sa.sa_mask);
        ::sigaction(SIGINT, &sa, &g_previousInt);
        ::sigaction(SIGTERM, &sa, &g_previousTerm);
    } else {
        ::sigaction(SIGINT, &g_previousInt, nullptr);
        ::sigaction(SIGTERM, &g_previousTerm, nullptr);
    }
#else
    (void)on;
#endif
}

}  // namespace

std::unique_ptr<WindowedRunner> WindowedRunner::Begin(const RunOptions& options, int& failCode) {
    // A screenshot or a UI dump: a fixed-step run to one moment, written, then exit.
    bool screenshot = !options.screenshot.empty() || !options.dumpUi.empty();
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((!driver || !*driver) && !HasDisplay()) {
        // No display: draw the same frames into an EGL pbuffer.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }

    // The game handles the stop signals itself (below), not through the window's quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::unique_ptr<WindowedRunner> r(new WindowedRunner());
    r->_options = options;
    WindowSettings ws;
    ws.width = options.width;
    ws.height = options.height;
    ws.fullscreen = options.fullscreen;
    ws.hidden = screenshot;
    ws.vsync = !screenshot && options.fps < 0;
    ws.pauseOnFocusLoss = !screenshot;
    if (!r->_window.Open(ws)) {
        std::fprintf(stderr, "haulers: cannot open the window: %s\n", r->_window.Error().c_str());
        r->_ended = true;
        failCode = 1;
        return nullptr;
    }
    if (!r->_renderer.Init(&r->_window)) {
        std::fprintf(stderr, "haulers: cannot start the renderer: %s\n", r->_renderer.Error().c_str());
        r->_ended = true;
        r->_window.Close();
        failCode = 1;
        return nullptr;
    }

    App& app = App::Get();
    app.SetHeadless(false);
    // The window takes its slot at the start of the frame, before the input service polls.
    app.AddService(&r->_window);
    app.AddService(&r->_renderer);
    if (!screenshot) {
        // Mouse, touch, keyboard and game controller; an autoplay thumb installed by the game
        // replaces it as the input backend.
        r->_sdlInput = std::make_shared<SdlInput>();
        r->_sdlInput->SetWindowToScreen(&Screen::WindowToScreen);
        r->_inputEvents = r->_window.Events.Subscribe(static_cast<void*>(r->_sdlInput.get()), &SdlInput::OnEvent);
        Input::Use(r->_sdlInput);
        r->_rumble = std::make_shared<ControllerRumble>();
        Vibration::Use(r->_rumble);
    }
    if (!SceneManager::ActiveScene()) SceneManager::LoadScene(0);
    CatchStopSignals(true);
    r->_catching = true;
    Time::SetFixedStep(0);
    Time::SetSteppedClock(kPhysicsStepSeconds, kMaxPhysicsStepsPerFrame);
    r->_last = std::chrono::steady_clock::now();
    return r;
}

WindowedRunner::~WindowedRunner() { End(); }

bool WindowedRunner::Frame() {
    App& app = App::Get();
    if (g_stopSignal != 0 && !app.QuitRequested()) app.Quit(128 + g_stopSignal);
    if (app.QuitRequested() || (_options.frames >= 0 && _frames >= _options.frames)) return false;
    _frameStart = std::chrono::steady_clock::now();
    float real = std::chrono::duration<float>(_frameStart - _last).count();
    _last = _frameStart;
    app.Frame(real);
    ++_frames;
    return !app.QuitRequested() && (_options.frames < 0 || _frames < _options.frames);
}

int WindowedRunner::Screenshot() {
    App& app = App::Get();
    Time::SetFixedStep(kScreenshotStepSeconds);
    // Game time before the frame that reaches `at`; the frame drawn at that time is kept.
    long long guard = static_cast<long long>(_options.at / kScreenshotStepSeconds) + 600;
    for (long long i = 0; i < guard && !app.QuitRequested(); ++i) {
        if (g_stopSignal != 0) return 128 + g_stopSignal;
        app.Frame(kScreenshotStepSeconds);
        if (Time::ElapsedPrecise() + 1e-6 >= _options.at) break;
    }
    if (Time::ElapsedPrecise() + 1e-6 < _options.at) {
        std::fprintf(stderr, "haulers: the game stopped before --at %g s\n", static_cast<double>(_options.at));
        return 1;
    }
    if (!_options.screenshot.empty()) {
        Image frame = _renderer.ReadFrame();
        if (!frame.WritePng(_options.screenshot)) {
            std::fprintf(stderr, "haulers: no screenshot written to %s\n", _options.screenshot.c_str());
            return 1;
        }
        Log::Info("screenshot written to " + _options.screenshot);
    }
    std::string error;
    if (!_options.dumpUi.empty() && !UiDump::WriteFile(_options.dumpUi, &error)) {
        std::fprintf(stderr, "haulers: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int WindowedRunner::End(int code) {
    if (_ended) return code;
    _ended = true;
    if (_catching) {
        CatchStopSignals(false);
        _catching = false;
    }
    App& app = App::Get();
    if (_options.screenshot.empty() && _options.dumpUi.empty() && app.QuitRequested()) {
        // The game's own exit code when it asked to stop (Run returns it without a frame).
        code = app.Run(0);
    }
    app.RemoveService(&_renderer);
    app.RemoveService(&_window);
    App::Shutdown();
    Time::SetSteppedClock(0, 0);
    if (_sdlInput) {
        _inputEvents.End();
        if (Input::Backend() == _sdlInput.get()) Input::Use(nullptr);
        _sdlInput.reset();
    }
    if (_rumble) {
        if (Vibration::Backend() == _rumble.get()) Vibration::Use(nullptr);
        _rumble.reset();
    }
    _renderer.Shutdown();
    _window.Close();
    app.SetHeadless(true);
    return code;
}

int RunWindowed(const RunOptions& options) {
    int code = 0;
    std::unique_ptr<WindowedRunner> runner = WindowedRunner::Begin(options, code);
    if (!runner) return code;
    if (!options.screenshot.empty() || !options.dumpUi.empty()) return runner->End(runner->Screenshot());
    while (runner->Frame()) Pace(runner->FrameStart(), options.fps);
    return runner->End();
}
