#pragma once
// The screen as the game sees it: its size in pixels, the render resolution the game asks for,
// and the target frame rate. The window backend reports the real size; headless the screen is
// the launch size. Screen coordinates have their origin at the bottom left, y up.
#include "platform/math/Math.h"

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// The largest rectangle of the content's aspect that fits the window, centred (bars on the
// sides or at the top and bottom). Sizes below 1 give an empty rectangle.
PixelRect Letterbox(int windowW, int windowH, int contentW, int contentH);

// Distances from the four edges of a rectangle.
struct ScreenInsets {
    float top = 0, right = 0, bottom = 0, left = 0;
    bool operator==(const ScreenInsets&) const = default;
};

class Screen {
public:
    // The size the game launches at, in the window (unless --size says otherwise) and headless:
    // a portrait phone's 9:16.
    static constexpr int LaunchWidth = 405;
    static constexpr int LaunchHeight = 720;

    // The game's screen size in pixels: the render resolution once set, else the window's size.
    static int Width();
    static int Height();
    // Asks for a render resolution; the frame is drawn at this size and scaled into the window
    // with bars that keep its aspect. Sizes below 1 are refused (returns false). The full-screen
    // wish is kept for FullScreen(), but the window only goes full screen when the player asks
    // on the command line: on a desktop the game never takes the whole screen by itself.
    static bool SetResolution(int width, int height, bool fullscreen);
    static bool FullScreen() { return _fullscreen; }

    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    static int TargetFrameRate() { return _targetFrameRate; }

    // Backend side: the window's drawable size in pixels, and its size in the units of the
    // windowing system's pointer events (smaller on high-density displays; 0 for the same).
    static void SetWindowSize(int width, int height, int pointWidth = 0, int pointHeight = 0);
    static int WindowWidth() { return _windowW; }
    static int WindowHeight() { return _windowH; }
    // Where the frame lies in the window (window pixels, origin top left).
    static PixelRect Viewport();
    // A pointer position in the window (origin top left, in the windowing system's units, as its
    // events report it) in screen coordinates (origin bottom left); points in the bars fall
    // outside 0..Width/Height.
    static Vector2 WindowToScreen(const Vector2& windowPixel);
    // The inverse: a screen point as a pointer position in the window (origin top left, in the
    // windowing system's units).
    static Vector2 ScreenToWindow(const Vector2& screen);

    // Backend side: the window's edges a notch or rounded corners may hide (top, right, bottom,
    // left), in the windowing system's units; negative values count as 0.
    static void SetSafeInsets(float top, float right, float bottom, float left);
    // How far the safe area lies inside each edge of the screen (screen pixels), as far as the
    // hidden edges reach into the frame: 0 everywhere without insets or where bars take them.
    static ScreenInsets SafeInsets();

    // Back to the launch defaults (tests).
    static void Reset();

private:
    static inline int _windowW = LaunchWidth, _windowH = LaunchHeight;
    static inline float _pointScaleX = 1, _pointScaleY = 1;
    static inline int _renderW = LaunchWidth, _renderH = LaunchHeight;
    static inline bool _resolutionSet = false;
    static inline bool _fullscreen = false;
    static inline int _targetFrameRate = -1;
    static inline ScreenInsets _safePoints;
};
