/*
 * Turns the window's size into a portrait frame in reference units and asks the screen for that
 * render resolution. Waking runs the fit, which fills the public sizes, edges and corners; until
 * then they are zero. The pointer queries all end in one UI lookup that shares a result buffer.
 */
#include "presentation/Manager.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/window/Screen.h"

// Both sides must be above zero because the code divides by them; ResolutionSetting checks that
// first.
Manager::Fit Manager::FitResolution(float w, float h) {
    // Landscape (a tablet on its side, a desktop browser): the game keeps its portrait frame, at
    // the window's full height with bars at the sides.
    if (w > h) w = h * ReferenceWidth / ReferenceHeight;
    Fit f{};
    float s = 1.0f;
    float aspect = h / w;
    if (aspect < ReferenceAspect) {
        // Wider than 9:16: the width fits.
        f.standardRate = w / ReferenceWidth;
        // A 1536 x 2048 window gives s = 0.46875, so the frame is 720 x 960, with screenRate 0.75
        // and standardRate about 2.13.
        s = ReferenceWidth / w;
        f.screenWidth = ReferenceWidth;
        f.screenHeight = s * h;
        f.screenRate = f.screenHeight / ReferenceHeight;
    } else if (aspect > ReferenceAspect) {
        // Taller than 9:16: the height fits.
        f.standardRate = h / ReferenceHeight;
        // A 1080 x 2400 window gives s of about 0.533, so the frame is 576 x 1280, with screenRate
        // 0.8 and standardRate 1.875.
        s = ReferenceHeight / h;
        f.screenHeight = ReferenceHeight;
        f.screenWidth = s * w;
        f.screenRate = f.screenWidth / ReferenceWidth;
    } else {
        f.screenWidth = ReferenceWidth;
        f.screenHeight = ReferenceHeight;
        f.standardRate = w / ReferenceWidth;
        f.screenRate = 1.0f;
        s = ReferenceWidth / w;
    }
    // Halves round to the even neighbour (the default rounding mode).
    f.renderWidth = static_cast<int>(std::nearbyint(s * w));
    f.renderHeight = static_cast<int>(std::nearbyint(s * h));
    return f;
}

void Manager::Awake() {
    _results.reserve(16);
    Screen::SetTargetFrameRate(TargetFrameRate);
    GameObject::DontDestroyOnLoad(gameObject());
    ResolutionSetting();
}

void Manager::ResolutionSetting() {
    float w = static_cast<float>(Screen::WindowWidth());
    float h = static_cast<float>(Screen::WindowHeight());
    // Without a usable size the earlier metrics stay, and nothing is divided by zero.
    if (w <= 0 || h <= 0) return;
    Fit f = FitResolution(w, h);
    screenWidth = f.screenWidth;
    screenHeight = f.screenHeight;
    screenRate = f.screenRate;
    standardRate = f.standardRate;
    Screen::SetResolution(f.renderWidth, f.renderHeight, true);
    screenHalfWidth = screenWidth * 0.5f;
    screenHalfHeight = screenHeight * 0.5f;
    // The origin is the frame's centre with y up: a 720 x 960 frame has rightTop at (360, 480).
    top = Vector3(0, screenHalfHeight, 0);
    bottom = Vector3(0, -screenHalfHeight, 0);
    right = Vector3(screenHalfWidth, 0, 0);
    left = Vector3(-screenHalfWidth, 0, 0);
    rightTop = Vector3(screenHalfWidth, screenHalfHeight, 0);
    rightBottom = Vector3(screenHalfWidth, -screenHalfHeight, 0);
    leftTop = Vector3(-screenHalfWidth, screenHalfHeight, 0);
    leftBottom = Vector3(-screenHalfWidth, -screenHalfHeight, 0);
}

bool Manager::IsPointerOverUIObject() { return GetPointerOverUIObject() != nullptr; }
bool Manager::IsPointerOverUIObject(const Vector2& pos) { return GetPointerOverUIObject(pos) != nullptr; }
GameObject* Manager::GetPointerOverUIObject() { return GetPointerOverUIObject(Input::MousePosition()); }
GameObject* Manager::GetPointerOverUIObject(const Vector2& pos) { return UiSystem::PointerOver(pos, _results); }
