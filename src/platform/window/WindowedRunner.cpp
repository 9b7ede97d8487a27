#include "platform/window/WindowedRunner.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/app/App.h"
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

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

// Keeps to the target frame rate when vsync does not (an off-screen or unsynchronised driver).
void Pace(std::chrono::steady_clock::time_point frameStart) {
    int fps = Screen::TargetFrameRate();
    if (fps <= 0) fps = 60;
    auto budget = std::chrono::microseconds(1000000 / fps);
    auto spent = std::chrono::steady_clock::now() - frameStart;
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
}

}  // namespace

int RunWindowed(const LaunchOptions& options) {
    // A screenshot or a UI dump: a fixed-step run to one moment, written, then exit.
    bool screenshot = !options.screenshot.empty() || !options.dumpUi.empty();
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((!driver || !*driver) && !HasDisplay()) {
        // No display: draw the same frames into an EGL pbuffer.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }

    Window window;
    WindowSettings ws;
    ws.width = options.width;
    ws.height = options.height;
    ws.fullscreen = options.fullscreen;
    ws.hidden = screenshot;
    ws.vsync = !screenshot;
    ws.pauseOnFocusLoss = !screenshot;
    if (!window.Open(ws)) {
        std::fprintf(stderr, "haulers: cannot open the window: %s\n", window.Error().c_str());
        return 1;
    }
    Renderer renderer;
    if (!renderer.Init(&window)) {
        std::fprintf(stderr, "haulers: cannot start the renderer: %s\n", renderer.Error().c_str());
        return 1;
    }

    App& app = App::Get();
    app.SetHeadless(false);
    // The window polls first, so that the input service sees this frame's events.
    app.AddService(&window);
    app.AddService(&renderer);
    std::shared_ptr<SdlInput> sdlInput;
    if (!screenshot) {
        // Mouse, touch, keyboard and game controller; an autoplay thumb installed by the game
        // replaces it as the input backend.
        sdlInput = std::make_shared<SdlInput>();
        sdlInput->SetWindowToScreen(&Screen::WindowToScreen);
        window.Events.Add(static_cast<void*>(sdlInput.get()), &SdlInput::OnEvent);
        Input::Use(sdlInput);
    }
    if (!SceneManager::ActiveScene()) SceneManager::LoadScene(0);

    int code = 0;
    if (screenshot) {
        Time::SetFixedStep(kScreenshotStepSeconds);
        // Game time before the frame that reaches `at`; the frame drawn at that time is kept.
        bool written = false;
        long long guard = static_cast<long long>(options.at / kScreenshotStepSeconds) + 600;
        for (long long i = 0; i < guard && !app.QuitRequested(); ++i) {
            app.Frame(kScreenshotStepSeconds);
            if (Time::ElapsedPrecise() + 1e-6 >= options.at) {
                written = true;
                if (!options.screenshot.empty()) {
                    Image frame = renderer.ReadFrame();
                    written = frame.WritePng(options.screenshot);
                    if (!written) std::fprintf(stderr, "haulers: no screenshot written to %s\n", options.screenshot.c_str());
                    else Log::Info("screenshot written to " + options.screenshot);
                }
                std::string error;
                if (!options.dumpUi.empty() && !UiDump::WriteFile(options.dumpUi, &error)) {
                    std::fprintf(stderr, "haulers: %s\n", error.c_str());
                    written = false;
                }
                break;
            }
        }
        if (!written) {
            if (Time::ElapsedPrecise() + 1e-6 < options.at) std::fprintf(stderr, "haulers: the game stopped before --at %g s\n", static_cast<double>(options.at));
            code = 1;
        }
    } else {
        using Clock = std::chrono::steady_clock;
        Time::SetFixedStep(0);
        auto last = Clock::now();
        long long frames = 0;
        while (!app.QuitRequested() && (options.frames < 0 || frames < options.frames)) {
            auto start = Clock::now();
            float real = std::chrono::duration<float>(start - last).count();
            last = start;
            app.Frame(real);
            ++frames;
            Pace(start);
        }
        code = 0;
    }
    if (!screenshot && app.QuitRequested()) {
        // The game's own exit code when it asked to stop (Run returns it without a frame).
        code = app.Run(0);
    }
    app.RemoveService(&renderer);
    app.RemoveService(&window);
    App::Shutdown();
    if (sdlInput) {
        window.Events.Remove(static_cast<void*>(sdlInput.get()), &SdlInput::OnEvent);
        if (Input::Backend() == sdlInput.get()) Input::Use(nullptr);
        sdlInput.reset();
    }
    renderer.Shutdown();
    window.Close();
    app.SetHeadless(true);
    return code;
}
