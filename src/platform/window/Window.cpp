/*
 * Owns one SDL window with its GL context and turns SDL's events into sizes for Screen, holds for
 * Focus and a quit request for App. Open must succeed before the window does anything: BeginFrame,
 * MakeCurrent and Swap do nothing without it. BeginFrame drains the event queue, and Close undoes
 * Open in reverse order. The flag _pausedByFocus ties a focus hold to this window, so that it ends
 * what it began.
 */
#include "platform/window/Window.h"

#include "platform/app/Focus.h"

#include <SDL.h>

#include "platform/log/Log.h"
#include "platform/render/Gl.h"
#include "platform/time/Time.h"
#include "platform/window/Screen.h"

namespace {
// Not an owner: it points at the window last opened or made current, and Close clears it only if
// it still names the window being closed.
Window* gCurrent = nullptr;
}

Window* Window::Current() { return gCurrent; }

Window::~Window() { Close(); }

bool Window::Open(const WindowSettings& s) {
    // Opening again starts from nothing, so an earlier window, context or focus hold is not left
    // behind.
    Close();
    _error.clear();
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        _error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, s.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, s.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    _window =
        SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!_window) {
        _error = std::string("SDL window: ") + SDL_GetError();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        _error = std::string(s.gles ? "OpenGL ES 3.0 context: " : "OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    int needed = s.gles ? 30 : 33;
    // The version is major * 10 + minor, so 33 stands for 3.3, and the message splits it with / 10
    // and % 10. It can be asked only once the context is current.
    if (Gl::Version() < needed) {
        _error = std::string(s.gles ? "OpenGL ES 3.0" : "OpenGL 3.3") + " is needed, the driver offers " +
                 std::to_string(Gl::Version() / 10) + "." + std::to_string(Gl::Version() % 10);
        // Close leaves _error alone, so the reason set above is still there for the caller.
        Close();
        return false;
    }
    // Adaptive vsync first, then plain vsync; a driver without either runs unsynchronised and
    // the runner keeps to the target frame rate itself.
    if (s.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    SDL_SetWindowMinimumSize(_window, 90, 160);
    _focused = true;
    _pausedByFocus = false;
    _pauseOnFocusLoss = s.pauseOnFocusLoss;
    // Gives Screen the real size before the first frame, without waiting for a resize event.
    RefreshSize();
    gCurrent = this;
    return true;
}

void Window::Close() {
    // A closed window gets no focus event, so a hold it still has must be given up here.
    if (_pausedByFocus) {
        Focus::Release();
        _pausedByFocus = false;
    }
    // The context goes before the window it was created for. Both pointers are nulled, so the
    // destructor may call Close again after an explicit one.
    if (_context) SDL_GL_DeleteContext(_context);
    _context = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (gCurrent == this) gCurrent = nullptr;
}

void Window::RefreshSize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    SDL_GetWindowSize(_window, &pw, &ph);
    // Both sizes are needed for the point scale: a drawable of 810x1440 in a 405x720 window gives
    // 2.
    Screen::SetWindowSize(w, h, pw, ph);
}

void Window::BeginFrame() {
    if (!_window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        Events.Invoke(e);
        Handle(e);
    }
}

void Window::Handle(const SDL_Event& e) {
    switch (e.type) {
        // Only asks to quit. The window stays open until the runner sees the request after the
        // frame and shuts down in order.
        case SDL_QUIT: App::Get().Quit(0); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
#ifdef __EMSCRIPTEN__
                // A hidden tab or a locked phone counts as a focus loss.
                case SDL_WINDOWEVENT_HIDDEN:
#endif
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Recorded even when pausing is off, so Focused() stays right for screenshot
                    // runs too.
                    _focused = false;
                    // The game stands still while the player is elsewhere.
                    if (_pauseOnFocusLoss) {
                        Focus::Lost();
                        _pausedByFocus = true;
                    }
                    break;
#ifdef __EMSCRIPTEN__
                case SDL_WINDOWEVENT_SHOWN:
#endif
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    _focused = true;
                    // A gain without a loss that paused, such as the first focus after opening,
                    // must not reach Focus.
                    if (_pausedByFocus) {
                        Focus::Gained();
                        _pausedByFocus = false;
                    }
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // SDL may send both events for one resize; the size is read afresh, so the second
                // merely sets the same values.
                case SDL_WINDOWEVENT_RESIZED: RefreshSize(); break;
                default: break;
            }
            break;
        default: break;
    }
}

// Moves Current() along with the GL context, so the two name the same window.
void Window::MakeCurrent() {
    if (_window && _context) {
        SDL_GL_MakeCurrent(_window, _context);
        gCurrent = this;
    }
}

void Window::Swap() {
    if (_window) SDL_GL_SwapWindow(_window);
}
