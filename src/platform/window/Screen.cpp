/*
 * Converts between three spaces: the pointer units of the windowing system, the window's pixels
 * and the game's screen pixels with y up. The window size and the render resolution are shared
 * static state, and the viewport is worked out from them on each call, so a resize or a new
 * resolution takes effect at the next conversion. Pointer positions and safe insets both go
 * through the point scales first and the viewport second.
 */
#include "platform/window/Screen.h"

#include <algorithm>

PixelRect Letterbox(int windowW, int windowH, int contentW, int contentH) {
    if (windowW < 1 || windowH < 1 || contentW < 1 || contentH < 1) return {};
    // Compare the aspects in integers so that an exact fit has no one-pixel bar.
    long long lhs = static_cast<long long>(windowW) * contentH;
    long long rhs = static_cast<long long>(windowH) * contentW;
    PixelRect r;
    if (lhs > rhs) {
        // The window is wider than the content: bars left and right.
        r.h = windowH;
        // Half the divisor is added to round to the nearest pixel. A 1000x1000 window with 405x720
        // content gives 562.5, so w is 563, x is 218 and the right bar gets the odd pixel, 219.
        r.w = static_cast<int>((static_cast<long long>(windowH) * contentW + contentH / 2) / contentH);
    } else {
        r.w = windowW;
        r.h = static_cast<int>((static_cast<long long>(windowW) * contentH + contentW / 2) / contentW);
    }
    // Very thin content can round to 0 pixels, and at least 1 keeps the divisions by the
    // viewport's size valid.
    r.w = std::max(1, std::min(r.w, windowW));
    r.h = std::max(1, std::min(r.h, windowH));
    r.x = (windowW - r.w) / 2;
    r.y = (windowH - r.h) / 2;
    return r;
}

// Until a resolution is set the content is the window itself, so the viewport fills it without
// bars.
int Screen::Width() { return _resolutionSet ? _renderW : _windowW; }
int Screen::Height() { return _resolutionSet ? _renderH : _windowH; }

bool Screen::SetResolution(int width, int height, bool fullscreen) {
    if (width < 1 || height < 1) return false;
    _renderW = width;
    _renderH = height;
    _fullscreen = fullscreen;
    _resolutionSet = true;
    return true;
}

void Screen::SetWindowSize(int width, int height, int pointWidth, int pointHeight) {
    _windowW = std::max(1, width);
    _windowH = std::max(1, height);
    // Pixels per pointer unit: 1170 pixels over 390 points give 3. A size of 0 means the units are
    // the same.
    _pointScaleX = pointWidth > 0 ? static_cast<float>(_windowW) / static_cast<float>(pointWidth) : 1.0f;
    _pointScaleY = pointHeight > 0 ? static_cast<float>(_windowH) / static_cast<float>(pointHeight) : 1.0f;
}

PixelRect Screen::Viewport() { return Letterbox(_windowW, _windowH, Width(), Height()); }

Vector2 Screen::WindowToScreen(const Vector2& windowPixel) {
    PixelRect v = Viewport();
    if (v.w <= 0 || v.h <= 0) return windowPixel;
    float sx = static_cast<float>(Width()) / static_cast<float>(v.w);
    float sy = static_cast<float>(Height()) / static_cast<float>(v.h);
    // Scales to window pixels, removes the bar, then scales to the screen. With the 1000x1000
    // window above and a point scale of 1, the pointer at (218, 0) becomes (0, 720), the screen's
    // top left.
    float x = (windowPixel.x * _pointScaleX - static_cast<float>(v.x)) * sx;
    float yDown = (windowPixel.y * _pointScaleY - static_cast<float>(v.y)) * sy;
    return {x, static_cast<float>(Height()) - yDown};
}

// Undoes WindowToScreen step by step in reverse order, so a change to one needs the same change in
// the other.
Vector2 Screen::ScreenToWindow(const Vector2& screen) {
    PixelRect v = Viewport();
    if (v.w <= 0 || v.h <= 0) return screen;
    float sx = static_cast<float>(v.w) / static_cast<float>(Width());
    float sy = static_cast<float>(v.h) / static_cast<float>(Height());
    float x = static_cast<float>(v.x) + screen.x * sx;
    float yDown = static_cast<float>(v.y) + (static_cast<float>(Height()) - screen.y) * sy;
    return {x / _pointScaleX, yDown / _pointScaleY};
}

void Screen::SetSafeInsets(float top, float right, float bottom, float left) {
    // Kept in pointer units and converted when read, so the insets follow later changes of the
    // point scale.
    _safePoints = {std::max(top, 0.0f), std::max(right, 0.0f), std::max(bottom, 0.0f), std::max(left, 0.0f)};
}

ScreenInsets Screen::SafeInsets() {
    PixelRect v = Viewport();
    if (v.w <= 0 || v.h <= 0) return {};
    // The safe rectangle in window pixels, then how far each of its edges lies inside the frame.
    float safeLeft = _safePoints.left * _pointScaleX;
    float safeTop = _safePoints.top * _pointScaleY;
    float safeRight = static_cast<float>(_windowW) - _safePoints.right * _pointScaleX;
    float safeBottom = static_cast<float>(_windowH) - _safePoints.bottom * _pointScaleY;
    float sx = static_cast<float>(Width()) / static_cast<float>(v.w);
    float sy = static_cast<float>(Height()) / static_cast<float>(v.h);
    ScreenInsets in;
    in.left = std::max(0.0f, safeLeft - static_cast<float>(v.x)) * sx;
    // Only what reaches past the bar counts. At 3 pixels per point an inset of 47 is 141 pixels; a
    // 1170x2532 window showing 405x720 has a top bar of 226, so the result is 0.
    in.top = std::max(0.0f, safeTop - static_cast<float>(v.y)) * sy;
    in.right = std::max(0.0f, static_cast<float>(v.x + v.w) - safeRight) * sx;
    in.bottom = std::max(0.0f, static_cast<float>(v.y + v.h) - safeBottom) * sy;
    return in;
}

void Screen::Reset() {
    _windowW = LaunchWidth;
    _windowH = LaunchHeight;
    _pointScaleX = _pointScaleY = 1;
    _renderW = LaunchWidth;
    _renderH = LaunchHeight;
    _resolutionSet = false;
    _fullscreen = false;
    _targetFrameRate = -1;
    _safePoints = {};
}
