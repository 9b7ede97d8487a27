/*
 * Turns SDL events into per-frame input. HandleEvent only collects: the latest position, a queue
 * of pointer edges, the fingers, and the key and text state. BeginFrame then copies that into the
 * frame's InputState, reads the controller's axes and D-pad directly, and clears what must be
 * reported once. Mouse and primary finger share one pointer, so while a finger owns it
 * (_primaryFinger) the mouse is ignored.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/window/Screen.h"

namespace {
// Set by the latest constructor; ControllerRumble reaches the open controller through it.
SdlInput* g_current = nullptr;
// Stick travel ignored around the centre of a controller's stick (worn sticks drift).
constexpr float ControllerDeadZone = 0.2f;

// Returns -1 for keys that are not tracked, which HandleEvent must test before indexing its key
// arrays.
int KeyIndex(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return static_cast<int>(Key::Return);
        case SDL_SCANCODE_ESCAPE: return static_cast<int>(Key::Escape);
        case SDL_SCANCODE_BACKSPACE: return static_cast<int>(Key::Backspace);
        case SDL_SCANCODE_SPACE: return static_cast<int>(Key::Space);
        default: return -1;
    }
}

float StickValue(Sint16 raw) {
    float v = static_cast<float>(raw) / 32767.0f;
    // The raw range is lopsided: -32768 / 32767 falls just below -1.
    v = std::clamp(v, -1.0f, 1.0f);
    if (std::fabs(v) < ControllerDeadZone) return 0.0f;
    // Rescale so the value starts from 0 at the edge of the dead zone.
    float sign = v < 0 ? -1.0f : 1.0f;
    // A stick at 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and full travel still gives 1.
    return sign * (std::fabs(v) - ControllerDeadZone) / (1.0f - ControllerDeadZone);
}
}  // namespace

SdlInput::SdlInput() {
    g_current = this;
    _pendingPointer.reserve(16);
    _fingers.reserve(10);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        // A failure is only logged, so keyboard, mouse and touch go on without a controller.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Info(std::string("Game controllers unavailable: ") + SDL_GetError());
        }
    }
    // Stops at the first controller that opens; one that fails to open leaves _controller null and
    // the search goes on.
    for (int i = 0; i < SDL_NumJoysticks() && !_controller; ++i) {
        if (SDL_IsGameController(i)) OpenController(i);
    }
}

SdlInput::~SdlInput() {
    if (_controller) SDL_GameControllerClose(_controller);
    // A newer instance may have taken over, and its pointer must survive this one.
    if (g_current == this) g_current = nullptr;
}

SdlInput* SdlInput::Current() { return g_current; }

// Static, so it can serve as a plain callback; self must point to the SdlInput itself.
void SdlInput::OnEvent(void* self, const SDL_Event& e) { static_cast<SdlInput*>(self)->HandleEvent(e); }

void SdlInput::OpenController(int deviceIndex) {
    _controller = SDL_GameControllerOpen(deviceIndex);
    if (_controller) Log::Info(std::string("Game controller: ") + SDL_GameControllerName(_controller));
}

Vector2 SdlInput::ToScreen(float windowX, float windowY) const {
    if (_convert) return _convert(Vector2(windowX, windowY));
    return Screen::WindowToScreen(Vector2(windowX, windowY));
}

void SdlInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also send mouse events made from the touches: the fingers are handled
            // on their own.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // A finger owns the pointer here, and a mouse edge would end or double its press.
            if (_primaryFinger >= 0) break;
            _position = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // Only queued: _held changes in BeginFrame, which takes one edge a frame.
            _pendingPointer.push_back(e.type == SDL_MOUSEBUTTONDOWN ? 1 : -1);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || _primaryFinger >= 0) break;
            _position = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            int w = Screen::WindowWidth(), h = Screen::WindowHeight();
            // The event's own window gives the size when it can be found; otherwise the Screen
            // size stands.
            if (SDL_Window* window = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(window, &w, &h);
            if (w <= 0 || h <= 0) break;
            Vector2 p = ToScreen(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
            auto it = std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& f) {
                return f.sdlId == static_cast<long long>(e.tfinger.fingerId);
            });
            if (e.type == SDL_FINGERDOWN) {
                // A repeated down for a known finger reuses its entry. New fingers get ids that
                // count up, whatever id SDL gave them.
                if (it == _fingers.end()) {
                    _fingers.push_back(
                        {static_cast<long long>(e.tfinger.fingerId), _nextFingerId++, p, TouchPhase::Began, false});
                    it = _fingers.end() - 1;
                }
                // Further fingers are listed as touches but do not move the pointer, and none is
                // promoted when the primary lifts.
                if (_primaryFinger < 0 && !_held) {
                    _primaryFinger = static_cast<long long>(e.tfinger.fingerId);
                    it->primary = true;
                    _position = p;
                    _pendingPointer.push_back(1);
                }
            } else if (it != _fingers.end()) {
                it->position = p;
                it->phase = e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
                if (_primaryFinger == static_cast<long long>(e.tfinger.fingerId)) {
                    _position = p;
                    if (e.type == SDL_FINGERUP) {
                        _pendingPointer.push_back(-1);
                        _primaryFinger = -1;
                    }
                }
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            switch (e.key.keysym.scancode) {
                case SDL_SCANCODE_LEFT:
                case SDL_SCANCODE_A: _left = down; break;
                case SDL_SCANCODE_RIGHT:
                case SDL_SCANCODE_D: _right = down; break;
                case SDL_SCANCODE_UP:
                case SDL_SCANCODE_W: _up = down; break;
                case SDL_SCANCODE_DOWN:
                case SDL_SCANCODE_S: _down = down; break;
                default: break;
            }
            int k = KeyIndex(e.key.keysym.scancode);
            if (k >= 0) {
                // Latched until BeginFrame, so a key pressed and released between two frames still
                // reports keyDown.
                if (down && !e.key.repeat) _keyPressed[static_cast<size_t>(k)] = true;
                // Backspace repeats while held, as text editing expects.
                if (down && e.key.repeat && k == static_cast<int>(Key::Backspace))
                    _keyPressed[static_cast<size_t>(k)] = true;
                _keyHeld[static_cast<size_t>(k)] = down;
            }
            break;
        }
        // Several text events may arrive before one frame, so they are appended.
        case SDL_TEXTINPUT: _text += e.text.text; break;
        case SDL_CONTROLLERDEVICEADDED:
            // The added event carries a device index, while the removed event carries an instance
            // id, hence the lookup there.
            if (!_controller) OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (_controller && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller)) == e.cdevice.which) {
                SDL_GameControllerClose(_controller);
                _controller = nullptr;
            }
            break;
        default: break;
    }
}

void SdlInput::BeginFrame(InputState& state) {
    // Apply one pointer transition per frame so that a press and release inside one frame still
    // give a down frame and then an up frame.
    if (!_pendingPointer.empty()) {
        int edge = _pendingPointer.front();
        _pendingPointer.erase(_pendingPointer.begin());
        // An edge that does not fit _held raises no flag, but is used up all the same.
        if (edge > 0 && !_held) {
            state.pointerDown = true;
            _held = true;
        } else if (edge < 0 && _held) {
            state.pointerUp = true;
            _held = false;
        }
    }
    state.pointerHeld = _held;
    state.pointerPosition = _position;

    state.touches.clear();
    for (const Finger& f : _fingers) state.touches.push_back({f.fingerId, f.position, f.phase, f.primary});
    // Lifted fingers are reported once with Ended, then forgotten; the others are stationary
    // until they move again.
    _fingers.erase(
        std::remove_if(_fingers.begin(), _fingers.end(), [](const Finger& f) { return f.phase == TouchPhase::Ended; }),
        _fingers.end());
    for (Finger& f : _fingers) f.phase = TouchPhase::Stationary;

    // Opposite keys held together cancel to 0.
    float h = (_right ? 1.0f : 0.0f) - (_left ? 1.0f : 0.0f);
    float v = (_up ? 1.0f : 0.0f) - (_down ? 1.0f : 0.0f);
    if (_controller) {
        h += StickValue(SDL_GameControllerGetAxis(_controller, SDL_CONTROLLER_AXIS_LEFTX));
        // The controller's y grows downwards.
        v -= StickValue(SDL_GameControllerGetAxis(_controller, SDL_CONTROLLER_AXIS_LEFTY));
        h += SDL_GameControllerGetButton(_controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) -
             SDL_GameControllerGetButton(_controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        v += SDL_GameControllerGetButton(_controller, SDL_CONTROLLER_BUTTON_DPAD_UP) -
             SDL_GameControllerGetButton(_controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    }
    // Keys, stick and D-pad add up, so a right key at 1 and a stick at 0.5 make 1.5, cut to 1.
    state.horizontal = std::clamp(h, -1.0f, 1.0f);
    state.vertical = std::clamp(v, -1.0f, 1.0f);

    for (size_t k = 0; k < _keyHeld.size(); ++k) {
        state.keyHeld[k] = _keyHeld[k];
        state.keyDown[k] = _keyPressed[k];
        // Cleared once reported, so one press gives keyDown for one frame; keyHeld stays until the
        // key-up event.
        _keyPressed[k] = false;
    }
    // The swap gives the text away without copying and brings back the caller's old string, which
    // must be cleared or it would be reported next frame.
    state.text.swap(_text);
    _text.clear();
}
